// The /rest/v1 endpoints: table and view reads and writes, and /rest/v1/rpc
// procedure calls, each in one transaction as the caller's role.
#pragma once

#include "core/http_exchange.h"
#include "core/server_config.h"
#include "rest/schema_cache.h"

namespace hortana::cloud {

class RestApi final
{
public:
    explicit RestApi(const ServerConfig &config);

    // Runs on a worker thread; never throws.
    [[nodiscard]] HttpReply handleTable(const HttpRequest &request, const QString &table);
    [[nodiscard]] HttpReply handleRpc(const HttpRequest &request, const QString &function);

private:
    [[nodiscard]] HttpReply run(const HttpRequest &request, const QString &target, bool rpc);

    const ServerConfig &m_config;
    SchemaCache m_schema;
};

} // namespace hortana::cloud
