// Name tables of coded enums: a value travels by its name, the names in declared order.
#pragma once

#include <QLatin1StringView>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>

namespace hortana::domain {

// `names[i]` is the stored name of the enum value with index i.
template <typename E, std::size_t N>
struct EnumNames
{
    std::array<const char *, N> names;

    [[nodiscard]] QString name(E value) const
    {
        return QString::fromUtf8(names[static_cast<std::size_t>(value)]);
    }

    // "Enum.value", the text form used in logs and debug texts.
    [[nodiscard]] QString text(const char *enumName, E value) const
    {
        return QString::fromLatin1(enumName) + QLatin1Char('.') + name(value);
    }

    // Exact, case-sensitive match of a name.
    [[nodiscard]] std::optional<E> fromName(const QString &text) const
    {
        for (std::size_t i = 0; i < N; ++i) {
            if (text == QString::fromUtf8(names[i]))
                return static_cast<E>(i);
        }
        return std::nullopt;
    }

    // The value stored by position, or none when out of range.
    [[nodiscard]] std::optional<E> fromIndex(long long index) const
    {
        if (index < 0 || index >= static_cast<long long>(N))
            return std::nullopt;
        return static_cast<E>(index);
    }

    [[nodiscard]] static constexpr std::size_t size() { return N; }
};

} // namespace hortana::domain
