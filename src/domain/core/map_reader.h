// Reading and writing the map forms of records (nlohmann::ordered_json):
// strict readers that fail on a value of the wrong kind, the text form of
// any value, and the QString/JSON conversions every record uses.
#pragma once

#include "domain/core/number.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string_view>

namespace hortana::domain {

using Json = nlohmann::ordered_json;

// A map form holds a value of a kind its reader does not accept. Readers
// throw it; data sources and repositories catch it and turn it into a failure.
class MapReadError : public std::runtime_error
{
public:
    MapReadError(std::string key, const std::string &message);
    [[nodiscard]] const std::string &key() const { return m_key; }

private:
    std::string m_key;
};

// The value under key, or null when the key is missing or holds null.
[[nodiscard]] const Json *presentValue(const Json &map, std::string_view key);

// Throws unless `map` is a JSON object (what every fromMap expects).
void requireObject(const Json &map, std::string_view what);

// Text form of a value: a text is itself; an integer its digits; a real its
// shortest round-trip text with ".0" when whole; a boolean "true"/"false";
// a list or map its compact JSON text.
[[nodiscard]] QString jsonValueText(const Json &value);

// A 64-bit integer value (not a real, not an unsigned beyond 2^63 - 1).
[[nodiscard]] std::optional<qint64> jsonInt64(const Json &value);

[[nodiscard]] qint64 readInt(const Json &map, std::string_view key, qint64 missing = 0);
[[nodiscard]] std::optional<qint64> readOptInt(const Json &map, std::string_view key);
[[nodiscard]] QString readText(const Json &map, std::string_view key, const QString &missing = {});
[[nodiscard]] std::optional<QString> readOptText(const Json &map, std::string_view key);
[[nodiscard]] bool readBool(const Json &map, std::string_view key, bool missing = false);
// An integer or a real, kept as it is.
[[nodiscard]] Number readNumber(const Json &map, std::string_view key, Number missing = Number(0));
[[nodiscard]] std::optional<Number> readOptNumber(const Json &map, std::string_view key);
// Any present value in its text form; nothing when missing or null.
[[nodiscard]] std::optional<QString> readOptAnyAsText(const Json &map, std::string_view key);

// Inside a class that has a toJson member of its own, call these as
// domain::toJson: the member hides them from unqualified lookup.
[[nodiscard]] QString toQString(const std::string &text);
[[nodiscard]] QString toQString(const Json &stringValue);
[[nodiscard]] Json toJson(const QString &text);
[[nodiscard]] Json toJson(const QStringList &texts);
[[nodiscard]] Json toJson(const Number &number);
[[nodiscard]] inline Json toJson(qint64 value) { return Json(static_cast<std::int64_t>(value)); }
[[nodiscard]] inline Json toJson(int value) { return Json(static_cast<std::int64_t>(value)); }
[[nodiscard]] inline Json toJson(bool value) { return Json(value); }
template <class T>
[[nodiscard]] Json toJson(const std::optional<T> &value)
{
    return value ? toJson(*value) : Json(nullptr);
}

} // namespace hortana::domain
