// The HTTP requests of the authentication service (/auth/v1).
#pragma once

#include "infrastructure/cloud/cloud_config.h"
#include "infrastructure/cloud/cloud_http_request.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::infrastructure {

// The kinds of one-time code the service hands out by e-mail.
enum class OtpType { Signup, Recovery, Email, EmailChange, Invite, MagicLink };

// What an update of the signed-in user changes; absent fields stay.
struct UserAttributes
{
    std::optional<QString> email;
    std::optional<QString> password;
    // Merged into the user's metadata.
    std::optional<nlohmann::ordered_json> data;
};

class AuthRequestBuilder final
{
public:
    using Json = nlohmann::ordered_json;

    explicit AuthRequestBuilder(CloudConfig config);

    // `codeChallenge` empty: the implicit flow; else the PKCE flow ("s256").
    [[nodiscard]] CloudHttpRequest signUp(const QString &email, const QString &password, const Json &metadata,
                                          const QString &redirectTo, const QString &codeChallenge) const;
    [[nodiscard]] CloudHttpRequest signInWithPassword(const QString &email, const QString &password) const;
    [[nodiscard]] CloudHttpRequest refresh(const QString &refreshToken) const;
    [[nodiscard]] CloudHttpRequest exchangeCode(const QString &authCode, const QString &codeVerifier) const;
    [[nodiscard]] CloudHttpRequest signOut(const QString &accessToken) const;
    [[nodiscard]] CloudHttpRequest recover(const QString &email, const QString &redirectTo,
                                           const QString &codeChallenge) const;
    [[nodiscard]] CloudHttpRequest verifyOtp(OtpType type, const QString &email, const QString &token) const;
    [[nodiscard]] CloudHttpRequest updateUser(const QString &accessToken, const UserAttributes &attributes) const;

    [[nodiscard]] static QString otpTypeName(OtpType type);

private:
    [[nodiscard]] CloudHttpRequest make(const QByteArray &method, const QByteArray &path,
                                        const QList<std::pair<QString, QString>> &query, const Json &body,
                                        const QString &accessToken = {}) const;

    CloudConfig m_config;
};

} // namespace hortana::infrastructure
