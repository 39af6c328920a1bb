// What the REST layer knows of the public schema: relations with their
// columns and keys, foreign keys for embedding, and callable functions.
#pragma once

#include "db/pg_connection.h"

#include <QHash>
#include <QMutex>
#include <QReadWriteLock>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace hortana::cloud {

struct RelationInfo
{
    QString name;
    QStringList columns;
    QStringList primaryKey;
};

struct ForeignKeyInfo
{
    QString name;
    QString table;
    QStringList columns;
    QString refTable;
    QStringList refColumns;
};

struct FunctionArg
{
    QString name;
    QString type;
    bool hasDefault = false;
};

struct FunctionInfo
{
    QString name;
    QList<FunctionArg> args;
    bool returnsSet = false;
    bool returnsRow = false;   // a composite or table type: rows, not one value
    bool returnsVoid = false;
    bool returnsJson = false;  // json or jsonb values
    bool mayWrite = true;      // volatile; a stable or immutable one changes nothing
};

// One snapshot of the catalogue; immutable once loaded.
class SchemaSnapshot final
{
public:
    [[nodiscard]] static std::shared_ptr<const SchemaSnapshot> load(PgConnection &connection);
    // A snapshot of given parts (tests of the SQL builder).
    [[nodiscard]] static std::shared_ptr<const SchemaSnapshot> of(const QList<RelationInfo> &relations,
                                                                  const QList<ForeignKeyInfo> &foreignKeys,
                                                                  const QList<FunctionInfo> &functions = {});

    [[nodiscard]] const RelationInfo *relation(const QString &name) const;
    // Foreign keys between the two tables, in either direction.
    [[nodiscard]] QList<ForeignKeyInfo> foreignKeysBetween(const QString &a, const QString &b) const;
    [[nodiscard]] QList<FunctionInfo> functions(const QString &name) const;

private:
    QHash<QString, RelationInfo> m_relations;
    QList<ForeignKeyInfo> m_foreignKeys;
    QHash<QString, QList<FunctionInfo>> m_functions;
};

// The current snapshot, shared by all worker threads. A request that names
// something unknown reloads it once (a migration or a test may have added it).
class SchemaCache final
{
public:
    [[nodiscard]] std::shared_ptr<const SchemaSnapshot> current(PgConnection &connection);
    [[nodiscard]] std::shared_ptr<const SchemaSnapshot> reload(PgConnection &connection);

private:
    QMutex m_reloadMutex;
    QReadWriteLock m_lock;
    std::shared_ptr<const SchemaSnapshot> m_snapshot;
};

} // namespace hortana::cloud
