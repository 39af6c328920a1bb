// Column value converters: garden type and soil type by position, lists as JSON array text.
#pragma once

#include "infrastructure/db/garden_enum_types.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace hortana::infrastructure::db {

class GardenTypeConverter {
public:
    [[nodiscard]] static qint64 toSql(GardenType value) { return static_cast<qint64>(value); }
    // Throws RowReadError outside 0..12.
    [[nodiscard]] static GardenType fromSql(qint64 position);
};

class SoilTypeConverter {
public:
    [[nodiscard]] static qint64 toSql(SoilType value) { return static_cast<qint64>(value); }
    // Throws RowReadError outside 0..3.
    [[nodiscard]] static SoilType fromSql(qint64 position);
};

// Tolerant: anything that is not a JSON array reads as an empty list.
class StringListConverter {
public:
    [[nodiscard]] static QString toSql(const QStringList &value);
    [[nodiscard]] static QStringList fromSql(const QString &text);
};

// Strict: the text must be a JSON array of integers, or the read fails.
class ListInColumnConverter {
public:
    [[nodiscard]] static QString toSql(const std::vector<qint64> &value);
    [[nodiscard]] static std::vector<qint64> fromSql(const QString &text);
};

// Passes NULL through both ways and hands every other value to the wrapped converter.
template<class Converter, class Value>
class NullAwareConverter {
public:
    [[nodiscard]] static std::optional<qint64> toSql(const std::optional<Value> &value)
    {
        return value ? std::optional<qint64>(Converter::toSql(*value)) : std::nullopt;
    }
    [[nodiscard]] static std::optional<Value> fromSql(const std::optional<qint64> &position)
    {
        return position ? std::optional<Value>(Converter::fromSql(*position)) : std::nullopt;
    }
};

} // namespace hortana::infrastructure::db
