// The kinds of column a table description knows: how each stores, reads, prints and hashes.
#pragma once

#include "infrastructure/db/converters.h"
#include "infrastructure/db/db_errors.h"
#include "infrastructure/db/sql_value.h"

#include <QHash>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace hortana::infrastructure::db {

enum class LogicalType { Integer, Real, Text, Boolean, DateTime };

namespace detail {
[[noreturn]] void wrongStoredType(const SqlValue &value, const char *expected);
[[nodiscard]] qint64 readInteger(const SqlValue &value);
[[nodiscard]] QString readText(const SqlValue &value);
[[nodiscard]] QString realText(double value);
[[nodiscard]] QString dateTimeText(const QDateTime &value);
} // namespace detail

struct IntegerColumn {
    using Value = qint64;
    static constexpr LogicalType logical = LogicalType::Integer;
    static constexpr bool converted = false;
    static SqlValue toSql(Value v) { return v; }
    static Value fromSql(const SqlValue &v) { return detail::readInteger(v); }
    static nlohmann::ordered_json toJson(Value v) { return v; }
    static QString toText(Value v) { return QString::number(v); }
    static size_t hash(Value v) { return qHash(v); }
};

struct RealColumn {
    using Value = double;
    static constexpr LogicalType logical = LogicalType::Real;
    static constexpr bool converted = false;
    static SqlValue toSql(Value v) { return v; }
    static Value fromSql(const SqlValue &v)
    {
        if (const auto *real = std::get_if<double>(&v)) {
            return *real;
        }
        return static_cast<double>(detail::readInteger(v));
    }
    static nlohmann::ordered_json toJson(Value v) { return v; }
    static QString toText(Value v) { return detail::realText(v); }
    static size_t hash(Value v) { return qHash(v); }
};

struct TextColumn {
    using Value = QString;
    static constexpr LogicalType logical = LogicalType::Text;
    static constexpr bool converted = false;
    static SqlValue toSql(const Value &v) { return v; }
    static Value fromSql(const SqlValue &v) { return detail::readText(v); }
    static nlohmann::ordered_json toJson(const Value &v) { return v.toStdString(); }
    static QString toText(const Value &v) { return v; }
    static size_t hash(const Value &v) { return qHash(v); }
};

struct BoolColumn {
    using Value = bool;
    static constexpr LogicalType logical = LogicalType::Boolean;
    static constexpr bool converted = false;
    static SqlValue toSql(Value v) { return qint64{v ? 1 : 0}; }
    // 0 is false, any other number true.
    static Value fromSql(const SqlValue &v)
    {
        if (const auto *real = std::get_if<double>(&v)) {
            return *real != 0.0;
        }
        return detail::readInteger(v) != 0;
    }
    static nlohmann::ordered_json toJson(Value v) { return v; }
    static QString toText(Value v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
    static size_t hash(Value v) { return qHash(v); }
};

struct DateTimeColumn {
    using Value = QDateTime;
    static constexpr LogicalType logical = LogicalType::DateTime;
    static constexpr bool converted = false;
    static SqlValue toSql(const Value &v) { return dateTimeToSql(v); }
    static Value fromSql(const SqlValue &v) { return dateTimeFromSql(detail::readInteger(v)); }
    // The JSON form counts milliseconds, unlike the file.
    static nlohmann::ordered_json toJson(const Value &v) { return v.toMSecsSinceEpoch(); }
    static QString toText(const Value &v) { return detail::dateTimeText(v); }
    static size_t hash(const Value &v) { return qHash(v.toMSecsSinceEpoch()); }
};

// An enumeration stored as its position in declaration order.
template<class Enum, class Converter, QString (*nameOf)(Enum), QString (*textOf)(Enum)>
struct EnumPositionColumn {
    using Value = Enum;
    static constexpr LogicalType logical = LogicalType::Integer;
    static constexpr bool converted = true;
    static SqlValue toSql(Value v) { return Converter::toSql(v); }
    static Value fromSql(const SqlValue &v) { return Converter::fromSql(detail::readInteger(v)); }
    static nlohmann::ordered_json toJson(Value v) { return nameOf(v).toStdString(); }
    static QString toText(Value v) { return textOf(v); }
    static size_t hash(Value v) { return qHash(static_cast<int>(v)); }
};

using GardenTypeColumn =
    EnumPositionColumn<GardenType, GardenTypeConverter, domain::gardenTypeName, domain::gardenTypeText>;
using SoilTypeColumn = EnumPositionColumn<SoilType, SoilTypeConverter, domain::soilTypeName, domain::soilTypeText>;

struct StringListColumn {
    using Value = QStringList;
    static constexpr LogicalType logical = LogicalType::Text;
    static constexpr bool converted = true;
    static SqlValue toSql(const Value &v) { return StringListConverter::toSql(v); }
    static Value fromSql(const SqlValue &v) { return StringListConverter::fromSql(detail::readText(v)); }
    static nlohmann::ordered_json toJson(const Value &v)
    {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const QString &text : v) {
            array.push_back(text.toStdString());
        }
        return array;
    }
    static QString toText(const Value &v) { return QLatin1Char('[') + v.join(QStringLiteral(", ")) + QLatin1Char(']'); }
    static size_t hash(const Value &v) { return qHashRange(v.begin(), v.end()); }
};

struct IntListColumn {
    using Value = std::vector<qint64>;
    static constexpr LogicalType logical = LogicalType::Text;
    static constexpr bool converted = true;
    static SqlValue toSql(const Value &v) { return ListInColumnConverter::toSql(v); }
    static Value fromSql(const SqlValue &v) { return ListInColumnConverter::fromSql(detail::readText(v)); }
    static nlohmann::ordered_json toJson(const Value &v) { return v; }
    static QString toText(const Value &v)
    {
        QStringList parts;
        for (qint64 id : v) {
            parts.append(QString::number(id));
        }
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    static size_t hash(const Value &v) { return qHashRange(v.begin(), v.end()); }
};

inline constexpr bool Nullable = true;
inline constexpr bool NotNull = false;

template<class Kind, bool nullable>
using FieldOf = std::conditional_t<nullable, std::optional<typename Kind::Value>, typename Kind::Value>;

} // namespace hortana::infrastructure::db
