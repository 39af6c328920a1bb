// One value of a REST filter (text, number, boolean or null) and how it is written.
#pragma once

#include <QString>

#include <concepts>
#include <cstddef>

namespace hortana::infrastructure {

class FilterValue final
{
public:
    FilterValue(const QString &text);
    FilterValue(const char *text);
    FilterValue(std::nullptr_t);
    FilterValue(bool value);
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    FilterValue(T value)
        : m_text(QString::number(value))
        , m_kind(Kind::Literal)
    {
    }
    template <std::floating_point T>
    FilterValue(T value)
        : m_text(fromDouble(double(value)))
        , m_kind(Kind::Literal)
    {
    }

    // The value after "eq." and the like: the text as it stands, or the literal.
    [[nodiscard]] const QString &text() const { return m_text; }
    // The value as an element of "in.(...)" or "cs.{...}": text is always quoted,
    // so commas, dots, parentheses and quotes in it are data, not syntax.
    [[nodiscard]] QString listItem() const;

    bool operator==(const FilterValue &) const = default;

private:
    enum class Kind { Text, Literal };
    [[nodiscard]] static QString fromDouble(double value);

    QString m_text;
    Kind m_kind;
};

} // namespace hortana::infrastructure
