// The texts of a garden plant card: its titles in list and photo view, its Latin name,
// and the figures of its detail line and information rows, "?" where a value is missing.
#pragma once

#include "domain/garden/garden_plant.h"

#include <QString>

namespace hortana::services {

struct GardenPlantCardText final
{
    QString name;
    // Name and copies ("(3x)" from two copies) or else the variant in double quotes.
    QString listTitle;
    // Name, copies and variant.
    QString photoTitle;
    QString latin;
    QString age;
    QString ageMax;
    QString diameter;
    QString width;
    // "tL_" + the layer; without a layer the category letter itself.
    QString layerKey;
    QString layerLetter;
    QString statusIcon;
    QString plantedMark;
    QString geoMark;
    QString sublayerMark;
    // Empty for a plant that is no hedge.
    QString hedgeLength;
    // Square metres, two decimals.
    QString area;
    // "dd.MM.yyyy", empty when missing.
    QString addedOn;
    QString lastEditOn;
    bool evergreen = false;
    bool hedge = false;

    [[nodiscard]] static GardenPlantCardText of(const domain::GardenPlant &plant, int currentYear);
};

} // namespace hortana::services
