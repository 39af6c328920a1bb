// A table as data: its columns with SQL type, nullability, default and constraint, its key;
// from it come the CREATE statement, the column definitions of upgrades and the integrity check.
#pragma once

#include "infrastructure/db/column_kinds.h"
#include "infrastructure/db/sql_value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace hortana::infrastructure::db {

// A table or column name in double quotes, as every generated statement writes it.
[[nodiscard]] inline QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// What a column definition carries beyond its type and nullability.
struct ColumnExtra {
    enum class Constraint { None, References, AutoIncrementKey, NowDefaultAfter1950 };
    QString defaultSql;  // an SQL literal, empty for none
    Constraint constraint = Constraint::None;
    QString references;  // "gardens (id)"
};

[[nodiscard]] inline ColumnExtra plain() { return {}; }
// Text literals are given with their single quotes: dflt("'DE'").
[[nodiscard]] inline ColumnExtra dflt(const char *literal) { return {QString::fromUtf8(literal)}; }
[[nodiscard]] inline ColumnExtra refs(const char *target)
{
    return {{}, ColumnExtra::Constraint::References, QString::fromUtf8(target)};
}
[[nodiscard]] inline ColumnExtra autoIncrementKey() { return {{}, ColumnExtra::Constraint::AutoIncrementKey, {}}; }
[[nodiscard]] inline ColumnExtra nowDefaultAfter1950() { return {{}, ColumnExtra::Constraint::NowDefaultAfter1950, {}}; }

struct ColumnDef {
    QString sqlName;
    QString field;
    LogicalType type;
    bool nullable;
    bool converted;
    ColumnExtra extra;
    bool requiredOnInsert = false;  // set by the table description

    [[nodiscard]] bool hasDefault() const
    {
        return !extra.defaultSql.isEmpty() || extra.constraint == ColumnExtra::Constraint::NowDefaultAfter1950;
    }
    // The definition as it stands in CREATE TABLE and ALTER TABLE ... ADD COLUMN.
    [[nodiscard]] QString definitionSql() const;
};

template<class Kind>
[[nodiscard]] ColumnDef makeColumn(const QString &sqlName, const QString &field, bool nullable, ColumnExtra extra)
{
    return ColumnDef{sqlName, field, Kind::logical, nullable, Kind::converted, std::move(extra)};
}

class TableDescription;

// Values about to be written, in column order, keyed by column position.
class ColumnValues {
public:
    explicit ColumnValues(const TableDescription *table) : m_table(table) {}
    void reserve(size_t count) { m_entries.reserve(count); }

    void add(int column, SqlValue value) { m_entries.emplace_back(column, std::move(value)); }
    [[nodiscard]] const std::vector<std::pair<int, SqlValue>> &entries() const noexcept { return m_entries; }
    [[nodiscard]] int size() const noexcept { return static_cast<int>(m_entries.size()); }
    [[nodiscard]] bool isEmpty() const noexcept { return m_entries.empty(); }
    [[nodiscard]] QStringList names() const;
    [[nodiscard]] bool contains(const QString &sqlName) const;
    // The value under an SQL column name; throws std::out_of_range when absent.
    [[nodiscard]] const SqlValue &value(const QString &sqlName) const;
    [[nodiscard]] const TableDescription &table() const noexcept { return *m_table; }

    bool operator==(const ColumnValues &other) const { return m_table == other.m_table && m_entries == other.m_entries; }

private:
    const TableDescription *m_table;
    std::vector<std::pair<int, SqlValue>> m_entries;
};

// A column as an SQL expression under a table's aliased name: "excluded"."name".
struct ColumnRef {
    QString table;
    QString name;
    [[nodiscard]] QString sql() const;
};

class TableDescription {
public:
    // An empty key is a table without primary key; a one-column INTEGER key (or an
    // auto-increment column) is SQLite's row id and may be left out on insert.
    TableDescription(QString name, std::vector<ColumnDef> columns, QStringList primaryKey, bool companionHasRowid);

    [[nodiscard]] const QString &name() const noexcept { return m_name; }
    [[nodiscard]] const std::vector<ColumnDef> &columns() const noexcept { return m_columns; }
    [[nodiscard]] const QStringList &primaryKey() const noexcept { return m_primaryKey; }
    [[nodiscard]] bool companionHasRowid() const noexcept { return m_companionHasRowid; }
    [[nodiscard]] int indexOf(const QString &sqlName) const;
    [[nodiscard]] const ColumnDef &column(const QString &sqlName) const;

    [[nodiscard]] QString createSql() const;
    // The CREATE statement with only the columns kept (older schemas of the same table).
    [[nodiscard]] QString createSql(const std::function<bool(const ColumnDef &)> &keep) const;
    [[nodiscard]] QString addColumnSql(const QString &sqlName) const;

    // Throws InvalidDataError listing every offending column by field name; textForm gives
    // the insertable's text form for the message, built only on failure.
    void validateIntegrity(const ColumnValues &values, bool isInserting,
                           const std::function<QString()> &textForm) const;

private:
    QString m_name;
    std::vector<ColumnDef> m_columns;
    QStringList m_primaryKey;
    bool m_companionHasRowid;
};

} // namespace hortana::infrastructure::db
