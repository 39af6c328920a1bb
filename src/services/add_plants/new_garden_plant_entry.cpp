// The fields every parsed plant entry shares.
#include "services/add_plants/new_garden_plant_entry.h"

#include <QDateTime>

#include <algorithm>

namespace hortana::services {

// Supplies the starting fields of a parsed plant entry. PlantInputParser::parse asks for the layer
// here first, skips the name when there is none, then calls newEntryFields and overwrites variant,
// hedge, planted state, status and, for "x", copies.
std::optional<domain::PlantLayer> layerOfCategory(const QString &category)
{
    if (category.isEmpty())
        return std::nullopt;
    const auto layer = domain::PlantLayerExtension::fromString(category.left(1));
    if (!layer)
        return std::nullopt;
    return *layer;
}

qint64 germYearFor(std::optional<qint64> age, const domain::Plant &plant, int currentYear)
{
    const qint64 years = age ? *age : plant.age_max() / 2;
    // For 2024, an age of 5 gives 2019, an age of 0 gives 2023 and an age of 5000 stops at 1024.
    return std::clamp<qint64>(qint64(currentYear) - years, qint64(currentYear) - 1000, qint64(currentYear) - 1);
}

domain::GardenPlant::Fields newEntryFields(qint64 gardenId, const domain::Plant &plant, domain::PlantLayer layer,
                                           int currentYear, std::optional<qint64> age,
                                           std::optional<double> diameter)
{
    // Read once, so the added and last edited times are identical.
    const QDateTime now = QDateTime::currentDateTime();
    domain::GardenPlant::Fields f;
    f.gardenId = gardenId;
    f.plant = plant;
    f.germYear = germYearFor(age, plant, currentYear);
    // A width of 3 gives 1.5 unless the user wrote a diameter.
    f.diameter = diameter ? *diameter : plant.width().toDouble() / 2.0;
    f.addedOn = now;
    f.lastEditOn = now;
    f.sublayerPossible = plant.sublayerPossible();
    f.isPlanted = true;
    f.isHedge = false;
    f.copies = 1;
    f.layer = layer;
    f.plantStatus = domain::PlantStatus::planted;
    f.quantityInCache = 1;
    return f;
}

} // namespace hortana::services
