// The useful plant features a garden offers: edible parts, medicinal uses and other
// uses of the catalogue plants of its garden plants.
#pragma once

#include "domain/garden/garden_plant.h"

#include <QList>
#include <QStringList>

namespace hortana::services {

class FeatureCollector final
{
public:
    [[nodiscard]] static const QStringList &edibleFeatures();    // 16
    [[nodiscard]] static const QStringList &medicinalFeatures(); // 31
    [[nodiscard]] static const QStringList &otherUseFeatures();  // 23

    // Each result holds every feature once, in the order first found.
    [[nodiscard]] static QStringList collectRelevantEdibleFeatures(const QList<domain::GardenPlant> &plants);
    [[nodiscard]] static QStringList collectRelevantMedicinalFeatures(const QList<domain::GardenPlant> &plants);
    [[nodiscard]] static QStringList collectRelevantOtherUseFeatures(const QList<domain::GardenPlant> &plants);

    // The words of a JSON list of texts; anything else (null, empty, bad JSON, not a
    // list, an element that is not a text) gives none at all.
    [[nodiscard]] static QStringList readFeatureText(const std::optional<QString> &text);
};

} // namespace hortana::services
