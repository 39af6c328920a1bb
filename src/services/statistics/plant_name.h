// A plant's display name with its marks (spikes, nitrogen fixing, climbing, ground
// cover) and the status emoji of a garden plant.
#pragma once

#include "domain/garden/garden_plant_enums.h"
#include "domain/plant/plant.h"

#include <QString>

namespace hortana::services {

// The Latin or common name: in angle brackets for spiny plants, "₂" after it unless
// `nitrogenbinder` is exactly "0", and "↑" (climber) and "→" (ground cover) before it.
[[nodiscard]] QString buildPlantNameString(const domain::Plant &plant, bool useLatin);

// How a plant's name is styled on screen: the Latin name, green for evergreens,
// underlined for hedge plants.
struct PlantNameStyle final
{
    static constexpr quint32 evergreenColor = 0xFF008000;
    static constexpr double fontSize = 14.0;

    QString text;
    bool evergreen = false;
    bool underlined = false;

    [[nodiscard]] static PlantNameStyle of(const domain::Plant &plant);
};

[[nodiscard]] QString getPlantStatusIcon(domain::PlantStatus status);

} // namespace hortana::services
