// Names and JSON form of the task repetition.
#include "domain/note/repeat_interval.h"

#include "domain/enums/enum_names.h"
#include "domain/core/map_reader.h"

namespace hortana::domain {

namespace {

constexpr EnumNames<RepeatInterval, 6> repeatNames{{"none", "daily", "weekly", "biweekly", "monthly", "yearly"}};

} // namespace

std::optional<QString> RepeatIntervalExtension::toJson(RepeatInterval value)
{
    if (value == RepeatInterval::none)
        return std::nullopt;
    return repeatNames.name(value);
}

RepeatInterval RepeatIntervalExtension::fromJson(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return RepeatInterval::none;
    return repeatNames.fromName(*text).value_or(RepeatInterval::none);
}

Json RepeatIntervalExtension::toJsonValue(RepeatInterval value)
{
    return domain::toJson(toJson(value));
}

RepeatInterval RepeatIntervalExtension::fromJsonValue(const Json &value)
{
    if (!value.is_string())
        return RepeatInterval::none;
    return fromJson(toQString(value));
}

QString RepeatIntervalExtension::name(RepeatInterval value)
{
    return repeatNames.name(value);
}

QString RepeatIntervalExtension::text(RepeatInterval value)
{
    return repeatNames.text("RepeatInterval", value);
}

} // namespace hortana::domain
