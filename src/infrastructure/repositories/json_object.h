// JSON objects for request bodies, built outside coroutines: g++ 12 rejects a
// braced JSON literal holding string literals inside a coroutine body.
#pragma once

#include <nlohmann/json.hpp>

#include <QString>


namespace hortana::infrastructure {

// {"key": value}: the one named parameter of a procedure.
[[nodiscard]] inline nlohmann::ordered_json jsonParam(const char *key, const QString &value)
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object[key] = value.toStdString();
    return object;
}

[[nodiscard]] inline nlohmann::ordered_json jsonText(const QString &text)
{
    return nlohmann::ordered_json(text.toStdString());
}

} // namespace hortana::infrastructure
