// The plants of a garden by plant type, one tile per type plus the staple crops, and the
// rows of the simple read-only list of one type.
#pragma once

#include "domain/garden/garden_plant.h"
#include "services/planning/plant_type.h"

#include <QList>
#include <QVariantList>
#include <QVariantMap>

namespace hortana::presentation {

struct PlantTypeTile final
{
    const services::PlantType *type = nullptr;
    QList<domain::GardenPlant> plants;
    bool staple = false;
};

// The staple-crop type of the staple tile.
[[nodiscard]] const services::PlantType &stapleCropType();
// A staple crop's species has the `staple_crop` text "true", exactly.
[[nodiscard]] bool isStapleCrop(const domain::GardenPlant &plant);
// One tile per plant type in the order of first plants (entries, not copies); in future
// mode only living plants count. `withStaple` adds a tile of the staple crops when any.
[[nodiscard]] QList<PlantTypeTile> plantTypeTiles(const QList<domain::GardenPlant> &plants, bool futureMode,
                                                  bool withStaple);

// The simple list's title figures {copies, area "6.0 m²"} and its rows {title, subtitle,
// nutrients [{key, value}]}; a missing age or maximum age reads "?".
[[nodiscard]] QVariantMap simplePlantListTotals(const QList<domain::GardenPlant> &plants);
[[nodiscard]] QVariantList simplePlantListRows(const QList<domain::GardenPlant> &plants, int currentYear);

} // namespace hortana::presentation
