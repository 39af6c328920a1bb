// The local cloud server's routes and start-up.
#include "core/cloud_server.h"

#include "db/migrator.h"
#include "db/pg_connection.h"

#include <QHostAddress>
#include <QHttpServerResponse>
#include <QJsonObject>

namespace hortana::cloud {

CloudServer::CloudServer(ServerConfig config, QObject *parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_http(std::make_unique<QHttpServer>())
{
}

CloudServer::~CloudServer() = default;

quint16 CloudServer::start(QString *error)
{
    try {
        PgConnection connection(m_config.conninfo);
        Migrator(m_config.migrationsDir).apply(connection);
    } catch (const PgError &e) {
        *error = QStringLiteral("database: %1 (%2)").arg(e.message(), e.code());
        return 0;
    }
    addRoutes();
    const quint16 port = m_http->listen(QHostAddress::LocalHost, m_config.port);
    if (port == 0)
        *error = QStringLiteral("cannot listen on port %1").arg(m_config.port);
    return port;
}

void CloudServer::addRoutes()
{
    m_http->route(QStringLiteral("/auth/v1/health"), QHttpServerRequest::Method::Get, []() -> QHttpServerResponse {
        return QHttpServerResponse(QJsonObject{{QStringLiteral("name"), QStringLiteral("GoTrue")},
                                               {QStringLiteral("version"), QStringLiteral("hortana-local")},
                                               {QStringLiteral("description"),
                                                QStringLiteral("Hortana's local cloud")}});
    });
}

} // namespace hortana::cloud
