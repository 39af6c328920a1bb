// Range objects: the [lower, upper] pair of one numeric plant search criterion.
#pragma once

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::domain {

// The plain range serves frost resistance, moisture and pH; the subclasses add
// behaviour but no field. A range keeps the pair exactly as its creator gave it:
// no clamping, no ordering.
class RangeObject
{
public:
    RangeObject(double first, double second) : RangeObject(Kind::Plain, first, second) {}

    [[nodiscard]] double first() const { return m_first; }
    [[nodiscard]] double second() const { return m_second; }

    // Bounds rounded to the nearest integer, halves away from zero.
    [[nodiscard]] qint64 lower() const;
    [[nodiscard]] qint64 upper() const;

    [[nodiscard]] nlohmann::ordered_json toMap() const;
    [[nodiscard]] std::string toJson() const;
    // "RangeObject(values: [1.0, 13.0])"; a climate-zone range prints its
    // zone letters instead ("MWS"), also when held as a plain range.
    [[nodiscard]] QString toString() const;

    // Equal only when of the same class with the same pair.
    [[nodiscard]] bool operator==(const RangeObject &other) const
    {
        return m_kind == other.m_kind && m_first == other.m_first && m_second == other.m_second;
    }

    // The class a range belongs to; equality compares it.
    enum class Kind { Plain, Climatezone, Height, Age, RatingNectarPollen, UsageRating, OverallRating };

protected:

    RangeObject(Kind kind, double first, double second) : m_kind(kind), m_first(first), m_second(second) {}

    // The query's upper bound: none (an open end) once the second value reaches
    // `openFrom`, else `openValue` when the class has one, else `upper`.
    [[nodiscard]] std::optional<qint64> upperBound(double openFrom, std::optional<qint64> openValue) const;

    // The letter of climate zone 1..5 when it lies within [lower, upper].
    [[nodiscard]] std::optional<QString> zoneLetter(int zone) const;

private:
    Kind m_kind;
    double m_first;
    double m_second;
};

[[nodiscard]] size_t qHash(const RangeObject &range, size_t seed = 0);

} // namespace hortana::domain
