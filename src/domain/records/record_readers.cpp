// Required values, reals and date-times read from map forms.
#include "domain/records/record_readers.h"

#include "domain/core/iso_date_time.h"

namespace hortana::domain {

namespace {

const Json &required(const Json &map, std::string_view key)
{
    requireObject(map, "row");
    const Json *value = presentValue(map, key);
    if (!value)
        throw MapReadError(std::string(key), "\"" + std::string(key) + "\" is missing");
    return *value;
}

} // namespace

QString requireText(const Json &map, std::string_view key)
{
    (void)required(map, key);
    return *readOptText(map, key);
}

qint64 requireInt(const Json &map, std::string_view key)
{
    (void)required(map, key);
    return *readOptInt(map, key);
}

QDateTime requireDateTime(const Json &map, std::string_view key)
{
    const std::optional<QDateTime> parsed = parseIsoDateTime(requireText(map, key));
    if (!parsed)
        throw MapReadError(std::string(key), "\"" + std::string(key) + "\": not a date-time");
    return *parsed;
}

} // namespace hortana::domain
