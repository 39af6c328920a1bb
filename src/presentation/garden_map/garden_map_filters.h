// Which garden the map page hands its map: the garden as it is or some years
// ahead, with only the plants that pass the plant filters.
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/garden/garden.h"

#include <QVariantMap>

namespace hortana::presentation {

class GardenMapFilters final
{
public:
    // `current`, simulated `years` ahead when `futureMode`, then filtered (GardenPlantFilter).
    [[nodiscard]] static domain::Garden gardenToDisplay(const domain::Garden &current, bool futureMode, int years,
                                                        const QVariantMap &filters, const domain::TextLookup &texts);
};

} // namespace hortana::presentation
