// Reading the identification quota.
#include "domain/plant/plantnet_quota.h"

#include "domain/core/iso_date_time.h"
#include "domain/core/number_text.h"

namespace hortana::domain {

namespace {

qint64 countOf(const Json &map, std::string_view key)
{
    const Json *value = presentValue(map, key);
    if (!value)
        return 0;
    if (const auto whole = jsonInt64(*value))
        return *whole;
    return parseInt64(jsonValueText(*value)).value_or(0);
}

} // namespace

PlantnetQuota PlantnetQuota::fromJson(const Json &map)
{
    std::optional<QDateTime> resetAt;
    if (const Json *value = presentValue(map, "reset_at"); value && value->is_string()) {
        if (const auto parsed = parseIsoDateTime(toQString(*value)))
            resetAt = parsed->toLocalTime();
    }
    return PlantnetQuota(countOf(map, "limit"), countOf(map, "remaining"), resetAt);
}

} // namespace hortana::domain
