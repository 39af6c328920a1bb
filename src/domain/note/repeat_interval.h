// How a note task repeats, and its small JSON form.
#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::domain {

enum class RepeatInterval { none, daily, weekly, biweekly, monthly, yearly };

struct RepeatIntervalExtension final
{
    // The key under which task rows of the cloud and the cached notes keep the value
    // (spelled with a double "l").
    static constexpr const char *jsonKey = "repeat_intervall";

    // None for `none`, otherwise the value's name.
    [[nodiscard]] static std::optional<QString> toJson(RepeatInterval value);
    // No text, the empty text or a text that is no value's name (case matters) gives `none`.
    [[nodiscard]] static RepeatInterval fromJson(const std::optional<QString> &text);

    // The JSON value of `toJson`: null or the name.
    [[nodiscard]] static nlohmann::ordered_json toJsonValue(RepeatInterval value);
    // A JSON value as stored: a text is read by `fromJson`, anything else gives `none`.
    [[nodiscard]] static RepeatInterval fromJsonValue(const nlohmann::ordered_json &value);

    [[nodiscard]] static QString name(RepeatInterval value);
    // "RepeatInterval." followed by the name.
    [[nodiscard]] static QString text(RepeatInterval value);
};

} // namespace hortana::domain
