// Strict readers of cloud rows: a missing required key or a value of the wrong
// kind makes the read fail with MapReadError, for the repository to convert.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

namespace hortana::domain {

class MapReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace strict_map {

using Json = nlohmann::ordered_json;

// Required values: missing, null or of another kind fail.
[[nodiscard]] QString text(const Json &map, const char *key);
[[nodiscard]] qint64 integer(const Json &map, const char *key);
// A date-time text in ISO-8601 form; one that does not parse fails.
[[nodiscard]] QDateTime dateTime(const Json &map, const char *key);

// Optional values: missing or null give nothing; another kind fails.
[[nodiscard]] std::optional<QString> optionalText(const Json &map, const char *key);
// Whole numbers only: a real (also 3.0) fails, as does a text.
[[nodiscard]] std::optional<qint64> optionalInteger(const Json &map, const char *key);
// Any number, whole or real, as a real.
[[nodiscard]] std::optional<double> optionalReal(const Json &map, const char *key);
[[nodiscard]] std::optional<bool> optionalBool(const Json &map, const char *key);

// Parses ISO-8601 date-time text ("2024-05-01T10:00:00Z", with or without
// offset, fraction, or a blank in place of "T"); an invalid QDateTime otherwise.
[[nodiscard]] QDateTime parseDateTime(const QString &text);

} // namespace strict_map
} // namespace hortana::domain
