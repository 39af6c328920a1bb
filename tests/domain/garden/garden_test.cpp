// Gardens: reading cloud rows with their fallbacks, awards, copy-with, equality, boundary points.
#include "domain/garden/garden.h"
#include "domain/garden/garden_plant_with_plant.h"
#include "domain/geo/log_capture_fixture.h"

#include <gtest/gtest.h>

using namespace hortana::domain;
using hortana::test::LogCapture;

namespace {

Garden read(const char *json)
{
    return Garden::fromMap(Json::parse(json));
}

} // namespace

TEST(GardenTest, NameOnlyGivesEveryFallback)
{
    const Garden garden = read(R"({"name": "Obstwiese"})");
    const Garden::Fields &f = garden.fields();
    EXPECT_FALSE(f.id);
    EXPECT_EQ(f.gardenType, GardenType::open);
    EXPECT_EQ(f.soilType, SoilType::M);
    EXPECT_EQ(f.soilConditions, QList<SoilConditions>{});
    EXPECT_EQ(f.landscapeType, QList<Ecosystem>{});
    EXPECT_EQ(f.winterStart0, 0);
    EXPECT_EQ(f.springStart1, 50);
    EXPECT_EQ(f.summerStart4, 140);
    EXPECT_EQ(f.autumnStart7, 240);
    EXPECT_EQ(f.countryCode, u"DE");
    EXPECT_EQ(f.publicVisibility, u"private");
    EXPECT_TRUE(f.showOwner);
    EXPECT_TRUE(f.tags.isEmpty());
    EXPECT_TRUE(f.unlockedAwards.isEmpty());
    EXPECT_TRUE(f.gardenPlants.isEmpty());
    EXPECT_FALSE(f.layers);
    EXPECT_EQ(f.likesCount, 0);
    EXPECT_EQ(f.viewsCount, 0);
    EXPECT_EQ(read(R"({"name": "x", "country_code": null, "public_visibility": null})").fields().countryCode, u"DE");
}

TEST(GardenTest, ReadsKindsSoilAndLandscapeAsTheirReadersSay)
{
    const Garden garden = read(R"({"name": "g", "garden_type": "herbal", "soil_type": "T",
        "soil_conditions": ["S", "x", "W", 3], "landscape_type": [" forest ", "k", "lake"], "ph_value": 6,
        "0winter_start": 10, "7autumn_start": 250, "tags": ["a", 2], "is_active": false,
        "creation_date": "2024-04-01T08:00:00Z", "likes_count": 3})");
    const Garden::Fields &f = garden.fields();
    EXPECT_EQ(f.gardenType, GardenType::herbal);
    EXPECT_EQ(f.soilType, SoilType::T);
    EXPECT_EQ(f.soilConditions, (QList<SoilConditions>{SoilConditions::S, SoilConditions::W}));
    EXPECT_EQ(f.landscapeType, (QList<Ecosystem>{Ecosystem::F, Ecosystem::K}));
    EXPECT_EQ(f.phValue, 6.0);
    EXPECT_EQ(f.winterStart0, 10);
    EXPECT_EQ(f.autumnStart7, 250);
    EXPECT_EQ(f.tags, (QStringList{QStringLiteral("a"), QStringLiteral("2")}));
    EXPECT_EQ(f.isActive, false);
    EXPECT_EQ(f.creationDate, QDateTime(QDate(2024, 4, 1), QTime(8, 0), Qt::UTC));
    EXPECT_EQ(f.likesCount, 3);

    EXPECT_EQ(read(R"({"name": "g", "garden_type": "Herbal"})").fields().gardenType, GardenType::open);
    EXPECT_EQ(read(R"({"name": "g", "soil_conditions": "S"})").fields().soilConditions, QList<SoilConditions>{});
}

TEST(GardenTest, UnlockedAwardsFromListOrJsonText)
{
    struct Case
    {
        const char *value;
        QStringList expected;
        int errorLines;
    };
    const Case cases[] = {
        {R"("[\" green_thumb \", \"bee_friend\"]")", {QStringLiteral("green_thumb"), QStringLiteral("bee_friend")}, 0},
        {R"([" green_thumb ", 5])", {QStringLiteral("green_thumb"), QStringLiteral("5")}, 0},
        {R"("{}")", {}, 0},
        {R"("not json")", {}, 1},
        {R"(7)", {}, 0},
        {R"(null)", {}, 0},
    };
    for (const Case &c : cases) {
        LogCapture log;
        Json map = Json::parse(R"({"name": "g"})");
        map["unlocked_awards"] = Json::parse(c.value);
        EXPECT_EQ(Garden::fromMap(map).fields().unlockedAwards, c.expected) << c.value;
        ASSERT_EQ(log.lines().size(), c.errorLines) << c.value;
        if (c.errorLines) {
            EXPECT_TRUE(log.lines()[0].startsWith(u"error: ⚠️ Failed to decode unlocked_awards JSON string: "));
        }
    }
}

TEST(GardenTest, GeoDataAsTextOrObject)
{
    const Garden fromText = read(R"({"name": "g", "geo_data": "{\"paths\": []}"})");
    const Garden fromObject = read(R"({"name": "g", "geo_data": {"paths": []}})");
    EXPECT_EQ(fromText, fromObject);
    EXPECT_TRUE(fromText.fields().geoData);
    EXPECT_FALSE(read(R"({"name": "g", "geo_data": 5})").fields().geoData);
}

TEST(GardenTest, BadRowsFailTheRead)
{
    for (const char *json : {R"({"id": 1})", R"({"name": 3})", R"({"name": "g", "geo_data": "[1]"})",
                             R"({"name": "g", "geo_data": "{oops"})",
                             // A number too large for a double fails the parse with a range error.
                             R"({"name": "g", "geo_data": "7E777771000000000"})",
                             R"({"name": "g", "gardenPlants": [{"id": 6, "garden_id": 7, "geo_data": "7E777771000000000]2"}]})",
                             R"({"name": "g", "creation_date": "gestern"})",
                             R"({"name": "g", "creation_date": 5})", R"({"name": "g", "size": 1.5})",
                             R"({"name": "g", "tags": "a"})", R"({"name": "g", "show_owner": 1})",
                             R"({"name": "g", "gardenPlants": [{"id": 1}]})", R"({"name": "g", "garden_type": 2})"}) {
        EXPECT_THROW((void)read(json), MapReadError) << json;
    }
}

TEST(GardenTest, GardenPlantsFromMapsOrGiven)
{
    const Garden garden = read(R"({"name": "g", "gardenPlants": [{"garden_id": 1, "id": 5}, 3, {"garden_id": 1, "id": 6}]})");
    ASSERT_EQ(garden.gardenPlants().size(), 2);
    EXPECT_EQ(garden.gardenPlants()[0].id(), 5);
    EXPECT_EQ(garden.gardenPlants()[1].id(), 6);
    EXPECT_TRUE(garden.gardenPlants()[0].isWithPlant());
    EXPECT_EQ(garden.gardenPlants()[0].plant(), unknownPlant());

    const QList<GardenPlant> given{GardenPlant(1, unknownPlant())};
    GardenLayer::Fields layer;
    layer.gardenId = 1;
    const QList<GardenLayer> layers{GardenLayer(layer)};
    const Garden joined = Garden::fromMap(Json::parse(R"({"name": "g", "layers": [{"garden_id": 1}]})"), given, layers);
    EXPECT_EQ(joined.gardenPlants(), given);
    EXPECT_EQ(joined.fields().layers, layers);
    EXPECT_FALSE(read(R"({"name": "g", "layers": [{"garden_id": 1}]})").fields().layers);
}

TEST(GardenTest, CopyWithKeepsWhatIsNotGiven)
{
    const Garden garden = read(R"({"id": 3, "name": "g", "size": 120, "likes_count": 4, "views_count": 9,
                                   "location": "Hof", "unlocked_awards": ["a"]})");
    const Garden renamed = garden.copyWith({.name = QStringLiteral("h")});
    EXPECT_EQ(renamed.name(), u"h");
    EXPECT_EQ(renamed.fields().size, 120);
    EXPECT_EQ(renamed.fields().likesCount, 4);
    EXPECT_EQ(renamed.fields().viewsCount, 9);
    EXPECT_EQ(renamed.fields().location, QStringLiteral("Hof"));
    EXPECT_EQ(renamed.fields().unlockedAwards, QStringList{QStringLiteral("a")});
    EXPECT_EQ(garden.copyWith({.size = std::nullopt}), garden);
    EXPECT_EQ(garden.copyWith({}), garden);
}

TEST(GardenTest, EqualityAndHash)
{
    const char *row = R"({"name": "g", "tags": ["a", "b"], "geo_data": {"paths": []}, "gardenPlants": [{"garden_id": 1}]})";
    const Garden a = read(row);
    const Garden b = read(row);
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, a.copyWith({.tags = QStringList{QStringLiteral("a"), QStringLiteral("c")}}));
    EXPECT_NE(a, a.copyWith({.gardenPlants = QList<GardenPlant>{}}));
}

TEST(GardenTest, BoundaryPoints)
{
    const Garden paths = read(R"({"name": "g", "geo_data": {"paths": [[{"type": "Point", "coordinates": [10.5, 50.25]}],
                                                                     [{"type": "Point", "coordinates": [11.5, 51.25]}]]}})");
    EXPECT_EQ(paths.geoLatLngPoints(), (QList<GeoPoint>{{50.25, 10.5}, {51.25, 11.5}}));
    const Garden ring = read(R"({"name": "g", "geo_data": {"points": [{"coordinates": [1.0, 2.0]}], "size": 3}})");
    EXPECT_EQ(ring.geoLatLngPoints(), (QList<GeoPoint>{{2.0, 1.0}}));
    // Whole degrees are valid GeoJSON and are read.
    EXPECT_EQ(read(R"({"name": "g", "geo_data": {"coordinates": [10, 50.5]}})").geoLatLngPoints(),
              (QList<GeoPoint>{{50.5, 10.0}}));
    EXPECT_TRUE(read(R"({"name": "g"})").geoLatLngPoints().isEmpty());

    LogCapture log;
    EXPECT_TRUE(read(R"({"name": "g", "geo_data": {"paths": [[{"coordinates": "x"}]]}})").geoLatLngPoints().isEmpty());
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].startsWith(u"error: Error parsing Garden.geoLatLngPoints, "));
}
