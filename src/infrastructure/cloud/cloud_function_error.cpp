// Edge function failures.
#include "infrastructure/cloud/cloud_function_error.h"

namespace hortana::infrastructure {

CloudFunctionError::CloudFunctionError(int status, nlohmann::ordered_json details)
    : CloudError(u"FunctionException(status: %1, details: %2)"_qs.arg(status).arg(
          QString::fromStdString(details.dump())))
    , m_status(status)
    , m_details(std::move(details))
{
}

} // namespace hortana::infrastructure
