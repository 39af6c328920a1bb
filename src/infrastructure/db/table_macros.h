// Generates a table's row struct, companion and table object from one column list, so that
// a column is declared once. A column list is a macro taking X and calling
// X(field, "sql_name", Kind, Nullable|NotNull, extra) once per column, in column order.
#pragma once

#include "infrastructure/db/column_kinds.h"
#include "infrastructure/db/slot.h"
#include "infrastructure/db/sqlite_connection.h"
#include "infrastructure/db/table_description.h"

#include <nlohmann/json.hpp>

#include <QString>
#include <QStringList>

namespace hortana::infrastructure::db {

namespace detail {

inline void hashCombine(size_t &seed, size_t value)
{
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

template<class Row>
ColumnValues rowToColumns(const Row &row)
{
    const TableDescription &table = Row::description();
    ColumnValues values(&table);
    values.reserve(table.columns().size());
    int index = 0;
    row.visitFields([&]<class Kind, bool nullable>(const auto &field) {
        if constexpr (nullable) {
            if (field) {
                values.add(index, Kind::toSql(*field));
            }
        } else {
            values.add(index, Kind::toSql(field));
        }
        ++index;
    });
    return values;
}

[[noreturn]] void nullInNotNullColumn(const TableDescription &table, int column, const QString &prefix);

// Fills `row` from the values `valueAt` gives by result position. A source that
// hands out fresh values (a statement) has its texts moved into the row.
template<class Row, class ValueAt>
void fillRow(Row &row, const std::vector<int> &positions, const QString &prefix, ValueAt &&valueAt)
{
    const TableDescription &table = Row::description();
    int index = 0;
    row.visitFields([&]<class Kind, bool nullable>(auto &field) {
        const int position = positions[static_cast<size_t>(index)];
        const auto isMissing = [&](const SqlValue &value) {
            if (!isNull(value)) {
                return false;
            }
            if constexpr (nullable) {
                field = std::nullopt;
            } else {
                nullInNotNullColumn(table, index, prefix);
            }
            return true;
        };
        if (position < 0) {
            (void)isMissing(SqlValue{});
        } else {
            decltype(auto) value = valueAt(position);
            if (!isMissing(value)) {
                using Value = decltype(value);
                if constexpr (std::is_same_v<Kind, TextColumn> && !std::is_reference_v<Value>) {
                    if (auto *text = std::get_if<QString>(&value)) {
                        field = std::move(*text);
                        ++index;
                        return;
                    }
                }
                field = Kind::fromSql(value);
            }
        }
        ++index;
    });
}

template<class Row>
Row mapRow(const ResultRow &result, const QString &prefix)
{
    Row row;
    fillRow(row, result.columns().positionsFor(Row::description(), prefix), prefix,
            [&result](int position) -> const SqlValue & { return result.at(position); });
    return row;
}

// Reads the statement's current row straight into `row`, without a ResultRow between.
template<class Row>
void readRow(Row &row, const SqliteStatement &statement, const std::vector<int> &positions)
{
    fillRow(row, positions, QString(), [&statement](int position) { return statement.column(position); });
}

template<class Row>
nlohmann::ordered_json rowToJson(const Row &row)
{
    const auto &columns = Row::description().columns();
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    int index = 0;
    row.visitFields([&]<class Kind, bool nullable>(const auto &field) {
        const std::string key = columns[static_cast<size_t>(index++)].field.toStdString();
        if constexpr (nullable) {
            json[key] = field ? Kind::toJson(*field) : nlohmann::ordered_json(nullptr);
        } else {
            json[key] = Kind::toJson(field);
        }
    });
    return json;
}

template<class Row>
QString rowToString(const Row &row, const char *className)
{
    const auto &columns = Row::description().columns();
    QStringList parts;
    int index = 0;
    row.visitFields([&]<class Kind, bool nullable>(const auto &field) {
        QString text;
        if constexpr (nullable) {
            text = field ? Kind::toText(*field) : QStringLiteral("null");
        } else {
            text = Kind::toText(field);
        }
        parts.append(columns[static_cast<size_t>(index++)].field + QStringLiteral(": ") + text);
    });
    return QLatin1String(className) + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

template<class Row>
size_t rowHash(const Row &row)
{
    size_t seed = 0;
    row.visitFields([&]<class Kind, bool nullable>(const auto &field) {
        if constexpr (nullable) {
            hashCombine(seed, field ? Kind::hash(*field) : 0x51ed);
        } else {
            hashCombine(seed, Kind::hash(field));
        }
    });
    return seed;
}

[[noreturn]] void nullForNotNullSlot(const TableDescription &table, int column);

// strict: a present null in a NOT NULL slot is a type error (the companion's own
// toColumns); the write path collects leniently and lets the integrity check name it.
template<class Companion>
ColumnValues companionToColumns(const Companion &companion, bool strict)
{
    const TableDescription &table = Companion::description();
    ColumnValues values(&table);
    values.reserve(table.columns().size());
    int index = 0;
    companion.visitSlots([&]<class Kind, bool nullable>(const auto &slot) {
        if (slot.present()) {
            if (slot.isNull()) {
                if (!nullable && strict) {
                    nullForNotNullSlot(table, index);
                }
                values.add(index, SqlNull{});
            } else {
                values.add(index, Kind::toSql(slot.value()));
            }
        }
        ++index;
    });
    return values;
}

template<class Companion>
QString companionToString(const Companion &companion, const char *className)
{
    const auto &columns = Companion::description().columns();
    QStringList parts;
    int index = 0;
    const auto slotText = []<class Kind>(const auto &slot) {
        if (!slot.present()) {
            return QStringLiteral("Value.absent()");
        }
        return QStringLiteral("Value(") + (slot.isNull() ? QStringLiteral("null") : Kind::toText(slot.value()))
               + QLatin1Char(')');
    };
    companion.visitSlots([&]<class Kind, bool nullable>(const auto &slot) {
        parts.append(columns[static_cast<size_t>(index++)].field + QStringLiteral(": ")
                     + slotText.template operator()<Kind>(slot));
    });
    if constexpr (requires { companion.rowid; }) {
        parts.append(QStringLiteral("rowid: ") + slotText.template operator()<IntegerColumn>(companion.rowid));
    }
    return QLatin1String(className) + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace detail

// The table object: a table description under its own name or an alias.
template<class RowT, class CompanionT>
class TableBase {
public:
    using Row = RowT;
    using Companion = CompanionT;

    explicit TableBase(QString alias = {}) : m_alias(std::move(alias)) {}

    [[nodiscard]] static const TableDescription &description() { return Row::description(); }
    [[nodiscard]] const QString &actualTableName() const { return description().name(); }
    [[nodiscard]] const QString &aliasedName() const { return m_alias.isEmpty() ? actualTableName() : m_alias; }
    [[nodiscard]] const std::vector<ColumnDef> &columns() const { return description().columns(); }
    [[nodiscard]] const QStringList &primaryKey() const { return description().primaryKey(); }
    [[nodiscard]] ColumnRef column(const QString &sqlName) const
    {
        return {aliasedName(), description().column(sqlName).sqlName};
    }
    // Reads one result row; with a prefix each column is looked up as prefix + "." + name.
    [[nodiscard]] Row map(const ResultRow &row, const QString &tablePrefix = {}) const
    {
        return detail::mapRow<Row>(row, tablePrefix);
    }
    void validateIntegrity(const Row &row, bool isInserting = false) const
    {
        description().validateIntegrity(row.toColumns(), isInserting, [&] { return row.toString(); });
    }
    void validateIntegrity(const Companion &companion, bool isInserting = false) const
    {
        description().validateIntegrity(detail::companionToColumns(companion, false), isInserting,
                                        [&] { return companion.toString(); });
    }

private:
    QString m_alias;
};

} // namespace hortana::infrastructure::db

#define HORTANA_DB_ROW_FIELD(field, sql, Kind, nullable, extra) \
    ::hortana::infrastructure::db::FieldOf<::hortana::infrastructure::db::Kind, nullable> field{};
#define HORTANA_DB_VISIT_FIELD(field, sql, Kind, nullable, extra) \
    visitor.template operator()<::hortana::infrastructure::db::Kind, nullable>(field);
#define HORTANA_DB_SLOT(field, sql, Kind, nullable, extra) \
    ::hortana::infrastructure::db::Slot<typename ::hortana::infrastructure::db::Kind::Value> field{};
#define HORTANA_DB_COLUMN_DEF(field, sql, Kind, nullable, extra)                                              \
    ::hortana::infrastructure::db::makeColumn<::hortana::infrastructure::db::Kind>(QStringLiteral(sql),      \
                                                                                   QStringLiteral(#field),   \
                                                                                   nullable, extra),
#define HORTANA_DB_COLUMN_ACCESSOR(field, sql, Kind, nullable, extra) \
    [[nodiscard]] ::hortana::infrastructure::db::ColumnRef field() const { return column(QStringLiteral(sql)); }

// Declares the row struct.
#define HORTANA_DB_DECLARE_ROW(RowName, COLUMNS)                                                   \
    struct RowName {                                                                               \
        COLUMNS(HORTANA_DB_ROW_FIELD)                                                              \
        template<class V>                                                                          \
        void visitFields(V &&visitor) const                                                        \
        {                                                                                          \
            COLUMNS(HORTANA_DB_VISIT_FIELD)                                                        \
        }                                                                                          \
        template<class V>                                                                          \
        void visitFields(V &&visitor)                                                              \
        {                                                                                          \
            COLUMNS(HORTANA_DB_VISIT_FIELD)                                                        \
        }                                                                                          \
        [[nodiscard]] static const ::hortana::infrastructure::db::TableDescription &description(); \
        [[nodiscard]] ::hortana::infrastructure::db::ColumnValues toColumns() const                \
        {                                                                                          \
            return ::hortana::infrastructure::db::detail::rowToColumns(*this);                     \
        }                                                                                          \
        [[nodiscard]] nlohmann::ordered_json toJson() const                                        \
        {                                                                                          \
            return ::hortana::infrastructure::db::detail::rowToJson(*this);                        \
        }                                                                                          \
        [[nodiscard]] QString toString() const                                                     \
        {                                                                                          \
            return ::hortana::infrastructure::db::detail::rowToString(*this, #RowName);            \
        }                                                                                          \
        [[nodiscard]] size_t hash() const { return ::hortana::infrastructure::db::detail::rowHash(*this); } \
        bool operator==(const RowName &) const = default;                                          \
    };

#define HORTANA_DB_COMPANION_BODY(CompanionName, COLUMNS)                                            \
    COLUMNS(HORTANA_DB_SLOT)                                                                         \
    template<class V>                                                                                \
    void visitSlots(V &&visitor) const                                                               \
    {                                                                                                \
        COLUMNS(HORTANA_DB_VISIT_FIELD)                                                              \
    }                                                                                                \
    template<class V>                                                                                \
    void visitSlots(V &&visitor)                                                                     \
    {                                                                                                \
        COLUMNS(HORTANA_DB_VISIT_FIELD)                                                              \
    }                                                                                                \
    [[nodiscard]] ::hortana::infrastructure::db::ColumnValues toColumns() const                      \
    {                                                                                                \
        return ::hortana::infrastructure::db::detail::companionToColumns(*this, true);               \
    }                                                                                                \
    [[nodiscard]] QString toString() const                                                           \
    {                                                                                                \
        return ::hortana::infrastructure::db::detail::companionToString(*this, #CompanionName);      \
    }                                                                                                \
    bool operator==(const CompanionName &other) const                                                \
    {                                                                                                \
        return ::hortana::infrastructure::db::detail::companionToColumns(*this, false)               \
               == ::hortana::infrastructure::db::detail::companionToColumns(other, false);           \
    }

// Declares the companion; WithRowid adds the row-number slot, which is never written.
#define HORTANA_DB_DECLARE_COMPANION(CompanionName, RowName, COLUMNS)                            \
    struct CompanionName {                                                                       \
        HORTANA_DB_COMPANION_BODY(CompanionName, COLUMNS)                                        \
        [[nodiscard]] static const ::hortana::infrastructure::db::TableDescription &description() \
        {                                                                                        \
            return RowName::description();                                                       \
        }                                                                                        \
    };
#define HORTANA_DB_DECLARE_COMPANION_WITH_ROWID(CompanionName, RowName, COLUMNS)                 \
    struct CompanionName {                                                                       \
        HORTANA_DB_COMPANION_BODY(CompanionName, COLUMNS)                                        \
        ::hortana::infrastructure::db::Slot<qint64> rowid{};                                     \
        [[nodiscard]] static const ::hortana::infrastructure::db::TableDescription &description() \
        {                                                                                        \
            return RowName::description();                                                       \
        }                                                                                        \
    };

// Declares the table object class with one column accessor per field.
#define HORTANA_DB_DECLARE_TABLE(TableName, RowName, CompanionName, COLUMNS)                            \
    class TableName final : public ::hortana::infrastructure::db::TableBase<RowName, CompanionName> { \
    public:                                                                                             \
        using TableBase::TableBase;                                                                     \
        [[nodiscard]] TableName createAlias(const QString &alias) const { return TableName(alias); }    \
        COLUMNS(HORTANA_DB_COLUMN_ACCESSOR)                                                             \
    };

// Defines Row::description() in one source file.
#define HORTANA_DB_DEFINE_DESCRIPTION(RowName, sqlName, COLUMNS, primaryKey, companionHasRowid)     \
    const ::hortana::infrastructure::db::TableDescription &RowName::description()                  \
    {                                                                                               \
        using namespace ::hortana::infrastructure::db;                                              \
        static const TableDescription table(QStringLiteral(sqlName),                                \
                                            std::vector<ColumnDef>{COLUMNS(HORTANA_DB_COLUMN_DEF)}, \
                                            primaryKey, companionHasRowid);                         \
        return table;                                                                               \
    }
