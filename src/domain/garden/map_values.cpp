// Map-form helpers of the garden records.
#include "domain/garden/map_values.h"

#include <functional>

namespace hortana::domain::map_values {

std::optional<double> readOptReal(const Json &map, std::string_view key)
{
    const auto number = readOptNumber(map, key);
    return number ? std::optional<double>(number->toDouble()) : std::nullopt;
}

void failRead(std::string_view key, const QString &message)
{
    throw MapReadError(std::string(key), "\"" + std::string(key) + "\": " + message.toStdString());
}

std::optional<Json> readOptObject(const Json &map, std::string_view key, OtherKinds otherKinds)
{
    const Json *value = presentValue(map, key);
    if (!value)
        return std::nullopt;
    if (value->is_object())
        return *value;
    if (value->is_string()) {
        Json decoded;
        try {
            decoded = Json::parse(value->get_ref<const std::string &>());
        } catch (const Json::exception &error) {
            failRead(key, QStringLiteral("not JSON: ") + QString::fromUtf8(error.what()));
        }
        if (!decoded.is_object())
            failRead(key, QStringLiteral("the text does not hold a JSON object"));
        return decoded;
    }
    if (otherKinds == OtherKinds::none)
        return std::nullopt;
    failRead(key, QStringLiteral("expected a JSON object or its text, got ") + jsonValueText(*value));
}

size_t hashJson(const Json &value, size_t seed)
{
    const auto mix = [](size_t h, size_t v) { return h ^ (v + 0x9e3779b9 + (h << 6) + (h >> 2)); };
    switch (value.type()) {
    case Json::value_t::object: {
        size_t h = mix(seed, 1);
        for (const auto &[key, element] : value.items())
            h = hashJson(element, mix(h, std::hash<std::string>{}(key)));
        return h;
    }
    case Json::value_t::array: {
        size_t h = mix(seed, 2);
        for (const Json &element : value)
            h = hashJson(element, h);
        return h;
    }
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return mix(seed, std::hash<double>{}(value.get<double>()));
    default:
        return mix(seed, std::hash<Json>{}(value));
    }
}

} // namespace hortana::domain::map_values
