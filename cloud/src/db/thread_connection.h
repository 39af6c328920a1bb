// One PostgreSQL connection per worker thread, opened on first use and
// opened again after the server dropped it.
#pragma once

#include "db/pg_connection.h"

namespace hortana::cloud {

class ThreadConnection final
{
public:
    // Throws PgError when the database cannot be reached.
    [[nodiscard]] static PgConnection &get(const QString &conninfo);
    // Drops this thread's connection (after a broken link).
    static void reset();
};

} // namespace hortana::cloud
