// The local cloud server: HTTP routes on loopback over one PostgreSQL cluster.
#pragma once

#include "core/http_exchange.h"
#include "core/server_config.h"

#include <QHttpServer>
#include <QObject>

#include <functional>
#include <memory>

namespace hortana::cloud {

class AuthApi;
class FunctionsApi;
class RealtimeHub;
class RestApi;
class StorageApi;
class WorkerPool;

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
    // Runs `handler` on a worker thread (which owns a database connection) and
    // answers through `responder` if the client is still connected.
    void onWorker(const QHttpServerRequest &request, QHttpServerResponder &&responder, HttpHandler handler);

    ServerConfig m_config;
    std::unique_ptr<WorkerPool> m_workers;
    std::unique_ptr<RestApi> m_rest;
    std::unique_ptr<AuthApi> m_auth;
    std::unique_ptr<StorageApi> m_storage;
    std::unique_ptr<FunctionsApi> m_functions;
    std::unique_ptr<RealtimeHub> m_realtime;
    std::unique_ptr<QHttpServer> m_http;
};

} // namespace hortana::cloud
