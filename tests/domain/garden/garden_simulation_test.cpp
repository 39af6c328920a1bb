// Future mode: which plants remain, how old and wide they are, their future status,
// and the simulated garden built from them.
#include "domain/core/number_text.h"
#include "domain/garden/garden_simulation.h"
#include "domain/plant/growth_model.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace hortana::domain;

namespace {

const int thisYear = QDate::currentDate().year();

// Height 10 m, width 6 m, 100 years, growth rate 3, a tree.
Plant tree(qint64 ageMax = 100, double width = 6.0)
{
    PlantArgs args{};
    args.category = QStringLiteral("A1");
    args.height = Number(10.0);
    args.width = Number(width);
    args.age_max = ageMax;
    args.growrate = 3;
    return Plant(7, QStringLiteral("Walnuss"), QStringLiteral("Juglans regia"), args);
}

GardenPlant planted(std::optional<qint64> germYear, PlantStatus status = PlantStatus::planted,
                    std::optional<PlantLayer> layer = PlantLayer::A, const Plant &plant = tree())
{
    GardenPlant::Fields f;
    f.id = 1;
    f.gardenId = 2;
    f.plant = plant;
    f.germYear = germYear;
    f.plantStatus = status;
    f.layer = layer;
    return GardenPlant(f);
}

PlantStatus statusAt(const GardenPlant &plant, qint64 years)
{
    return SimulatedPlant(plant, years).simulatedStatus();
}

const TextLookup texts = [](const QString &key, const QVariantMap &args) {
    if (key == u"tVISION_IN_YEARS")
        return args.value(QStringLiteral("garden")).toString() + QStringLiteral(" (Vision in ")
               + args.value(QStringLiteral("years")).toString() + QStringLiteral(" Jahren)");
    if (key == u"tFUTUREPLANT")
        return QStringLiteral("Zukunftspflanze");
    if (key == u"tYEARS")
        return QStringLiteral("Jahren");
    return key;
};

} // namespace

TEST(GardenSimulationTest, TransplantedAndDeadPlantsAreLeftOut)
{
    Garden::Fields f;
    f.name = QStringLiteral("g");
    f.gardenPlants = {planted(thisYear - 5), planted(thisYear - 5, PlantStatus::dead),
                      planted(thisYear - 5, PlantStatus::transplanted), planted(thisYear - 5, PlantStatus::inpot)};
    const QList<SimulatedPlant> plants = GardenSimulation(Garden(f), 10).simulatedPlants();
    ASSERT_EQ(plants.size(), 2);
    EXPECT_EQ(plants[1].gardenPlant().fields().plantStatus, PlantStatus::inpot);
    EXPECT_EQ(plants[0].years(), 10);
}

TEST(GardenSimulationTest, TreeAgeCutOffAndLayerG)
{
    const GardenPlant forty = planted(thisYear - 40, PlantStatus::planted, PlantLayer::A, tree(50));
    EXPECT_EQ(statusAt(forty, 9), PlantStatus::planted);
    EXPECT_EQ(statusAt(forty, 10), PlantStatus::dead);
    const GardenPlant layerG = planted(thisYear - 40, PlantStatus::planted, PlantLayer::G, tree(50));
    EXPECT_EQ(statusAt(layerG, 100), PlantStatus::planted);
    const GardenPlant noLayer = planted(thisYear - 40, PlantStatus::planted, std::nullopt, tree(50));
    EXPECT_EQ(statusAt(noLayer, 10), PlantStatus::dead);

    // An unknown life span (0) with a known age: dead whenever the simulated age is at least 0.
    const GardenPlant unknownSpan = planted(thisYear - 4, PlantStatus::planted, PlantLayer::A, tree(0));
    EXPECT_EQ(statusAt(unknownSpan, -4), PlantStatus::dead);
    EXPECT_EQ(statusAt(unknownSpan, -5), PlantStatus::planted);
}

TEST(GardenSimulationTest, PlannedPlantingsAndRemovals)
{
    GardenPlant::Fields f = planted(thisYear - 1, PlantStatus::idea).fields();
    f.futureEvent = 3;
    const GardenPlant idea(f);
    EXPECT_EQ(statusAt(idea, 2), PlantStatus::idea);
    EXPECT_EQ(statusAt(idea, 3), PlantStatus::planted);
    f.plant = tree(3);
    EXPECT_EQ(statusAt(GardenPlant(f), 3), PlantStatus::dead) << "1 + 3 is beyond a life span of 3";

    const GardenPlant removal = planted(thisYear - 1, PlantStatus::idea_of_removal);
    EXPECT_EQ(statusAt(removal, 0), PlantStatus::transplanted);
}

TEST(GardenSimulationTest, PlantOfUnknownAgeKeepsItsStatus)
{
    const GardenPlant unknown = planted(std::nullopt, PlantStatus::idea, PlantLayer::A, tree(5));
    const SimulatedPlant simulated(unknown, 10);
    EXPECT_EQ(simulated.age(), 11);
    EXPECT_EQ(simulated.simulatedStatus(), PlantStatus::idea);
    EXPECT_EQ(simulated.toGardenPlant(texts).fields().germYear, thisYear - 10);

    // Its width starts from the modelled width at age 1.
    const GrowthParams params = GrowthModel::fromPlant(3, QStringLiteral("A"), 10.0, 5, 6.0);
    const double now = GrowthModel::widthAtAge(1, params);
    const double future = GrowthModel::widthAtAge(11, params);
    const double anchored = GrowthModel::anchoredWidth(1, params, 11, now);
    EXPECT_DOUBLE_EQ(SimulatedPlant::calculateFutureDiameterAnchored(unknown, 10), (anchored + future) / 2.0);
}

TEST(GardenSimulationTest, FutureDiameterByLayerHedgeAndCap)
{
    GardenPlant::Fields f = planted(thisYear - 5).fields();
    f.diameter = 1.2;
    f.layer = PlantLayer::G;
    EXPECT_EQ(SimulatedPlant(GardenPlant(f), 20).futureDiameter(), 1.2);
    f.diameter.reset();
    EXPECT_EQ(SimulatedPlant(GardenPlant(f), 20).futureDiameter(), std::nullopt);

    f.layer = PlantLayer::B;
    f.diameter = 2.0;
    f.isHedge = true;
    f.hedgeLength = 12.0;
    const GardenPlant hedge(f);
    const double anchored = SimulatedPlant::calculateFutureDiameterAnchored(hedge, 20);
    EXPECT_EQ(SimulatedPlant(hedge, 20).futureDiameter(), roundToTwoDecimals(anchored / 10.0 + 2.0));

    f.isHedge = false;
    f.plant = tree(100, 8.0);
    f.maxWidth = Number(3);
    for (const qint64 years : {0, 10, 50, 200}) {
        const auto diameter = SimulatedPlant(GardenPlant(f), years).futureDiameter();
        ASSERT_TRUE(diameter);
        EXPECT_LE(*diameter, 3.0) << years;
    }
    EXPECT_EQ(SimulatedPlant(GardenPlant(f), 200).futureDiameter(), 3.0);
    f.maxWidth.reset();
    EXPECT_GT(*SimulatedPlant(GardenPlant(f), 200).futureDiameter(), 3.0);
}

TEST(GardenSimulationTest, SimulatedGardenPlantCarriesTheSimulation)
{
    GardenPlant::Fields f = planted(thisYear - 5).fields();
    f.variant = QStringLiteral("Franquette");
    f.trunkDiameter = Number(30);
    f.moreInfo = Json{{"a", 1}};
    f.groupIds = QList<qint64>{4};
    f.geoData = GeoPoint{48.0, 11.0}.toJson();
    const GardenPlant future = SimulatedPlant(GardenPlant(f), 10).toGardenPlant(texts);
    const GardenPlant::Fields &g = future.fields();
    EXPECT_EQ(g.variant, QStringLiteral("Franquette in 10 Jahren"));
    EXPECT_EQ(g.germYear, thisYear - 15);
    EXPECT_EQ(g.groupIds, f.groupIds);
    EXPECT_EQ(g.geoData, f.geoData);
    EXPECT_FALSE(g.trunkDiameter || g.moreInfo);
    EXPECT_TRUE(g.diameter);
    EXPECT_TRUE(g.lastEditOn);
    EXPECT_EQ(g.quantityInCache, 1);

    f.variant.reset();
    EXPECT_EQ(SimulatedPlant(GardenPlant(f), 3).toGardenPlant(texts).fields().variant,
              QStringLiteral("Zukunftspflanze in 3 Jahren"));
    EXPECT_EQ(SimulatedPlant(GardenPlant(f), 3).toGardenPlant({}).fields().variant,
              QStringLiteral("tFUTUREPLANT in 3 tYEARS"));
}

TEST(GardenSimulationTest, SimulatedGardenIsNamedAndResetsCommunityFields)
{
    const Garden garden = Garden::fromMap(Json::parse(
        R"({"id": 9, "name": "Obstwiese", "soil_type": "T", "size": 800, "1spring_start": 60, "country_code": "AT",
            "public_visibility": "public1_view", "show_owner": false, "tags": ["alt"], "unlocked_awards": ["bee"],
            "likes_count": 5, "views_count": 50, "is_public": true, "postal_code": "1010",
            "cover_image_url": "c.jpg", "public_description": "d"})"),
        QList<GardenPlant>{planted(thisYear - 5), planted(thisYear - 5, PlantStatus::dead)});
    const Garden simulated = GardenSimulation(garden, 10).toSimulatedGarden(texts);
    const Garden::Fields &f = simulated.fields();
    EXPECT_EQ(f.name, u"Obstwiese (Vision in 10 Jahren)") << "in the reader's language";
    EXPECT_EQ(f.id, 9);
    EXPECT_EQ(f.soilType, SoilType::T);
    EXPECT_EQ(f.size, 800);
    EXPECT_EQ(f.springStart1, 60);
    EXPECT_EQ(f.gardenPlants.size(), 1);
    EXPECT_EQ(f.countryCode, u"DE");
    EXPECT_EQ(f.publicVisibility, u"private");
    EXPECT_TRUE(f.showOwner);
    EXPECT_TRUE(f.tags.isEmpty());
    EXPECT_TRUE(f.unlockedAwards.isEmpty());
    EXPECT_EQ(f.likesCount, 0);
    EXPECT_EQ(f.viewsCount, 0);
    EXPECT_FALSE(f.isPublic || f.postalCode || f.coverImageUrl || f.publicDescription || f.layers);
}
