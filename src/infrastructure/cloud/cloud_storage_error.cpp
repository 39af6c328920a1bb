// Storage refusals.
#include "infrastructure/cloud/cloud_storage_error.h"

namespace hortana::infrastructure {

CloudStorageError::CloudStorageError(QString message, int httpStatus, QString statusCode, QString error)
    : CloudError(u"StorageException(message: %1, statusCode: %2)"_qs.arg(
          message, statusCode.isEmpty() ? QString::number(httpStatus) : statusCode))
    , m_message(std::move(message))
    , m_httpStatus(httpStatus)
    , m_statusCode(std::move(statusCode))
    , m_error(std::move(error))
{
}

} // namespace hortana::infrastructure
