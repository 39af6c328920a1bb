// The rows of one statement read one at a time as the backend sends them, in
// a request's transaction: a long list goes on to its client while the rest
// is still being read.
#pragma once

#include "db/pg_connection.h"
#include "db/request_transaction.h"

#include <nlohmann/json.hpp>

#include <QByteArrayView>

#include <optional>

namespace hortana::cloud {

class PgRowStream final
{
public:
    // Begins the transaction and sends `statement`. Throws PgError.
    PgRowStream(PgConnection &connection, const QString &role, const nlohmann::json &claims, bool readOnly,
                const PgStatement &statement);
    // A stream left before its end cancels the statement and rolls back.
    ~PgRowStream();
    PgRowStream(const PgRowStream &) = delete;
    PgRowStream &operator=(const PgRowStream &) = delete;

    // The next row's first column (nullopt for NULL); false after the last row.
    // Valid until the next call. Throws PgError: the statement failed.
    [[nodiscard]] bool next();
    [[nodiscard]] std::optional<QByteArrayView> value() const;
    // After the last row.
    void commit();

private:
    void drain();

    PgConnection &m_connection;
    RequestTransaction m_transaction;
    std::optional<PgResult> m_row;
    bool m_running = false;
};

} // namespace hortana::cloud
