// Which edible parts and uses, medicinal uses and other uses a garden's living plants
// cover: per group the names found, the progress of the group and one icon per feature
// with the number of plants that have it; and the poison warning.
#pragma once

#include "domain/garden/garden.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <utility>

namespace hortana::presentation {

// Name and icon path of each feature of a group, in display order.
using FeatureTable = QList<std::pair<QString, QString>>;
[[nodiscard]] const FeatureTable &edibleFeatureTable();
[[nodiscard]] const FeatureTable &medicinalFeatureTable();
[[nodiscard]] const FeatureTable &otherUseFeatureTable();
[[nodiscard]] const FeatureTable &poisonFeatureTable();

// `poison_parts` reads as a whole number above 1.
[[nodiscard]] bool isPoisonous(const domain::Plant &plant);
// Whether a species has feature `name` for the grid's badges and dialogs.
[[nodiscard]] bool speciesHasFeature(const domain::Plant &species, const QString &name);
// Red below 0.3, orange below 0.6, light green below 0.99, dark green from there.
[[nodiscard]] quint32 featureProgressColor(double fraction);

// The summary's groups, poison first when any plant (living or not) is poisonous:
// {group, titleKey, found, total, fraction, color, icons [{name, icon, present, count,
// tooltipKey}]}; the poison group has no progress (total 0).
[[nodiscard]] QVariantList selfSufficiencyGroups(const domain::Garden &garden);
// The living plants' species that have the feature, one entry per garden plant.
[[nodiscard]] QList<domain::GardenPlant> gardenPlantsWithFeature(const domain::Garden &garden, const QString &name);

} // namespace hortana::presentation
