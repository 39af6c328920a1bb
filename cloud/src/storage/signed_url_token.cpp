// Signed object address tokens.
#include "storage/signed_url_token.h"

#include "auth/jwt.h"

#include <QMessageAuthenticationCode>

namespace hortana::cloud {

SignedUrlToken::SignedUrlToken(const QByteArray &serverSecret)
    : m_key(QMessageAuthenticationCode::hash("storage signed url", serverSecret, QCryptographicHash::Sha256))
{
}

QByteArray SignedUrlToken::sign(const QString &objectKey, qint64 expiresInSeconds, const QDateTime &now) const
{
    const qint64 issued = now.toSecsSinceEpoch();
    return Jwt::sign({{"url", objectKey.toStdString()}, {"iat", issued}, {"exp", issued + expiresInSeconds}}, m_key);
}

std::optional<QString> SignedUrlToken::verify(const QByteArray &token, const QDateTime &now) const
{
    const auto claims = Jwt::verify(token, m_key, now);
    if (!claims || !claims->contains("url") || !(*claims)["url"].is_string() || !claims->contains("exp"))
        return std::nullopt;
    return QString::fromStdString((*claims)["url"].get<std::string>());
}

} // namespace hortana::cloud
