// When a newly added garden plant is one already held: the same id, or, for a plant
// held only on this device (no id yet), the same catalogue plant added at the same time.
#pragma once

#include "domain/garden/garden_plant.h"

#include <QList>

namespace hortana::services {

class SameGardenPlant final
{
public:
    SameGardenPlant() = delete;

    // The adding times compare in whole seconds, as the local database keeps them.
    [[nodiscard]] static bool isSame(const domain::GardenPlant &held, const domain::GardenPlant &candidate);
    // `plants` with each of `added` appended that it does not hold yet.
    [[nodiscard]] static QList<domain::GardenPlant> merged(QList<domain::GardenPlant> plants,
                                                           const QList<domain::GardenPlant> &added);
};

} // namespace hortana::services
