// Table descriptions: CREATE text, column definitions and the integrity check.
#include "infrastructure/db/table_description.h"

#include "infrastructure/db/db_errors.h"

#include <QDate>
#include <QTimeZone>

#include <stdexcept>

namespace hortana::infrastructure::db {

namespace {

QString sqlType(LogicalType type)
{
    switch (type) {
    case LogicalType::Real:
        return QStringLiteral("REAL");
    case LogicalType::Text:
        return QStringLiteral("TEXT");
    default:
        return QStringLiteral("INTEGER");
    }
}

// 1 January 1950, 00:00, in the machine's zone when the statement is built.
qint64 start1950Local()
{
    return QDateTime(QDate(1950, 1, 1), QTime(0, 0), Qt::LocalTime).toSecsSinceEpoch();
}

} // namespace

QString ColumnDef::definitionSql() const
{
    QString sql = quoted(sqlName) + QLatin1Char(' ') + sqlType(type) + (nullable ? QStringLiteral(" NULL")
                                                                                : QStringLiteral(" NOT NULL"));
    if (!extra.defaultSql.isEmpty()) {
        sql += QStringLiteral(" DEFAULT ") + extra.defaultSql;
    }
    if (extra.constraint == ColumnExtra::Constraint::NowDefaultAfter1950) {
        sql += QStringLiteral(" DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)) CHECK(%1 > %2)")
                   .arg(quoted(sqlName))
                   .arg(start1950Local());
    }
    if (type == LogicalType::Boolean) {
        sql += QStringLiteral(" CHECK (%1 IN (0, 1))").arg(quoted(sqlName));
    }
    if (extra.constraint == ColumnExtra::Constraint::AutoIncrementKey) {
        sql += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    } else if (extra.constraint == ColumnExtra::Constraint::References) {
        sql += QStringLiteral(" REFERENCES ") + extra.references;
    }
    return sql;
}

QStringList ColumnValues::names() const
{
    QStringList result;
    for (const auto &[column, value] : m_entries) {
        result.append(m_table->columns()[static_cast<size_t>(column)].sqlName);
    }
    return result;
}

bool ColumnValues::contains(const QString &sqlName) const
{
    const int wanted = m_table->indexOf(sqlName);
    for (const auto &entry : m_entries) {
        if (entry.first == wanted) {
            return true;
        }
    }
    return false;
}

const SqlValue &ColumnValues::value(const QString &sqlName) const
{
    const int wanted = m_table->indexOf(sqlName);
    for (const auto &entry : m_entries) {
        if (entry.first == wanted) {
            return entry.second;
        }
    }
    throw std::out_of_range("no value for column " + sqlName.toStdString());
}

QString ColumnRef::sql() const
{
    return quoted(table) + QLatin1Char('.') + quoted(name);
}

TableDescription::TableDescription(QString name, std::vector<ColumnDef> columns, QStringList primaryKey,
                                   bool companionHasRowid)
    : m_name(std::move(name)), m_columns(std::move(columns)), m_primaryKey(std::move(primaryKey)),
      m_companionHasRowid(companionHasRowid)
{
    for (ColumnDef &column : m_columns) {
        const bool rowIdKey = column.extra.constraint == ColumnExtra::Constraint::AutoIncrementKey
                              || (m_primaryKey == QStringList{column.sqlName} && column.type == LogicalType::Integer);
        column.requiredOnInsert = !column.nullable && !column.hasDefault() && !rowIdKey;
    }
}

int TableDescription::indexOf(const QString &sqlName) const
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].sqlName == sqlName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const ColumnDef &TableDescription::column(const QString &sqlName) const
{
    const int index = indexOf(sqlName);
    if (index < 0) {
        throw std::out_of_range("no column " + sqlName.toStdString() + " in " + m_name.toStdString());
    }
    return m_columns[static_cast<size_t>(index)];
}

QString TableDescription::createSql() const
{
    return createSql([](const ColumnDef &) { return true; });
}

QString TableDescription::createSql(const std::function<bool(const ColumnDef &)> &keep) const
{
    QStringList parts;
    bool autoIncrement = false;
    for (const ColumnDef &column : m_columns) {
        if (keep(column)) {
            parts.append(column.definitionSql());
        }
        autoIncrement = autoIncrement || column.extra.constraint == ColumnExtra::Constraint::AutoIncrementKey;
    }
    QString sql = QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoted(m_name) + QStringLiteral(" (")
                  + parts.join(QStringLiteral(", "));
    if (!autoIncrement && !m_primaryKey.isEmpty()) {
        QStringList key;
        for (const QString &name : m_primaryKey) {
            key.append(quoted(name));
        }
        sql += QStringLiteral(", PRIMARY KEY (") + key.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return sql + QStringLiteral(");");
}

QString TableDescription::addColumnSql(const QString &sqlName) const
{
    return QStringLiteral("ALTER TABLE ") + m_name + QStringLiteral(" ADD COLUMN ") + column(sqlName).definitionSql()
           + QLatin1Char(';');
}

void TableDescription::validateIntegrity(const ColumnValues &values, bool isInserting,
                                         const std::function<QString()> &textForm) const
{
    QStringList failures;
    // Values come in column order, so one walk over both finds each column's value.
    auto next = values.entries().begin();
    const auto end = values.entries().end();
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const ColumnDef &column = m_columns[i];
        while (next != end && next->first < static_cast<int>(i)) {
            ++next;
        }
        const SqlValue *value = next != end && next->first == static_cast<int>(i) ? &next->second : nullptr;
        if (column.converted) {
            continue;
        }
        if (value) {
            if (isNull(*value) && !column.nullable) {
                failures.append(column.field
                                + QStringLiteral(": This column is not nullable and doesn't have a default value. "
                                                 "Null fields thus can't be inserted."));
            }
        } else if (isInserting && column.requiredOnInsert) {
            failures.append(column.field + QStringLiteral(": This value was required, but isn't present"));
        }
    }
    if (failures.isEmpty()) {
        return;
    }
    QString message = QStringLiteral("Sorry, ") + textForm() + QStringLiteral(" cannot be used for that because: \n");
    for (const QString &failure : failures) {
        message += QStringLiteral("• ") + failure + QLatin1Char('\n');
    }
    throw InvalidDataError(message);
}

} // namespace hortana::infrastructure::db

namespace hortana::infrastructure::db::detail {

void nullInNotNullColumn(const TableDescription &table, int column, const QString &prefix)
{
    const ColumnDef &def = table.columns()[static_cast<size_t>(column)];
    throw RowReadError(QStringLiteral("Null check operator used on a null value: %1 (%2)")
                           .arg(prefix.isEmpty() ? def.sqlName : prefix + QLatin1Char('.') + def.sqlName,
                                table.name() + QLatin1Char('.') + def.field));
}

void nullForNotNullSlot(const TableDescription &table, int column)
{
    const ColumnDef &def = table.columns()[static_cast<size_t>(column)];
    throw InvalidDataError(QStringLiteral("TypeError: null is not a valid value for the non-nullable field %1 of %2")
                               .arg(def.field, table.name()));
}

} // namespace hortana::infrastructure::db::detail
