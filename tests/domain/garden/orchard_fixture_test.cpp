// Given a stored orchard row with a single tree, planned copies and a hedge to be removed:
// the garden, its plants' positions and figures, and its vision ten years ahead.
#include "domain/garden/garden_simulation.h"
#include "domain/plant/tree_value_helper.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace hortana::domain;

namespace {

Json orchardRow()
{
    QFile file(QStringLiteral(HORTANA_TEST_DATA_DIR "/garden/orchard_row.json"));
    if (!file.open(QIODevice::ReadOnly))
        return Json();
    return Json::parse(file.readAll().toStdString());
}

} // namespace

TEST(OrchardFixtureTest, ReadsTheGardenWithItsPlantsAndPositions)
{
    const Garden garden = Garden::fromMap(orchardRow());
    EXPECT_EQ(garden.name(), u"Obstwiese");
    EXPECT_EQ(garden.fields().gardenType, GardenType::agroforest);
    EXPECT_EQ(garden.fields().landscapeType, (QList<Ecosystem>{Ecosystem::E, Ecosystem::C}));
    EXPECT_EQ(garden.fields().unlockedAwards, QStringList{QStringLiteral("first_tree")});
    const QList<GeoPoint> boundary = garden.geoLatLngPoints();
    ASSERT_EQ(boundary.size(), 4);
    EXPECT_EQ(boundary.first(), boundary.last());

    ASSERT_EQ(garden.gardenPlants().size(), 3);
    const GardenPlant &tree = garden.gardenPlants()[0];
    const GardenPlant &copies = garden.gardenPlants()[1];
    const GardenPlant &hedge = garden.gardenPlants()[2];
    EXPECT_EQ(tree.fields().variant, QStringLiteral("Boskoop"));
    EXPECT_EQ(tree.firstGeoPoint(), (GeoPoint{48.0004, 11.0004}));
    EXPECT_EQ(copies.geoLatLngPoints().size(), 2);
    EXPECT_EQ(hedge.geoLatLngPoints().size(), 4);
    EXPECT_EQ(tree.occupiedSpace(), 28.27);
    EXPECT_EQ(copies.occupiedSpace(), 3.39);
    EXPECT_EQ(hedge.occupiedSpace(), 15.0);
    EXPECT_EQ(tree.treeValueEuro(), TreeValueHelper::calcTreeValue(6.0));
}

TEST(OrchardFixtureTest, VisionTenYearsAheadPlantsTheCopiesAndRemovesTheHedge)
{
    const Garden garden = Garden::fromMap(orchardRow());
    const Garden vision = GardenSimulation(garden, 10).toSimulatedGarden({});
    EXPECT_EQ(vision.name(), u"Obstwiese (Vision +10)") << "without texts, no words of one language";
    ASSERT_EQ(vision.gardenPlants().size(), 3);
    EXPECT_EQ(vision.gardenPlants()[1].fields().plantStatus, PlantStatus::planted);
    EXPECT_EQ(vision.gardenPlants()[2].fields().plantStatus, PlantStatus::transplanted);
    EXPECT_EQ(vision.gardenPlants()[0].fields().germYear, 2005);
    // Transplanted plants drop out of the next simulation built on the vision.
    EXPECT_EQ(GardenSimulation(vision, 1).simulatedPlants().size(), 2);
    EXPECT_EQ(vision.fields().geoData, garden.fields().geoData);
}
