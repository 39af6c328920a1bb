// Rows read one at a time in libpq's single-row mode.
#include "db/pg_row_stream.h"

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace hortana::cloud {

PgRowStream::PgRowStream(PgConnection &connection, const QString &role, const nlohmann::json &claims, bool readOnly,
                         const PgStatement &statement)
    : m_connection(connection)
    , m_transaction(connection, role, claims, readOnly)
{
    connection.sendForSingleRows(statement.sql, statement.params);
    m_running = true;
}

PgRowStream::~PgRowStream()
{
    if (!m_running)
        return;
    // The backend would otherwise make and send every remaining row before
    // the rollback could run.
    if (PGcancel *cancel = PQgetCancel(m_connection.raw())) {
        char reason[256];
        (void)PQcancel(cancel, reason, int(sizeof reason));
        PQfreeCancel(cancel);
    }
    drain();
}

void PgRowStream::awaitRow()
{
    PGconn *conn = m_connection.raw();
    while (PQisBusy(conn)) {
        pollfd socket{PQsocket(conn), POLLIN, 0};
        if (m_bytesRead >= longStreamBytes && poll(&socket, 1, 0) == 0) {
            // The backend sends a row or two at a time: a reader that waits on
            // the socket is woken for each of them, and on a shared machine
            // those wake-ups cost the backend about as much as making the rows
            // (a long list took a third longer). In a long stream a short nap
            // lets a stretch of rows gather instead; a short answer never waits.
            std::this_thread::sleep_for(gatherWait);
            while (poll(&socket, 1, -1) < 0 && errno == EINTR) {
            }
        }
        // A broken link is reported by PQgetResult.
        if (PQconsumeInput(conn) != 1)
            return;
    }
}

void PgRowStream::drain()
{
    m_running = false;
    m_row.reset();
    while (PGresult *rest = PQgetResult(m_connection.raw()))
        PQclear(rest);
}

bool PgRowStream::next()
{
    m_row.reset();
    if (!m_running)
        return false;
    awaitRow();
    PGresult *raw = PQgetResult(m_connection.raw());
    if (!raw) {
        m_running = false;
        throw PgConnection::errorOf(nullptr, m_connection.raw());
    }
    PgResult result(raw);
    switch (PQresultStatus(raw)) {
    case PGRES_SINGLE_TUPLE:
        m_bytesRead += PQgetlength(raw, 0, 0);
        m_row.emplace(std::move(result));
        return true;
    case PGRES_TUPLES_OK:
        drain();
        return false;
    default: {
        PgError error = PgConnection::errorOf(raw, m_connection.raw());
        drain();
        throw error;
    }
    }
}

std::optional<QByteArrayView> PgRowStream::value() const
{
    if (!m_row || m_row->isNull(0, 0))
        return std::nullopt;
    return m_row->view(0, 0);
}

void PgRowStream::commit()
{
    m_transaction.commit();
}

} // namespace hortana::cloud
