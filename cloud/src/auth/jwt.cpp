// HS256 JSON Web Tokens.
#include "auth/jwt.h"

#include <QMessageAuthenticationCode>

namespace hortana::cloud {

namespace {
constexpr auto base64url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray hmac(const QByteArray &data, const QByteArray &secret)
{
    return QMessageAuthenticationCode::hash(data, secret, QCryptographicHash::Sha256);
}

// Compares in time independent of where the first difference lies.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
} // namespace

QByteArray Jwt::sign(const nlohmann::json &claims, const QByteArray &secret)
{
    const QByteArray header = QByteArray(R"({"alg":"HS256","typ":"JWT"})").toBase64(base64url);
    const QByteArray payload = QByteArray::fromStdString(claims.dump()).toBase64(base64url);
    const QByteArray signingInput = header + '.' + payload;
    return signingInput + '.' + hmac(signingInput, secret).toBase64(base64url);
}

std::optional<nlohmann::json> Jwt::verifiedClaims(const QByteArray &token, const QByteArray &secret)
{
    const QList<QByteArray> parts = token.split('.');
    if (parts.size() != 3 || secret.isEmpty())
        return std::nullopt;
    const auto header = nlohmann::json::parse(QByteArray::fromBase64(parts[0], base64url).toStdString(), nullptr,
                                              false);
    if (!header.is_object() || header.value("alg", "") != "HS256")
        return std::nullopt;
    const QByteArray expected = hmac(parts[0] + '.' + parts[1], secret).toBase64(base64url);
    if (!sameBytes(expected, parts[2]))
        return std::nullopt;
    auto claims = nlohmann::json::parse(QByteArray::fromBase64(parts[1], base64url).toStdString(), nullptr, false);
    if (!claims.is_object())
        return std::nullopt;
    return claims;
}

std::optional<nlohmann::json> Jwt::verify(const QByteArray &token, const QByteArray &secret, const QDateTime &now)
{
    auto claims = verifiedClaims(token, secret);
    if (!claims)
        return std::nullopt;
    if (claims->contains("exp") && (*claims)["exp"].is_number()
        && (*claims)["exp"].get<double>() <= double(now.toSecsSinceEpoch()))
        return std::nullopt;
    return claims;
}

bool Jwt::isExpired(const QByteArray &token, const QByteArray &secret, const QDateTime &now)
{
    const auto claims = verifiedClaims(token, secret);
    return claims && claims->contains("exp") && (*claims)["exp"].is_number()
        && (*claims)["exp"].get<double>() <= double(now.toSecsSinceEpoch());
}

} // namespace hortana::cloud
