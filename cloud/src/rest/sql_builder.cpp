// Builds the SQL of reads, writes and procedure calls. Aliases t0, t1, ... name
// the relation of each level; each embed is a subquery in its parent's select list.
#include "rest/sql_builder.h"

#include "rest/rest_error.h"

#include <QSet>

#include <stdexcept>

namespace hortana::cloud {

// Turns a parsed request into one SQL text with its $n values. Reads, the RETURNING part of writes
// and calls that answer rows go through levelSql, which calls itself for each embed and hands one
// Params and one alias counter down the tree, so value numbers and aliases stay unique in the
// whole statement. Writes build their command first, then written adds the filters and the answer.
// The unused-level check reads what levelSql has recorded, so it has to come after it.
class SqlBuilder::Params
{
public:
    QString add(const QString &value)
    {
        // The number is the size after appending, so the first value is $1. It is fixed here, and
        // the pieces of SQL may be put together in another order than their values were added.
        values.emplace_back(value);
        return u"$%1"_qs.arg(values.size());
    }
    // Filters, order or paging given for an embed the select does not have
    // would silently do nothing: refuse them.
    void checkAllLevelsUsed(const RestQuery &query) const
    {
        // The top level has the empty path and is exempt. For a select with just the embed
        // "orders", a level "orders" passes and a level "items" is refused.
        for (const auto &[path, level] : query.levels) {
            if (!path.isEmpty() && !usedLevels.contains(path))
                throw RestError(400, u"PGRST108"_qs,
                                u"'%1' is not an embedded resource in this request"_qs.arg(path), {},
                                u"Add '%1' to the select parameter."_qs.arg(path));
        }
    }
    // Element n-1 belongs to $n. The builders move this list into the finished statement, so
    // nothing may be added after that.
    std::vector<std::optional<QString>> values;
    // Paths visited by levelSql, in the dotted form that keys RestQuery::levels.
    QSet<QString> usedLevels;
};

// What one SELECT level reads from. Both from and alias go into the text as they are, so whoever
// fills them does the quoting: a quoted table, the _w of a write, or a function invocation.
struct SqlBuilder::Source
{
    QString relation;   // for embedding and column checks; empty for a function result
    QString from;       // what stands after FROM
    QString alias;
};

namespace {

// An empty path and "orders" give "orders"; "orders" and "items" give "orders.items".
QString joinedPath(const QString &path, const QString &name)
{
    return path.isEmpty() ? name : path + u'.' + name;
}

// Writes the value out and parses it again, so the nlohmann overloads share the JsonBody path.
JsonBody bodyOf(const nlohmann::json &json)
{
    return JsonBody::parse(QByteArray::fromStdString(json.dump()));
}

} // namespace

// Keeps a reference only: the snapshot must outlive the builder, so a caller has to hold on to its
// shared_ptr.
SqlBuilder::SqlBuilder(const SchemaSnapshot &schema)
    : m_schema(schema)
{
}

QString SqlBuilder::quoteIdentifier(const QString &name)
{
    // A quote inside the name is doubled, so the name cannot end the identifier early: a"b becomes
    // "a""b".
    QString quoted = name;
    quoted.replace(u'"', u"\"\""_qs);
    return u'"' + quoted + u'"';
}

QString SqlBuilder::arrayLiteral(const QStringList &items)
{
    QStringList quoted;
    for (QString item : items) {
        // Backslashes go first; the other way round, the backslash put before a quote would itself
        // be doubled. The item a"b comes out as "a\"b". With every item quoted, commas, braces and
        // the word NULL stay plain text. An empty list gives {}, which matches no row under = ANY.
        item.replace(u'\\', u"\\\\"_qs);
        item.replace(u'"', u"\\\""_qs);
        quoted << u'"' + item + u'"';
    }
    return u'{' + quoted.join(u',') + u'}';
}

QString SqlBuilder::likePattern(const QString &value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash takes the next character with it, so that character is not looked at again.
        // a\*b* becomes a*b%, while \% stays as it is and reaches LIKE as an escaped percent sign.
        // In \\* the two backslashes form the pair, so the asterisk after them is still a
        // wildcard.
        if (c == u'\\' && i + 1 < value.size()) {
            const QChar next = value[++i];
            if (next == u'*')
                out += next;
            else
                out += c, out += next;
        } else if (c == u'*') {
            out += u'%';
        } else {
            out += c;
        }
    }
    return out;
}

// The result points into the snapshot and lives as long as it does. Calling this just for the
// throw, as several methods do, confirms that the table exists before its name goes into SQL.
const RelationInfo &SqlBuilder::relationOrThrow(const QString &table) const
{
    const RelationInfo *info = m_schema.relation(table);
    if (!info)
        throw RestError(404, u"42P01"_qs, u"relation \"public.%1\" does not exist"_qs.arg(table));
    return *info;
}

QString SqlBuilder::condition(const Filter &filter, const QString &alias, Params &params) const
{
    QString sql;
    if (filter.kind != Filter::Kind::Leaf) {
        QStringList parts;
        for (const Filter &child : filter.children)
            parts << condition(child, alias, params);
        // The parentheses keep an OR group whole when it is joined by AND with other conditions:
        // (a OR b) AND c.
        sql = u'(' + parts.join(filter.kind == Filter::Kind::And ? u" AND "_qs : u" OR "_qs) + u')';
        // An empty group would leave "()", which is no valid SQL. An AND of nothing holds and an
        // OR of nothing does not.
        if (parts.isEmpty())
            sql = filter.kind == Filter::Kind::And ? u"TRUE"_qs : u"FALSE"_qs;
    } else {
        const QString column = alias + u'.' + quoteIdentifier(filter.column);
        static const QHash<QString, QString> binary = {
            {u"eq"_qs, u"="_qs},    {u"neq"_qs, u"<>"_qs},   {u"gt"_qs, u">"_qs},    {u"gte"_qs, u">="_qs},
            {u"lt"_qs, u"<"_qs},    {u"lte"_qs, u"<="_qs},   {u"cs"_qs, u"@>"_qs},   {u"cd"_qs, u"<@"_qs},
            {u"ov"_qs, u"&&"_qs},   {u"match"_qs, u"~"_qs},  {u"imatch"_qs, u"~*"_qs}};
        if (filter.op == u"is"_qs) {
            sql = column + u" IS "_qs + filter.value.toUpper();
        } else if (filter.op == u"in"_qs) {
            // The whole list is one parameter, so the statement text does not change with its
            // length: the items a and b give = ANY($1) with the value {"a","b"}.
            sql = column + u" = ANY("_qs + params.add(arrayLiteral(filter.list)) + u')';
        } else if (filter.op == u"like"_qs || filter.op == u"ilike"_qs) {
            sql = column + (filter.op == u"like"_qs ? u" LIKE "_qs : u" ILIKE "_qs) + params.add(likePattern(filter.value));
        } else {
            sql = column + u' ' + binary.value(filter.op) + u' ' + params.add(filter.value);
        }
    }
    // NOT has to cover the whole condition. A group brings its own parentheses; a leaf starts with
    // its alias and gets them here, as in NOT (t0."age" > $1).
    return filter.negated ? u"NOT "_qs + (sql.startsWith(u'(') ? sql : u'(' + sql + u')') : sql;
}

// Returns the bare condition without WHERE, and an empty string when there are no filters; callers
// test for that before adding the keyword.
QString SqlBuilder::whereOf(const QList<Filter> &filters, const QString &alias, Params &params) const
{
    QStringList parts;
    for (const Filter &filter : filters)
        parts << condition(filter, alias, params);
    return parts.join(u" AND "_qs);
}

// The text begins with a space, or is empty without terms, so it can be appended directly.
QString SqlBuilder::orderOf(const QList<OrderTerm> &order, const QString &alias)
{
    QStringList terms;
    for (const OrderTerm &term : order) {
        QString sql = alias + u'.' + quoteIdentifier(term.column) + (term.descending ? u" DESC"_qs : u" ASC"_qs);
        if (term.nulls == OrderTerm::Nulls::First)
            sql += u" NULLS FIRST"_qs;
        else if (term.nulls == OrderTerm::Nulls::Last)
            sql += u" NULLS LAST"_qs;
        terms << sql;
    }
    return terms.isEmpty() ? QString() : u" ORDER BY "_qs + terms.join(u", "_qs);
}

QString SqlBuilder::rowsOf(const QString &inner)
{
    // json_agg over no rows yields NULL, hence the coalesce to an empty list. The count covers the
    // rows left after the inner LIMIT and OFFSET, not the full total.
    return u"SELECT coalesce(json_agg(_r), '[]'::json)::text, count(*) FROM ("_qs + inner + u") _r"_qs;
}

QString SqlBuilder::levelSql(const Source &source, const QList<SelectItem> &items, const RestQuery &query,
                             const QString &path, const QString &joinCondition, bool applyModifiers,
                             Params &params, int &aliasCounter) const
{
    // Recorded even when the level has no entry or its modifiers are ignored: being part of the
    // select is what makes a path valid.
    params.usedLevels.insert(path);
    const auto levelIt = query.levels.find(path);
    // Stands in when there is nothing to apply. It must be a named local because level below is a
    // reference to it.
    const QueryLevel empty;
    const QueryLevel &level = levelIt == query.levels.end() || !applyModifiers ? empty : levelIt->second;

    QStringList columns;
    QStringList conditions;
    if (!joinCondition.isEmpty())
        conditions << joinCondition;
    const QList<SelectItem> selected = items.isEmpty() ? QList<SelectItem>{SelectItem{SelectItem::Kind::Star}} : items;
    for (const SelectItem &item : selected) {
        switch (item.kind) {
        case SelectItem::Kind::Star:
            columns << source.alias + u".*"_qs;
            break;
        case SelectItem::Kind::Column: {
            QString sql = source.alias + u'.' + quoteIdentifier(item.name);
            if (!item.cast.isEmpty())
                sql = u"CAST("_qs + sql + u" AS "_qs + item.cast + u')';
            // The output name becomes the JSON key, and the alias also keeps that key when the
            // column is wrapped in a CAST.
            columns << sql + u" AS "_qs + quoteIdentifier(item.outputName());
            break;
        }
        case SelectItem::Kind::Embed: {
            if (source.relation.isEmpty())
                throw RestError(400, u"PGRST200"_qs, u"Could not find a relationship for '%1'"_qs.arg(item.name));
            relationOrThrow(item.name);
            QList<ForeignKeyInfo> keys = m_schema.foreignKeysBetween(source.relation, item.name);
            // A hint is the name of the key or its single column. A key over several columns can
            // be picked by its name only.
            if (!item.hint.isEmpty()) {
                keys.removeIf([&](const ForeignKeyInfo &key) {
                    return key.name != item.hint && key.columns != QStringList{item.hint};
                });
            }
            if (keys.isEmpty())
                throw RestError(400, u"PGRST200"_qs,
                                u"Could not find a relationship between '%1' and '%2' in the schema cache"_qs.arg(
                                    source.relation, item.name),
                                {}, u"Perhaps you meant a table with a foreign key to '%1'."_qs.arg(source.relation));
            if (keys.size() > 1)
                throw RestError(300, u"PGRST201"_qs,
                                u"Could not embed because more than one relationship was found for '%1' and '%2'"_qs
                                    .arg(source.relation, item.name),
                                {}, u"Name the foreign key with '%1!<key or column>'."_qs.arg(item.name));
            // A reference into keys, which must stay unchanged until childSql has run. For a table
            // that refers to itself the test below is true, so the embed follows the key to the
            // one referenced row.
            const ForeignKeyInfo &key = keys.first();
            // The parent holds the key: one object. The child holds it: a list.
            const bool toOne = key.table == source.relation;
            // Filters of an embed name its alias, or its table when it has none of its own.
            QString childPath = joinedPath(path, item.outputName());
            // With the path "orders", an embed of users shown as buyer looks for the level
            // "orders.buyer" first and then for "orders.users".
            if (!query.levels.contains(childPath))
                childPath = joinedPath(path, item.name);
            // Run twice for an inner embed. Each run takes new aliases and adds its values again,
            // so one filter value may appear as $1 in the select list and as $2 in the EXISTS.
            const auto childSql = [&] {
                // Counting up first leaves t0 to the top level. The child's condition names the
                // parent's alias, so the two must never be equal.
                const QString childAlias = u"t%1"_qs.arg(++aliasCounter);
                QStringList join;
                // Key columns pair up by position. For orders.customer_id referring to
                // customers.id, embedding customers in orders gives t1."id" = t0."customer_id",
                // and embedding orders in customers gives t1."customer_id" = t0."id".
                for (qsizetype i = 0; i < key.columns.size(); ++i) {
                    const QString parentColumn = toOne ? key.columns[i] : key.refColumns[i];
                    const QString childColumn = toOne ? key.refColumns[i] : key.columns[i];
                    join << childAlias + u'.' + quoteIdentifier(childColumn) + u" = "_qs + source.alias + u'.'
                                + quoteIdentifier(parentColumn);
                }
                return levelSql(Source{item.name, quoteIdentifier(item.name), childAlias}, item.children, query,
                                childPath, join.join(u" AND "_qs), true, params, aliasCounter);
            };
            // Subqueries in the select list keep the parent rows in their order
            // (a join could be planned as a hash join that reorders them).
            columns << (toOne ? u"(SELECT row_to_json(_s) FROM ("_qs + childSql() + u") _s)"_qs
                              : u"(SELECT coalesce(json_agg(_s), '[]'::json) FROM ("_qs + childSql() + u") _s)"_qs)
                           + u" AS "_qs + quoteIdentifier(item.outputName());
            // A subquery in the select list cannot remove its parent row, so an inner embed also
            // becomes a condition on the parent. The child's filters and its own inner embeds
            // count in that test.
            if (item.inner)
                conditions << u"EXISTS ("_qs + childSql() + u')';
            break;
        }
        }
    }
    // Values of the embeds were added while the columns were built, so this level's own filter
    // values get higher numbers.
    const QString filters = whereOf(level.filters, source.alias, params);
    if (!filters.isEmpty())
        conditions << filters;
    QString sql = u"SELECT "_qs + columns.join(u", "_qs) + u" FROM "_qs + source.from + u' ' + source.alias;
    if (!conditions.isEmpty())
        sql += u" WHERE "_qs + conditions.join(u" AND "_qs);
    // In an embed, order, limit and offset work per parent row, since the subquery is tied to one
    // parent: a limit of 3 means up to three children for each.
    sql += orderOf(level.order, source.alias);
    if (level.limit)
        sql += u" LIMIT "_qs + QString::number(*level.limit);
    if (level.offset)
        sql += u" OFFSET "_qs + QString::number(*level.offset);
    return sql;
}

SqlStatement SqlBuilder::read(const QString &table, const RestQuery &query) const
{
    relationOrThrow(table);
    Params params;
    int aliases = 0;
    const QString inner = levelSql(Source{table, quoteIdentifier(table), u"t0"_qs}, query.select, query, QString(),
                                   QString(), true, params, aliases);
    // Only now is usedLevels complete, as levelSql fills it while descending.
    params.checkAllLevelsUsed(query);
    return SqlStatement{rowsOf(inner), std::move(params.values), true};
}

// Counts what read would find without paging. The select is kept because an inner embed, with its
// filters, decides which top rows remain.
SqlStatement SqlBuilder::count(const QString &table, const RestQuery &query) const
{
    RestQuery unpaged = query;
    // Works on the copy; the index operator creates the top level if the request gave none.
    auto &top = unpaged.levels[QString()];
    top.limit.reset();
    top.offset.reset();
    top.order.clear();
    relationOrThrow(table);
    Params params;
    int aliases = 0;
    const QString inner = levelSql(Source{table, quoteIdentifier(table), u"t0"_qs}, unpaged.select, unpaged,
                                   QString(), QString(), true, params, aliases);
    // The NULL takes the place of the JSON text, so the result has the same two columns as a read.
    return SqlStatement{u"SELECT NULL::text, count(*) FROM ("_qs + inner + u") _c"_qs, std::move(params.values), true};
}

namespace {

// The columns of a write body; each must exist in the table.
QStringList writtenColumns(const RelationInfo &relation, const JsonBody &body, const QStringList &given)
{
    // An explicit column list wins over the keys of the body; body keys outside it are then not
    // written.
    const QStringList columns = given.isEmpty() ? body.keys() : given;
    for (const QString &column : columns) {
        if (!relation.columns.contains(column))
            throw RestError(400, u"PGRST204"_qs,
                            u"Could not find the '%1' column of '%2' in the schema cache"_qs.arg(column, relation.name));
    }
    return columns;
}

QString quotedList(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted << SqlBuilder::quoteIdentifier(name);
    return quoted.join(u", "_qs);
}

} // namespace

SqlStatement SqlBuilder::insert(const QString &table, const RestQuery &query, const nlohmann::json &rows,
                                ConflictAction conflict, bool returning) const
{
    return insert(table, query, bodyOf(rows).asRows(), conflict, returning);
}

SqlStatement SqlBuilder::update(const QString &table, const RestQuery &query, const nlohmann::json &values,
                                bool returning) const
{
    return update(table, query, bodyOf(values), returning);
}

SqlStatement SqlBuilder::insert(const QString &table, const RestQuery &query, const JsonBody &rows,
                                ConflictAction conflict, bool returning) const
{
    const RelationInfo &relation = relationOrThrow(table);
    const QStringList columns = writtenColumns(relation, rows, query.columns);
    Params params;
    const QString name = quoteIdentifier(table);
    QString sql = u"INSERT INTO "_qs + name + u" AS t0"_qs;
    // DEFAULT VALUES inserts exactly one row, so any other number of rows without columns is
    // refused.
    if (columns.isEmpty()) {
        if (rows.size() != 1)
            throw RestError(400, u"PGRST102"_qs, u"Rows without columns cannot be inserted together"_qs);
        sql += u" DEFAULT VALUES"_qs;
    } else {
        // All rows travel as one parameter, and PostgreSQL converts them by the table's row type.
        // A listed column that a row lacks is written as NULL, not as the column default, because
        // it is selected explicitly.
        sql += u" ("_qs + quotedList(columns) + u") SELECT "_qs + quotedList(columns) + u" FROM json_populate_recordset(NULL::"_qs
               + name + u", "_qs + params.add(QString::fromUtf8(rows.text())) + u"::json)"_qs;
    }
    if (conflict != ConflictAction::None) {
        // Without on_conflict the primary key decides what counts as the same row.
        const QStringList target = query.onConflict.isEmpty() ? relation.primaryKey : query.onConflict;
        if (target.isEmpty())
            throw RestError(400, u"PGRST103"_qs, u"An upsert needs on_conflict or a primary key on '%1'"_qs.arg(table));
        sql += u" ON CONFLICT ("_qs + quotedList(target) + u')';
        QStringList sets;
        for (const QString &column : columns)
            sets << quoteIdentifier(column) + u" = EXCLUDED."_qs + quoteIdentifier(column);
        // SET needs at least one column, so an empty list falls back to DO NOTHING. Rows skipped
        // that way are absent from RETURNING and so from the answer.
        sql += conflict == ConflictAction::Ignore || sets.isEmpty() ? u" DO NOTHING"_qs
                                                                    : u" DO UPDATE SET "_qs + sets.join(u", "_qs);
    }
    return written(table, query, sql, params, returning, false);
}

// Finishes a write command: adds the filters if asked, then the answer if wanted. params already
// holds the body's value, so filter values continue its numbering. Commands must name their target
// t0.
SqlStatement SqlBuilder::written(const QString &table, const RestQuery &query, QString sql, Params &params,
                                 bool returning, bool filtered) const
{
    if (filtered) {
        const QString where = whereOf(query.top().filters, u"t0"_qs, params);
        if (!where.isEmpty())
            sql += u" WHERE "_qs + where;
    }
    // No levelSql has run here, so usedLevels is empty and a level given for any embed is refused.
    if (!returning) {
        params.checkAllLevelsUsed(query);
        return SqlStatement{sql, std::move(params.values), false};
    }
    // The written rows answer through the same select as a read, embeds included.
    int aliases = 0;
    // Reads from _w but keeps the table's name, so embeds still find their foreign keys. Top-level
    // modifiers are off: filtering the written rows again by status = open would lose those just
    // set to closed.
    const QString inner = levelSql(Source{table, u"_w"_qs, u"t0"_qs}, query.select, query, QString(), QString(),
                                   false, params, aliases);
    params.checkAllLevelsUsed(query);
    // RETURNING names t0 because an UPDATE also has _v in scope, whose columns a bare * would
    // include. The outer select sees the other tables as they were before the command, as
    // PostgreSQL runs both on one snapshot.
    return SqlStatement{u"WITH _w AS ("_qs + sql + u" RETURNING t0.*) "_qs + rowsOf(inner), std::move(params.values), true};
}

SqlStatement SqlBuilder::update(const QString &table, const RestQuery &query, const JsonBody &values,
                                bool returning) const
{
    const RelationInfo &relation = relationOrThrow(table);
    const QStringList columns = writtenColumns(relation, values, {});
    if (columns.isEmpty())   // nothing to change: no row is touched
        return SqlStatement{u"SELECT '[]'::text, 0"_qs, {}, returning};
    Params params;
    const QString name = quoteIdentifier(table);
    QStringList sets;
    // PostgreSQL takes no alias before a SET target, so only the right side is qualified.
    for (const QString &column : columns)
        sets << quoteIdentifier(column) + u" = _v."_qs + quoteIdentifier(column);
    // _v is a single row made from the body, so each row that passes the filters gets the same
    // values.
    QString sql = u"UPDATE "_qs + name + u" AS t0 SET "_qs + sets.join(u", "_qs) + u" FROM json_populate_record(NULL::"_qs + name
                  + u", "_qs + params.add(QString::fromUtf8(values.text())) + u"::json) AS _v"_qs;
    return written(table, query, sql, params, returning);
}

SqlStatement SqlBuilder::remove(const QString &table, const RestQuery &query, bool returning) const
{
    relationOrThrow(table);
    Params params;
    QString sql = u"DELETE FROM "_qs + quoteIdentifier(table) + u" AS t0"_qs;
    return written(table, query, sql, params, returning);
}

SqlStatement SqlBuilder::call(const FunctionInfo &function, const JsonBody &args, const RestQuery &query) const
{
    return callOf(function, args, query, false);
}

SqlStatement SqlBuilder::callValues(const FunctionInfo &function, const JsonBody &args, const RestQuery &query) const
{
    // A logic_error and not a RestError: the caller has to check the function's shape before
    // choosing this method.
    if (!function.returnsSet || function.returnsRow || function.returnsVoid)
        throw std::logic_error("only a set of plain values is read one value at a time");
    return callOf(function, args, query, true);
}

// Builds the call for one of four shapes: nothing, one value, a set of values, or rows. A single
// composite result counts as rows and answers a list.
SqlStatement SqlBuilder::callOf(const FunctionInfo &function, const JsonBody &args, const RestQuery &query,
                                bool rowEach) const
{
    Params params;
    QString argsSource = u"(SELECT 1) _one"_qs;   // one row carrying the named arguments
    QString from;
    QStringList named;
    if (!function.args.isEmpty() && !args.keys().isEmpty()) {
        QStringList record;
        // Goes by the declared arguments, so body keys the function does not know are left out.
        // Missing arguments are not named and take their defaults.
        for (const FunctionArg &arg : function.args) {
            if (!args.keys().contains(arg.name))
                continue;
            record << quoteIdentifier(arg.name) + u' ' + arg.type;
            named << quoteIdentifier(arg.name) + u" := _a."_qs + quoteIdentifier(arg.name);
        }
        argsSource = u"json_to_record("_qs + params.add(QString::fromUtf8(args.text())) + u"::json) AS _a("_qs + record.join(u", "_qs) + u')';
        // LATERAL lets the function read the columns of _a. For add(a, b) this gives
        // json_to_record(...) AS _a("a" integer, "b" integer) CROSS JOIN LATERAL "add"("a" :=
        // _a."a", "b" := _a."b").
        from = argsSource + u" CROSS JOIN LATERAL "_qs;
    }
    const QString invocation = quoteIdentifier(function.name) + u'(' + named.join(u", "_qs) + u')';
    if (function.returnsVoid) {
        const QString sql = u"SELECT NULL::text, count(*) FROM (SELECT "_qs + invocation + u" FROM "_qs + argsSource + u") _c"_qs;
        return SqlStatement{sql, std::move(params.values), true};
    }
    if (!function.returnsSet && !function.returnsRow) {
        const QString sql = u"SELECT to_json("_qs + invocation + u")::text, 1 FROM "_qs + argsSource;
        return SqlStatement{sql, std::move(params.values), true};
    }
    int aliases = 0;
    if (!function.returnsRow) {
        // A set of plain values answers a JSON list of the values.
        const auto levelIt = query.levels.find(QString());
        // For a function of a plain type the alias names the value itself, so t0 can be selected
        // like a column.
        QString sql = u"SELECT t0 AS v FROM "_qs + from + invocation + u" t0"_qs;
        if (levelIt != query.levels.end()) {
            if (levelIt->second.limit)
                sql += u" LIMIT "_qs + QString::number(*levelIt->second.limit);
            if (levelIt->second.offset)
                sql += u" OFFSET "_qs + QString::number(*levelIt->second.offset);
        }
        // json_agg writes a json or jsonb value as its own text.
        const QString outer = rowEach ? (function.returnsJson ? u"SELECT _r.v::text FROM ("_qs
                                                              : u"SELECT to_json(_r.v)::text FROM ("_qs)
                                      : u"SELECT coalesce(json_agg(_r.v), '[]'::json)::text, count(*) FROM ("_qs;
        return SqlStatement{outer + sql + u") _r"_qs, std::move(params.values), true};
    }
    // The empty relation makes levelSql refuse embeds, as a function result has no foreign keys.
    // Filters, order and paging apply to the returned rows, and t0.* keeps the argument columns of
    // _a out of the answer.
    const QString inner = levelSql(Source{QString(), from + invocation, u"t0"_qs}, query.select, query, QString(),
                                   QString(), true, params, aliases);
    params.checkAllLevelsUsed(query);
    return SqlStatement{rowsOf(inner), std::move(params.values), true};
}

} // namespace hortana::cloud
