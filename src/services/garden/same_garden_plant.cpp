// The same-plant rule for newly added garden plants.
#include "services/garden/same_garden_plant.h"

#include <algorithm>

namespace hortana::services {

using domain::GardenPlant;

bool SameGardenPlant::isSame(const GardenPlant &held, const GardenPlant &candidate)
{
    if (held.id() && candidate.id())
        return *held.id() == *candidate.id();
    if (held.id())
        return false;
    const auto seconds = [](const std::optional<QDateTime> &time) {
        return time ? std::optional(time->toSecsSinceEpoch()) : std::nullopt;
    };
    return held.plant().plantId() == candidate.plant().plantId()
           && seconds(held.fields().addedOn) == seconds(candidate.fields().addedOn);
}

QList<GardenPlant> SameGardenPlant::merged(QList<GardenPlant> plants, const QList<GardenPlant> &added)
{
    for (const GardenPlant &plant : added) {
        const bool present = std::any_of(plants.begin(), plants.end(),
                                         [&plant](const GardenPlant &held) { return isSame(held, plant); });
        if (!present)
            plants.append(plant);
    }
    return plants;
}

} // namespace hortana::services
