// The signed-in user and the session of the authentication service.
#pragma once

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

namespace hortana::infrastructure {

struct CloudUser
{
    QString id;
    QString email;
    nlohmann::ordered_json userMetadata = nlohmann::ordered_json::object();
    nlohmann::ordered_json appMetadata = nlohmann::ordered_json::object();
    std::optional<QDateTime> emailConfirmedAt;

    [[nodiscard]] bool emailConfirmed() const { return emailConfirmedAt.has_value(); }
    // The user object of the service ("id", "email", "user_metadata", ...).
    [[nodiscard]] static CloudUser fromJson(const nlohmann::ordered_json &json);
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    bool operator==(const CloudUser &) const = default;
};

struct CloudSession
{
    QString accessToken;
    QString refreshToken;
    QString tokenType = u"bearer"_qs;
    // Seconds since the epoch at which the access token expires.
    qint64 expiresAt = 0;
    CloudUser user;

    // A token answer of the service; "expires_at" or, lacking it, now + "expires_in".
    // nullopt when it holds no access token, refresh token or user.
    [[nodiscard]] static std::optional<CloudSession> fromJson(const nlohmann::ordered_json &json,
                                                              qint64 nowSecs);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] bool expiresWithin(qint64 seconds, qint64 nowSecs) const { return expiresAt - nowSecs <= seconds; }

    bool operator==(const CloudSession &) const = default;
};

// Which change brought the current authentication state.
enum class AuthChangeEvent { InitialSession, SignedIn, SignedOut, TokenRefreshed, UserUpdated, PasswordRecovery };

// "INITIAL_SESSION", "SIGNED_IN", ...: the names the service's clients use.
[[nodiscard]] QString authChangeEventName(AuthChangeEvent event);

struct AuthState
{
    AuthChangeEvent event = AuthChangeEvent::InitialSession;
    std::optional<CloudSession> session;

    bool operator==(const AuthState &) const = default;
};

} // namespace hortana::infrastructure
