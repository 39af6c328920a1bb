// One PostgreSQL connection per worker thread.
#include "db/thread_connection.h"

#include <memory>

namespace hortana::cloud {

namespace {
struct Slot
{
    QString conninfo;
    std::unique_ptr<PgConnection> connection;
};
thread_local Slot t_slot;

// A new backend hands the memory of each large block (a sort of many rows, a
// JSON answer) back to the system when the statement ends and faults it in
// again on the next one: glibc raises its threshold for keeping freed memory
// only after it has freed a large block. Freeing one such block up front
// makes the backend keep its working memory, which more than halves the time
// of a read of a thousand rows on a host where page faults are dear.
constexpr int backendWarmBlockBytes = 8 * 1024 * 1024;

void warmBackendMemory(PgConnection &connection)
{
    connection.exec(u"SELECT length(repeat('x', $1::int))"_qs, {QString::number(backendWarmBlockBytes)});
}
} // namespace

PgConnection &ThreadConnection::get(const QString &conninfo)
{
    if (!t_slot.connection || t_slot.conninfo != conninfo || !t_slot.connection->isOk()) {
        t_slot.connection.reset();
        auto connection = std::make_unique<PgConnection>(conninfo);
        warmBackendMemory(*connection);
        t_slot.connection = std::move(connection);
        t_slot.conninfo = conninfo;
    }
    return *t_slot.connection;
}

void ThreadConnection::reset()
{
    t_slot.connection.reset();
}

} // namespace hortana::cloud
