// What the local cloud server needs to start: database, port, secrets, folders.
#pragma once

#include <QByteArray>
#include <QString>

namespace hortana::cloud {

struct ServerConfig
{
    QString conninfo;         // libpq connection string of the PostgreSQL cluster
    quint16 port = 0;         // 0: any free port
    QString dataDir;          // storage objects live under it
    QString mailDir;          // confirmation and recovery mails are written here
    QByteArray jwtSecret;     // signs access tokens (HS256)
    QString migrationsDir = QStringLiteral(":/migrations");
    qint64 maxBodyBytes = 64ll * 1024 * 1024;
};

} // namespace hortana::cloud
