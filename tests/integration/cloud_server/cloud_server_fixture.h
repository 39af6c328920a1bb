// Plain HTTP against the fixture's local cloud: requests, sign-up with mail
// confirmation, and a direct database link for test tables.
#pragma once

#include "support/cloud_env.h"

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace hortana::test {

struct HttpResult
{
    int status = 0;
    QByteArray body;
    QHash<QByteArray, QByteArray> headers;   // names in lower case

    [[nodiscard]] nlohmann::json json() const;
    [[nodiscard]] std::string text() const { return body.toStdString(); }
};

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

class CloudHttp
{
public:
    explicit CloudHttp(CloudEnv env) : m_env(std::move(env)) {}

    // `target` is the path with its already encoded query. The anon key goes
    // as "apikey"; `bearer` (when set) as the Authorization header.
    HttpResult send(const QByteArray &method, const QByteArray &target, const QByteArray &body = {},
                    const HeaderList &headers = {}, const QString &bearer = {}) const;
    HttpResult sendJson(const QByteArray &method, const QByteArray &target, const nlohmann::json &body,
                        const HeaderList &headers = {}, const QString &bearer = {}) const;

    [[nodiscard]] const CloudEnv &env() const { return m_env; }

private:
    CloudEnv m_env;
};

struct Session
{
    QString accessToken;
    QString refreshToken;
    QString userId;

    [[nodiscard]] static Session from(const nlohmann::json &json);
};

struct Mail
{
    QString to;
    QString type;
    QString code;
    QString link;
};

// A new address for each call, so runs never collide.
[[nodiscard]] QString uniqueEmail(const QString &tag);
// The newest mail of `type` to `to` in the mail folder.
[[nodiscard]] std::optional<Mail> latestMail(const QString &mailDir, const QString &to, const QString &type);
// Signs up, confirms with the mailed code and returns the session.
[[nodiscard]] std::optional<Session> signUpConfirmed(const CloudHttp &http, const QString &email,
                                                     const QString &password,
                                                     const nlohmann::json &metadata = nlohmann::json::object());
// libpq connection string of the fixture's database (superuser), for test tables.
[[nodiscard]] QString fixtureConninfo();

} // namespace hortana::test
