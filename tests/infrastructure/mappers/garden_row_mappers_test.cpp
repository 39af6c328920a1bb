// The cloud-to-local garden row mappers: the strict pull mappers against the
// tolerant follower mappers, their defaults, and what an insert-or-replace of
// their rows leaves in a real local table.
#include "infrastructure/db/db_test_fixture.h"
#include "infrastructure/mappers/garden/garden_mappers.h"
#include "infrastructure/mappers/garden/garden_plant_mappers.h"

#include <functional>

using namespace hortana::test;
using hortana::domain::GardenType;
using hortana::domain::Json;
using hortana::domain::MapReadError;
using hortana::domain::SoilType;
using hortana::infrastructure::GardenMapper;
using hortana::infrastructure::GardenPlantMapper;
using hortana::infrastructure::RealtimeGardenMapper;
using hortana::infrastructure::RealtimeGardenPlantMapper;

namespace {

const QString user = QStringLiteral("user-1");

Json gardenRow(Json extra = Json::object())
{
    Json row = Json::parse(R"({"id": 5, "user_id": "someone-else", "name": "Home"})");
    row.update(extra);
    return row;
}

Json plantRow(Json extra = Json::object())
{
    Json row = Json::parse(R"({"id": 11, "garden_id": 5, "plant_id": 42})");
    row.update(extra);
    return row;
}

template<class T>
void expectValue(const db::Slot<T> &slot, const T &value, const char *what)
{
    ASSERT_TRUE(slot.present() && !slot.isNull()) << what;
    EXPECT_EQ(slot.value(), value) << what;
}

} // namespace

TEST(GardenMapperTest, AMinimalRowTakesTheDefaultsAndTheCallersUser)
{
    for (const bool realtime : {false, true}) {
        SCOPED_TRACE(realtime ? "follower" : "pull");
        const db::GardensCompanion garden =
            realtime ? RealtimeGardenMapper::fromRealtime(gardenRow(), user) : GardenMapper::fromJson(gardenRow(), user);
        expectValue(garden.id, qint64(5), "id");
        expectValue(garden.userId, user, "user_id");
        expectValue(garden.name, QStringLiteral("Home"), "name");
        expectValue(garden.gardenType, GardenType::open, "garden_type");
        expectValue(garden.soilType, SoilType::M, "soil_type");
        expectValue(garden.size, qint64(1000), "size");
        expectValue(garden.winterStart0, qint64(0), "winter");
        expectValue(garden.springStart1, qint64(50), "spring");
        expectValue(garden.summerStart4, qint64(140), "summer");
        expectValue(garden.autumnStart7, qint64(240), "autumn");
        expectValue(garden.isPublic, false, "is_public");
        expectValue(garden.showOwner, false, "show_owner");
        expectValue(garden.tags, QStringList(), "tags");
        expectValue(garden.unlockedAwards, QStringList(), "unlocked_awards");
        expectValue(garden.countryCode, QString(), "country_code");
        expectValue(garden.publicVisibility, QString(), "public_visibility");
        EXPECT_FALSE(garden.coverImageUrl.present());
        EXPECT_FALSE(garden.lastActivityAt.present());
        EXPECT_TRUE(garden.hardinessZone.isNull());
        EXPECT_TRUE(garden.geoData.isNull());
        EXPECT_TRUE(garden.creationDate.isNull());
    }
}

TEST(GardenMapperTest, NullTextsStayNullInThePullAndBecomeEmptyInTheFollower)
{
    const Json row = gardenRow(Json::parse(R"({"soil_conditions": null, "landscape_type": null, "location": null,
                                              "is_active": null})"));
    const auto pulled = GardenMapper::fromJson(row, user);
    EXPECT_TRUE(pulled.soilConditions.isNull());
    EXPECT_TRUE(pulled.landscapeType.isNull());
    EXPECT_TRUE(pulled.location.isNull());
    EXPECT_TRUE(pulled.isActive.isNull());
    const auto followed = RealtimeGardenMapper::fromRealtime(row, user);
    expectValue(followed.soilConditions, QString(), "soil_conditions");
    expectValue(followed.landscapeType, QString(), "landscape_type");
    expectValue(followed.location, QString(), "location");
    expectValue(followed.isActive, false, "is_active");
}

TEST(GardenMapperTest, ListsAreJoinedAndStoredAsTheCloudHoldsThem)
{
    const Json row = gardenRow(Json::parse(R"({"soil_conditions": ["S", "K"], "landscape_type": ["F", "forest", 3],
        "tags": ["herbs", 7], "unlocked_awards": ["first_tree"], "geo_data": {"paths": []},
        "creation_date": "2024-05-01T10:00:00Z", "ph_value": 7, "garden_type": "forestgarden", "soil_type": "T",
        "0winter_start": 330, "size": null})"));
    for (const bool realtime : {false, true}) {
        SCOPED_TRACE(realtime ? "follower" : "pull");
        const auto garden = realtime ? RealtimeGardenMapper::fromRealtime(row, user) : GardenMapper::fromJson(row, user);
        expectValue(garden.soilConditions, QStringLiteral("S,K"), "soil_conditions");
        expectValue(garden.landscapeType, QStringLiteral("F,forest,3"), "landscape_type");
        expectValue(garden.tags, QStringList{u"herbs"_qs, u"7"_qs}, "tags");
        expectValue(garden.unlockedAwards, QStringList{u"first_tree"_qs}, "awards");
        expectValue(garden.geoData, QStringLiteral(R"({"paths":[]})"), "geo_data");
        expectValue(garden.creationDate, QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC), "creation_date");
        expectValue(garden.phValue, 7.0, "ph_value");
        expectValue(garden.gardenType, GardenType::forestgarden, "garden_type");
        expectValue(garden.soilType, SoilType::T, "soil_type");
        expectValue(garden.winterStart0, qint64(330), "winter");
        expectValue(garden.size, qint64(1000), "size");
    }
}

TEST(GardenMapperTest, TextFormsOfTagsAndAwardsOnlyTheFollowerAccepts)
{
    const struct
    {
        const char *what;
        const char *extra;
        QStringList tags;
        QStringList awards;
    } cases[] = {
        {"tags as comma text", R"({"tags": "herbs,bees"})", {u"herbs"_qs, u"bees"_qs}, {}},
        {"awards as JSON list text", R"({"unlocked_awards": "[\"a\", \"b\"]"})", {}, {u"a"_qs, u"b"_qs}},
        {"awards as text that is no JSON", R"({"unlocked_awards": "not json"})", {}, {}},
        {"awards as JSON object text", R"({"unlocked_awards": "{\"a\": 1}"})", {}, {}},
    };
    for (const auto &c : cases) {
        const Json row = gardenRow(Json::parse(c.extra));
        const auto followed = RealtimeGardenMapper::fromRealtime(row, user);
        expectValue(followed.tags, c.tags, c.what);
        expectValue(followed.unlockedAwards, c.awards, c.what);
        EXPECT_THROW((void)GardenMapper::fromJson(row, user), MapReadError) << c.what;
    }
}

TEST(GardenMapperTest, WrongKindsFailThePullAndOnlyNonTextColumnsFailTheFollower)
{
    const struct
    {
        const char *what;
        Json row;
        bool followerFails;
    } cases[] = {
        {"no id", Json::parse(R"({"name": "x"})"), true},
        {"real id", gardenRow(Json::parse(R"({"id": 1.5})")), true},
        {"no name", Json::parse(R"({"id": 1})"), false},
        {"numeric name", gardenRow(Json::parse(R"({"name": 12})")), false},
        {"numeric location", gardenRow(Json::parse(R"({"location": 12})")), false},
        {"numeric country", gardenRow(Json::parse(R"({"country_code": 49})")), false},
        {"text size", gardenRow(Json::parse(R"({"size": "big"})")), true},
        {"text ph", gardenRow(Json::parse(R"({"ph_value": "7"})")), true},
        {"text flag", gardenRow(Json::parse(R"({"is_public": "yes"})")), true},
        {"undated creation", gardenRow(Json::parse(R"({"creation_date": "yesterday"})")), true},
        {"list geo data", gardenRow(Json::parse(R"({"geo_data": [1, 2]})")), true},
        {"text soil conditions", gardenRow(Json::parse(R"({"soil_conditions": "S,K"})")), true},
    };
    for (const auto &c : cases) {
        EXPECT_THROW((void)GardenMapper::fromJson(c.row, user), MapReadError) << c.what;
        if (c.followerFails)
            EXPECT_THROW((void)RealtimeGardenMapper::fromRealtime(c.row, user), MapReadError) << c.what;
        else
            EXPECT_NO_THROW((void)RealtimeGardenMapper::fromRealtime(c.row, user)) << c.what;
    }
    expectValue(RealtimeGardenMapper::fromRealtime(gardenRow(Json::parse(R"({"name": 12})")), user).name,
                QStringLiteral("12"), "numeric name as text");
    expectValue(RealtimeGardenMapper::fromRealtime(Json::parse(R"({"id": 1})"), user).name, QString(),
                "missing name");
}

TEST(GardenPlantMapperTest, KeysAreRenamedAndMissingValuesTakeTheirDefaults)
{
    const Json row = plantRow(Json::parse(R"({"nickname": "Topaz", "germyear": 2019, "diameter": 3,
        "created_at": "2024-04-01T08:00:00Z", "last_edit": "2024-04-02T09:30:00+02:00", "hedge": true,
        "hedge_length": 12.5, "layer": "B", "geo_data": {"type": "Point", "coordinates": [8.5, 47.4]},
        "height": 2, "future_event": 3})"));
    for (const bool realtime : {false, true}) {
        SCOPED_TRACE(realtime ? "follower" : "pull");
        const auto plant = realtime ? RealtimeGardenPlantMapper::fromRealtime(row) : GardenPlantMapper::fromJson(row);
        expectValue(plant.id, qint64(11), "id");
        expectValue(plant.gardenId, qint64(5), "garden_id");
        expectValue(plant.plantId, qint64(42), "plant_id");
        expectValue(plant.variant, QStringLiteral("Topaz"), "variant");
        expectValue(plant.germYear, qint64(2019), "germ_year");
        expectValue(plant.diameter, 3.0, "diameter");
        expectValue(plant.addedOn, QDateTime(QDate(2024, 4, 1), QTime(8, 0), Qt::UTC), "added_on");
        expectValue(plant.lastEditOn, QDateTime(QDate(2024, 4, 2), QTime(7, 30), Qt::UTC), "last_edit_on");
        expectValue(plant.isHedge, true, "is_hedge");
        expectValue(plant.hedgeLength, 12.5, "hedge_length");
        expectValue(plant.layer, QStringLiteral("B"), "layer");
        expectValue(plant.geoData, QStringLiteral(R"({"type":"Point","coordinates":[8.5,47.4]})"), "geo_data");
        expectValue(plant.height, 2.0, "height");
        expectValue(plant.future_event, qint64(3), "future_event");
        // Defaults of what the row leaves out.
        expectValue(plant.copies, qint64(1), "copies");
        expectValue(plant.isPlanted, true, "is_planted");
        expectValue(plant.sublayerPossible, false, "sublayer_possible");
        expectValue(plant.plantStatus, QStringLiteral("planted"), "plant_status");
        EXPECT_TRUE(plant.moreInfo.isNull());
        EXPECT_FALSE(plant.isSynced.present()) << "the column default marks the row synced";
    }
}

TEST(GardenPlantMapperTest, MoreInfoKeepsOnlyContent)
{
    const struct
    {
        const char *what;
        const char *value;
        std::optional<QString> stored;
    } cases[] = {{"blanks", R"("   ")", std::nullopt},
                 {"empty map", "{}", std::nullopt},
                 {"map", R"({"a": 1})", QStringLiteral(R"({"a":1})")},
                 {"padded text", R"("  note ")", QStringLiteral("note")},
                 {"number", "5", std::nullopt},
                 {"list", "[1]", std::nullopt}};
    for (const auto &c : cases) {
        const Json row = plantRow(Json{{"more_info", Json::parse(c.value)}});
        for (const auto &plant : {GardenPlantMapper::fromJson(row), RealtimeGardenPlantMapper::fromRealtime(row)}) {
            ASSERT_TRUE(plant.moreInfo.present()) << c.what;
            if (c.stored)
                expectValue(plant.moreInfo, *c.stored, c.what);
            else
                EXPECT_TRUE(plant.moreInfo.isNull()) << c.what;
        }
    }
}

TEST(GardenPlantMapperTest, WrongKindsFailBothAndOnlyThePullNeedsAnId)
{
    const struct
    {
        const char *what;
        const char *extra;
    } cases[] = {{"text garden", R"({"garden_id": "5"})"},       {"no plant", R"({"plant_id": null})"},
                 {"text copies", R"({"copies": "3"})"},          {"real germ year", R"({"germyear": 2019.5})"},
                 {"text future event", R"({"future_event": "1"})"}, {"text diameter", R"({"diameter": "3"})"},
                 {"numeric nickname", R"({"nickname": 5})"},     {"numeric layer", R"({"layer": 1})"},
                 {"numeric status", R"({"plant_status": 2})"},   {"bad date", R"({"created_at": "soon"})"},
                 {"bad edit date", R"({"last_edit": 17})"},      {"list geo data", R"({"geo_data": [1]})"},
                 {"text flag", R"({"hedge": "no"})"}};
    for (const auto &c : cases) {
        const Json row = plantRow(Json::parse(c.extra));
        EXPECT_THROW((void)GardenPlantMapper::fromJson(row), MapReadError) << c.what;
        EXPECT_THROW((void)RealtimeGardenPlantMapper::fromRealtime(row), MapReadError) << c.what;
    }
    Json withoutId = plantRow();
    withoutId.erase("id");
    EXPECT_THROW((void)GardenPlantMapper::fromJson(withoutId), MapReadError);
    EXPECT_FALSE(RealtimeGardenPlantMapper::fromRealtime(withoutId).id.present());
    withoutId["id"] = nullptr;
    EXPECT_FALSE(RealtimeGardenPlantMapper::fromRealtime(withoutId).id.present());
}

class GardenRowMappersDbTest : public DbTest
{
};

TEST_F(GardenRowMappersDbTest, AReplacedRowLosesWhatTheMapperLeavesUnset)
{
    await(database().run([&](db::DbSession &session) {
        session.execute(QStringLiteral("INSERT INTO gardens (id, user_id, name, cover_image_url, last_activity_at) "
                                       "VALUES (5, 'old-user', 'Old', 'https://x/cover.jpg', 1700000000)"));
        session.execute(QStringLiteral("INSERT INTO garden_plants (id, garden_id, plant_id, is_synced) "
                                       "VALUES (11, 5, 42, 0)"));
        session.batchInsert(database().gardens(), {GardenMapper::fromJson(gardenRow(), user)},
                            db::InsertMode::InsertOrReplace);
        session.batchInsert(database().gardenPlants(), {GardenPlantMapper::fromJson(plantRow())},
                            db::InsertMode::InsertOrReplace);
    }));
    const auto gardens = await(database().select(database().gardens()));
    ASSERT_EQ(gardens.size(), 1u);
    EXPECT_EQ(gardens[0].userId, user);
    EXPECT_EQ(gardens[0].name, u"Home"_qs);
    EXPECT_FALSE(gardens[0].coverImageUrl.has_value());
    EXPECT_FALSE(gardens[0].lastActivityAt.has_value());
    EXPECT_EQ(gardens[0].size, 1000);
    const auto plants = await(database().select(database().gardenPlants()));
    ASSERT_EQ(plants.size(), 1u);
    EXPECT_TRUE(plants[0].isSynced);
    EXPECT_EQ(plants[0].copies, 1);

    // A follower row without an id gets a new local one.
    Json withoutId = plantRow(Json{{"nickname", "new"}});
    withoutId.erase("id");
    await(database().batchInsert(database().gardenPlants(), {RealtimeGardenPlantMapper::fromRealtime(withoutId)},
                                 db::InsertMode::InsertOrReplace));
    EXPECT_EQ(await(database().select(database().gardenPlants())).size(), 2u);
}
