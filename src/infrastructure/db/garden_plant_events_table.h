// The local garden plant events: dated care events such as pruning or blossom start.
#pragma once

#include "infrastructure/db/table_macros.h"

#define HORTANA_GARDEN_PLANT_EVENTS_COLUMNS(X)                          \
    X(id, "id", IntegerColumn, NotNull, plain())                        \
    X(gardenplantId, "gardenplant_id", IntegerColumn, NotNull, plain()) \
    X(type, "type", TextColumn, NotNull, plain())                       \
    X(eventDate, "event_date", DateTimeColumn, NotNull, plain())        \
    X(note, "note", TextColumn, Nullable, plain())

namespace hortana::infrastructure::db {

HORTANA_DB_DECLARE_ROW(GardenPlantEventsRow, HORTANA_GARDEN_PLANT_EVENTS_COLUMNS)
HORTANA_DB_DECLARE_COMPANION(GardenPlantEventsCompanion, GardenPlantEventsRow, HORTANA_GARDEN_PLANT_EVENTS_COLUMNS)
HORTANA_DB_DECLARE_TABLE(GardenPlantEventsTable, GardenPlantEventsRow, GardenPlantEventsCompanion,
                         HORTANA_GARDEN_PLANT_EVENTS_COLUMNS)

} // namespace hortana::infrastructure::db
