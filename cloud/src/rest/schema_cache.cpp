// Reads the public schema's relations, keys and functions from the catalogue.
#include "rest/schema_cache.h"

#include <nlohmann/json.hpp>

namespace hortana::cloud {

namespace {

QStringList stringList(const nlohmann::json &array)
{
    QStringList out;
    if (array.is_array()) {
        for (const auto &item : array)
            out << QString::fromStdString(item.get<std::string>());
    }
    return out;
}

nlohmann::json jsonOf(PgConnection &connection, const QString &sql)
{
    const PgResult result = connection.exec(sql);
    return nlohmann::json::parse(result.bytes(0, 0).toStdString());
}

} // namespace

std::shared_ptr<const SchemaSnapshot> SchemaSnapshot::load(PgConnection &connection)
{
    auto snapshot = std::make_shared<SchemaSnapshot>();
    const auto relations = jsonOf(connection, QStringLiteral(R"sql(
        SELECT coalesce(json_agg(json_build_object('name', c.relname, 'columns',
                 (SELECT coalesce(json_agg(a.attname ORDER BY a.attnum), '[]') FROM pg_attribute a
                   WHERE a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped),
                 'pk', (SELECT coalesce(json_agg(a.attname ORDER BY k.ord), '[]')
                          FROM pg_constraint con, unnest(con.conkey) WITH ORDINALITY k(num, ord), pg_attribute a
                         WHERE con.conrelid = c.oid AND con.contype = 'p'
                           AND a.attrelid = c.oid AND a.attnum = k.num))), '[]')
          FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
         WHERE n.nspname = 'public' AND c.relkind IN ('r', 'v', 'm', 'p', 'f'))sql"));
    for (const auto &item : relations) {
        RelationInfo info{QString::fromStdString(item["name"].get<std::string>()), stringList(item["columns"]),
                          stringList(item["pk"])};
        snapshot->m_relations.insert(info.name, info);
    }
    const auto keys = jsonOf(connection, QStringLiteral(R"sql(
        SELECT coalesce(json_agg(json_build_object('name', con.conname, 'table', cl.relname, 'ref', fcl.relname,
                 'columns', (SELECT json_agg(a.attname ORDER BY k.ord) FROM unnest(con.conkey) WITH ORDINALITY k(num, ord)
                               JOIN pg_attribute a ON a.attrelid = con.conrelid AND a.attnum = k.num),
                 'refColumns', (SELECT json_agg(a.attname ORDER BY k.ord) FROM unnest(con.confkey) WITH ORDINALITY k(num, ord)
                               JOIN pg_attribute a ON a.attrelid = con.confrelid AND a.attnum = k.num))), '[]')
          FROM pg_constraint con
          JOIN pg_class cl ON cl.oid = con.conrelid JOIN pg_namespace n ON n.oid = cl.relnamespace
          JOIN pg_class fcl ON fcl.oid = con.confrelid JOIN pg_namespace fn ON fn.oid = fcl.relnamespace
         WHERE con.contype = 'f' AND n.nspname = 'public' AND fn.nspname = 'public')sql"));
    for (const auto &item : keys) {
        snapshot->m_foreignKeys << ForeignKeyInfo{QString::fromStdString(item["name"].get<std::string>()),
                                                  QString::fromStdString(item["table"].get<std::string>()),
                                                  stringList(item["columns"]),
                                                  QString::fromStdString(item["ref"].get<std::string>()),
                                                  stringList(item["refColumns"])};
    }
    // A view over one table carries that table's foreign keys when it shows their
    // columns under the same names, so it can be embedded like the table.
    const auto views = jsonOf(connection, QStringLiteral(R"sql(
        SELECT coalesce(json_agg(json_build_object('view', s.view, 'base', s.base)), '[]') FROM (
          SELECT v.relname AS view, min(t.relname) AS base
            FROM pg_class v JOIN pg_namespace n ON n.oid = v.relnamespace
            JOIN pg_rewrite r ON r.ev_class = v.oid
            JOIN pg_depend d ON d.objid = r.oid AND d.classid = 'pg_rewrite'::regclass
                            AND d.refclassid = 'pg_class'::regclass AND d.refobjid <> v.oid
            JOIN pg_class t ON t.oid = d.refobjid AND t.relkind IN ('r', 'p')
            JOIN pg_namespace tn ON tn.oid = t.relnamespace AND tn.nspname = 'public'
           WHERE n.nspname = 'public' AND v.relkind = 'v'
           GROUP BY v.relname HAVING count(DISTINCT t.oid) = 1) s)sql"));
    const QList<ForeignKeyInfo> tableKeys = snapshot->m_foreignKeys;
    for (const auto &item : views) {
        const QString view = QString::fromStdString(item["view"].get<std::string>());
        const QString base = QString::fromStdString(item["base"].get<std::string>());
        const RelationInfo *viewInfo = snapshot->relation(view);
        if (!viewInfo)
            continue;
        const auto shows = [viewInfo](const QStringList &columns) {
            for (const QString &column : columns) {
                if (!viewInfo->columns.contains(column))
                    return false;
            }
            return true;
        };
        for (const ForeignKeyInfo &key : tableKeys) {
            if (key.table == base && key.refTable != base && shows(key.columns))
                snapshot->m_foreignKeys << ForeignKeyInfo{key.name, view, key.columns, key.refTable, key.refColumns};
            if (key.refTable == base && key.table != base && shows(key.refColumns))
                snapshot->m_foreignKeys << ForeignKeyInfo{key.name, key.table, key.columns, view, key.refColumns};
        }
    }
    const auto functions = jsonOf(connection, QStringLiteral(R"sql(
        SELECT coalesce(json_agg(json_build_object('name', p.proname, 'set', p.proretset,
                 'row', t.typtype = 'c' OR (p.proretset AND p.prorettype = 'record'::regtype),
                 'void', p.prorettype = 'void'::regtype, 'defaults', p.pronargdefaults,
                 'json', p.prorettype IN ('json'::regtype, 'jsonb'::regtype), 'writes', p.provolatile = 'v',
                 'args', (SELECT coalesce(json_agg(json_build_object('name', a.name, 'type', format_type(a.type, NULL))
                                                   ORDER BY a.ord), '[]')
                            FROM unnest(coalesce(p.proallargtypes, p.proargtypes::oid[]), p.proargmodes, p.proargnames)
                                 WITH ORDINALITY a(type, mode, name, ord)
                           WHERE coalesce(a.mode, 'i') IN ('i', 'b', 'v')))), '[]')
          FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace JOIN pg_type t ON t.oid = p.prorettype
         WHERE n.nspname = 'public' AND p.prokind = 'f')sql"));
    for (const auto &item : functions) {
        FunctionInfo info;
        info.name = QString::fromStdString(item["name"].get<std::string>());
        info.returnsSet = item["set"].get<bool>();
        info.returnsRow = item["row"].get<bool>();
        info.returnsVoid = item["void"].get<bool>();
        info.returnsJson = item["json"].get<bool>();
        info.mayWrite = item["writes"].get<bool>();
        const auto &args = item["args"];
        const qsizetype withDefaults = item["defaults"].get<int>();
        for (qsizetype i = 0; i < qsizetype(args.size()); ++i) {
            const auto &arg = args[size_t(i)];
            info.args << FunctionArg{arg["name"].is_string() ? QString::fromStdString(arg["name"].get<std::string>())
                                                             : QString(),
                                     QString::fromStdString(arg["type"].get<std::string>()),
                                     i >= qsizetype(args.size()) - withDefaults};
        }
        snapshot->m_functions[info.name] << info;
    }
    return snapshot;
}

std::shared_ptr<const SchemaSnapshot> SchemaSnapshot::of(const QList<RelationInfo> &relations,
                                                         const QList<ForeignKeyInfo> &foreignKeys,
                                                         const QList<FunctionInfo> &functions)
{
    auto snapshot = std::make_shared<SchemaSnapshot>();
    for (const RelationInfo &relation : relations)
        snapshot->m_relations.insert(relation.name, relation);
    snapshot->m_foreignKeys = foreignKeys;
    for (const FunctionInfo &function : functions)
        snapshot->m_functions[function.name] << function;
    return snapshot;
}

const RelationInfo *SchemaSnapshot::relation(const QString &name) const
{
    const auto it = m_relations.constFind(name);
    return it == m_relations.constEnd() ? nullptr : &*it;
}

QList<ForeignKeyInfo> SchemaSnapshot::foreignKeysBetween(const QString &a, const QString &b) const
{
    QList<ForeignKeyInfo> found;
    for (const ForeignKeyInfo &key : m_foreignKeys) {
        if ((key.table == a && key.refTable == b) || (key.table == b && key.refTable == a))
            found << key;
    }
    return found;
}

QList<FunctionInfo> SchemaSnapshot::functions(const QString &name) const
{
    return m_functions.value(name);
}

std::shared_ptr<const SchemaSnapshot> SchemaCache::current(PgConnection &connection)
{
    {
        QReadLocker locker(&m_lock);
        if (m_snapshot)
            return m_snapshot;
    }
    return reload(connection);
}

std::shared_ptr<const SchemaSnapshot> SchemaCache::reload(PgConnection &connection)
{
    // One reload at a time: a burst of requests naming unknown things costs
    // the catalogue no more than one reader does.
    QMutexLocker reloading(&m_reloadMutex);
    auto fresh = SchemaSnapshot::load(connection);
    QWriteLocker locker(&m_lock);
    m_snapshot = fresh;
    return m_snapshot;
}

} // namespace hortana::cloud
