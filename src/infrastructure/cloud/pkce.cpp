// Proof keys of the PKCE flow.
#include "infrastructure/cloud/pkce.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <array>

namespace hortana::infrastructure {

namespace {

constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

} // namespace

QString Pkce::newVerifier()
{
    std::array<quint32, 16> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray bytes(reinterpret_cast<const char *>(words.data()), qsizetype(sizeof(words)));
    return QString::fromLatin1(bytes.toBase64(kBase64Url));
}

QString Pkce::challengeOf(const QString &verifier)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256).toBase64(kBase64Url));
}

} // namespace hortana::infrastructure
