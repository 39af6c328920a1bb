// Finding gardens, garden plants and their names among the loaded gardens.
#include "services/garden/garden_lookup.h"

#include "domain/plant/plant.h"

#include <gtest/gtest.h>

#include <stdexcept>

using hortana::domain::Garden;
using hortana::domain::GardenPlant;
using hortana::domain::Plant;
using hortana::domain::PlantLayer;
namespace svc = hortana::services;

namespace {

GardenPlant gardenPlant(qint64 id, qint64 gardenId, qint64 plantId, std::optional<PlantLayer> layer = {},
                        std::optional<QString> variant = {})
{
    GardenPlant::Fields f;
    f.id = id;
    f.gardenId = gardenId;
    f.plant = Plant(plantId, u"Plant %1"_qs.arg(plantId), u"Latinus %1"_qs.arg(plantId));
    f.layer = layer;
    f.variant = std::move(variant);
    return GardenPlant(f);
}

Garden garden(qint64 id, const QString &name, QList<GardenPlant> plants)
{
    Garden::Fields f;
    f.id = id;
    f.name = name;
    f.gardenPlants = std::move(plants);
    return Garden(f);
}

// Garden 3 "Hof" holds plant 31; garden 7 "Wald" holds plants 71 and 72.
const svc::LoadedGardens loaded = QList<Garden>{
    garden(3, u"Hof"_qs, {gardenPlant(31, 3, 100)}),
    garden(7, u"Wald"_qs, {gardenPlant(71, 7, 200, PlantLayer::A, u"Boskoop"_qs), gardenPlant(72, 7, 300)}),
};

} // namespace

TEST(SvcGardenLookupTest, GardenByIdTextFallsBackToTheFirstGarden)
{
    struct Case
    {
        std::optional<QString> gardenId;
        QString expectedName;
    };
    const Case cases[] = {{u"7"_qs, u"Wald"_qs}, {u"9"_qs, u"Hof"_qs}, {std::nullopt, u"Hof"_qs}, {u"07"_qs, u"Hof"_qs}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.gardenId.value_or(u"none"_qs).toStdString());
        EXPECT_EQ(svc::resolveGardenAndPlant(c.gardenId, std::nullopt, *loaded).gardenName, c.expectedName);
        EXPECT_EQ(svc::getGardenName(loaded, c.gardenId), c.expectedName);
    }
    EXPECT_THROW((void)svc::resolveGardenAndPlant(u"3"_qs, std::nullopt, {}), std::invalid_argument);
}

TEST(SvcGardenLookupTest, GardenPlantOnlyFromTheResolvedGarden)
{
    const auto found = svc::resolveGardenAndPlant(u"7"_qs, u"71"_qs, *loaded);
    ASSERT_TRUE(found.gardenPlant.has_value());
    EXPECT_EQ(found.gardenPlant->id(), 71);
    EXPECT_EQ(found.plantLatin, u"Latinus 200"_qs);
    EXPECT_EQ(found.variant, u"Boskoop"_qs);
    EXPECT_EQ(svc::getGardenPlantLatinName(loaded, u"7"_qs, u"72"_qs), u"Latinus 300"_qs);
    EXPECT_EQ(svc::getGardenPlantVariant(loaded, u"7"_qs, u"71"_qs), u"Boskoop"_qs);

    // Plant 71 lives in garden 7, not in garden 3 (nor in the fallback garden).
    const auto elsewhere = svc::resolveGardenAndPlant(u"3"_qs, u"71"_qs, *loaded);
    EXPECT_FALSE(elsewhere.gardenPlant.has_value());
    EXPECT_FALSE(elsewhere.plantLatin.has_value());
    EXPECT_FALSE(elsewhere.variant.has_value());
    EXPECT_EQ(elsewhere.gardenName, u"Hof"_qs);
    EXPECT_FALSE(svc::getGardenPlantLatinName(loaded, u"9"_qs, u"71"_qs).has_value());
}

TEST(SvcGardenLookupTest, GardenOfAPlantHasNoFallback)
{
    EXPECT_EQ(svc::getGardenOf(loaded, gardenPlant(71, 7, 200))->name(), u"Wald"_qs);
    EXPECT_FALSE(svc::getGardenOf(loaded, gardenPlant(51, 5, 200)).has_value());
    EXPECT_EQ(svc::getGardenName(loaded, u"5"_qs), u"Hof"_qs);
}

TEST(SvcGardenLookupTest, ResolveByGardenPlantIdWalksAllGardens)
{
    const auto result = svc::resolveByGardenPlantId(loaded, 72);
    ASSERT_FALSE(result.isEmpty());
    EXPECT_EQ(result.garden->id(), 7);
    EXPECT_EQ(result.gardenPlant->id(), 72);
    EXPECT_EQ(result.gardenName, u"Wald"_qs);
    EXPECT_EQ(result.plantLatin, u"Latinus 300"_qs);
    EXPECT_FALSE(result.variant.has_value());
    EXPECT_TRUE(svc::resolveByGardenPlantId(loaded, 99).isEmpty());
}

TEST(SvcGardenLookupTest, NothingWhileNotLoadedOrWithoutGardens)
{
    for (const svc::LoadedGardens &state : {svc::LoadedGardens{}, svc::LoadedGardens{QList<Garden>{}}}) {
        SCOPED_TRACE(state ? "loaded, empty" : "not loaded");
        EXPECT_FALSE(svc::getGardenName(state, u"3"_qs).has_value());
        EXPECT_FALSE(svc::getGardenPlantLatinName(state, u"3"_qs, u"31"_qs).has_value());
        EXPECT_FALSE(svc::getGardenPlantVariant(state, u"3"_qs, u"31"_qs).has_value());
        EXPECT_FALSE(svc::getGardenOf(state, gardenPlant(31, 3, 100)).has_value());
        EXPECT_TRUE(svc::resolveByGardenPlantId(state, 31).isEmpty());
    }
}

TEST(SvcGardenLookupTest, LayerAndSpeciesCounts)
{
    const QList<GardenPlant> plants = {
        gardenPlant(1, 1, 10, PlantLayer::A), gardenPlant(2, 1, 10, PlantLayer::A), gardenPlant(3, 1, 20, PlantLayer::B),
        gardenPlant(4, 1, 20), gardenPlant(5, 1, 10),
    };
    EXPECT_EQ(svc::getLocalSpeciesCount(plants), 2);
    EXPECT_EQ(svc::getLocalLayerCount(plants), 2);
    EXPECT_EQ(svc::getLocalLayerCount({}), 0);
}
