// Password hashes with libcrypt's yescrypt.
#include "auth/password_hash.h"

#include <QRandomGenerator>

#include <crypt.h>

#include <cstring>
#include <memory>

namespace hortana::cloud {

QByteArray PasswordHash::make(const QString &password)
{
    char entropy[32];
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(entropy), sizeof(entropy) / sizeof(quint32));
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    if (!crypt_gensalt_rn("$y$", 0, entropy, sizeof(entropy), setting, sizeof(setting)))
        return {};
    auto data = std::make_unique<crypt_data>();
    const char *hash = crypt_r(password.toUtf8().constData(), setting, data.get());
    if (!hash || hash[0] == '*')
        return {};
    return QByteArray(hash);
}

bool PasswordHash::matches(const QString &password, const QByteArray &hash)
{
    if (!hash.startsWith("$y$"))
        return false;
    auto data = std::make_unique<crypt_data>();
    const char *computed = crypt_r(password.toUtf8().constData(), hash.constData(), data.get());
    if (!computed || computed[0] == '*')
        return false;
    const size_t length = std::strlen(computed);
    if (length != size_t(hash.size()))
        return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < length; ++i)
        diff |= static_cast<unsigned char>(computed[i] ^ hash[qsizetype(i)]);
    return diff == 0;
}

} // namespace hortana::cloud
