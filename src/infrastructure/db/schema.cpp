// Schema creation and the numbered upgrade steps; the step list is the schema's history.
#include "infrastructure/db/schema.h"

#include "infrastructure/db/db_errors.h"
#include "infrastructure/db/garden_layers_table.h"
#include "infrastructure/db/garden_plant_events_table.h"
#include "infrastructure/db/garden_plants_table.h"
#include "infrastructure/db/gardens_table.h"
#include "infrastructure/db/groups_tables.h"
#include "infrastructure/db/notes_tables.h"
#include "infrastructure/db/pending_ops_table.h"
#include "infrastructure/db/plants_table.h"
#include "infrastructure/db/small_tables.h"

#include <array>

namespace hortana::infrastructure::db {

const std::vector<const TableDescription *> &allSchemaEntities()
{
    static const std::vector<const TableDescription *> tables = {
        &PlantsRow::description(),
        &UsersRow::description(),
        &TablesLastModifiedData::description(),
        &Favorite::description(),
        &DayPlantsRow::description(),
        &Garden::description(),
        &GardenPlant::description(),
        &GroupRow::description(),
        &GroupsOfGardenplantsRow::description(),
        &GardenPlantEventsRow::description(),
        &GardenLayerRow::description(),
        &PendingOp::description(),
        &NoteRow::description(),
        &NotePhotoRow::description(),
    };
    return tables;
}

void SchemaTool::execute(const QString &sql)
{
    if (m_observer) {
        m_observer(sql);
    }
    m_connection.execute(sql);
}

void SchemaTool::createTable(const TableDescription &table)
{
    execute(table.createSql());
}

void SchemaTool::addColumn(const TableDescription &table, const QString &column)
{
    execute(table.addColumnSql(column));
}

void SchemaTool::createIndex(const QString &sql)
{
    execute(sql);
}

void SchemaTool::safeAddColumn(const TableDescription &table, const QString &column)
{
    try {
        addColumn(table, column);
    } catch (const DbError &) {
        // Deliberately silent: the step is skipped for a column that exists already.
    }
}

int readUserVersion(SqliteConnection &connection)
{
    const auto rows = connection.query(QStringLiteral("PRAGMA user_version;"));
    return rows.empty() ? 0 : static_cast<int>(std::get<qint64>(rows.front().at(0)));
}

void writeUserVersion(SqliteConnection &connection, int version)
{
    connection.execute(QStringLiteral("PRAGMA user_version = %1;").arg(version));
}

void createSchema(SchemaTool &tool)
{
    for (const TableDescription *table : allSchemaEntities()) {
        tool.createTable(*table);
    }
}

namespace {

void addColumns(SchemaTool &tool, const TableDescription &table, std::initializer_list<const char *> columns)
{
    for (const char *column : columns) {
        tool.safeAddColumn(table, QString::fromLatin1(column));
    }
}

void singleColumnIndex(SchemaTool &tool, const QString &table, const QString &column)
{
    tool.createIndex(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_%1_%2 ON %1(%2);").arg(table, column));
}

void migrateTo2(SchemaTool &tool)
{
    addColumns(tool, PlantsRow::description(),
               {"image_card", "image_bark", "image_habitat", "image_leaf", "image_blossom_feminine",
                "image_blossom_masculine", "image_fruit", "image_fruit_tree"});
}

void migrateTo3(SchemaTool &tool)
{
    addColumns(tool, PlantsRow::description(),
               {"image_card_url", "image_bark_url", "image_habitat_url", "image_leaf_url",
                "image_blossom_feminine_url", "image_blossom_masculine_url", "image_fruit_url",
                "image_fruit_tree_url"});
}

void migrateTo4(SchemaTool &tool)
{
    tool.createTable(Garden::description());
    tool.createTable(GardenPlant::description());
}

void migrateTo5(SchemaTool &tool)
{
    addColumns(tool, Garden::description(), {"size"});
}

void migrateTo6(SchemaTool &tool)
{
    addColumns(tool, Garden::description(),
               {"ph_value", "winter_start0", "spring_start1", "summer_start4", "autumn_start7"});
}

void migrateTo7(SchemaTool &tool)
{
    addColumns(tool, GardenPlant::description(), {"geo_data"});
}

void migrateTo8(SchemaTool &tool)
{
    addColumns(tool, Garden::description(), {"geo_data"});
    addColumns(tool, GardenPlant::description(), {"is_planted"});
}

void migrateTo9(SchemaTool &tool)
{
    addColumns(tool, GardenPlant::description(), {"plant_status"});
}

void migrateTo10(SchemaTool &tool)
{
    tool.createTable(GroupRow::description());
    tool.createTable(GroupsOfGardenplantsRow::description());
    tool.createTable(GardenPlantEventsRow::description());
}

void migrateTo11(SchemaTool &tool)
{
    addColumns(tool, GardenPlant::description(),
               {"trunk_diameter", "height", "harvest_price_per_kg", "future_event", "real_yield_kg", "max_width",
                "max_height"});
    addColumns(tool, PlantsRow::description(), {"price_per_kg", "kwh_per_rm"});
}

void migrateTo12(SchemaTool &tool)
{
    tool.createTable(GardenLayerRow::description());
}

void migrateTo13(SchemaTool &tool)
{
    addColumns(tool, Garden::description(), {"is_public"});
}

void migrateTo14(SchemaTool &tool)
{
    // Text defaults come from the column definitions, as single-quoted literals.
    addColumns(tool, Garden::description(),
               {"postal_code", "country_code", "public_description", "cover_image_url", "tags", "show_owner",
                "unlocked_awards", "public_visibility"});
}

void migrateTo15(SchemaTool &tool)
{
    for (const char *column : {"name_latin", "name_common", "growrate", "height", "age_max", "category", "growtype"}) {
        singleColumnIndex(tool, QStringLiteral("plants"), QString::fromLatin1(column));
    }
    singleColumnIndex(tool, QStringLiteral("garden_plants"), QStringLiteral("garden_id"));
}

void migrateTo16(SchemaTool &tool)
{
    addColumns(tool, GardenPlant::description(), {"more_info"});
}

void migrateTo17(SchemaTool &tool)
{
    tool.createTable(PendingOp::description());
    addColumns(tool, GardenPlant::description(), {"is_synced"});
}

void migrateTo18(SchemaTool &tool)
{
    tool.createTable(NoteRow::description());
    tool.createIndex(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_notes_user_id ON notes(user_id);"));
    tool.createIndex(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_notes_garden_id ON notes(garden_id);"));
}

void migrateTo19(SchemaTool &tool)
{
    tool.createTable(NotePhotoRow::description());
    tool.createIndex(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_note_photos_note_id ON note_photos(note_id);"));
}

void migrateTo20(SchemaTool &tool)
{
    addColumns(tool, NoteRow::description(), {"animal_id", "gardenanimal_id"});
    // Gardens tables made before these counters existed lack them, and no earlier step
    // adds them; reading such a garden would fail on the NOT NULL counters.
    addColumns(tool, Garden::description(), {"likes_count", "views_count", "last_activity_at"});
}

void migrateTo21(SchemaTool &tool)
{
    // Entries queued before this step name no user; the replayer leaves them alone.
    addColumns(tool, PendingOp::description(), {"user_id", "set_aside_at"});
}

using Step = void (*)(SchemaTool &);
constexpr std::array<std::pair<int, Step>, 20> upgradeSteps = {{
    {2, migrateTo2},   {3, migrateTo3},   {4, migrateTo4},   {5, migrateTo5},   {6, migrateTo6},
    {7, migrateTo7},   {8, migrateTo8},   {9, migrateTo9},   {10, migrateTo10}, {11, migrateTo11},
    {12, migrateTo12}, {13, migrateTo13}, {14, migrateTo14}, {15, migrateTo15}, {16, migrateTo16},
    {17, migrateTo17}, {18, migrateTo18}, {19, migrateTo19}, {20, migrateTo20}, {21, migrateTo21},
}};

} // namespace

void upgradeSchema(SchemaTool &tool, int storedVersion)
{
    for (const auto &[number, step] : upgradeSteps) {
        if (storedVersion < number) {
            step(tool);
        }
    }
}

void openSchema(SqliteConnection &connection, const std::function<void(const QString &)> &observer)
{
    SchemaTool tool(connection, observer);
    const int stored = readUserVersion(connection);
    if (stored == 0) {
        createSchema(tool);
    } else if (stored != schemaVersion) {
        upgradeSchema(tool, stored);
    }
    if (stored != schemaVersion) {
        writeUserVersion(connection, schemaVersion);
    }
}

} // namespace hortana::infrastructure::db
