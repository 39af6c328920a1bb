// Subscription checks and row re-reads of the realtime endpoint.
#include "realtime/realtime_rows.h"

#include "db/request_transaction.h"
#include "db/thread_connection.h"
#include "rest/sql_builder.h"

namespace hortana::cloud {

// Builds the queries behind change subscriptions and runs each one on the calling thread's own
// connection as a given caller. statement() and filterCondition() assemble SQL in which names are
// quoted and values travel as numbered parameters. firstValueAs() runs the result and hands back
// one text, so each query folds its whole answer into the first column of one row, which the
// public methods then parse as JSON. visibleKeys(), columns() and read() run under the
// subscriber's role, while matchFilters() runs once for many subscribers under the server's. A
// PgError passes through to the caller.
PgStatement RealtimeRows::statement(const QString &table, const nlohmann::json &key,
                                    const std::optional<ChangeFilter> &filter, const QString &selected)
{
    const QString relation = u"public."_qs + SqlBuilder::quoteIdentifier(table);
    // Values become typed through the table's own row type: no casts written
    // from outside input, and the primary-key index still serves the lookup.
    const QString typed = u"(jsonb_populate_record(NULL::%1, %2)).%3"_qs;
    // The "WHERE true" lets each condition below be appended with AND; with a null key and no
    // filter it stands alone and selects every row.
    PgStatement statement{u"SELECT %1 FROM %2 t WHERE true"_qs.arg(selected, relation), {}};
    // Appends a value and returns its placeholder, numbered by the list's new size: the first call
    // gives $1, the next $2. The order of the calls therefore fixes the numbering.
    auto param = [&statement](QString value) {
        statement.params.emplace_back(std::move(value));
        return u"$%1"_qs.arg(statement.params.size());
    };
    if (!key.is_null()) {
        // The whole key is one parameter, whatever its number of columns. For {"a":1,"b":2} both
        // conditions refer to $1 and pick their own column out of the typed record.
        const QString keyParam = param(QString::fromStdString(key.dump()));
        for (const auto &[column, value] : key.items()) {
            const QString name = SqlBuilder::quoteIdentifier(QString::fromStdString(column));
            statement.sql += u" AND t.%1 = %2"_qs.arg(name, typed.arg(relation, keyParam + u"::jsonb"_qs, name));
        }
    }
    // The filter adds to the same parameter list, so after a key in $1 its column name becomes $2
    // and its value $3.
    if (filter)
        statement.sql += u" AND "_qs + filterCondition(relation, *filter, param);
    return statement;
}

// Whether row t passes `filter`, its value typed through the table's row type
// as the column's own values are.
QString RealtimeRows::filterCondition(const QString &relation, const ChangeFilter &filter,
                                      const std::function<QString(QString)> &param)
{
    const QString typed = u"(jsonb_populate_record(NULL::%1, %2)).%3"_qs;
    const QString name = SqlBuilder::quoteIdentifier(filter.column);
    // The column name is needed twice: quoted as an identifier in the SQL, and as a plain text
    // parameter naming the field of the JSON object that is typed.
    const QString columnParam = param(filter.column);
    if (filter.op == ChangeFilter::Op::Eq) {
        const QString object = u"jsonb_build_object(%1::text, %2::text)"_qs.arg(columnParam, param(filter.values.value(0)));
        return u"t.%1 = %2"_qs.arg(name, typed.arg(relation, object, name));
    }
    // The values go in as one array parameter, and each element v is typed on its own through the
    // row type. Two values or fifty give the same SQL text.
    const QString object = u"jsonb_build_object(%1::text, v)"_qs.arg(columnParam);
    return u"t.%1 = ANY (SELECT %2 FROM unnest(%3::text[]) v)"_qs.arg(name, typed.arg(relation, object, name),
                                                                     param(SqlBuilder::arrayLiteral(filter.values)));
}

// The hub files its verdicts under this text and each session looks them up by it, so both sides
// must build it here. The separators are control characters, so the single value "a,b" and the two
// values "a" and "b" give different keys.
QString RealtimeRows::filterKey(const ChangeFilter &filter)
{
    return QStringList{filter.column, filter.op == ChangeFilter::Op::Eq ? u"eq"_qs : u"in"_qs, filter.values.join(u'\x1f')}
        .join(u'\x1e');
}

namespace {

// The first value of the statement's answer, run as the caller; nullopt without rows.
std::optional<QString> firstValueAs(const QString &conninfo, const Caller &caller, const PgStatement &statement)
{
    PgConnection &connection = ThreadConnection::get(conninfo);
    try {
        RequestTransaction transaction(connection, caller.role, caller.claims, true, statement, true);
        const PgResult &result = transaction.firstResult();
        // An SQL null in the first column counts as no answer, just as an empty result does.
        if (result.rows() == 0 || result.isNull(0, 0))
            return std::nullopt;
        return result.value(0, 0);
    } catch (const PgError &) {
        // An ordinary SQL error, such as an unknown table, keeps the connection for the thread's
        // next statement; one that is no longer ok is reset first.
        if (!connection.isOk())
            ThreadConnection::reset();
        throw;
    }
}

} // namespace

// Both {"b":2,"a":1} and {"a":1,"b":2} give {"a":1,"b":2}. Value types still count: {"id":7} and
// {"id":"7"} are different keys.
QString RealtimeRows::keyText(const nlohmann::json &key)
{
    // nlohmann::json keeps its keys sorted.
    return QString::fromStdString(nlohmann::json(key).dump());
}

QSet<QString> RealtimeRows::visibleKeys(const QString &conninfo, const Caller &caller, const QString &table,
                                        const std::optional<ChangeFilter> &filter)
{
    PgStatement all = statement(table, nullptr, filter, u"t.*"_qs);
    // The table name is appended after the filter's parameters, so it is $1 without a filter and
    // $3 after an "eq" filter. The SQL below takes its number from the list's size.
    all.params.emplace_back(u"public."_qs + SqlBuilder::quoteIdentifier(table));
    // Each row's key columns, named as the realtime trigger names them.
    all.sql = u"SELECT coalesce(jsonb_agg(k), '[]')::text FROM (SELECT (SELECT jsonb_object_agg(a.attname, "
              u"to_jsonb(x) -> a.attname::text) FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid "
              u"AND a.attnum = ANY (i.indkey) WHERE i.indrelid = $%1::regclass AND i.indisprimary) AS k "
              u"FROM (%2) x) keys"_qs.arg(all.params.size()).arg(all.sql);
    QSet<QString> visible;
    const std::optional<QString> list = firstValueAs(conninfo, caller, all);
    for (const auto &key : nlohmann::json::parse(list.value_or(u"[]"_qs).toStdString()))
        visible.insert(keyText(key));
    return visible;
}

nlohmann::ordered_json RealtimeRows::columns(const QString &conninfo, const Caller &caller, const QString &table)
{
    // Positive attribute numbers leave out the system columns, and attisdropped leaves out columns
    // that were dropped but still have a catalog entry.
    const PgStatement statement{
        u"SELECT coalesce(json_agg(json_build_object('name', a.attname, 'type', t.typname) ORDER BY a.attnum), "
        u"'[]')::text FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid "
        u"WHERE a.attrelid = $1::regclass AND a.attnum > 0 AND NOT a.attisdropped"_qs,
        {u"public."_qs + SqlBuilder::quoteIdentifier(table)}};
    return nlohmann::ordered_json::parse(firstValueAs(conninfo, caller, statement).value_or(u"[]"_qs).toStdString());
}

std::optional<nlohmann::ordered_json> RealtimeRows::read(const QString &conninfo, const Caller &caller,
                                                         const QString &table, const nlohmann::json &key,
                                                         const std::optional<ChangeFilter> &filter)
{
    const std::optional<QString> row = firstValueAs(conninfo, caller, statement(table, key, filter));
    // A row that is gone, one hidden by a policy and one that fails the filter all look the same
    // here.
    if (!row)
        return std::nullopt;
    return nlohmann::ordered_json::parse(row->toStdString());
}

QList<std::optional<QList<bool>>> RealtimeRows::matchFilters(const QString &conninfo, const QString &table,
                                                             const QList<nlohmann::json> &keys,
                                                             const QList<ChangeFilter> &filters)
{
    // Every entry starts as nullopt and is filled only for a key whose row the join finds.
    QList<std::optional<QList<bool>>> matches(keys.size());
    if (keys.isEmpty() || !keys.first().is_object() || keys.first().empty())
        return matches;
    const QString relation = u"public."_qs + SqlBuilder::quoteIdentifier(table);
    nlohmann::json keyList = nlohmann::json::array();
    for (const nlohmann::json &key : keys)
        keyList.push_back(key);
    // The keys take $1, which the SQL below names outright, so the filters' parameters start at
    // $2.
    PgStatement statement{QString(), {QString::fromStdString(keyList.dump())}};
    auto param = [&statement](QString value) {
        statement.params.emplace_back(std::move(value));
        return u"$%1"_qs.arg(statement.params.size());
    };
    // Every key of the batch joined to its row, typed through the row type as
    // a re-read types it; then one condition per filter over that row.
    QStringList joins;
    // The first key's columns shape the join for the whole batch, so all keys must belong to one
    // table. The hub ends its run of notices where the table changes.
    for (const auto &[column, value] : keys.first().items()) {
        const QString name = SqlBuilder::quoteIdentifier(QString::fromStdString(column));
        joins << u"t.%1 = (jsonb_populate_record(NULL::%2, k.key)).%1"_qs.arg(name, relation);
    }
    QStringList conditions;
    // Comparing a null column gives SQL null, which coalesce turns into false; the answer is read
    // back as plain booleans.
    for (const ChangeFilter &filter : filters)
        conditions << u"coalesce("_qs + filterCondition(relation, filter, param) + u", false)"_qs;
    statement.sql = u"SELECT coalesce(jsonb_agg(jsonb_build_array(k.ord, jsonb_build_array(%1))), '[]')::text "
                    u"FROM jsonb_array_elements($1::jsonb) WITH ORDINALITY AS k(key, ord) JOIN %2 t ON %3"_qs.arg(
                        conditions.join(u", "_qs), relation, joins.join(u" AND "_qs));
    // The server's role: what the rows' policies let each subscriber see is
    // still decided by its own re-read.
    const Caller server{u"service_role"_qs, nlohmann::json{{"role", "service_role"}}};
    const std::optional<QString> answer = firstValueAs(conninfo, server, statement);
    for (const auto &entry : nlohmann::json::parse(answer.value_or(u"[]"_qs).toStdString())) {
        // WITH ORDINALITY counts from 1, so the entry for the second key carries 2 and lands at
        // index 1.
        const qsizetype at = qsizetype(entry.at(0).get<qint64>()) - 1;
        if (at < 0 || at >= matches.size())
            continue;
        // The verdicts come in the order of the conditions, so passed[i] belongs to filters[i].
        QList<bool> passed;
        for (const auto &value : entry.at(1))
            passed << value.get<bool>();
        matches[at] = passed;
    }
    return matches;
}

} // namespace hortana::cloud
