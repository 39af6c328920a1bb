// Which of a garden's plants the planting mode offers, and in which order: the category
// choice's filter and the split into plants still to place and placed ones.
#pragma once

#include "domain/garden/garden_plant.h"

#include <QList>

namespace hortana::presentation {

struct PlantingSplit
{
    QList<domain::GardenPlant> unplaced;
    QList<domain::GardenPlant> placed;
};

class PlantingOrder final
{
public:
    PlantingOrder() = delete;

    // Trees 0, shrubs 1, climbers 2, every P code but "PA" 3, "PA" 4, water plants 5, others 99.
    [[nodiscard]] static int categoryIndex(const QString &growtype);
    // The grid's section of a growtype ("B", "S", "K", "P", "PA", "W", "?") and its label key.
    [[nodiscard]] static QString categoryKey(const QString &growtype);
    [[nodiscard]] static QString categoryLabelKey(const QString &key);
    // Copies with a copy left are still to place; other plants are placed with non-empty
    // geo data. Outside group mode both lists go by category, then taller first.
    [[nodiscard]] static PlantingSplit split(const QList<domain::GardenPlant> &plants, bool groupMode);
    // The number of entries under "points", 0 without.
    [[nodiscard]] static int pointsSet(const domain::GardenPlant &plant);
    // The category filters: the growtype code compared unchanged; the layer letter.
    [[nodiscard]] static QList<domain::GardenPlant> ofGrowtype(const QList<domain::GardenPlant> &plants,
                                                               const QString &code);
    [[nodiscard]] static QList<domain::GardenPlant> ofLayer(const QList<domain::GardenPlant> &plants,
                                                            const QString &letter);
};

} // namespace hortana::presentation
