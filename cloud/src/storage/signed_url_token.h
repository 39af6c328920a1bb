// Tokens of signed object addresses: the object's key and an expiry, signed
// with a key derived from the server's secret (so they never pass as access tokens).
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace hortana::cloud {

class SignedUrlToken final
{
public:
    explicit SignedUrlToken(const QByteArray &serverSecret);

    [[nodiscard]] QByteArray sign(const QString &objectKey, qint64 expiresInSeconds,
                                  const QDateTime &now = QDateTime::currentDateTimeUtc()) const;
    // The object key the token grants, or nullopt when forged, malformed or expired at `now`.
    [[nodiscard]] std::optional<QString> verify(const QByteArray &token,
                                                const QDateTime &now = QDateTime::currentDateTimeUtc()) const;

private:
    QByteArray m_key;
};

} // namespace hortana::cloud
