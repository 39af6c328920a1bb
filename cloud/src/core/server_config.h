// What the local cloud server needs to start: database, port, secrets, folders.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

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
    // Longer query strings are refused before anything reads them: the app's
    // longest (in-lists of a few thousand ids) stay far below it.
    qint64 maxQueryBytes = 64ll * 1024;
    int workerThreads = 8;    // each holds one database connection
    int accessTokenSeconds = 3600;
    // The providers' sign-in page goes back to the app at once, without its
    // "continue" step (tests, HORTANA_CLOUD_AUTHORIZE_AT_ONCE=1).
    bool authorizeAtOnce = false;
    // How long a provider's code may wait for its exchange.
    int authCodeSeconds = 300;
    // The picture the "plant-photo" function stores for a public-domain find; empty: the
    // built-in one. A file that cannot be read leaves the function without a picture
    // source, so every such find becomes a row error (tests of the failing source).
    QString plantPhotoFile;
    // Redirect addresses the auth endpoints may send a browser or a mail link to.
    QStringList allowedRedirectPrefixes = {QStringLiteral("io.hortana://"), QStringLiteral("io.quillmere.hortana://"),
                                           QStringLiteral("http://127.0.0.1"), QStringLiteral("http://localhost")};
};

} // namespace hortana::cloud
