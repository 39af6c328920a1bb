// Grouping of garden plants, sort-category texts, plant display names and status emoji.
#include "services/statistics/plant_grouping.h"
#include "services/statistics/plant_name.h"
#include "services/statistics/plant_sort_category.h"

#include "statistics_fixtures.h"

#include <gtest/gtest.h>

namespace hortana::test {
namespace {

using namespace stats;
using namespace services;
using domain::GardenPlant;
using domain::PlantArgs;

QStringList keysOf(const PlantGrouping &grouping)
{
    QStringList keys;
    for (const auto &group : grouping)
        keys.append(group.first);
    return keys;
}

GardenPlant inCategory(const char *category, std::optional<domain::PlantLayer> layer, qint64 id)
{
    return gardenPlant(catalogue([&](PlantArgs &a) { a.category = QString::fromUtf8(category); }), std::nullopt,
                       [=](auto &f) {
                           f.layer = layer;
                           f.id = id;
                       });
}

TEST(StatsPlantGroupingTest, LayerGroupsFallBackToTheCategoryLetter)
{
    const auto grouping = groupPlantsByLayer({inCategory("Busch", std::nullopt, 1), inCategory("Baum", domain::PlantLayer::C, 2),
                                              inCategory("Baum", std::nullopt, 3), inCategory("", std::nullopt, 4)});
    ASSERT_EQ(keysOf(grouping), (QStringList{u"B"_qs, u"C"_qs, u""_qs}));
    ASSERT_EQ(grouping[0].second.size(), 2);
    EXPECT_EQ(grouping[0].second[0].id(), 1);
    EXPECT_EQ(grouping[0].second[1].id(), 3);
    EXPECT_TRUE(groupPlantsByLayer({}).isEmpty());
}

TEST(StatsPlantGroupingTest, KeysOfTheOtherGroupings)
{
    const auto a = gardenPlant(catalogue([](PlantArgs &p) {
        p.shadowtolerance = 3;
        p.growrate = 2;
        p.growtype = u"ks"_qs;
    }), std::nullopt, [](auto &f) {
        f.isPlanted = false;
        f.plantStatus = domain::PlantStatus::idea_of_removal;
    });
    const auto b = gardenPlant(catalogue());
    EXPECT_EQ(keysOf(groupPlantsByShadow({a, b})), (QStringList{u"3"_qs, u"1"_qs}));
    EXPECT_EQ(keysOf(groupPlantsBySpeed({a, b})), (QStringList{u"2"_qs, u"7"_qs}));
    EXPECT_EQ(keysOf(groupGardenPlantsByGrowType({a, b})), (QStringList{u"KS"_qs, u"B"_qs}));
    EXPECT_EQ(keysOf(groupPlantsByOptionalVsFix({a, b})), (QStringList{u"Optional"_qs, u"Fix"_qs}));
    EXPECT_EQ(keysOf(groupPlantsByStatus({a, b})), (QStringList{u"idea_of_removal"_qs, u"planted"_qs}));
    EXPECT_EQ(keysOf(sortPlantsInLayer(groupPlantsByOptionalVsFix({a, b}))), (QStringList{u"Fix"_qs, u"Optional"_qs}));
}

TEST(StatsPlantGroupingTest, SortingUsesCharacterCodes)
{
    const PlantGrouping grouping{{u"b"_qs, {}}, {u"C"_qs, {}}, {u"B"_qs, {}}};
    EXPECT_EQ(keysOf(sortPlantsInLayer(grouping)), (QStringList{u"B"_qs, u"C"_qs, u"b"_qs}));
}

TEST(StatsPlantGroupingTest, LayerSpaceShareOfTheGarden)
{
    const QList<GardenPlant> plants{areaPlant(catalogue(), 10.0), areaPlant(catalogue(), 30.0), gardenPlant(catalogue())};
    const LayerSpace space = calculateLayerSpace(plants, 200.0);
    EXPECT_EQ(space.totalPlantsInLayer, 3);
    EXPECT_DOUBLE_EQ(space.totalOccupiedSpaceInLayer, 40.0);
    EXPECT_DOUBLE_EQ(space.percentage, 20.0);
    EXPECT_EQ(calculateLayerSpace(plants, 0.0).percentage, 0.0);
}

TEST(StatsPlantNameTest, MarksAroundTheName)
{
    struct Case
    {
        std::function<void(PlantArgs &)> set;
        bool latin;
        const char *expected;
    };
    const Case cases[] = {
        {[](PlantArgs &a) {
             a.spikes = true;
             a.nitrogenbinder = u"1"_qs;
             a.growtype = u"KS"_qs;
             a.groundcoverer = true;
         },
         false, "↑→ <Apfel>₂"},
        {[](PlantArgs &a) { a.nitrogenbinder = u"0"_qs; }, true, "Malus domestica"},
        {[](PlantArgs &a) { a.nitrogenbinder = u""_qs; }, true, "Malus domestica₂"},
        {[](PlantArgs &a) {
             a.nitrogenbinder = u"0"_qs;
             a.groundcoverer = true;
         },
         false, "→ Apfel"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(buildPlantNameString(catalogue(c.set), c.latin), QString::fromUtf8(c.expected)) << c.expected;

    const auto style = PlantNameStyle::of(catalogue([](PlantArgs &a) {
        a.nitrogenbinder = u"0"_qs;
        a.evergreen = true;
        a.hedge = true;
    }));
    EXPECT_EQ(style.text, u"Malus domestica");
    EXPECT_TRUE(style.evergreen);
    EXPECT_TRUE(style.underlined);
}

TEST(StatsPlantNameTest, StatusEmoji)
{
    EXPECT_EQ(getPlantStatusIcon(domain::PlantStatus::planted), u"🌱");
    EXPECT_EQ(getPlantStatusIcon(domain::PlantStatus::idea_of_removal), u"\u26CF\uFE0F");
    EXPECT_EQ(getPlantStatusIcon(domain::PlantStatus::transplanted), u"🤲");
}

TEST(StatsPlantSortCategoryTest, LabelsTextsAndPictures)
{
    const auto plant = catalogue([](PlantArgs &a) {
        a.width = 4.5;
        a.nectar = std::nullopt;
        a.pollen = 3;
    });
    EXPECT_EQ(allPlantSortCategories().size(), 14U);
    EXPECT_EQ(plantSortCategoryName(PlantSortCategory::kwh_pro_rm), u"kwh_pro_rm");
    EXPECT_EQ(sortCategoryLabel(PlantSortCategory::max_age), u"tSORT_MAXAGE");
    EXPECT_EQ(sortCategoryRatingText(PlantSortCategory::width, plant), u"4.5");
    EXPECT_EQ(sortCategoryRatingText(PlantSortCategory::nectar, plant), u"0");
    EXPECT_EQ(sortCategoryRatingText(PlantSortCategory::pollen, plant), u"3");
    EXPECT_EQ(sortCategoryRatingText(PlantSortCategory::cal_pro_g, plant), u"");
    EXPECT_EQ(sortCategoryPlantIconPath(PlantSortCategory::width, plant), u"assets/images/heightAvatar.png");
    EXPECT_EQ(sortCategoryPlantIconPath(PlantSortCategory::growrate, plant), plant.getGrowRateImg());
    EXPECT_EQ(sortCategoryPlantIconPath(PlantSortCategory::kwh_pro_rm, plant), u"assets/images/firewoodicon.png");
}

} // namespace
} // namespace hortana::test
