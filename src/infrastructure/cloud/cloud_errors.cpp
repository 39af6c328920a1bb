// The exceptions the cloud client throws.
#include "infrastructure/cloud/cloud_errors.h"

namespace hortana::infrastructure {

CloudError::CloudError(const QString &text)
    : std::runtime_error(text.toStdString())
{
}

namespace {

QString serviceErrorText(const QString &code, const QString &message, const QString &details,
                         const QString &hint)
{
    QString text = u"CloudServiceError(code: %1, message: %2"_qs.arg(code, message);
    if (!details.isEmpty())
        text += u", details: %1"_qs.arg(details);
    if (!hint.isEmpty())
        text += u", hint: %1"_qs.arg(hint);
    return text + u')';
}

} // namespace

CloudServiceError::CloudServiceError(QString code, QString message, QString details, QString hint, int httpStatus)
    : CloudError(serviceErrorText(code, message, details, hint))
    , m_code(std::move(code))
    , m_message(std::move(message))
    , m_details(std::move(details))
    , m_hint(std::move(hint))
    , m_httpStatus(httpStatus)
{
}

CloudSocketError::CloudSocketError(const QString &host, const QString &reason)
    : CloudError(u"SocketException: Failed host lookup: '%1' (%2)"_qs.arg(host, reason))
    , m_host(host)
{
}

CloudAuthError::CloudAuthError(QString message, int httpStatus, QString errorCode)
    : CloudError(u"AuthException(message: %1, statusCode: %2)"_qs.arg(message).arg(httpStatus))
    , m_message(std::move(message))
    , m_httpStatus(httpStatus)
    , m_errorCode(std::move(errorCode))
{
}

} // namespace hortana::infrastructure
