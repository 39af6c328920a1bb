// Finds a garden, a garden plant and their display names among the gardens
// already loaded, without database or network access; and two counters over a
// list of garden plants.
#pragma once

#include "domain/garden/garden.h"
#include "domain/garden/garden_plant.h"

#include <QList>
#include <QString>

#include <optional>

namespace hortana::services {

// The gardens of the garden list's loaded state in its order; none while the
// list is not loaded (initial, loading, failure). A loaded list may be empty.
using LoadedGardens = std::optional<QList<domain::Garden>>;

struct GardenHelperResult
{
    std::optional<domain::GardenPlant> gardenPlant;
    QString gardenName;
    std::optional<QString> plantLatin;
    std::optional<QString> variant;
};

// A garden and one of its plants with the names shown for them; every field
// missing in the empty result.
struct GardenContextResult
{
    std::optional<domain::Garden> garden;
    std::optional<domain::GardenPlant> gardenPlant;
    std::optional<QString> gardenName;
    std::optional<QString> plantLatin;
    std::optional<QString> variant;

    [[nodiscard]] bool isEmpty() const { return !garden; }
};

// Ids are decimal texts of the integer ids. Without a garden id, or with one
// that matches no garden, the first garden; the garden plant only from that
// garden. Throws std::invalid_argument("No gardens available") on an empty list.
[[nodiscard]] GardenHelperResult resolveGardenAndPlant(const std::optional<QString> &gardenId,
                                                       const std::optional<QString> &gardenPlantId,
                                                       const QList<domain::Garden> &gardens);

// None while not loaded or when no garden is loaded.
[[nodiscard]] std::optional<QString> getGardenName(const LoadedGardens &loaded,
                                                   const std::optional<QString> &gardenId);
[[nodiscard]] std::optional<QString> getGardenPlantLatinName(const LoadedGardens &loaded,
                                                             const std::optional<QString> &gardenId,
                                                             const std::optional<QString> &gardenPlantId);
[[nodiscard]] std::optional<QString> getGardenPlantVariant(const LoadedGardens &loaded,
                                                           const std::optional<QString> &gardenId,
                                                           const std::optional<QString> &gardenPlantId);

// The loaded garden of the plant's garden id; no fallback to another garden.
[[nodiscard]] std::optional<domain::Garden> getGardenOf(const LoadedGardens &loaded,
                                                        const domain::GardenPlant &gardenPlant);

// The first garden plant with this id, walking the gardens in order.
[[nodiscard]] GardenContextResult resolveByGardenPlantId(const LoadedGardens &loaded, qint64 gardenPlantId);

// Distinct layers among the plants (plants without a layer not counted).
[[nodiscard]] int getLocalLayerCount(const QList<domain::GardenPlant> &gardenPlants);
// Distinct catalogue plants among the plants.
[[nodiscard]] int getLocalSpeciesCount(const QList<domain::GardenPlant> &gardenPlants);

} // namespace hortana::services
