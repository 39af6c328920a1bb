// The database side of a change subscription, run on a worker thread under
// the subscriber's role and claims: checking a subscription and re-reading a
// changed row, so policies decide what each subscriber receives.
#pragma once

#include "auth/caller.h"
#include "db/pg_connection.h"
#include "realtime/change_filter.h"

#include <nlohmann/json.hpp>

#include <QSet>

#include <functional>
#include <optional>

namespace hortana::cloud {

class RealtimeRows final
{
public:
    // The primary keys (as keyText) of the rows the caller sees through
    // `filter`. Throws PgError when the table or filter column does not exist
    // or the caller may not read the table.
    [[nodiscard]] static QSet<QString> visibleKeys(const QString &conninfo, const Caller &caller, const QString &table,
                                                   const std::optional<ChangeFilter> &filter);
    // The columns of `table` in their order, each {"name", "type"} with the
    // type's Postgres name ("int8", "text", "_text" for a text array), as
    // change messages describe a row. Throws PgError for an unknown table.
    [[nodiscard]] static nlohmann::ordered_json columns(const QString &conninfo, const Caller &caller,
                                                        const QString &table);
    // One text per key whatever the order of its columns.
    [[nodiscard]] static QString keyText(const nlohmann::json &key);
    // The row of `table` with primary key `key` (a JSON object of key columns)
    // as the caller sees it through `filter`; nullopt when hidden or gone.
    [[nodiscard]] static std::optional<nlohmann::ordered_json> read(const QString &conninfo, const Caller &caller,
                                                                    const QString &table, const nlohmann::json &key,
                                                                    const std::optional<ChangeFilter> &filter);
    // For the rows of `table` with primary keys `keys`, whether each passes
    // each of `filters`, read once for every subscriber of the table: one
    // entry per key, nullopt for a row that is gone. Throws PgError.
    [[nodiscard]] static QList<std::optional<QList<bool>>> matchFilters(const QString &conninfo, const QString &table,
                                                                        const QList<nlohmann::json> &keys,
                                                                        const QList<ChangeFilter> &filters);
    // One text per filter, equal for equal filters.
    [[nodiscard]] static QString filterKey(const ChangeFilter &filter);
    // The SELECT of read() or, with a null key, of every row through the
    // filter, giving `selected` of each; exposed for tests.
    [[nodiscard]] static PgStatement statement(const QString &table, const nlohmann::json &key,
                                               const std::optional<ChangeFilter> &filter,
                                               const QString &selected = QStringLiteral("to_json(t)::text"));

private:
    [[nodiscard]] static QString filterCondition(const QString &relation, const ChangeFilter &filter,
                                                 const std::function<QString(QString)> &param);
};

} // namespace hortana::cloud
