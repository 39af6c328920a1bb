// Salted slow password hashes (yescrypt, through libcrypt).
#pragma once

#include <QByteArray>
#include <QString>

namespace hortana::cloud {

class PasswordHash final
{
public:
    // A new "$y$..." hash with a fresh random salt; empty on failure.
    [[nodiscard]] static QByteArray make(const QString &password);
    [[nodiscard]] static bool matches(const QString &password, const QByteArray &hash);
};

} // namespace hortana::cloud
