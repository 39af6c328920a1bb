// A numeric value that keeps whether it is whole or real (as read from a
// map) and compares by value: the integer 4 equals the real 4.0.
#pragma once

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <variant>

namespace hortana::domain {

class Number final
{
public:
    constexpr Number() = default;
    constexpr Number(qint64 value) : m_value(value) {}          // NOLINT: implicit by design
    constexpr Number(int value) : m_value(qint64(value)) {}      // NOLINT
    constexpr Number(double value) : m_value(value) {}          // NOLINT

    [[nodiscard]] constexpr bool isInteger() const { return std::holds_alternative<qint64>(m_value); }
    [[nodiscard]] constexpr bool isReal() const { return !isInteger(); }
    [[nodiscard]] double toDouble() const;
    // The integer held, or the real truncated when it fits 64 bits.
    [[nodiscard]] std::optional<qint64> toInt64() const;

    // As held: an integer without a point, a real in its shortest text.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] QString toText() const;

    // Numeric value equality; exact also for integers beyond 2^53.
    friend bool operator==(const Number &a, const Number &b);

    // Equal numbers hash alike (4 and 4.0 too).
    [[nodiscard]] size_t hash(size_t seed = 0) const;

private:
    std::variant<qint64, double> m_value{qint64(0)};
};

[[nodiscard]] inline size_t qHash(const Number &number, size_t seed = 0)
{
    return number.hash(seed);
}

} // namespace hortana::domain
