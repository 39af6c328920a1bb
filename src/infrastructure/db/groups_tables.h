// The local plant groups and the memberships of garden plants in them.
#pragma once

#include "infrastructure/db/table_macros.h"

#define HORTANA_GROUPS_COLUMNS(X)                          \
    X(id, "id", IntegerColumn, NotNull, plain())           \
    X(name, "name", TextColumn, NotNull, plain())          \
    X(gardenId, "garden_id", IntegerColumn, Nullable, plain()) \
    X(type, "type", TextColumn, Nullable, plain())         \
    X(note, "note", TextColumn, Nullable, plain())

#define HORTANA_GROUPS_OF_GARDEN_PLANTS_COLUMNS(X)                    \
    X(gardenplantId, "gardenplant_id", IntegerColumn, NotNull, plain()) \
    X(groupId, "group_id", IntegerColumn, NotNull, plain())           \
    X(orderIndex, "order_index", IntegerColumn, NotNull, dflt("0"))

namespace hortana::infrastructure::db {

HORTANA_DB_DECLARE_ROW(GroupRow, HORTANA_GROUPS_COLUMNS)
HORTANA_DB_DECLARE_COMPANION(GroupsCompanion, GroupRow, HORTANA_GROUPS_COLUMNS)
HORTANA_DB_DECLARE_TABLE(GroupsTable, GroupRow, GroupsCompanion, HORTANA_GROUPS_COLUMNS)

HORTANA_DB_DECLARE_ROW(GroupsOfGardenplantsRow, HORTANA_GROUPS_OF_GARDEN_PLANTS_COLUMNS)
HORTANA_DB_DECLARE_COMPANION_WITH_ROWID(GroupsOfGardenPlantsCompanion, GroupsOfGardenplantsRow,
                                        HORTANA_GROUPS_OF_GARDEN_PLANTS_COLUMNS)
HORTANA_DB_DECLARE_TABLE(GroupsOfGardenPlantsTable, GroupsOfGardenplantsRow, GroupsOfGardenPlantsCompanion,
                         HORTANA_GROUPS_OF_GARDEN_PLANTS_COLUMNS)

} // namespace hortana::infrastructure::db
