// A storage request the cloud refused: its HTTP status and {statusCode, error, message}.
#pragma once

#include "infrastructure/cloud/cloud_errors.h"

namespace hortana::infrastructure {

class CloudStorageError final : public CloudError
{
public:
    CloudStorageError(QString message, int httpStatus, QString statusCode = {}, QString error = {});

    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] int httpStatus() const { return m_httpStatus; }
    // The service's own status text ("409" for a duplicate) and error name ("Duplicate").
    [[nodiscard]] const QString &statusCode() const { return m_statusCode; }
    [[nodiscard]] const QString &error() const { return m_error; }

private:
    QString m_message;
    int m_httpStatus;
    QString m_statusCode;
    QString m_error;
};

} // namespace hortana::infrastructure
