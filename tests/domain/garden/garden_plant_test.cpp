// Garden plants: defaults and map form, planned plants, copy-with, equality, positions,
// extra entries and the derived figures with the worked numbers of the garden dashboards.
#include "domain/garden/garden_plant.h"
#include "domain/garden/garden_plant_with_plant.h"
#include "domain/garden/garden_value_failure.h"
#include "domain/note/note.h"
#include "domain/plant/growth_model.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace hortana::domain;

namespace {

const int thisYear = QDate::currentDate().year();

Plant catalogue(const char *category = "A1", const PlantArgs &base = {})
{
    PlantArgs args = base;
    args.category = QString::fromLatin1(category);
    return Plant(42, QStringLiteral("Apfel"), QStringLiteral("Malus domestica"), args);
}

GardenPlant sized(double diameter, qint64 copies, bool hedge = false, std::optional<double> hedgeLength = {},
                  const Plant &plant = catalogue())
{
    GardenPlant::Fields f;
    f.gardenId = 1;
    f.plant = plant;
    f.diameter = diameter;
    f.copies = copies;
    f.isHedge = hedge;
    f.hedgeLength = hedgeLength;
    return GardenPlant(f);
}

} // namespace

TEST(GardenPlantTest, NewPlantDefaultsAndMapForm)
{
    const GardenPlant plant(7, catalogue());
    EXPECT_FALSE(plant.id());
    EXPECT_TRUE(plant.fields().isPlanted);
    EXPECT_FALSE(plant.fields().isHedge);
    EXPECT_EQ(plant.fields().copies, 1);
    EXPECT_EQ(plant.fields().plantStatus, PlantStatus::planted);
    EXPECT_EQ(plant.fields().quantityInCache, 1);
    EXPECT_FALSE(plant.fields().groupIds);
    EXPECT_FALSE(plant.isWithPlant());

    const Json map = plant.toMap();
    EXPECT_FALSE(map.contains("id"));
    EXPECT_TRUE(map["layer"].is_null());
    std::vector<std::string> keys;
    for (const auto &item : map.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "garden_id", "plant_id", "variant", "germ_year", "diameter", "added_on", "last_edit_on",
                        "sublayer_possible", "is_planted", "is_hedge", "hedge_length", "copies", "layer",
                        "plant_status", "quantity_in_cache", "geo_data", "trunk_diameter", "height",
                        "harvest_price_per_kg", "real_yield_kg", "max_width", "max_height", "future_event",
                        "groups", "more_info"}));
    EXPECT_EQ(map["plant_id"], 42);
    EXPECT_EQ(map["plant_status"], "planted");
}

TEST(GardenPlantTest, MapFormWritesTimesAsHeldAndNestedObjects)
{
    GardenPlant::Fields f;
    f.id = -2;
    f.gardenId = 1;
    f.addedOn = QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::LocalTime);
    f.lastEditOn = QDateTime(QDate(2024, 3, 2), QTime(8, 30), Qt::UTC);
    f.layer = PlantLayer::H;
    f.plantStatus = PlantStatus::idea_of_removal;
    f.geoData = GeoPoint{48.0, 11.0}.toJson();
    f.moreInfo = Json{{"onboarding_demo", true}};
    f.groupIds = QList<qint64>{3, 4};
    f.height = Number(2);
    f.maxWidth = Number(2.5);
    const Json map = GardenPlant(f).toMap();
    EXPECT_EQ(map.begin().key(), "id");
    EXPECT_EQ(map["added_on"], "2024-03-01T12:00:00.000");
    EXPECT_EQ(map["last_edit_on"], "2024-03-02T08:30:00.000Z");
    EXPECT_EQ(map["layer"], "H");
    EXPECT_EQ(map["plant_status"], "idea_of_removal");
    EXPECT_TRUE(map["geo_data"].is_object());
    EXPECT_EQ(map["more_info"]["onboarding_demo"], true);
    EXPECT_EQ(map["groups"].dump(), "[3,4]");
    EXPECT_EQ(map["height"].dump(), "2");
    EXPECT_EQ(map["max_width"].dump(), "2.5");
}

TEST(GardenPlantTest, PlannedPlantFromCatalogue)
{
    const Plant shrub = catalogue("B2");
    const auto planned = GardenPlant::fromPlant(5, shrub);
    ASSERT_TRUE(planned.has_value());
    const GardenPlant::Fields &f = planned->fields();
    EXPECT_EQ(f.germYear, thisYear - 1);
    EXPECT_EQ(planned->gpAge(), 1);
    EXPECT_EQ(f.diameter, GrowthModel::estimatedWidthAtAge(1, shrub));
    EXPECT_EQ(f.layer, PlantLayer::B);
    EXPECT_EQ(f.plantStatus, PlantStatus::idea);
    EXPECT_FALSE(f.isPlanted);
    EXPECT_EQ(f.gardenId, 5);
    EXPECT_TRUE(f.addedOn && f.lastEditOn);
    EXPECT_FALSE(f.id || f.geoData || f.groupIds);
}

TEST(GardenPlantTest, PlannedPlantWithoutLayerLetterIsAFailureNotACrash)
{
    // "U" is the catalogue's default category; the empty category has no first letter.
    for (const char *category : {"U", "", "x"}) {
        const auto planned = GardenPlant::fromPlant(5, catalogue(category));
        ASSERT_FALSE(planned.has_value()) << category;
        const auto *failure = failureAs<InvalidValueFailure>(planned.error());
        ASSERT_NE(failure, nullptr);
        EXPECT_EQ(failure->message(), QStringLiteral("Invalid PlantLayer: ") + QString::fromLatin1(category).left(1));
        EXPECT_EQ(failure->className(), u"InvalidValueFailure");
    }
}

TEST(GardenPlantTest, EnumReaders)
{
    EXPECT_EQ(*PlantLayerExtension::fromString(QStringLiteral("H")), PlantLayer::H);
    EXPECT_EQ(*PlantLayerExtension::fromString(std::nullopt), std::nullopt);
    const auto bad = PlantLayerExtension::fromString(QStringLiteral("X"));
    ASSERT_FALSE(bad);
    EXPECT_EQ(failureAs<InvalidValueFailure>(bad.error())->message(), u"Invalid PlantLayer: X");
    EXPECT_EQ(*PlantStatusExtension::fromString(QStringLiteral("idea_of_removal")), PlantStatus::idea_of_removal);
    const auto badStatus = PlantStatusExtension::fromString(QStringLiteral("Planted"));
    ASSERT_FALSE(badStatus);
    EXPECT_EQ(failureAs<InvalidValueFailure>(badStatus.error())->message(), u"Invalid PlantStatus: Planted");
    EXPECT_EQ(PlantLayerExtension::text(PlantLayer::G), u"PlantLayer.G");
    EXPECT_LT(static_cast<int>(PlantLayer::H), static_cast<int>(PlantLayer::G));
}

TEST(GardenPlantTest, CopyWithClearsOnlyIdPositionAndExtras)
{
    GardenPlant::Fields f;
    f.id = 12;
    f.gardenId = 1;
    f.variant = QStringLiteral("Boskoop");
    f.geoData = GeoPoint{48.0, 11.0}.toJson();
    f.moreInfo = Json{{"a", 1}};
    f.groupIds = QList<qint64>{9};
    const GardenPlant plant(f);

    const GardenPlant same = plant.copyWith({});
    EXPECT_EQ(same, plant);
    const GardenPlant moved = plant.copyWith({.geoData = std::optional<Json>()});
    EXPECT_FALSE(moved.fields().geoData);
    EXPECT_EQ(moved.fields().variant, QStringLiteral("Boskoop"));
    EXPECT_EQ(moved.fields().groupIds, f.groupIds);
    EXPECT_FALSE(plant.copyWith({.id = std::optional<qint64>()}).id());
    EXPECT_FALSE(plant.copyWith({.moreInfo = std::optional<Json>()}).fields().moreInfo);
    EXPECT_EQ(plant.copyWith({.copies = 4}).fields().copies, 4);
}

TEST(GardenPlantTest, EqualityCoversGroupsAndKind)
{
    GardenPlant::Fields f;
    f.gardenId = 1;
    f.germYear = 2019;
    f.groupIds = QList<qint64>{1};
    const GardenPlant a(f);
    f.groupIds = QList<qint64>{1, 2};
    const GardenPlant b(f);
    EXPECT_NE(a, b);
    f.groupIds = QList<qint64>{1};
    EXPECT_EQ(a, GardenPlant(f));
    EXPECT_EQ(qHash(a), qHash(GardenPlant(f)));

    f.height = Number(4);
    const GardenPlant whole(f);
    f.height = Number(4.0);
    EXPECT_EQ(whole, GardenPlant(f));

    const GardenPlantWithPlant joined = GardenPlantWithPlant::fromMap(a.toMap());
    EXPECT_TRUE(joined.isWithPlant());
    EXPECT_NE(GardenPlant(joined), a);
    const GardenPlant copied = joined.copyWith({});
    EXPECT_FALSE(copied.isWithPlant());
    EXPECT_NE(copied, joined);
}

TEST(GardenPlantTest, PositionsOfCopiesHedgesAndPoints)
{
    const auto p = [](double lat, double lng) { return GeoPoint::pointObject(lat, lng); };
    struct Case
    {
        Json geoData;
        qsizetype count;
    };
    const Case cases[] = {
        {Json{{"points", Json::array({p(1, 1), p(2, 2)})}, {"copies_total", 5}, {"copies_set", 2}}, 2},
        {Json{{"paths", Json::array({Json::array({p(1, 1), p(1, 2), p(1, 3)}),
                                     Json::array({p(2, 1), p(2, 2), p(2, 3)})})}},
         6},
        // Whole degrees are valid GeoJSON and are read.
        {Json::parse(R"({"type": "Point", "coordinates": [11, 48]})"), 1},
        {Json::parse(R"({"type": "Point", "coordinates": [11.0]})"), 0},
        {Json::object(), 0},
    };
    for (const Case &c : cases) {
        GardenPlant::Fields f;
        f.geoData = c.geoData;
        const GardenPlant plant(f);
        EXPECT_EQ(plant.geoLatLngPoints().size(), c.count) << c.geoData.dump();
        EXPECT_EQ(plant.firstGeoPoint().has_value(), c.count > 0);
    }
    GardenPlant::Fields hedge;
    hedge.geoData = cases[1].geoData;
    EXPECT_EQ(GardenPlant(hedge).firstGeoPoint(), (GeoPoint{1, 1}));
    GardenPlant::Fields whole;
    whole.geoData = cases[2].geoData;
    EXPECT_EQ(GardenPlant(whole).firstGeoPoint(), (GeoPoint{48.0, 11.0}));
}

TEST(GardenPlantTest, ExtraEntriesReader)
{
    EXPECT_FALSE(GardenPlant::parseMoreInfo(Json("   ")));
    EXPECT_FALSE(GardenPlant::parseMoreInfo(Json("[1, 2]")));
    EXPECT_FALSE(GardenPlant::parseMoreInfo(Json("{broken")));
    EXPECT_FALSE(GardenPlant::parseMoreInfo(Json(3)));
    EXPECT_FALSE(GardenPlant::parseMoreInfo(Json()));
    EXPECT_EQ(GardenPlant::parseMoreInfo(Json(R"( {"k": "v"} )")), Json::parse(R"({"k": "v"})"));
    EXPECT_EQ(GardenPlant::parseMoreInfo(Json::parse(R"({"k": 1})")), Json::parse(R"({"k": 1})"));
}

TEST(GardenPlantDerivedTest, GroundTaken)
{
    struct Case
    {
        GardenPlant plant;
        std::optional<double> space;
        std::optional<double> perPlant;
    };
    const Case cases[] = {
        {sized(2, 3), 9.42, 3.14},
        {sized(1.5, 7, true, 10.0), 15.0, 15.0},
        {sized(2, 1, true), 3.14, 3.14},
        {GardenPlant(1, catalogue()), std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.plant.occupiedSpace(), c.space);
        EXPECT_EQ(c.plant.occupiedSpacePerPlant(), c.perPlant);
    }
}

TEST(GardenPlantDerivedTest, YieldByAreaReadsDecimalCommas)
{
    PlantArgs args{};
    args.harvest_ton_per_ha = QStringLiteral("12,5");
    const GardenPlant plant = sized(2, 3, false, {}, catalogue("A", args));
    ASSERT_TRUE(plant.yieldByArea());
    EXPECT_DOUBLE_EQ(*plant.yieldByArea(), 11.775);
    EXPECT_DOUBLE_EQ(*plant.yieldByAreaPerPlant(), 1.25 * 3.14);

    for (const char *text : {"", "viel", "1,2,3"}) {
        args.harvest_ton_per_ha = QString::fromLatin1(text);
        EXPECT_FALSE(sized(2, 3, false, {}, catalogue("A", args)).yieldByArea()) << text;
    }
    EXPECT_FALSE(sized(2, 3).yieldByArea());
}

TEST(GardenPlantDerivedTest, HarvestLevelByAge)
{
    struct Case
    {
        std::optional<qint64> germYear;
        qint64 fruitsAfter;
        int level;
    };
    const Case cases[] = {
        {thisYear - 9, 4, 2}, {thisYear - 9, 0, 0}, {std::nullopt, 4, 1}, {thisYear - 40, 3, 5},
        {thisYear + 3, 2, 1}, {thisYear - 1, -1, 0},
    };
    for (const Case &c : cases) {
        PlantArgs args{};
        args.fruits_after_years = c.fruitsAfter;
        args.harvest_level2 = Number(7);
        GardenPlant::Fields f;
        f.plant = catalogue("A", args);
        f.germYear = c.germYear;
        const GardenPlant plant(f);
        EXPECT_EQ(plant.harvestLevel(), c.level) << c.fruitsAfter;
        if (c.level == 2) {
            EXPECT_EQ(plant.yieldByAge(), 7.0);
        }
        if (c.level == 0 || c.level == 1) {
            EXPECT_FALSE(plant.yieldByAge());
        }
    }
}

TEST(GardenPlantDerivedTest, NutritionAndCalories)
{
    PlantArgs args{};
    args.fruits_after_years = 1;
    args.harvest_level1 = Number(10);
    args.fat = QStringLiteral("0,5");
    args.protein = QStringLiteral("2");
    args.carbohydrates = QStringLiteral("");
    // 0.73 kcal a gram: 10 kg a year hold 7300 kcal, 1 % of a person's year.
    args.cal_per_g = QStringLiteral("0,73");
    GardenPlant::Fields f;
    f.plant = catalogue("A", args);
    f.germYear = thisYear;
    const GardenPlant plant(f);
    EXPECT_DOUBLE_EQ(plant.fat(), 10 * 1000 * 0.5 / 100);
    EXPECT_DOUBLE_EQ(plant.protein(), 200.0);
    EXPECT_EQ(plant.carbohydrates(), 0.0);
    EXPECT_DOUBLE_EQ(plant.totalCalories(), 7300.0);
    EXPECT_DOUBLE_EQ(plant.calorieCoveragePercent(), 1.0);

    const GardenPlant noYield(1, catalogue());
    EXPECT_EQ(noYield.fat(), 0.0);
    EXPECT_EQ(noYield.totalCalories(), 0.0);
    EXPECT_EQ(yearlyNeedPerPerson(QStringLiteral("carbs")), 91000.0);
}

TEST(GardenPlantDerivedTest, TreeValueAndNoteCount)
{
    EXPECT_EQ(sized(5, 1).treeValueEuro(), 40.73);
    EXPECT_EQ(GardenPlant(1, catalogue()).treeValueEuro(), 0.0);

    QList<Note> notes(3);
    notes[0].gardenPlantId = QStringLiteral("12");
    notes[1].gardenPlantId = QStringLiteral("12");
    notes[2].gardenPlantId = QStringLiteral("7");
    GardenPlant::Fields f;
    f.id = 12;
    EXPECT_EQ(GardenPlant(f).noteCount(notes), 2);
    EXPECT_EQ(GardenPlant(1, catalogue()).noteCount(notes), 0);
}

TEST(GardenPlantTest, DebugTextListsEntriesInOrder)
{
    GardenPlant::Fields f;
    f.id = 3;
    f.gardenId = 1;
    f.layer = PlantLayer::A;
    const QString text = GardenPlant(f).toString();
    EXPECT_TRUE(text.startsWith(u"NewGardenPlant(id: 3, gardenId: 1, plant: Plant(0, Unknown), variant: null"));
    EXPECT_TRUE(text.contains(u"layer: PlantLayer.A, plantStatus: PlantStatus.planted, quantityInCache: 1"));
    EXPECT_TRUE(text.endsWith(u"groupIds: null, moreInfo: null)"));
}

TEST(GardenPlantTest, EqualPositionsHashAlikeWhateverTheirNumberKind)
{
    GardenPlant::Fields f;
    f.geoData = Json::parse(R"({"type": "Point", "coordinates": [11, 48]})");
    const GardenPlant whole(f);
    f.geoData = Json::parse(R"({"type": "Point", "coordinates": [11.0, 48.0]})");
    const GardenPlant real(f);
    ASSERT_EQ(whole, real);
    EXPECT_EQ(qHash(whole), qHash(real));
}
