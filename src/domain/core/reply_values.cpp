// Procedure reply values.
#include "domain/core/reply_values.h"

#include <cmath>
#include <limits>

namespace hortana::domain {

std::optional<qint64> truncatedNumber(const nlohmann::ordered_json &value)
{
    if (value.is_number_float()) {
        const double number = std::trunc(value.get<double>());
        if (!std::isfinite(number) || std::fabs(number) > 9.0e18)
            return std::nullopt;
        return static_cast<qint64>(number);
    }
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())
                   ? std::nullopt
                   : std::optional<qint64>(static_cast<qint64>(number));
    }
    if (value.is_number_integer())
        return value.get<qint64>();
    return std::nullopt;
}

qint64 memberNumber(const nlohmann::ordered_json &object, const char *key, qint64 missing)
{
    if (!object.is_object())
        return missing;
    const auto it = object.find(key);
    if (it == object.end())
        return missing;
    return truncatedNumber(*it).value_or(missing);
}

std::optional<QString> memberText(const nlohmann::ordered_json &object, const char *key)
{
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

bool memberTrue(const nlohmann::ordered_json &object, const char *key)
{
    if (!object.is_object())
        return false;
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

} // namespace hortana::domain
