// Reading the loosely typed values of procedure replies: numbers truncated
// to integers, texts and booleans only of their own kind.
#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <optional>

namespace hortana::domain {

// A number (integer or fractional, truncated toward zero); none for any other value.
[[nodiscard]] std::optional<qint64> truncatedNumber(const nlohmann::ordered_json &value);
// The member `key` of an object as a truncated number, `missing` otherwise.
[[nodiscard]] qint64 memberNumber(const nlohmann::ordered_json &object, const char *key, qint64 missing = 0);
// The member `key` as text; none when missing or not text.
[[nodiscard]] std::optional<QString> memberText(const nlohmann::ordered_json &object, const char *key);
[[nodiscard]] bool memberTrue(const nlohmann::ordered_json &object, const char *key);

} // namespace hortana::domain
