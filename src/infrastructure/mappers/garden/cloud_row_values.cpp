// Conversions of cloud row values for the garden row mappers.
#include "infrastructure/mappers/garden/cloud_row_values.h"

#include "domain/core/iso_date_time.h"

namespace hortana::infrastructure::cloud_row {

namespace {

[[noreturn]] void wrongKind(std::string_view key, const char *expected, const Json *value)
{
    const std::string got = value ? std::string(value->type_name()) + " " + value->dump() : std::string("nothing");
    throw domain::MapReadError(std::string(key),
                               "\"" + std::string(key) + "\": expected " + expected + ", got " + got);
}

const Json *listAt(const Json &row, std::string_view key)
{
    const Json *value = domain::presentValue(row, key);
    if (value && !value->is_array())
        wrongKind(key, "a list", value);
    return value;
}

} // namespace

qint64 integer(const Json &row, std::string_view key)
{
    const auto value = integerOrNull(row, key);
    if (!value)
        wrongKind(key, "an integer", nullptr);
    return *value;
}

std::optional<qint64> integerOrNull(const Json &row, std::string_view key)
{
    return domain::readOptInt(row, key);
}

std::optional<double> number(const Json &row, std::string_view key)
{
    const auto value = domain::readOptNumber(row, key);
    return value ? std::optional(value->toDouble()) : std::nullopt;
}

QString text(const Json &row, std::string_view key)
{
    const auto value = textOrNull(row, key);
    if (!value)
        wrongKind(key, "a text", nullptr);
    return *value;
}

std::optional<QString> textOrNull(const Json &row, std::string_view key)
{
    return domain::readOptText(row, key);
}

std::optional<QString> anyAsText(const Json &row, std::string_view key)
{
    return domain::readOptAnyAsText(row, key);
}

std::optional<bool> booleanOrNull(const Json &row, std::string_view key)
{
    const Json *value = domain::presentValue(row, key);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        wrongKind(key, "a boolean", value);
    return value->get<bool>();
}

std::optional<QDateTime> dateTime(const Json &row, std::string_view key)
{
    const Json *value = domain::presentValue(row, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        wrongKind(key, "an ISO-8601 text", value);
    const auto parsed = domain::parseIsoDateTime(domain::toQString(*value));
    if (!parsed)
        wrongKind(key, "an ISO-8601 date-time", value);
    return parsed;
}

std::optional<QString> mapAsJson(const Json &row, std::string_view key)
{
    const Json *value = domain::presentValue(row, key);
    if (!value)
        return std::nullopt;
    if (!value->is_object())
        wrongKind(key, "a map", value);
    return domain::jsonValueText(*value);
}

std::optional<QStringList> listTexts(const Json &row, std::string_view key)
{
    const Json *value = listAt(row, key);
    if (!value)
        return std::nullopt;
    QStringList texts;
    for (const Json &element : *value)
        texts << domain::jsonValueText(element);
    return texts;
}

std::optional<QString> listJoined(const Json &row, std::string_view key)
{
    const auto texts = listTexts(row, key);
    return texts ? std::optional(texts->join(QLatin1Char(','))) : std::nullopt;
}

std::optional<QString> encodeMoreInfo(const Json &row, std::string_view key)
{
    const Json *value = domain::presentValue(row, key);
    if (!value)
        return std::nullopt;
    if (value->is_string()) {
        const QString trimmed = domain::toQString(*value).trimmed();
        return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
    }
    if (value->is_object() && !value->empty())
        return domain::jsonValueText(*value);
    return std::nullopt;
}

} // namespace hortana::infrastructure::cloud_row
