// Which garden plants the palette offers for a plant type, and how the selection dialog
// groups them: by the first character of the species' category, sections in the order
// their key first occurs, each sorted by common name in code units.
#pragma once

#include "domain/garden/garden_plant.h"

#include <QList>
#include <QString>

#include <memory>

namespace hortana::presentation::planner {

using GardenPlants = QList<std::shared_ptr<const domain::GardenPlant>>;

// The places of the plants whose species' growtype is exactly `growtypeKey` (no
// upper-casing, no category mapping), in list order.
[[nodiscard]] QList<qsizetype> plantsOfType(const GardenPlants &plants, const QString &growtypeKey);

struct PlantSection final
{
    // The first character of the category; empty for a plant without one.
    QString key;
    // Places in `plants`, by common name.
    QList<qsizetype> plants;
};

[[nodiscard]] QList<PlantSection> groupAndSortPlants(const GardenPlants &plants, const QList<qsizetype> &offered);

} // namespace hortana::presentation::planner
