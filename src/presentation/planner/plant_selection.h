// Which garden plants the palette offers for a plant type, and how the selection dialog
// groups them: by the first character of the species' category, sections in the order
// their key first occurs, each sorted by common name in code units.
#pragma once

#include "domain/garden/garden_plant.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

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

// The species' common name, and a garden plant's variant in double quotes.
[[nodiscard]] QString plantLabel(const domain::GardenPlant &plant);

// A garden plant as the element icon draws it: {hasPlant: true, iconPath (its type's
// planning symbol), category, label, diameter (or undefined), speciesWidth}.
[[nodiscard]] QVariantMap plantIconElement(const domain::GardenPlant &plant);

// A garden plant as the palette and the selection dialog show it:
// {index, label, name, category, growtype, plant}.
[[nodiscard]] QVariantMap plantEntry(const GardenPlants &plants, qsizetype index);

// The selection dialog's sections of the plants offered for the palette's plant type at
// `typeIndex` of the default plant types: [{key, plants: [plantEntry]}]; none for an
// index off the list.
[[nodiscard]] QVariantList plantSectionsOfType(const GardenPlants &plants, int typeIndex);

} // namespace hortana::presentation::planner
