// Strict and tolerant readers of map forms.
#include "domain/core/map_reader.h"

#include "domain/core/number_text.h"

#include <limits>

namespace hortana::domain {

MapReadError::MapReadError(std::string key, const std::string &message)
    : std::runtime_error(message), m_key(std::move(key))
{
}

namespace {

[[noreturn]] void wrongKind(std::string_view key, const char *expected, const Json &value)
{
    throw MapReadError(std::string(key), "\"" + std::string(key) + "\": expected " + expected
                                             + ", got " + value.type_name() + " " + value.dump());
}

} // namespace

const Json *presentValue(const Json &map, std::string_view key)
{
    if (!map.is_object())
        return nullptr;
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return nullptr;
    return &*it;
}

void requireObject(const Json &map, std::string_view what)
{
    if (!map.is_object())
        throw MapReadError(std::string(), std::string(what) + ": expected a map, got " + map.type_name());
}

QString jsonValueText(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::string:
        return toQString(value);
    case Json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer:
        return numberText(static_cast<qint64>(value.get<std::int64_t>()));
    case Json::value_t::number_unsigned:
        return QString::number(value.get<std::uint64_t>());
    case Json::value_t::number_float:
        return numberText(value.get<double>());
    case Json::value_t::null:
        return QStringLiteral("null");
    default:
        return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
}

std::optional<qint64> jsonInt64(const Json &value)
{
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(u);
    }
    if (value.is_number_integer())
        return static_cast<qint64>(value.get<std::int64_t>());
    return std::nullopt;
}

std::optional<qint64> readOptInt(const Json &map, std::string_view key)
{
    const Json *value = presentValue(map, key);
    if (!value)
        return std::nullopt;
    if (const auto i = jsonInt64(*value))
        return i;
    wrongKind(key, "a 64-bit integer", *value);
}

qint64 readInt(const Json &map, std::string_view key, qint64 missing)
{
    return readOptInt(map, key).value_or(missing);
}

std::optional<QString> readOptText(const Json &map, std::string_view key)
{
    const Json *value = presentValue(map, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        wrongKind(key, "a text", *value);
    return toQString(*value);
}

QString readText(const Json &map, std::string_view key, const QString &missing)
{
    return readOptText(map, key).value_or(missing);
}

bool readBool(const Json &map, std::string_view key, bool missing)
{
    const Json *value = presentValue(map, key);
    if (!value)
        return missing;
    if (!value->is_boolean())
        wrongKind(key, "a boolean", *value);
    return value->get<bool>();
}

std::optional<Number> readOptNumber(const Json &map, std::string_view key)
{
    const Json *value = presentValue(map, key);
    if (!value)
        return std::nullopt;
    if (value->is_number_float())
        return Number(value->get<double>());
    if (const auto i = jsonInt64(*value))
        return Number(*i);
    wrongKind(key, "a number", *value);
}

Number readNumber(const Json &map, std::string_view key, Number missing)
{
    return readOptNumber(map, key).value_or(missing);
}

std::optional<QString> readOptAnyAsText(const Json &map, std::string_view key)
{
    const Json *value = presentValue(map, key);
    if (!value)
        return std::nullopt;
    return jsonValueText(*value);
}

QString toQString(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString toQString(const Json &stringValue)
{
    return toQString(stringValue.get_ref<const std::string &>());
}

Json toJson(const QString &text)
{
    return Json(text.toStdString());
}

Json toJson(const QStringList &texts)
{
    Json array = Json::array();
    for (const QString &text : texts)
        array.push_back(text.toStdString());
    return array;
}

Json toJson(const Number &number)
{
    return number.toJson();
}

} // namespace hortana::domain
