// A garden plant between its forms: the cloud gardenPlants row, the payload
// map of a queued add and the domain GardenPlant.
#pragma once

#include "domain/core/map_reader.h"
#include "domain/core/number.h"
#include "domain/garden/garden_plant.h"
#include "domain/garden/garden_plant_enums.h"
#include "domain/plant/plant.h"
#include "domain/plant/unknown_plant.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace hortana::infrastructure {

struct GardenPlantModel final
{
    // Negative while the plant exists only on this device.
    std::optional<qint64> id;
    qint64 gardenId = 0;
    domain::Plant plant = domain::unknownPlant();
    std::optional<QString> variant;
    std::optional<qint64> germYear;
    std::optional<double> diameter;
    std::optional<QDateTime> addedOn;
    std::optional<QDateTime> lastEditOn;
    bool sublayerPossible = false;
    bool isPlanted = true;
    bool isHedge = false;
    std::optional<double> hedgeLength;
    qint64 copies = 1;
    std::optional<domain::PlantLayer> layer;
    domain::PlantStatus plantStatus = domain::PlantStatus::planted;
    std::optional<domain::Json> geoData;
    std::optional<domain::Number> trunkDiameter;
    std::optional<domain::Number> height;
    std::optional<domain::Number> harvestPricePerKg;
    std::optional<domain::Number> realYieldKg;
    std::optional<domain::Number> maxWidth;
    std::optional<domain::Number> maxHeight;
    std::optional<qint64> futureEvent;
    // Never stored in any of the three forms.
    QList<qint64> groupIds;
    std::optional<domain::Json> moreInfo;

    [[nodiscard]] static GardenPlantModel fromEntity(const domain::GardenPlant &plant);
    // Cache quantity 1 and the model's groups.
    [[nodiscard]] domain::GardenPlant toEntity() const;

    // The cloud row; every key but "id" always written, null when empty.
    [[nodiscard]] domain::Json toDbMap() const;
    // Throws MapReadError on a value of the wrong kind; the row holds no plant.
    [[nodiscard]] static GardenPlantModel fromDbMap(const domain::Json &map, domain::Plant plant);

    // The payload of a queued add, with the catalogue plant's record under "plant".
    [[nodiscard]] domain::Json toMap() const;
    [[nodiscard]] static GardenPlantModel fromMap(const domain::Json &map);

    bool operator==(const GardenPlantModel &other) const;
};

} // namespace hortana::infrastructure
