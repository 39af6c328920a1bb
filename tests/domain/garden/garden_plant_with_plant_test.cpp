// Garden plants read from cloud maps with their catalogue plant, and plants in group order.
#include "domain/garden/garden_plant_with_plant.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace hortana::domain;

namespace {

const int thisYear = QDate::currentDate().year();

GardenPlantWithPlant read(const char *json)
{
    return GardenPlantWithPlant::fromMap(Json::parse(json));
}

} // namespace

TEST(GardenPlantWithPlantTest, FirstKeyOfEachPairWins)
{
    const GardenPlantWithPlant plant = read(
        R"({"garden_id": 1, "germyear": 2019, "germ_year": 2015, "nickname": "Oma", "variant": "Boskoop",
            "created_at": "2024-01-02T03:04:05Z", "added_on": "2020-01-01", "last_edit": null,
            "last_edit_on": "2024-05-01T10:00:00", "hedge": true, "is_hedge": false})");
    const GardenPlant::Fields &f = plant.fields();
    EXPECT_EQ(f.germYear, 2019);
    EXPECT_EQ(plant.gpAge(), thisYear - 2019);
    EXPECT_EQ(f.variant, QStringLiteral("Oma"));
    EXPECT_EQ(f.addedOn, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC));
    EXPECT_EQ(f.lastEditOn, QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::LocalTime));
    EXPECT_TRUE(f.isHedge);

    const GardenPlantWithPlant second = read(R"({"garden_id": 1, "germ_year": 2015, "variant": "Boskoop"})");
    EXPECT_EQ(second.fields().germYear, 2015);
    EXPECT_EQ(second.fields().variant, QStringLiteral("Boskoop"));
}

TEST(GardenPlantWithPlantTest, StoredAgeWinsOverTheCalendar)
{
    GardenPlantWithPlant plant = read(R"({"garden_id": 1, "germyear": 2019})");
    // A record read earlier keeps its age even when its germ year is moved on.
    GardenPlant::Fields moved = plant.fields();
    moved.germYear = 2000;
    const GardenPlantWithPlant kept(moved, thisYear - 2019);
    EXPECT_EQ(kept.gpAge(), thisYear - 2019);
    EXPECT_EQ(GardenPlant(moved).gpAge(), thisYear - 2000);
    EXPECT_FALSE(read(R"({"garden_id": 1})").gpAge());
}

TEST(GardenPlantWithPlantTest, DefaultsAndLenientFields)
{
    const GardenPlantWithPlant plant = read(R"({"garden_id": 4, "created_at": "gestern", "plant_status": "Unknown"})");
    const GardenPlant::Fields &f = plant.fields();
    EXPECT_EQ(f.plant, unknownPlant());
    EXPECT_EQ(f.copies, 1);
    EXPECT_FALSE(f.quantityInCache);
    EXPECT_EQ(f.plantStatus, PlantStatus::planted);
    EXPECT_FALSE(f.addedOn);
    EXPECT_TRUE(f.isPlanted);
    EXPECT_EQ(f.groupIds, QList<qint64>{});
    EXPECT_EQ(read(R"({"garden_id": 4, "plant_status": "inpot"})").fields().plantStatus, PlantStatus::inpot);

    const Plant apple(42, QStringLiteral("Apfel"), QStringLiteral("Malus"));
    EXPECT_EQ(GardenPlantWithPlant::fromMap(Json::parse(R"({"garden_id": 4})"), apple).plant(), apple);
}

TEST(GardenPlantWithPlantTest, ReadsValuesAsStored)
{
    const GardenPlantWithPlant plant = read(
        R"({"garden_id": 4, "id": -3, "diameter": 2, "hedge_length": 3.5, "copies": 5, "layer": "H",
            "quantity_in_cache": 2, "geo_data": "{\"type\": \"Point\", \"coordinates\": [11.0, 48.0]}",
            "height": 3, "max_width": 2.5, "future_event": 2, "groups": [1, 2], "more_info": "{\"x\": 1}"})");
    const GardenPlant::Fields &f = plant.fields();
    EXPECT_EQ(f.id, -3);
    EXPECT_EQ(f.diameter, 2.0);
    EXPECT_EQ(f.hedgeLength, 3.5);
    EXPECT_EQ(f.copies, 5);
    EXPECT_EQ(f.layer, PlantLayer::H);
    EXPECT_EQ(f.quantityInCache, 2);
    EXPECT_EQ(plant.firstGeoPoint(), (GeoPoint{48.0, 11.0}));
    ASSERT_TRUE(f.height);
    EXPECT_TRUE(f.height->isInteger());
    EXPECT_TRUE(f.maxWidth->isReal());
    EXPECT_EQ(f.futureEvent, 2);
    EXPECT_EQ(f.groupIds, (QList<qint64>{1, 2}));
    EXPECT_EQ(f.moreInfo, Json::parse(R"({"x": 1})"));

    // The map form reads back to an equal record.
    EXPECT_EQ(GardenPlantWithPlant::fromMap(plant.toMap()), plant);
}

TEST(GardenPlantWithPlantTest, BadValuesFailTheRead)
{
    for (const char *json : {R"({"id": 1})", R"({"garden_id": "1"})", R"({"garden_id": 1, "layer": "X"})",
                             R"({"garden_id": 1, "layer": 5})", R"({"garden_id": 1, "copies": 1.5})",
                             R"({"garden_id": 1, "geo_data": "[1, 2]"})", R"({"garden_id": 1, "geo_data": "{bad"})",
                             R"({"garden_id": 1, "geo_data": 3})", R"({"garden_id": 1, "groups": [1, "2"]})",
                             R"({"garden_id": 1, "groups": 3})", R"({"garden_id": 1, "hedge": "yes"})",
                             R"({"garden_id": 1, "germyear": "2019"})"}) {
        EXPECT_THROW((void)read(json), MapReadError) << json;
    }
    try {
        (void)read(R"({"garden_id": 1, "layer": "X"})");
    } catch (const MapReadError &error) {
        EXPECT_NE(std::string(error.what()).find("Invalid PlantLayer: X"), std::string::npos);
    }
}

TEST(GardenPlantWithOrderTest, PositionTakesPartInEquality)
{
    const GardenPlant plant(1, unknownPlant());
    EXPECT_NE((GardenPlantWithOrder{plant, 1}), (GardenPlantWithOrder{plant, 2}));
    EXPECT_EQ((GardenPlantWithOrder{plant, 1}), (GardenPlantWithOrder{plant, 1}));
    EXPECT_EQ(qHash(GardenPlantWithOrder{plant, 1}), qHash(GardenPlantWithOrder{plant, 1}));
}
