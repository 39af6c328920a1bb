// The transaction of one request: as the caller's role, with its claims
// readable through auth.jwt() and auth.uid(); rolled back unless committed.
#pragma once

#include "db/pg_connection.h"

#include <nlohmann/json.hpp>

namespace hortana::cloud {

class RequestTransaction final
{
public:
    // `role` empty: the server's own role (auth endpoints).
    RequestTransaction(PgConnection &connection, const QString &role, const nlohmann::json &claims, bool readOnly);
    ~RequestTransaction();
    RequestTransaction(const RequestTransaction &) = delete;
    RequestTransaction &operator=(const RequestTransaction &) = delete;

    void commit();

private:
    PgConnection &m_connection;
    bool m_open = false;
};

} // namespace hortana::cloud
