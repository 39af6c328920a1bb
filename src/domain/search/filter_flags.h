// Shared helpers of the multiple-choice filter lists: flag maps and accepted values.
#pragma once

#include <QList>

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <utility>

namespace hortana::domain::filter_flags {

using Flag = std::pair<const char *, bool>;

// The map of a list's flags, keys in the given order.
[[nodiscard]] nlohmann::ordered_json toMap(std::initializer_list<Flag> flags);

// A truth-valued plant attribute the query accepts: [true] when the flag is
// set, [true, false] (anything) when it is not.
[[nodiscard]] QList<bool> acceptedValues(bool flag);

// Appends `code` to `codes` when `flag` is set.
void addCodeIf(QStringList &codes, bool flag, const char *code);

} // namespace hortana::domain::filter_flags
