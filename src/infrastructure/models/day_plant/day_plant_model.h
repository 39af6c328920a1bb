// A row of the cloud plant-of-the-day schedule with its catalogue plant.
#pragma once

#include "domain/core/map_reader.h"
#include "domain/plant/day_plant.h"

#include <QDateTime>

#include <optional>

namespace hortana::infrastructure {

class DayPlantModel final
{
public:
    DayPlantModel(qint64 id, domain::Plant plant, std::optional<QDateTime> startDate)
        : id(id), plant(std::move(plant)), startDate(std::move(startDate))
    {
    }

    // "id" a whole number, "startDate" an ISO-8601 text or null; the plant
    // is the one the row's "fk_plant" names. Throws domain::MapReadError
    // for a value of another kind or an unreadable date.
    [[nodiscard]] static DayPlantModel fromMap(const domain::Json &row, domain::Plant plant);
    // "fk_plant" as a whole number or its decimal text; throws MapReadError otherwise.
    [[nodiscard]] static qint64 plantIdOf(const domain::Json &row);

    [[nodiscard]] domain::DayPlant toDomain() const { return domain::DayPlant(id, plant); }

    friend bool operator==(const DayPlantModel &a, const DayPlantModel &b)
    {
        return a.id == b.id && a.plant == b.plant && a.startDate == b.startDate;
    }

    qint64 id;
    domain::Plant plant;
    std::optional<QDateTime> startDate;
};

} // namespace hortana::infrastructure
