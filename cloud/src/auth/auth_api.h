// The /auth/v1 endpoints: sign-up with e-mail confirmation, password sign-in,
// rotating refresh tokens, sign-out, the user, recovery and one-time codes,
// and sign-in with the local stand-ins of the outside providers (PKCE).
#pragma once

#include "core/http_exchange.h"
#include "core/server_config.h"
#include "db/pg_connection.h"

#include <nlohmann/json.hpp>

namespace hortana::cloud {

class AuthApi final
{
public:
    explicit AuthApi(const ServerConfig &config);

    // The address mail links point at ("http://127.0.0.1:PORT").
    void setPublicUrl(const QString &url) { m_publicUrl = url; }

    // Runs on a worker thread; never throws.
    [[nodiscard]] HttpReply handle(const HttpRequest &request, const QString &endpoint);

    // Creates (or resets the password of) a confirmed account; for seeding.
    // Throws PgError.
    static void ensureConfirmedUser(PgConnection &connection, const QString &email, const QString &password);

private:
    [[nodiscard]] HttpReply signUp(PgConnection &connection, const HttpRequest &request, const nlohmann::json &body);
    [[nodiscard]] HttpReply token(PgConnection &connection, const HttpRequest &request, const nlohmann::json &body);
    [[nodiscard]] HttpReply logout(PgConnection &connection, const HttpRequest &request);
    [[nodiscard]] HttpReply user(PgConnection &connection, const HttpRequest &request, const nlohmann::json &body);
    [[nodiscard]] HttpReply recover(PgConnection &connection, const HttpRequest &request, const nlohmann::json &body);
    [[nodiscard]] HttpReply verify(PgConnection &connection, const HttpRequest &request, const nlohmann::json &body);
    // The local stand-in of an outside provider: "continue as" its test identity,
    // then back to the app's redirect address with a single-use code.
    [[nodiscard]] HttpReply authorize(PgConnection &connection, const HttpRequest &request);
    // grant_type=pkce: the code and the verifier whose challenge it was issued for.
    [[nodiscard]] HttpReply exchangePkceCode(PgConnection &connection, const nlohmann::json &body);

    // A new session (or the next token of `sessionId`) as the token answer.
    [[nodiscard]] nlohmann::ordered_json issueSession(PgConnection &connection, const QString &userId,
                                                      const QString &sessionId = {});
    // The user id of a valid access token whose session still exists, or an error reply.
    [[nodiscard]] std::optional<QString> authenticatedUser(PgConnection &connection, const HttpRequest &request,
                                                           HttpReply *error) const;
    [[nodiscard]] bool redirectAllowed(const QString &url) const;

    const ServerConfig &m_config;
    QString m_publicUrl;
};

} // namespace hortana::cloud
