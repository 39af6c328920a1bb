// Map-form helpers of the garden records.
#include "domain/garden/map_values.h"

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
        } catch (const Json::parse_error &error) {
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

} // namespace hortana::domain::map_values
