// Descriptions of the notes, outbox and small tables.
#include "infrastructure/db/notes_tables.h"
#include "infrastructure/db/pending_ops_table.h"
#include "infrastructure/db/small_tables.h"

namespace hortana::infrastructure::db {

HORTANA_DB_DEFINE_DESCRIPTION(NoteRow, "notes", HORTANA_NOTES_COLUMNS, QStringList{QStringLiteral("id")}, true)
HORTANA_DB_DEFINE_DESCRIPTION(NotePhotoRow, "note_photos", HORTANA_NOTE_PHOTOS_COLUMNS,
                              QStringList{QStringLiteral("id")}, true)
HORTANA_DB_DEFINE_DESCRIPTION(PendingOp, "pending_ops", HORTANA_PENDING_OPS_COLUMNS,
                              QStringList{QStringLiteral("id")}, false)
HORTANA_DB_DEFINE_DESCRIPTION(UsersRow, "users", HORTANA_USERS_COLUMNS, QStringList{}, false)
HORTANA_DB_DEFINE_DESCRIPTION(TablesLastModifiedData, "tables_last_modified", HORTANA_TABLES_LAST_MODIFIED_COLUMNS,
                              QStringList{QStringLiteral("table_name")}, true)
HORTANA_DB_DEFINE_DESCRIPTION(Favorite, "favorites", HORTANA_FAVORITES_COLUMNS,
                              QStringList{QStringLiteral("user_id")}, true)
HORTANA_DB_DEFINE_DESCRIPTION(DayPlantsRow, "day_plants", HORTANA_DAY_PLANTS_COLUMNS,
                              QStringList{QStringLiteral("id")}, false)

} // namespace hortana::infrastructure::db
