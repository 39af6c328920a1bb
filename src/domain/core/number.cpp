// Numbers that keep their kind and compare by value.
#include "domain/core/number.h"

#include "domain/core/number_text.h"

#include <QHashFunctions>

#include <cmath>

namespace hortana::domain {

double Number::toDouble() const
{
    if (const auto *i = std::get_if<qint64>(&m_value))
        return static_cast<double>(*i);
    return std::get<double>(m_value);
}

std::optional<qint64> Number::toInt64() const
{
    if (const auto *i = std::get_if<qint64>(&m_value))
        return *i;
    return truncateToInt64(std::get<double>(m_value));
}

nlohmann::ordered_json Number::toJson() const
{
    if (const auto *i = std::get_if<qint64>(&m_value))
        return nlohmann::ordered_json(static_cast<std::int64_t>(*i));
    return nlohmann::ordered_json(std::get<double>(m_value));
}

QString Number::toText() const
{
    if (const auto *i = std::get_if<qint64>(&m_value))
        return numberText(*i);
    return numberText(std::get<double>(m_value));
}

namespace {

// The whole value of a real when it has one that fits 64 bits.
std::optional<qint64> exactInteger(double value)
{
    if (std::trunc(value) != value)
        return std::nullopt;
    return truncateToInt64(value);
}

} // namespace

bool operator==(const Number &a, const Number &b)
{
    const auto *ai = std::get_if<qint64>(&a.m_value);
    const auto *bi = std::get_if<qint64>(&b.m_value);
    if (ai && bi)
        return *ai == *bi;
    if (!ai && !bi)
        return std::get<double>(a.m_value) == std::get<double>(b.m_value);
    const qint64 whole = ai ? *ai : *bi;
    const auto other = exactInteger(std::get<double>(ai ? b.m_value : a.m_value));
    return other && *other == whole;
}

size_t Number::hash(size_t seed) const
{
    if (const auto *i = std::get_if<qint64>(&m_value))
        return ::qHash(*i, seed);
    const double real = std::get<double>(m_value);
    if (const auto whole = exactInteger(real))
        return ::qHash(*whole, seed);
    return ::qHash(real, seed);
}

} // namespace hortana::domain
