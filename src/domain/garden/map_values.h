// Map-form helpers of the garden records beyond the shared readers: reals,
// date-times, JSON objects given as object or text, and hashing JSON values.
#pragma once

#include "domain/core/map_reader.h"

#include <QDateTime>

#include <optional>

namespace hortana::domain::map_values {

[[nodiscard]] inline Json realOrNull(const std::optional<double> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

// A number (integer or real) as a real.
[[nodiscard]] std::optional<double> readOptReal(const Json &map, std::string_view key);

// A JSON object, or the text of one; `otherKinds` says whether another kind (or a text
// that is not an object) fails the read or gives none.
enum class OtherKinds { fail, none };
[[nodiscard]] std::optional<Json> readOptObject(const Json &map, std::string_view key, OtherKinds otherKinds);

// Throws MapReadError for `key` with `message`.
[[noreturn]] void failRead(std::string_view key, const QString &message);

// Consistent with JSON equality, under which the integer 1 equals the real 1.0.
[[nodiscard]] size_t hashJson(const Json &value, size_t seed);
[[nodiscard]] inline size_t hashJson(const std::optional<Json> &value, size_t seed)
{
    return value ? hashJson(*value, seed) : seed;
}

} // namespace hortana::domain::map_values
