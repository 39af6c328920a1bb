// The transaction of one request: as the caller's role, with its claims
// readable through auth.jwt() and auth.uid(); rolled back unless committed.
#pragma once

#include "db/pg_connection.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::cloud {

class RequestTransaction final
{
public:
    // Begins now. `role` empty: the server's own role (auth endpoints).
    RequestTransaction(PgConnection &connection, const QString &role, const nlohmann::json &claims, bool readOnly);
    // Begins and runs `first` in one round trip, committing with it when
    // `commitWithFirst` (then nothing is left to commit). The settings are
    // kept prepared when `first` is. Throws PgError.
    RequestTransaction(PgConnection &connection, const QString &role, const nlohmann::json &claims, bool readOnly,
                       const PgStatement &first, bool commitWithFirst);
    ~RequestTransaction();
    RequestTransaction(const RequestTransaction &) = delete;
    RequestTransaction &operator=(const RequestTransaction &) = delete;

    [[nodiscard]] const PgResult &firstResult() const { return *m_first; }
    void commit();

private:
    [[nodiscard]] static std::vector<PgStatement> opening(const QString &role, const nlohmann::json &claims,
                                                          bool readOnly, bool implicit, bool prepared);
    std::vector<PgResult> run(const std::vector<PgStatement> &statements, bool implicit);
    void rollback();

    PgConnection &m_connection;
    bool m_open = false;
    std::optional<PgResult> m_first;
};

} // namespace hortana::cloud
