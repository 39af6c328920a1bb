// Small conversions between optional values and ordered JSON values of map forms.
#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::domain::json {

using Json = nlohmann::ordered_json;

[[nodiscard]] inline Json text(const QString &value)
{
    return Json(value.toStdString());
}

[[nodiscard]] inline QString toQString(const Json &value)
{
    return QString::fromStdString(value.get<std::string>());
}

[[nodiscard]] inline Json orNull(const std::optional<QString> &value)
{
    return value ? text(*value) : Json(nullptr);
}

template <typename T>
[[nodiscard]] Json orNull(const std::optional<T> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

// A key that is missing or holds null has no value.
[[nodiscard]] inline const Json *valueAt(const Json &map, const char *key)
{
    if (!map.is_object())
        return nullptr;
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return nullptr;
    return &*it;
}

// The text form of a JSON value as the map readers need it for lists of ids and tags:
// a text as it is, anything else as its compact JSON text.
[[nodiscard]] inline QString textForm(const Json &value)
{
    if (value.is_string())
        return toQString(value);
    return QString::fromStdString(value.dump());
}

} // namespace hortana::domain::json
