// Strict readers of cloud rows.
#include "domain/records/strict_map_reader.h"

namespace hortana::domain::strict_map {

namespace {

[[noreturn]] void fail(const char *key, const char *expected)
{
    throw MapReadError(std::string("\"") + key + "\" is not " + expected);
}

const Json *present(const Json &map, const char *key)
{
    if (!map.is_object())
        throw MapReadError("row is not a map");
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return nullptr;
    return &*it;
}

const Json &required(const Json &map, const char *key)
{
    const Json *value = present(map, key);
    if (!value)
        throw MapReadError(std::string("\"") + key + "\" is missing");
    return *value;
}

QString asText(const Json &value, const char *key)
{
    if (!value.is_string())
        fail(key, "a text");
    return QString::fromStdString(value.get<std::string>());
}

qint64 asInteger(const Json &value, const char *key)
{
    if (!value.is_number_integer())
        fail(key, "an integer");
    if (value.is_number_unsigned() && value.get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
        fail(key, "a 64-bit integer");
    return value.get<qint64>();
}

} // namespace

QString text(const Json &map, const char *key)
{
    return asText(required(map, key), key);
}

qint64 integer(const Json &map, const char *key)
{
    return asInteger(required(map, key), key);
}

QDateTime dateTime(const Json &map, const char *key)
{
    const QDateTime parsed = parseDateTime(asText(required(map, key), key));
    if (!parsed.isValid())
        fail(key, "a date-time");
    return parsed;
}

std::optional<QString> optionalText(const Json &map, const char *key)
{
    const Json *value = present(map, key);
    if (!value)
        return std::nullopt;
    return asText(*value, key);
}

std::optional<qint64> optionalInteger(const Json &map, const char *key)
{
    const Json *value = present(map, key);
    if (!value)
        return std::nullopt;
    return asInteger(*value, key);
}

std::optional<double> optionalReal(const Json &map, const char *key)
{
    const Json *value = present(map, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        fail(key, "a number");
    return value->get<double>();
}

std::optional<bool> optionalBool(const Json &map, const char *key)
{
    const Json *value = present(map, key);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        fail(key, "a boolean");
    return value->get<bool>();
}

QDateTime parseDateTime(const QString &text)
{
    QString iso = text.trimmed();
    if (iso.size() > 10 && iso.at(10) == u' ')
        iso[10] = u'T';
    QDateTime parsed = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(iso, Qt::ISODate);
    return parsed;
}

} // namespace hortana::domain::strict_map
