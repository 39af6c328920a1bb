// The local garden plants table: plants placed in a garden, with temporary ids and a synced flag.
#pragma once

#include "infrastructure/db/table_macros.h"

#define HORTANA_GARDEN_PLANTS_COLUMNS(X)                                              \
    X(id, "id", IntegerColumn, NotNull, plain())                                      \
    X(gardenId, "garden_id", IntegerColumn, NotNull, refs("gardens (id)"))            \
    X(plantId, "plant_id", IntegerColumn, NotNull, refs("plants (id)"))               \
    X(variant, "variant", TextColumn, Nullable, plain())                              \
    X(germYear, "germ_year", IntegerColumn, Nullable, plain())                        \
    X(diameter, "diameter", RealColumn, Nullable, plain())                            \
    X(addedOn, "added_on", DateTimeColumn, Nullable, plain())                         \
    X(lastEditOn, "last_edit_on", DateTimeColumn, Nullable, plain())                  \
    X(sublayerPossible, "sublayer_possible", BoolColumn, NotNull, dflt("0"))          \
    X(isPlanted, "is_planted", BoolColumn, NotNull, dflt("1"))                        \
    X(isHedge, "is_hedge", BoolColumn, NotNull, dflt("0"))                            \
    X(hedgeLength, "hedge_length", RealColumn, Nullable, plain())                     \
    X(copies, "copies", IntegerColumn, NotNull, dflt("1000"))                         \
    X(layer, "layer", TextColumn, Nullable, plain())                                  \
    X(plantStatus, "plant_status", TextColumn, NotNull, dflt("'planted'"))            \
    X(geoData, "geo_data", TextColumn, Nullable, plain())                             \
    X(trunkDiameter, "trunk_diameter", RealColumn, Nullable, plain())                 \
    X(height, "height", RealColumn, Nullable, plain())                                \
    X(harvestPricePerKg, "harvest_price_per_kg", RealColumn, Nullable, plain())       \
    X(future_event, "future_event", IntegerColumn, Nullable, plain())                 \
    X(realYieldKg, "real_yield_kg", RealColumn, Nullable, plain())                    \
    X(maxWidth, "max_width", RealColumn, Nullable, plain())                           \
    X(maxHeight, "max_height", RealColumn, Nullable, plain())                         \
    X(moreInfo, "more_info", TextColumn, Nullable, plain())                           \
    X(isSynced, "is_synced", BoolColumn, NotNull, dflt("1"))

namespace hortana::infrastructure::db {

// The local row; not the domain's GardenPlant.
HORTANA_DB_DECLARE_ROW(GardenPlant, HORTANA_GARDEN_PLANTS_COLUMNS)
HORTANA_DB_DECLARE_COMPANION(GardenPlantsCompanion, GardenPlant, HORTANA_GARDEN_PLANTS_COLUMNS)
HORTANA_DB_DECLARE_TABLE(GardenPlantsTable, GardenPlant, GardenPlantsCompanion, HORTANA_GARDEN_PLANTS_COLUMNS)

} // namespace hortana::infrastructure::db
