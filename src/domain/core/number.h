// A numeric value that keeps whether it is whole or real (as read from a
// map) and compares by value: the integer 4 equals the real 4.0.
#pragma once

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <concepts>
#include <optional>
#include <variant>

namespace hortana::domain {

class Number final
{
public:
    constexpr Number() = default;
    // Implicit on purpose: a field is set as `height = 4` or `height = 4.5`.
    // Any integer type gives an integer (unsigned values above 2^63 - 1 do
    // not fit: read them through jsonInt64), any floating type a real.
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    constexpr Number(I value) : m_value(static_cast<qint64>(value))
    {
    }
    template <std::floating_point F>
    constexpr Number(F value) : m_value(static_cast<double>(value))
    {
    }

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
