// Tolerant readers for list and object columns stored in more than one
// shape (JSON text, comma text, blank or nothing).
#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::domain {

// Nothing or blank: empty. "[..." : a JSON array of texts (empty when it does
// not decode as one). Else: split at commas, parts trimmed, empty parts dropped.
[[nodiscard]] QStringList safeDecodeStringList(const std::optional<QString> &text);

// A JSON object, or nothing for nothing, blank, invalid JSON or a non-object.
[[nodiscard]] std::optional<nlohmann::ordered_json> safeJsonDecode(const std::optional<QString> &text);

// Nothing or blank: empty. A JSON array of texts: its elements. Any other
// text (invalid JSON, other arrays, other JSON): the whole text as one element.
[[nodiscard]] QStringList parseListField(const std::optional<QString> &text);

// Parses JSON text without throwing; a discarded value when it is invalid.
[[nodiscard]] nlohmann::ordered_json parseJsonLenient(const QString &text);

// The elements of a JSON array when every one is a text.
[[nodiscard]] std::optional<QStringList> stringArrayElements(const nlohmann::ordered_json &json);

} // namespace hortana::domain
