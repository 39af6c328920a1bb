// Descriptions of the six garden tables.
#include "infrastructure/db/garden_layers_table.h"
#include "infrastructure/db/garden_plant_events_table.h"
#include "infrastructure/db/garden_plants_table.h"
#include "infrastructure/db/gardens_table.h"
#include "infrastructure/db/groups_tables.h"

namespace hortana::infrastructure::db {

HORTANA_DB_DEFINE_DESCRIPTION(Garden, "gardens", HORTANA_GARDENS_COLUMNS, QStringList{QStringLiteral("id")}, false)
HORTANA_DB_DEFINE_DESCRIPTION(GardenPlant, "garden_plants", HORTANA_GARDEN_PLANTS_COLUMNS,
                              QStringList{QStringLiteral("id")}, false)
HORTANA_DB_DEFINE_DESCRIPTION(GroupRow, "groups", HORTANA_GROUPS_COLUMNS, QStringList{QStringLiteral("id")}, false)
HORTANA_DB_DEFINE_DESCRIPTION(GroupsOfGardenplantsRow, "groups_of_garden_plants",
                              HORTANA_GROUPS_OF_GARDEN_PLANTS_COLUMNS,
                              (QStringList{QStringLiteral("gardenplant_id"), QStringLiteral("group_id")}), true)
HORTANA_DB_DEFINE_DESCRIPTION(GardenPlantEventsRow, "garden_plant_events", HORTANA_GARDEN_PLANT_EVENTS_COLUMNS,
                              QStringList{QStringLiteral("id")}, false)
HORTANA_DB_DEFINE_DESCRIPTION(GardenLayerRow, "garden_layers", HORTANA_GARDEN_LAYERS_COLUMNS,
                              QStringList{QStringLiteral("id")}, false)

} // namespace hortana::infrastructure::db
