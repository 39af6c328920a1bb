// The statistics page's filter over a garden's plants: status, layer, grow type, placed on
// the map, blossom and fruit months, as the filter panel writes them.
#pragma once

#include "domain/garden/garden_plant.h"

#include <QList>
#include <QVariantMap>

namespace hortana::presentation {

// The plants that pass every entry of `filters`, in their order: "status" and "layer" (lists
// of value names), "type" (grow type texts), "onlyWithGeoData" (true: placed plants only),
// "blossom_months" and "fruit_months" (month numbers; a plant passes when it has one of
// them, or when the list is empty). Any other key passes.
[[nodiscard]] QList<domain::GardenPlant> applyDashboardFilters(const QList<domain::GardenPlant> &plants,
                                                               const QVariantMap &filters);

} // namespace hortana::presentation
