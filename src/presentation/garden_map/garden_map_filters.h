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
    // The integers of a comma-separated text ("x, 8" gives 8); none for no text.
    [[nodiscard]] static QList<int> monthNumbers(const std::optional<QString> &text);
    // Keys "layer", "status" (value names), "type" (growtype codes), "onlyWithGeoData",
    // "blossom_months", "fruit_months"; other keys let every plant pass.
    [[nodiscard]] static bool passes(const domain::GardenPlant &plant, const QVariantMap &filters);
    // `current`, simulated `years` ahead when `futureMode`, then filtered.
    [[nodiscard]] static domain::Garden gardenToDisplay(const domain::Garden &current, bool futureMode, int years,
                                                        const QVariantMap &filters, const domain::TextLookup &texts);
};

} // namespace hortana::presentation
