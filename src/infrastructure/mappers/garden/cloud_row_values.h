// The conversions the garden row mappers apply to the values of a cloud row:
// each reads one key and throws MapReadError when the value has the wrong kind.
#pragma once

#include "domain/core/map_reader.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

namespace hortana::infrastructure::cloud_row {

using domain::Json;

// An integer; missing or null fails.
[[nodiscard]] qint64 integer(const Json &row, std::string_view key);
// An integer, or none for missing or null.
[[nodiscard]] std::optional<qint64> integerOrNull(const Json &row, std::string_view key);
// Any number as a real; none for missing or null.
[[nodiscard]] std::optional<double> number(const Json &row, std::string_view key);
// A text; missing or null fails.
[[nodiscard]] QString text(const Json &row, std::string_view key);
[[nodiscard]] std::optional<QString> textOrNull(const Json &row, std::string_view key);
// Any value in its text form; none for missing or null.
[[nodiscard]] std::optional<QString> anyAsText(const Json &row, std::string_view key);
[[nodiscard]] std::optional<bool> booleanOrNull(const Json &row, std::string_view key);
// An ISO-8601 text; a text that does not parse fails.
[[nodiscard]] std::optional<QDateTime> dateTime(const Json &row, std::string_view key);
// A JSON object as its compact JSON text.
[[nodiscard]] std::optional<QString> mapAsJson(const Json &row, std::string_view key);
// A list's elements in their text forms, joined with ",".
[[nodiscard]] std::optional<QString> listJoined(const Json &row, std::string_view key);
// A list's elements in their text forms.
[[nodiscard]] std::optional<QStringList> listTexts(const Json &row, std::string_view key);
// A trimmed non-empty text or a non-empty object (as JSON text); anything else gives none.
[[nodiscard]] std::optional<QString> encodeMoreInfo(const Json &row, std::string_view key);

} // namespace hortana::infrastructure::cloud_row
