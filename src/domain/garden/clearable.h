// The argument kinds of copy-with setters and how they apply to a field.
#pragma once

#include <optional>

namespace hortana::domain {

// Absent keeps the current value; a present none clears the field.
template <class T>
using Clearable = std::optional<std::optional<T>>;

// A given value replaces the field; an absent one keeps it (it cannot clear).
template <class T>
void keepOrReplace(T &field, const std::optional<T> &change)
{
    if (change)
        field = *change;
}

template <class T>
void keepOrReplace(std::optional<T> &field, const std::optional<T> &change)
{
    if (change)
        field = change;
}

template <class T>
void keepReplaceOrClear(std::optional<T> &field, const Clearable<T> &change)
{
    if (change)
        field = *change;
}

} // namespace hortana::domain
