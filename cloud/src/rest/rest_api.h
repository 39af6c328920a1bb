// The /rest/v1 endpoints: table and view reads and writes, and /rest/v1/rpc
// procedure calls, each in one transaction as the caller's role.
#pragma once

#include "core/http_exchange.h"
#include "core/server_config.h"
#include "rest/schema_cache.h"
#include "rest/sql_builder.h"

namespace hortana::cloud {

class RestApi final
{
public:
    explicit RestApi(const ServerConfig &config);

    // Runs on a worker thread; never throws.
    [[nodiscard]] HttpReply handleTable(const HttpRequest &request, const QString &table);
    [[nodiscard]] HttpReply handleRpc(const HttpRequest &request, const QString &function);

    // What a request asks of the Prefer header.
    struct Preferences
    {
        bool representation = false;   // return=representation
        bool count = false;            // count=exact (planned and estimated count exactly too)
        ConflictAction conflict = ConflictAction::None;
    };

private:
    struct Plan
    {
        SqlStatement statement;
        std::optional<SqlStatement> count;
        qint64 startOffset = 0;
        bool rowsResult = true;        // a list of rows, not one JSON value
        bool oneRowFunction = false;   // a function of one composite answers an object (or null)
        // A procedure's set of json values that changes nothing: read value by
        // value, so a long list goes on to the client while it is read.
        std::optional<SqlStatement> values;
    };

    [[nodiscard]] Plan plan(const SchemaSnapshot &schema, const HttpRequest &request, const QString &target, bool rpc,
                            const Preferences &prefs, bool single) const;
    [[nodiscard]] HttpReply run(const HttpRequest &request, const QString &target, bool rpc);
    [[nodiscard]] HttpReply valueList(PgConnection &connection, const QString &role, const nlohmann::json &claims,
                                      bool readOnly, const SqlStatement &values) const;

    const ServerConfig &m_config;
    SchemaCache m_schema;
};

} // namespace hortana::cloud
