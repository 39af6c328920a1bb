// The exceptions the cloud client throws: service, socket and auth errors.
#pragma once

#include <QString>

#include <stdexcept>

namespace hortana::infrastructure {

// Base of every failure the cloud client reports; what() is the error's text.
class CloudError : public std::runtime_error
{
public:
    explicit CloudError(const QString &text);

    [[nodiscard]] QString text() const { return QString::fromUtf8(what()); }
};

// A request the service rejected: the REST layer's {code, message, details, hint}.
// Callers compare code() with database codes such as "23505" (unique violation).
class CloudServiceError final : public CloudError
{
public:
    CloudServiceError(QString code, QString message, QString details = {}, QString hint = {}, int httpStatus = 0);

    [[nodiscard]] const QString &code() const { return m_code; }
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const QString &details() const { return m_details; }
    [[nodiscard]] const QString &hint() const { return m_hint; }
    [[nodiscard]] int httpStatus() const { return m_httpStatus; }

private:
    QString m_code;
    QString m_message;
    QString m_details;
    QString m_hint;
    int m_httpStatus;
};

// The cloud could not be reached at all (no route, no name, refused, timed out).
// Its text always holds "Failed host lookup", which callers search for.
class CloudSocketError final : public CloudError
{
public:
    CloudSocketError(const QString &host, const QString &reason);

    [[nodiscard]] const QString &host() const { return m_host; }

private:
    QString m_host;
};

// A refusal of the authentication service ("Invalid login credentials",
// "Email not confirmed", ...), or a sign-in step that needs a session it lacks.
class CloudAuthError final : public CloudError
{
public:
    explicit CloudAuthError(QString message, int httpStatus = 0, QString errorCode = {});

    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] int httpStatus() const { return m_httpStatus; }
    // The service's machine-readable code ("email_not_confirmed"), when it sends one.
    [[nodiscard]] const QString &errorCode() const { return m_errorCode; }

private:
    QString m_message;
    int m_httpStatus;
    QString m_errorCode;
};

} // namespace hortana::infrastructure
