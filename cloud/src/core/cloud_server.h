// The local cloud server: HTTP routes on loopback over one PostgreSQL cluster.
#pragma once

#include "core/server_config.h"

#include <QHttpServer>
#include <QObject>

#include <memory>

namespace hortana::cloud {

class CloudServer final : public QObject
{
    Q_OBJECT

public:
    explicit CloudServer(ServerConfig config, QObject *parent = nullptr);
    ~CloudServer() override;

    // Applies the migrations and starts listening on 127.0.0.1. Returns the
    // port, or 0 with `error` set.
    quint16 start(QString *error);

    [[nodiscard]] const ServerConfig &config() const { return m_config; }

private:
    void addRoutes();

    ServerConfig m_config;
    std::unique_ptr<QHttpServer> m_http;
};

} // namespace hortana::cloud
