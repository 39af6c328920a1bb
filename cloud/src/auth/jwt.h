// HS256 JSON Web Tokens: the access tokens and API keys of the cloud.
#pragma once

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QDateTime>

#include <optional>

namespace hortana::cloud {

class Jwt final
{
public:
    [[nodiscard]] static QByteArray sign(const nlohmann::json &claims, const QByteArray &secret);

    // The claims of a token signed with `secret`, or nullopt when the
    // signature, the algorithm or the form is wrong, or it expired at `now`.
    [[nodiscard]] static std::optional<nlohmann::json> verify(const QByteArray &token, const QByteArray &secret,
                                                              const QDateTime &now = QDateTime::currentDateTimeUtc());

    // True when the token is well signed but past its "exp".
    [[nodiscard]] static bool isExpired(const QByteArray &token, const QByteArray &secret,
                                        const QDateTime &now = QDateTime::currentDateTimeUtc());

private:
    [[nodiscard]] static std::optional<nlohmann::json> verifiedClaims(const QByteArray &token,
                                                                      const QByteArray &secret);
};

} // namespace hortana::cloud
