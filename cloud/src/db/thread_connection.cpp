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
} // namespace

PgConnection &ThreadConnection::get(const QString &conninfo)
{
    if (!t_slot.connection || t_slot.conninfo != conninfo || !t_slot.connection->isOk()) {
        t_slot.connection.reset();
        t_slot.connection = std::make_unique<PgConnection>(conninfo);
        t_slot.conninfo = conninfo;
    }
    return *t_slot.connection;
}

void ThreadConnection::reset()
{
    t_slot.connection.reset();
}

} // namespace hortana::cloud
