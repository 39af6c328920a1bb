// The database side of a change subscription, run on a worker thread under
// the subscriber's role and claims: checking a subscription and re-reading a
// changed row, so policies decide what each subscriber receives.
#pragma once

#include "auth/caller.h"
#include "db/pg_connection.h"
#include "realtime/change_filter.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::cloud {

class RealtimeRows final
{
public:
    // Throws PgError when the table or filter column does not exist or the
    // caller may not read the table.
    static void check(const QString &conninfo, const Caller &caller, const QString &table,
                      const std::optional<ChangeFilter> &filter);
    // The row of `table` with primary key `key` (a JSON object of key columns)
    // as the caller sees it through `filter`; nullopt when hidden or gone.
    [[nodiscard]] static std::optional<nlohmann::ordered_json> read(const QString &conninfo, const Caller &caller,
                                                                    const QString &table, const nlohmann::json &key,
                                                                    const std::optional<ChangeFilter> &filter);
    // The SELECT of read() or, with a null key, of check(); exposed for tests.
    [[nodiscard]] static PgStatement statement(const QString &table, const nlohmann::json &key,
                                               const std::optional<ChangeFilter> &filter);
};

} // namespace hortana::cloud
