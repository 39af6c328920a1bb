// A public garden's plants and vision, from the JSON columns of its view row,
// as the app's own values.
#pragma once

#include "domain/community/community_garden_vision.h"
#include "domain/garden/garden_plant.h"
#include "domain/repositories/plant_repository.h"

#include <QMap>

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::infrastructure {

class PublicGardenPlantMapper final
{
public:
    explicit PublicGardenPlantMapper(domain::PlantRepository &plants) : m_plants(plants) {}

    // Light garden plants (the plant holds only its id and Latin name), in the
    // map's order; entries that cannot be read are dropped and logged.
    [[nodiscard]] static QList<domain::GardenPlant> fromPublicPlants(const std::optional<nlohmann::ordered_json> &map);
    // The same plants with the full catalogue plant where the local catalogue has it.
    [[nodiscard]] QCoro::Task<QList<domain::GardenPlant>> fromPublicPlantsWithFullPlantOffline(
        QList<domain::GardenPlant> plants);

    [[nodiscard]] static std::optional<domain::PlantLayer> parseLayer(const std::optional<QString> &text);
    // This year minus the whole years of the age; none for no number.
    [[nodiscard]] static std::optional<qint64> calculateGermYear(const nlohmann::ordered_json &ageYears);

private:
    domain::PlantRepository &m_plants;
};

class PublicGardenVisionMapper final
{
public:
    // None for none, for a value that is not a map, or a weight that is not an integer.
    [[nodiscard]] static std::optional<domain::CommunityGardenVision> fromPublicVision(
        const std::optional<nlohmann::ordered_json> &map);
};

struct VisionWeightsExtension final
{
    // The nine weights by label, in order; a missing weight is 0.
    [[nodiscard]] static QList<std::pair<QString, double>> toWeightMap(const domain::CommunityGardenVision &vision);
};

} // namespace hortana::infrastructure
