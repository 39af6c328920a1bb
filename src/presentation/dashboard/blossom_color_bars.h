// How the blossom colours of garden plants share a bar, by copies or by occupied ground.
#pragma once

#include "domain/garden/garden_plant.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <utility>

namespace hortana::presentation {

// The colour key of a plant: its blossom colour lower-cased and trimmed; empty for none.
[[nodiscard]] QString blossomColorKey(const domain::GardenPlant &plant);
// Keys in the order of their first plant.
[[nodiscard]] QList<std::pair<QString, qint64>> countBlossomColorsWithCopies(const QList<domain::GardenPlant> &plants);
[[nodiscard]] QList<std::pair<QString, double>> calculateBlossomColorAreas(const QList<domain::GardenPlant> &plants);
// fraction × 100 truncated, held to 1..100.
[[nodiscard]] int blossomSegmentWeight(double fraction);
// The segments left to right: {key, weight, color, label, title (the dialog's count)}.
[[nodiscard]] QVariantList blossomColorSegments(const QList<domain::GardenPlant> &plants, bool byArea);
// The plants of one colour key, in input order.
[[nodiscard]] QList<domain::GardenPlant> plantsOfBlossomColor(const QList<domain::GardenPlant> &plants,
                                                              const QString &key);

} // namespace hortana::presentation
