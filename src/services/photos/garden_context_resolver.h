// The garden and garden plant a note is linked to, among the loaded gardens.
#pragma once

#include "domain/garden/garden.h"
#include "domain/garden/garden_plant.h"

#include <QList>
#include <QString>

#include <optional>

namespace hortana::services {

struct GardenContextResult final
{
    std::optional<domain::Garden> garden;
    std::optional<domain::GardenPlant> gardenPlant;
    std::optional<QString> gardenName;
    std::optional<QString> plantLatin;
    std::optional<QString> variant;
};

struct GardenContextResolver final
{
    // `loadedGardens` is the garden list when the garden state holds a loaded list, else
    // nothing. An unknown garden id falls back to the first loaded garden.
    [[nodiscard]] static GardenContextResult resolve(const std::optional<QList<domain::Garden>> &loadedGardens,
                                                     const std::optional<QString> &gardenId,
                                                     const std::optional<QString> &gardenPlantId);
};

} // namespace hortana::services
