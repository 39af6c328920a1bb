// The two gardenPlants row mappers.
#include "infrastructure/mappers/garden/garden_plant_mappers.h"

#include "infrastructure/mappers/garden/cloud_row_values.h"

namespace hortana::infrastructure {

namespace {

using namespace cloud_row;
using domain::Json;

// Every column but the id. The cloud's "nickname", "created_at", "last_edit"
// and "hedge" are the local variant, added_on, last_edit_on and is_hedge.
db::GardenPlantsCompanion withoutId(const Json &row)
{
    domain::requireObject(row, "gardenPlants row");
    db::GardenPlantsCompanion plant;
    plant.gardenId = integer(row, "garden_id");
    plant.plantId = integer(row, "plant_id");
    plant.variant = textOrNull(row, "nickname");
    plant.germYear = integerOrNull(row, "germyear");
    plant.diameter = number(row, "diameter");
    plant.addedOn = dateTime(row, "created_at");
    plant.lastEditOn = dateTime(row, "last_edit");
    plant.sublayerPossible = booleanOrNull(row, "sublayer_possible").value_or(false);
    plant.isPlanted = booleanOrNull(row, "is_planted").value_or(true);
    plant.isHedge = booleanOrNull(row, "hedge").value_or(false);
    plant.hedgeLength = number(row, "hedge_length");
    plant.copies = integerOrNull(row, "copies").value_or(1);
    plant.layer = textOrNull(row, "layer");
    plant.plantStatus = textOrNull(row, "plant_status").value_or(QStringLiteral("planted"));
    plant.geoData = mapAsJson(row, "geo_data");
    plant.trunkDiameter = number(row, "trunk_diameter");
    plant.height = number(row, "height");
    plant.harvestPricePerKg = number(row, "harvest_price_per_kg");
    plant.future_event = integerOrNull(row, "future_event");
    plant.realYieldKg = number(row, "real_yield_kg");
    plant.maxWidth = number(row, "max_width");
    plant.maxHeight = number(row, "max_height");
    plant.moreInfo = encodeMoreInfo(row, "more_info");
    return plant;
}

} // namespace

db::GardenPlantsCompanion GardenPlantMapper::fromJson(const Json &row)
{
    db::GardenPlantsCompanion plant = withoutId(row);
    plant.id = integer(row, "id");
    return plant;
}

db::GardenPlantsCompanion RealtimeGardenPlantMapper::fromRealtime(const Json &row)
{
    db::GardenPlantsCompanion plant = withoutId(row);
    if (const auto id = integerOrNull(row, "id"))
        plant.id = *id;
    return plant;
}

} // namespace hortana::infrastructure
