// The tycoon plant pool over the plant catalogue's filtered search.
#pragma once

#include "domain/repositories/plant_repository.h"
#include "domain/repositories/tycoon_plant_pool_repository.h"
#include "domain/search/search_filter_plants.h"

namespace hortana::infrastructure {

class TycoonPlantPoolRepositoryImpl final : public domain::TycoonPlantPoolRepository
{
public:
    static constexpr int kPoolLimit = 100;

    explicit TycoonPlantPoolRepositoryImpl(domain::PlantRepository &plants) : m_plants(plants) {}

    QCoro::Task<QList<domain::Plant>> getPool(domain::EnumClimateZone zone) override;

    // The search's defaults with trees and shrubs only and the zone's
    // climate-zone and frost-resistance ranges.
    [[nodiscard]] static domain::SearchFilterPlants filterFor(domain::EnumClimateZone zone);

private:
    domain::PlantRepository &m_plants;
};

} // namespace hortana::infrastructure
