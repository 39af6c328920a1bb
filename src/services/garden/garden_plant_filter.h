// The plant filter of the garden map and the garden's statistics page: which garden
// plants pass the filter map that the filter panel writes.
#pragma once

#include "domain/garden/garden_plant.h"

#include <QList>
#include <QVariantMap>

namespace hortana::services {

class GardenPlantFilter final
{
public:
    GardenPlantFilter() = delete;

    // Keys "status", "layer" (value names), "type" (growtype codes, compared unchanged),
    // "onlyWithGeoData" (true: placed plants only), "blossom_months" and "fruit_months"
    // (slot numbers; a plant passes with one of them, or when the list is empty). Any
    // other key lets every plant pass; checking stops at the first key a plant fails.
    [[nodiscard]] static bool passes(const domain::GardenPlant &plant, const QVariantMap &filters);
    // The plants that pass, in their order; the same list for no filter.
    [[nodiscard]] static QList<domain::GardenPlant> apply(const QList<domain::GardenPlant> &plants,
                                                          const QVariantMap &filters);
};

} // namespace hortana::services
