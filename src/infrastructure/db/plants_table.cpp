// The plants table description.
#include "infrastructure/db/plants_table.h"

namespace hortana::infrastructure::db {

HORTANA_DB_DEFINE_DESCRIPTION(PlantsRow, "plants", HORTANA_PLANTS_COLUMNS, QStringList{QStringLiteral("id")}, false)

} // namespace hortana::infrastructure::db
