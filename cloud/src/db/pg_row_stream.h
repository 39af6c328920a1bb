// The rows of one statement read one at a time as the backend sends them, in
// a request's transaction: a long list goes on to its client while the rest
// is still being read.
#pragma once

#include "db/pg_connection.h"
#include "db/request_transaction.h"

#include <nlohmann/json.hpp>

#include <QByteArrayView>

#include <chrono>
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
    // Measured on the whole catalogue (30,000 rows of 6 KB): a nap of 0.3 ms
    // saved less, one of 2 or 4 ms no more.
    static constexpr std::chrono::microseconds gatherWait{1000};
    static constexpr qint64 longStreamBytes = 256 * 1024;
    // Until a whole row is there to be taken.
    void awaitRow();
    void drain();

    PgConnection &m_connection;
    RequestTransaction m_transaction;
    std::optional<PgResult> m_row;
    bool m_running = false;
    qint64 m_bytesRead = 0;
};

} // namespace hortana::cloud
