// Features a garden offers, the garden plant statistics and the garden type keys.
#include "services/statistics/feature_collector.h"
#include "services/statistics/garden_plant_stats_service.h"
#include "services/statistics/garden_type_translations.h"

#include "statistics_fixtures.h"

#include <gtest/gtest.h>

namespace hortana::test {
namespace {

using namespace stats;
using domain::GardenPlant;
using domain::PlantArgs;
using services::FeatureCollector;
using services::GardenPlantStatsService;

GardenPlant withPlant(const std::function<void(PlantArgs &)> &set) { return gardenPlant(catalogue(set)); }

TEST(StatsFeatureCollectorTest, EdibleWordsPassTheSynonymsAndRawIsAnyCase)
{
    EXPECT_EQ(FeatureCollector::collectRelevantEdibleFeatures(
                  {withPlant([](PlantArgs &a) { a.edible_parts = uR"(["Shoots","Tea","Fruit"])"_qs; })}),
              (QStringList{u"Leaves"_qs, u"Fruit"_qs}));
    EXPECT_TRUE(FeatureCollector::collectRelevantEdibleFeatures(
                    {withPlant([](PlantArgs &a) { a.edible_parts = uR"(["fruit","Berries"])"_qs; })})
                    .isEmpty());
    EXPECT_EQ(FeatureCollector::collectRelevantEdibleFeatures({withPlant([](PlantArgs &a) {
                  a.edible_parts = u""_qs;
                  a.edible_raw = u"True"_qs;
              })}),
              (QStringList{u"Raw"_qs}));
    // The edible use adds after the parts; each feature once.
    EXPECT_EQ(FeatureCollector::collectRelevantEdibleFeatures({withPlant([](PlantArgs &a) {
                  a.edible_parts = uR"(["Bud"])"_qs;
                  a.edible_use = uR"(["Leaves","Oil"])"_qs;
              })}),
              (QStringList{u"Leaves"_qs, u"Oil"_qs}));
}

TEST(StatsFeatureCollectorTest, TextsThatAreNoListOfWordsAddNothing)
{
    const auto medicinal = [](const char *text) {
        return FeatureCollector::collectRelevantMedicinalFeatures(
            {withPlant([&](PlantArgs &a) { a.medicine_use = QString::fromLatin1(text); })});
    };
    EXPECT_TRUE(medicinal(R"(["cough",5])").isEmpty());
    EXPECT_TRUE(medicinal("cough, fever").isEmpty());
    EXPECT_TRUE(medicinal(R"({"cough":1})").isEmpty());
    EXPECT_EQ(medicinal(R"(["cough","Cough","fever"])"), (QStringList{u"cough"_qs, u"fever"_qs}));
    EXPECT_EQ(FeatureCollector::collectRelevantOtherUseFeatures(
                  {withPlant([](PlantArgs &a) { a.specificuse = uR"(["dye","Dye","roof"])"_qs; })}),
              (QStringList{u"dye"_qs, u"roof"_qs}));
}

TEST(StatsFeatureCollectorTest, VocabulariesHoldSeventyFeatures)
{
    EXPECT_EQ(FeatureCollector::edibleFeatures().size(), 16);
    EXPECT_EQ(FeatureCollector::medicinalFeatures().size(), 31);
    EXPECT_EQ(FeatureCollector::otherUseFeatures().size(), 23);
}

TEST(StatsGardenPlantStatsTest, AreaWeightedMeansNeverDivideByZero)
{
    const auto nectar = [](qint64 value, std::optional<double> area) {
        const auto plant = catalogue([=](PlantArgs &a) { a.nectar = value; });
        return area ? areaPlant(plant, *area) : gardenPlant(plant);
    };
    EXPECT_DOUBLE_EQ(GardenPlantStatsService::getAverageNectarPerM2({nectar(2, 10), nectar(4, 30)}), 3.5);
    EXPECT_EQ(GardenPlantStatsService::getAverageNectarPerM2({}), 0.0);
    EXPECT_EQ(GardenPlantStatsService::getAverageNectarPerM2({nectar(5, std::nullopt)}), 0.0);
    const auto all = GardenPlantStatsService::getAllAverageRatingsPerM2({});
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all[1].first, u"medicinal");
    EXPECT_EQ(all[1].second, 0.0);
}

TEST(StatsGardenPlantStatsTest, CategoriesCountEveryPlantAndAliveCountsOnlyLivingOnes)
{
    const auto typed = [](const char *growtype, double area, qint64 copies, domain::PlantStatus status) {
        return areaPlant(catalogue([&](PlantArgs &a) { a.growtype = QString::fromLatin1(growtype); }), area, [=](auto &f) {
            f.copies = copies;
            f.plantStatus = status;
        });
    };
    using S = domain::PlantStatus;
    const auto g = garden({typed("pb", 10, 2, S::planted), typed("p", 5, 1, S::dead), typed("PA", 1, 3, S::inpot),
                           typed("B", 4, 1, S::idea), typed("PP", 2, 4, S::idea_of_removal)});
    const auto areas = GardenPlantStatsService::getAreaPerCategory(g);
    ASSERT_EQ(areas.size(), 3);
    EXPECT_EQ(areas[0], std::make_pair(u"PA"_qs, 11.0));
    EXPECT_EQ(areas[1], std::make_pair(u"PP"_qs, 7.0));
    EXPECT_EQ(areas[2], std::make_pair(u"B"_qs, 4.0));
    const auto counts = GardenPlantStatsService::getCountPerCategory(g);
    EXPECT_EQ(counts[1], std::make_pair(u"PP"_qs, qint64(5)));
    EXPECT_DOUBLE_EQ(GardenPlantStatsService::getTotalArea(g), 22.0);
    EXPECT_DOUBLE_EQ(GardenPlantStatsService::getTotalAliveArea(g), 13.0);
    EXPECT_EQ(GardenPlantStatsService::getTotalAlivePlantCount(g), 3);
    EXPECT_EQ(GardenPlantStatsService::getTotalAlivePlantCopiesCount(g), 9);
    EXPECT_TRUE(GardenPlantStatsService::getAreaPerCategory(garden({})).isEmpty());
}

TEST(StatsGardenTypeTranslationsTest, KeysOfAllTypes)
{
    EXPECT_EQ(services::gardenTypeTranslations().size(), 13);
    EXPECT_EQ(services::getTranslationForGardenType(domain::GardenType::forestgarden), u"tGARDEN_TYPE_FORESTGARDEN");
    EXPECT_EQ(services::getTranslationForGardenType(domain::GardenType::private_), u"tGARDEN_TYPE_PRIVATE");
    EXPECT_EQ(services::getTranslationForGardenType(std::nullopt), u"tUNKNOWN");
}

} // namespace
} // namespace hortana::test
