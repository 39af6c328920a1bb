// Writers of map values: absent optionals as null, texts and lists as JSON.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::domain::map_writer {

using Json = nlohmann::ordered_json;

[[nodiscard]] inline Json text(const QString &value)
{
    return value.toStdString();
}

[[nodiscard]] inline Json orNull(const std::optional<QString> &value)
{
    return value ? text(*value) : Json(nullptr);
}

template<typename T>
[[nodiscard]] Json orNull(const std::optional<T> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

[[nodiscard]] inline Json textList(const QStringList &list)
{
    Json array = Json::array();
    for (const QString &value : list)
        array.push_back(value.toStdString());
    return array;
}

[[nodiscard]] inline Json textListOrNull(const std::optional<QStringList> &list)
{
    return list ? textList(*list) : Json(nullptr);
}

template<typename T>
[[nodiscard]] Json numberList(const QList<T> &list)
{
    Json array = Json::array();
    for (const T &value : list)
        array.push_back(value);
    return array;
}

} // namespace hortana::domain::map_writer
