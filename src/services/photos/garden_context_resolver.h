// The garden and garden plant a note is linked to, among the loaded gardens.
#pragma once

#include "services/garden/garden_lookup.h"

#include <QList>
#include <QString>

#include <optional>

namespace hortana::services {

// GardenContextResult: the one of the garden lookups.
struct GardenContextResolver final
{
    // `loadedGardens` is the garden list when the garden state holds a loaded list, else
    // nothing. An unknown garden id falls back to the first loaded garden.
    [[nodiscard]] static GardenContextResult resolve(const std::optional<QList<domain::Garden>> &loadedGardens,
                                                     const std::optional<QString> &gardenId,
                                                     const std::optional<QString> &gardenPlantId);
};

} // namespace hortana::services
