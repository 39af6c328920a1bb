// Cloud gardenPlants rows to local garden_plants rows: the mapper of the full
// pull and the one of the realtime follower, which differ only in the id.
#pragma once

#include "domain/core/map_reader.h"
#include "infrastructure/db/garden_plants_table.h"

namespace hortana::infrastructure {

// is_synced stays unset, so the column default marks the row as synced.
// Both throw MapReadError on a value of the wrong kind.
class GardenPlantMapper final
{
public:
    // The row must carry an integer "id".
    [[nodiscard]] static db::GardenPlantsCompanion fromJson(const domain::Json &row);
};

class RealtimeGardenPlantMapper final
{
public:
    // A row without "id" leaves it unset (the local table assigns one).
    [[nodiscard]] static db::GardenPlantsCompanion fromRealtime(const domain::Json &row);
};

} // namespace hortana::infrastructure
