// Reading a plant-of-the-day row.
#include "infrastructure/models/day_plant/day_plant_model.h"

#include "domain/core/iso_date_time.h"

namespace hortana::infrastructure {

using domain::Json;
using domain::MapReadError;

// Takes the id as a JSON number or as text: 42 and " 42 " both give 42, while "42.5" and "4x"
// throw. A row that is no object ends in the same error as a missing key.
qint64 DayPlantModel::plantIdOf(const Json &row)
{
    const Json *value = row.is_object() ? domain::presentValue(row, "fk_plant") : nullptr;
    if (value) {
        if (const auto id = domain::jsonInt64(*value))
            return *id;
        if (value->is_string()) {
            bool ok = false;
            const qint64 id = domain::toQString(*value).trimmed().toLongLong(&ok);
            if (ok)
                return id;
        }
    }
    throw MapReadError("fk_plant", "not a whole number");
}

// The plant is supplied by the caller and is not compared with the row's "fk_plant" here, so the
// caller has to pass the matching one.
DayPlantModel DayPlantModel::fromMap(const Json &row, domain::Plant plant)
{
    if (!row.is_object())
        throw MapReadError("", "a day plant row is not a map");
    const Json *id = domain::presentValue(row, "id");
    // The text fallback of plantIdOf is not applied to this id.
    const auto idValue = id ? domain::jsonInt64(*id) : std::nullopt;
    if (!idValue)
        throw MapReadError("id", "not a whole number");
    std::optional<QDateTime> startDate;
    // A missing start date is allowed and stays empty; a present one that cannot be read throws
    // instead of being dropped.
    if (const Json *start = domain::presentValue(row, "startDate")) {
        if (!start->is_string())
            throw MapReadError("startDate", "not a date-time text");
        startDate = domain::parseIsoDateTime(domain::toQString(*start));
        if (!startDate)
            throw MapReadError("startDate", "not a date-time text");
    }
    return DayPlantModel(*idValue, std::move(plant), std::move(startDate));
}

} // namespace hortana::infrastructure
