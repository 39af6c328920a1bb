// Readers and writers the community and user records add to the shared map
// readers: required values, date-times, integer lists.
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

[[nodiscard]] inline Json toJson(const QList<int> &values)
{
    Json array = Json::array();
    for (int value : values)
        array.push_back(value);
    return array;
}

} // namespace hortana::domain
