// Readers and writers the community and user records add to the shared map
// readers: required values, reals, ISO-8601 date-times.
#pragma once

#include "domain/core/map_reader.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace hortana::domain {

// Required values: missing or null throw MapReadError, as does another kind.
[[nodiscard]] QString requireText(const Json &map, std::string_view key);
[[nodiscard]] qint64 requireInt(const Json &map, std::string_view key);
// A date-time text; one that does not parse throws.
[[nodiscard]] QDateTime requireDateTime(const Json &map, std::string_view key);

// Any number, whole or real, as a real; another kind throws.
[[nodiscard]] std::optional<double> readOptReal(const Json &map, std::string_view key);

// ISO-8601 date-time text ("2024-05-01T10:00:00Z", with or without offset and
// fraction, or a blank in place of "T"); an invalid QDateTime otherwise.
[[nodiscard]] QDateTime parseIsoDateTime(const QString &text);

[[nodiscard]] inline Json realOrNull(const std::optional<double> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

[[nodiscard]] inline Json toJson(const QList<int> &values)
{
    Json array = Json::array();
    for (int value : values)
        array.push_back(value);
    return array;
}

} // namespace hortana::domain
