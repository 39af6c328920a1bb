// The useful plant features a garden offers: edible parts, medicinal uses and other
// uses of the catalogue plants of its garden plants, and the catalogue plants that would
// give a garden a feature.
#pragma once

#include "domain/garden/garden.h"
#include "domain/garden/garden_plant.h"
#include "domain/repositories/plant_repository.h"

#include <QCoroTask>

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

    // Whether a catalogue plant has the feature, from its edible parts and uses, its raw
    // flag, its poison level and its medicinal and other uses, in this order; exact and
    // case-sensitive.
    [[nodiscard]] static bool plantHasFeature(const domain::Plant &plant, const QString &feature);
    // The plants whose frost range holds the garden's hardiness zone (6 without one), in order.
    [[nodiscard]] static QList<domain::Plant> applySearchFilter(const QList<domain::Plant> &plants,
                                                                const domain::Garden &garden);
    // Catalogue plants with the feature that suit the garden, in catalogue order; a failed
    // catalogue load gives none.
    [[nodiscard]] static QCoro::Task<QList<domain::Plant>>
    getPlantsByFeatureAndGardenFilter(QString feature, domain::Garden garden, domain::PlantRepository &repository);
};

} // namespace hortana::services
