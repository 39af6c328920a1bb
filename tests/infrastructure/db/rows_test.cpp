// How rows and companions lie in the file and come back: storage of values, readers with
// prefixes, writers, the integrity check, defaults and keys.
#include "db_test_fixture.h"

using namespace hortana::test;
using db::SqlValue;

namespace {

db::ResultRow resultRow(const QStringList &names, std::vector<SqlValue> values)
{
    return db::ResultRow(std::make_shared<db::ResultColumns>(names), std::move(values));
}

// A stored plants row read back through a prefixed join-like result.
std::vector<SqlValue> storedPlant(db::SqliteConnection &connection, qint64 id)
{
    auto rows = connection.query(QStringLiteral("SELECT * FROM plants WHERE id = ?"), std::vector<SqlValue>{id});
    std::vector<SqlValue> values;
    for (int i = 0; i < rows.front().size(); ++i) {
        values.push_back(rows.front().at(i));
    }
    return values;
}

QStringList plantColumns(const QString &prefix)
{
    QStringList names;
    for (const auto &column : db::PlantsRow::description().columns()) {
        names.append(prefix.isEmpty() ? column.sqlName : prefix + QLatin1Char('.') + column.sqlName);
    }
    return names;
}

class RowsTest : public DbTest {
protected:
    template<class F>
    auto job(F body)
    {
        return await(database().run(std::move(body)));
    }
};

TEST_F(RowsTest, DateTimesKeepWholeSecondsAndReadBackInLocalTime)
{
    const QDateTime written(QDate(2024, 7, 1), QTime(12, 0, 0, 750), Qt::LocalTime);
    db::NotesCompanion note;
    note.id = QStringLiteral("n1");
    note.userId = QStringLiteral("u1");
    note.createdAt = written;
    // Given in UTC, stored as the same instant.
    note.lastModified = QDateTime(QDate(2024, 7, 1), QTime(8, 30, 5, 999), Qt::UTC);
    const auto row = job([&](db::DbSession &session) {
        session.insert(database().notes(), note);
        return session.getSingle(database().notes());
    });

    EXPECT_EQ(std::get<qint64>(scalar(QStringLiteral("SELECT created_at FROM notes"))),
              written.toSecsSinceEpoch());
    EXPECT_EQ(row.createdAt, QDateTime(QDate(2024, 7, 1), QTime(12, 0, 0), Qt::LocalTime));
    EXPECT_EQ(row.createdAt.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(row.lastModified->toLocalTime().time(), QTime(10, 30, 5));  // Berlin summer time
    EXPECT_EQ(row.toJson()["createdAt"].get<qint64>(), written.toSecsSinceEpoch() * 1000);
    EXPECT_TRUE(row.toJson()["createdAt"].is_number_integer());
}

TEST_F(RowsTest, BooleansAreStoredAsZeroOrOneAndTheCheckRejectsOtherValues)
{
    db::NotesCompanion note;
    note.id = QStringLiteral("n1");
    note.userId = QStringLiteral("u1");
    note.createdAt = QDateTime::currentDateTime();
    note.pinned = true;
    job([&](db::DbSession &session) { session.insert(database().notes(), note); });
    EXPECT_EQ(std::get<qint64>(scalar(QStringLiteral("SELECT pinned FROM notes"))), 1);
    EXPECT_EQ(std::get<qint64>(scalar(QStringLiteral("SELECT is_public FROM notes"))), 0);

    EXPECT_THROW(job([&](db::DbSession &session) {
                     session.execute(QStringLiteral("UPDATE notes SET pinned = ?"), {SqlValue{qint64{2}}});
                 }),
                 db::SqliteError);
    EXPECT_EQ(std::get<qint64>(scalar(QStringLiteral("SELECT pinned FROM notes"))), 1);
}

TEST_F(RowsTest, MapFindsColumnsOnlyUnderTheGivenPrefix)
{
    job([&](db::DbSession &session) { session.insert(database().plants(), fullPlant(42)); });
    const std::vector<SqlValue> values = storedPlant(*rawConnection(), 42);
    const db::PlantsTable &plants = database().plants();

    const db::PlantsRow prefixed = plants.map(resultRow(plantColumns(QStringLiteral("plants")), values),
                                              QStringLiteral("plants"));
    EXPECT_EQ(prefixed.id, 42);
    EXPECT_EQ(prefixed, plants.map(resultRow(plantColumns({}), values)));

    // Only bare names under a prefix: the first NOT NULL column is missing.
    EXPECT_THROW((void)plants.map(resultRow(plantColumns({}), values), QStringLiteral("plants")), db::RowReadError);
    // Only prefixed names without a prefix: the same.
    EXPECT_THROW((void)plants.map(resultRow(plantColumns(QStringLiteral("plants")), values)), db::RowReadError);

    const db::GardenLayersTable layers = database().gardenLayers();
    const auto layer = layers.map(resultRow({"l.id", "l.garden_id", "l.type", "l.geodata"},
                                            {qint64{1}, qint64{2}, QStringLiteral("zones"), QStringLiteral("{}")}),
                                  QStringLiteral("l"));
    EXPECT_EQ(layer.geodata, u"{}");
    EXPECT_FALSE(layer.title);
}

TEST_F(RowsTest, NullInANotNullColumnFailsTheReadAndInANullableOneGivesNoValue)
{
    job([&](db::DbSession &session) { session.insert(database().plants(), fullPlant(1)); });
    std::vector<SqlValue> values = storedPlant(*rawConnection(), 1);
    const QStringList names = plantColumns({});
    const db::PlantsTable &plants = database().plants();

    std::vector<SqlValue> noGrowsize = values;
    noGrowsize[static_cast<size_t>(names.indexOf(QStringLiteral("growsize")))] = SqlValue{};
    EXPECT_THROW((void)plants.map(resultRow(names, noGrowsize)), db::RowReadError);

    std::vector<SqlValue> noKwh = values;
    noKwh[static_cast<size_t>(names.indexOf(QStringLiteral("kwh_per_rm")))] = SqlValue{};
    const db::PlantsRow row = plants.map(resultRow(names, noKwh));
    EXPECT_FALSE(row.kwhPerRm);
    EXPECT_TRUE(row.toString().endsWith(QStringLiteral("kwhPerRm: null)")));
    EXPECT_NE(row, plants.map(resultRow(names, values)));
    EXPECT_EQ(plants.map(resultRow(names, values)), plants.map(resultRow(names, values)));
    EXPECT_EQ(plants.map(resultRow(names, values)).hash(), plants.map(resultRow(names, values)).hash());
}

TEST_F(RowsTest, RowsReadStraightFromTheStatementEqualTheMappedOnes)
{
    job([&](db::DbSession &session) {
        session.insert(database().plants(), fullPlant(1));
        session.insert(database().plants(), fullPlant(2));
    });
    const QStringList names = plantColumns({});
    const db::PlantsTable &plants = database().plants();
    db::SelectQuery byId;
    byId.orderBy = QStringLiteral("id ASC");

    const auto selected = job([&](db::DbSession &session) { return session.select(plants, byId); });
    std::vector<db::PlantsRow> streamed;
    job([&](db::DbSession &session) {
        session.forEach(plants, byId, [&](db::PlantsRow &&row) { streamed.push_back(std::move(row)); });
    });
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(streamed, selected);
    for (const db::PlantsRow &row : selected) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(row, plants.map(resultRow(names, storedPlant(*rawConnection(), row.id))));
    }
}

struct IntegrityCase {
    const char *name;
    std::function<void(db::DbSession &, db::LocalDriftDatabase &)> write;
    QString message;
};

TEST_F(RowsTest, IntegrityCheckNamesEveryOffendingFieldAndWritesNothing)
{
    const std::vector<IntegrityCase> cases = {
        {"event without date",
         [](db::DbSession &session, db::LocalDriftDatabase &local) {
             db::GardenPlantEventsCompanion event;
             event.gardenplantId = qint64{5};
             event.type = QStringLiteral("pruning");
             session.insert(local.gardenPlantEvents(), event);
         },
         QStringLiteral("Sorry, GardenPlantEventsCompanion(id: Value.absent(), gardenplantId: Value(5), type: "
                        "Value(pruning), eventDate: Value.absent(), note: Value.absent()) cannot be used for that "
                        "because: \n• eventDate: This value was required, but isn't present\n")},
        {"layer without type",
         [](db::DbSession &session, db::LocalDriftDatabase &local) {
             db::GardenLayersCompanion layer;
             layer.gardenId = qint64{1};
             session.insert(local.gardenLayers(), layer);
         },
         QStringLiteral("Sorry, GardenLayersCompanion(id: Value.absent(), gardenId: Value(1), type: Value.absent(), "
                        "title: Value.absent(), subtitle: Value.absent(), geodata: Value.absent(), color: "
                        "Value.absent(), opacity: Value.absent(), width: Value.absent(), createdAt: Value.absent(), "
                        "updatedAt: Value.absent()) cannot be used for that because: \n• type: This value was "
                        "required, but isn't present\n")},
        {"update of a note to a null owner",
         [](db::DbSession &session, db::LocalDriftDatabase &local) {
             db::NotesCompanion note;
             note.userId = std::nullopt;
             note.title = std::nullopt;
             session.update(local.notes(), note);
         },
         QStringLiteral("Sorry, NotesCompanion(id: Value.absent(), userId: Value(null), title: Value(null), content: "
                        "Value.absent(), createdAt: Value.absent(), lastModified: Value.absent(), pinned: "
                        "Value.absent(), isPublic: Value.absent(), notebookId: Value.absent(), gardenId: "
                        "Value.absent(), gardenPlantId: Value.absent(), plantId: Value.absent(), animalId: "
                        "Value.absent(), gardenanimalId: Value.absent(), isSynced: Value.absent(), deletedAt: "
                        "Value.absent(), rowid: Value.absent()) cannot be used for that because: \n• userId: This "
                        "column is not nullable and doesn't have a default value. Null fields thus can't be "
                        "inserted.\n")},
        {"favourites without their key",
         [](db::DbSession &session, db::LocalDriftDatabase &local) {
             db::FavoritesCompanion favorite;
             favorite.favorite_plants = std::vector<qint64>{1};
             session.insert(local.favorites(), favorite);
         },
         QStringLiteral("Sorry, FavoritesCompanion(user_id: Value.absent(), timestamp: Value.absent(), "
                        "favorite_plants: Value([1]), rowid: Value.absent()) cannot be used for that because: \n"
                        "• user_id: This value was required, but isn't present\n"
                        "• timestamp: This value was required, but isn't present\n")},
    };
    job([](db::DbSession &session) {
        session.execute(QStringLiteral("INSERT INTO notes (id, user_id, created_at) VALUES ('n', 'u', 0)"));
    });
    for (const IntegrityCase &c : cases) {
        try {
            job([&](db::DbSession &session) { c.write(session, database()); });
            ADD_FAILURE() << c.name << ": no error";
        } catch (const db::InvalidDataError &error) {
            EXPECT_EQ(error.message(), c.message) << c.name;
        }
    }
    EXPECT_EQ(std::get<qint64>(scalar(QStringLiteral("SELECT count(*) FROM garden_plant_events"))), 0);
    EXPECT_EQ(std::get<qint64>(scalar(QStringLiteral("SELECT count(*) FROM garden_layers"))), 0);
    EXPECT_EQ(std::get<QString>(scalar(QStringLiteral("SELECT user_id FROM notes"))), u"u");
}

TEST_F(RowsTest, PlantInsertReportsMissingColumnsInColumnOrderAndAnUpdateNeedsNone)
{
    db::PlantsCompanion plant = fullPlant(1);
    plant.nameLatin = db::Slot<QString>::absent();
    plant.family = db::Slot<QString>::absent();
    try {
        job([&](db::DbSession &session) { session.insert(database().plants(), plant); });
        ADD_FAILURE() << "no error";
    } catch (const db::InvalidDataError &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Sorry, PlantsCompanion(id: Value(1), category: ")));
        EXPECT_TRUE(error.message().endsWith(
            QStringLiteral(" cannot be used for that because: \n• nameLatin: This value was required, but isn't "
                           "present\n• family: This value was required, but isn't present\n")));
    }

    // Without id and date the insert gets the next row id and the current second.
    db::PlantsCompanion withoutKey = fullPlant(0);
    withoutKey.id = db::Slot<qint64>::absent();
    withoutKey.date = db::Slot<QDateTime>::absent();
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const qint64 id = job([&](db::DbSession &session) { return session.insert(database().plants(), withoutKey); });
    EXPECT_EQ(id, 1);
    const auto stored = job([&](db::DbSession &session) { return session.getSingle(database().plants()); });
    EXPECT_GE(stored.date.toSecsSinceEpoch(), before);
    EXPECT_EQ(stored.date.time().msec(), 0);

    db::PlantsCompanion kwhOnly;
    kwhOnly.kwhPerRm = qint64{7};
    db::PlantsCompanion subtitleNull;
    subtitleNull.subtitleCommon = std::nullopt;
    job([&](db::DbSession &session) {
        session.update(database().plants(), kwhOnly);
        session.update(database().plants(), subtitleNull);
    });
    EXPECT_EQ(std::get<qint64>(scalar(QStringLiteral("SELECT kwh_per_rm FROM plants"))), 7);
    EXPECT_TRUE(db::isNull(scalar(QStringLiteral("SELECT subtitle_common FROM plants"))));

    db::PlantsCompanion commonNull;
    commonNull.nameCommon = std::nullopt;
    EXPECT_THROW(job([&](db::DbSession &session) { session.update(database().plants(), commonNull); }),
                 db::InvalidDataError);
    EXPECT_THROW((void)commonNull.toColumns(), db::InvalidDataError);
}

TEST_F(RowsTest, DateBefore1950FailsItsCheck)
{
    db::PlantsCompanion plant = fullPlant(1);
    plant.date = QDateTime(QDate(1950, 1, 1), QTime(0, 0), Qt::LocalTime);
    EXPECT_THROW(job([&](db::DbSession &session) { session.insert(database().plants(), plant); }), db::SqliteError);
    plant.date = QDateTime(QDate(1950, 1, 1), QTime(0, 0, 1), Qt::LocalTime);
    job([&](db::DbSession &session) { session.insert(database().plants(), plant); });
}

struct DefaultsCase {
    QString table;
    QString insert;
    QString expectedRow;  // the stored row as "column=value" pairs, NULL as NULL
};

QString storedRowText(db::SqliteConnection &connection, const QString &table)
{
    const auto rows = connection.query(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
    QStringList parts;
    for (int i = 0; i < rows.front().size(); ++i) {
        parts.append(rows.front().columns().names().at(i) + QLatin1Char('=') + db::describe(rows.front().at(i)));
    }
    return parts.join(QLatin1Char(' '));
}

TEST_F(RowsTest, EveryListedDefaultHolds)
{
    const std::vector<DefaultsCase> cases = {
        {"gardens", "INSERT INTO gardens (user_id, name) VALUES ('u', 'g')",
         "id=1 user_id='u' name='g' garden_type=NULL hardiness_zone=NULL soil_type=NULL soil_fertility=NULL "
         "soil_conditions=NULL landscape_type=NULL is_active=NULL location=NULL geo_data=NULL size=1000 "
         "ph_value=NULL winter_start0=0 spring_start1=50 summer_start4=140 autumn_start7=240 creation_date=NULL "
         "is_public=0 postal_code=NULL country_code='DE' public_description=NULL cover_image_url=NULL tags='[]' "
         "show_owner=1 unlocked_awards='[]' likes_count=0 views_count=0 last_activity_at=NULL "
         "public_visibility='private'"},
        {"garden_plants", "INSERT INTO garden_plants (garden_id, plant_id) VALUES (3, 4)",
         "id=1 garden_id=3 plant_id=4 variant=NULL germ_year=NULL diameter=NULL added_on=NULL last_edit_on=NULL "
         "sublayer_possible=0 is_planted=1 is_hedge=0 hedge_length=NULL copies=1000 layer=NULL "
         "plant_status='planted' geo_data=NULL trunk_diameter=NULL height=NULL harvest_price_per_kg=NULL "
         "future_event=NULL real_yield_kg=NULL max_width=NULL max_height=NULL more_info=NULL is_synced=1"},
        {"notes", "INSERT INTO notes (id, user_id, created_at) VALUES ('n', 'u', 5)",
         "id='n' user_id='u' title=NULL content=NULL created_at=5 last_modified=NULL pinned=0 is_public=0 "
         "notebook_id=NULL garden_id=NULL garden_plant_id=NULL plant_id=NULL animal_id=NULL gardenanimal_id=NULL "
         "is_synced=1 deleted_at=NULL"},
        {"note_photos", "INSERT INTO note_photos (id, note_id, user_id, upload_time) VALUES ('p', 'n', 'u', 5)",
         "id='p' note_id='n' user_id='u' subtitle=NULL upload_time=5 local_path=NULL remote_path=NULL is_synced=1 "
         "deleted_at=NULL"},
        {"pending_ops", "INSERT INTO pending_ops (op_type, payload_json, created_at) VALUES ('t', '{}', 5)",
         "id=1 op_type='t' payload_json='{}' attempt_count=0 created_at=5 last_attempt_at=NULL last_error=NULL "
         "user_id=NULL set_aside_at=NULL"},
        {"groups_of_garden_plants", "INSERT INTO groups_of_garden_plants (gardenplant_id, group_id) VALUES (1, 2)",
         "gardenplant_id=1 group_id=2 order_index=0"},
    };
    job([](db::DbSession &) {});  // creates the schema
    auto connection = rawConnection();
    for (const DefaultsCase &c : cases) {
        connection->execute(c.insert);
        EXPECT_EQ(storedRowText(*connection, c.table), c.expectedRow) << c.table.toStdString();
    }
}

TEST_F(RowsTest, RowWritersLeaveNullNullableFieldsOutAndUpdatesKeepThoseColumns)
{
    job([](db::DbSession &session) {
        session.execute(QStringLiteral("INSERT INTO gardens (id, user_id, name, postal_code, ph_value) "
                                       "VALUES (1, 'u', 'g', '10115', 6.5)"));
    });
    db::Garden garden = job([&](db::DbSession &session) { return session.getSingle(database().gardens()); });
    garden.postalCode.reset();
    garden.phValue.reset();
    garden.name = QStringLiteral("renamed");

    const QStringList written = garden.toColumns().names();
    EXPECT_FALSE(written.contains(QStringLiteral("postal_code")));
    EXPECT_FALSE(written.contains(QStringLiteral("ph_value")));
    EXPECT_FALSE(written.contains(QStringLiteral("garden_type")));
    EXPECT_EQ(written.size(), 16);  // the sixteen NOT NULL columns

    job([&](db::DbSession &session) { session.updateRow(database().gardens(), garden, QStringLiteral("id = 1")); });
    EXPECT_EQ(std::get<QString>(scalar(QStringLiteral("SELECT name FROM gardens"))), u"renamed");
    EXPECT_EQ(std::get<QString>(scalar(QStringLiteral("SELECT postal_code FROM gardens"))), u"10115");
    EXPECT_EQ(std::get<double>(scalar(QStringLiteral("SELECT ph_value FROM gardens"))), 6.5);
}

TEST_F(RowsTest, JsonFormsUseFieldNamesAndMilliseconds)
{
    job([&](db::DbSession &session) {
        session.insert(database().plants(), fullPlant(9));
        session.execute(QStringLiteral("INSERT INTO garden_plants (id, garden_id, plant_id, future_event) "
                                       "VALUES (-3, 1, 9, 2)"));
    });
    const auto plant = job([&](db::DbSession &session) { return session.getSingle(database().plants()); });
    const auto json = plant.toJson();
    EXPECT_EQ(json.size(), 144u);
    for (const char *key : {"readPermission", "lime_stone_tolerant", "saltPollutionTolerant", "image_card",
                            "image_fruit_tree_url"}) {
        EXPECT_TRUE(json.contains(key)) << key;
    }
    EXPECT_FALSE(json.contains("read_permission"));
    EXPECT_EQ(json["date"].get<qint64>(), plant.date.toMSecsSinceEpoch());
    EXPECT_EQ(json.begin().key(), "id");

    const auto gardenPlant = job([&](db::DbSession &session) { return session.getSingle(database().gardenPlants()); });
    EXPECT_EQ(gardenPlant.id, -3);
    EXPECT_TRUE(gardenPlant.isSynced);
    EXPECT_TRUE(gardenPlant.toJson().contains("future_event"));
    EXPECT_FALSE(gardenPlant.toJson().contains("futureEvent"));
    const QStringList columns = gardenPlant.toColumns().names();
    EXPECT_FALSE(columns.contains(QStringLiteral("germ_year")));
    EXPECT_TRUE(columns.contains(QStringLiteral("future_event")));
    EXPECT_EQ(columns.size(), 10);  // nine NOT NULL columns and future_event
}

TEST_F(RowsTest, CompanionsWriteExactlyTheirPresentSlots)
{
    db::GardensCompanion counters;
    counters.id = qint64{1};
    counters.likesCount = qint64{3};
    EXPECT_EQ(counters.toColumns().names(), (QStringList{"id", "likes_count"}));

    db::GardenPlantEventsCompanion clearNote;
    clearNote.note = std::nullopt;
    EXPECT_EQ(clearNote.toColumns().names(), QStringList{"note"});
    EXPECT_TRUE(db::isNull(clearNote.toColumns().value(QStringLiteral("note"))));

    db::NotesCompanion withRowid;
    withRowid.id = QStringLiteral("n");
    withRowid.rowid = qint64{99};
    EXPECT_EQ(withRowid.toColumns().names(), QStringList{"id"});

    db::GardensCompanion noGardenType;
    noGardenType.gardenType = std::nullopt;
    EXPECT_TRUE(db::isNull(noGardenType.toColumns().value(QStringLiteral("garden_type"))));
}

TEST_F(RowsTest, OutboxIdsOnlyGrowAndInsertOrUpdateKeepsOneRowPerKey)
{
    auto queue = [&](db::DbSession &session) {
        db::PendingOpsCompanion op;
        op.opType = QStringLiteral("add_note");
        op.payloadJson = QStringLiteral("{}");
        op.createdAt = QDateTime::currentDateTime();
        return session.insert(database().pendingOps(), op);
    };
    const qint64 first = job(queue);
    const qint64 second = job(queue);
    job([&](db::DbSession &session) {
        session.deleteWhere(database().pendingOps(), QStringLiteral("id = ?"), {SqlValue{second}});
    });
    EXPECT_GT(job(queue), second);
    EXPECT_GT(second, first);

    auto writeFavorites = [&](std::vector<qint64> ids, int hour) {
        db::FavoritesCompanion favorite;
        favorite.user_id = QStringLiteral("u1");
        favorite.timestamp = QDateTime(QDate(2024, 1, 1), QTime(hour, 0), Qt::UTC);
        favorite.favorite_plants = std::move(ids);
        job([&](db::DbSession &session) { session.insertOnConflictUpdate(database().favorites(), favorite); });
    };
    writeFavorites({12, 45}, 8);
    writeFavorites({45, 12, 3}, 9);
    const auto favorites = await(database().select(database().favorites()));
    ASSERT_EQ(favorites.size(), 1u);
    EXPECT_EQ(favorites[0].favorite_plants, (std::vector<qint64>{45, 12, 3}));
    EXPECT_EQ(favorites[0].timestamp, QDateTime(QDate(2024, 1, 1), QTime(9, 0), Qt::UTC));
    EXPECT_EQ(std::get<QString>(scalar(QStringLiteral("SELECT favorite_plants FROM favorites"))), u"[45,12,3]");

    // A link is unique per garden plant and group; insert-or-replace replaces it.
    db::GroupsOfGardenPlantsCompanion link;
    link.gardenplantId = qint64{1};
    link.groupId = qint64{2};
    job([&](db::DbSession &session) { session.insert(database().groupsOfGardenPlants(), link); });
    EXPECT_THROW(job([&](db::DbSession &session) { session.insert(database().groupsOfGardenPlants(), link); }),
                 db::SqliteError);
    link.orderIndex = qint64{4};
    job([&](db::DbSession &session) {
        session.insert(database().groupsOfGardenPlants(), link, db::InsertMode::InsertOrReplace);
    });
    EXPECT_EQ(std::get<qint64>(scalar(QStringLiteral("SELECT order_index FROM groups_of_garden_plants"))), 4);
}

TEST_F(RowsTest, AliasQualifiesColumnsAndLeavesTheOriginalTable)
{
    const db::PlantsTable &plants = database().plants();
    const db::PlantsTable excluded = plants.createAlias(QStringLiteral("excluded"));
    EXPECT_EQ(excluded.aliasedName(), u"excluded");
    EXPECT_EQ(excluded.actualTableName(), u"plants");
    EXPECT_EQ(excluded.nameLatin().sql(), u"\"excluded\".\"name_latin\"");
    EXPECT_EQ(plants.aliasedName(), u"plants");
    EXPECT_EQ(plants.gardenType().sql(), u"\"plants\".\"garden_type\"");
}

} // namespace
