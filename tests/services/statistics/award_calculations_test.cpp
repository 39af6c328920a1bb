// The sixteen garden awards: each rule at its threshold, and the registry's pictures and keys.
#include "services/statistics/award_calculations.h"
#include "services/statistics/award_registry.h"
#include "services/statistics/feature_collector.h"

#include "statistics_fixtures.h"

#include <gtest/gtest.h>

namespace hortana::test {
namespace {

using namespace stats;
using domain::GardenPlant;
using domain::Plant;
using domain::PlantArgs;
using services::AwardCalculations;
using services::AwardRegistry;
using services::AwardStatus;

// The ids achieved by plants that are also the garden's own plants.
QStringList achievedIds(const QList<GardenPlant> &plants, const QList<domain::Note> &notes = {})
{
    QStringList ids;
    for (const AwardStatus &status : AwardCalculations::evaluateAwards(plants, garden(plants), notes, echoTexts())) {
        if (status.achieved)
            ids.append(status.id);
    }
    return ids;
}

bool achieved(const QString &id, const QList<GardenPlant> &plants, const QList<domain::Note> &notes = {})
{
    return achievedIds(plants, notes).contains(id);
}

QList<GardenPlant> repeat(qsizetype count, const GardenPlant &plant)
{
    return QList<GardenPlant>(count, plant);
}

TEST(StatsAwardCalculationsTest, EmptyGardenAchievesNothingAndListsAllSixteenInOrder)
{
    const auto statuses = AwardCalculations::evaluateAwards({}, garden({}), {}, echoTexts());
    ASSERT_EQ(statuses.size(), 16);
    EXPECT_EQ(statuses.front().id, u"green_thumb");
    EXPECT_EQ(statuses.back().id, u"season_master");
    EXPECT_EQ(statuses[8].id, u"fullNutrition");
    EXPECT_EQ(statuses[8].description, u"tAWARD_FULL_NUTRITION_DESC");
    EXPECT_EQ(statuses[6].description, u"tAWARD_PROTEIN_MASTER_DESC");
    for (const AwardStatus &status : statuses)
        EXPECT_FALSE(status.achieved) << status.id.toStdString();
}

TEST(StatsAwardCalculationsTest, CountsNeedMoreThanHalfOfTheEntries)
{
    const auto raw = gardenPlant(catalogue([](PlantArgs &a) { a.edible_raw = u"TRUE"_qs; }));
    const auto lowerRaw = gardenPlant(catalogue([](PlantArgs &a) { a.edible_raw = u"true"_qs; }));
    const auto plain = gardenPlant(catalogue());
    EXPECT_TRUE(achieved(u"fruit_king"_qs, repeat(3, raw) + repeat(2, plain)));
    EXPECT_FALSE(achieved(u"fruit_king"_qs, repeat(3, lowerRaw) + repeat(2, plain)));
    // With four plants, two are only half.
    EXPECT_FALSE(achieved(u"fruit_king"_qs, repeat(2, raw) + repeat(2, plain)));
    EXPECT_TRUE(achieved(u"green_thumb"_qs, repeat(5, plain)));
    EXPECT_FALSE(achieved(u"green_thumb"_qs, repeat(4, plain)));

    const auto scented = gardenPlant(catalogue([](PlantArgs &a) { a.scented = true; }));
    EXPECT_FALSE(achieved(u"scented_garden"_qs, repeat(3, scented)));
    EXPECT_TRUE(achieved(u"scented_garden"_qs, repeat(3, scented) + repeat(1, plain)));
}

TEST(StatsAwardCalculationsTest, ShadeGardenFromThirtyFivePercentOfEntries)
{
    const auto shade = gardenPlant(catalogue([](PlantArgs &a) { a.shadowtolerance = 4; }));
    const auto halfShade = gardenPlant(catalogue([](PlantArgs &a) { a.shadowtolerance = 3; }));
    const auto sun = gardenPlant(catalogue([](PlantArgs &a) { a.shadowtolerance = 2; }));
    // 7 of 20 is exactly 0.35.
    EXPECT_TRUE(achieved(u"shade_garden"_qs, repeat(4, shade) + repeat(3, halfShade) + repeat(13, sun)));
    EXPECT_FALSE(achieved(u"shade_garden"_qs, repeat(6, shade) + repeat(14, sun)));
}

TEST(StatsAwardCalculationsTest, ColoursAreDistinctExactTextsWithTheEmptyTextCounting)
{
    QList<GardenPlant> plants;
    for (const QString &colour : {u"red"_qs, u"Red"_qs, u"white"_qs, u"yellow"_qs, QString()})
        plants.append(gardenPlant(catalogue([&](PlantArgs &a) { a.blossom_color = colour; })));
    EXPECT_TRUE(achieved(u"colorful_blossoms"_qs, plants));
    plants.removeLast();
    plants.append(gardenPlant(catalogue([](PlantArgs &a) { a.blossom_color = u"red"_qs; })));
    EXPECT_FALSE(achieved(u"colorful_blossoms"_qs, plants));
}

TEST(StatsAwardCalculationsTest, BeeFriendUsesAreaWeightedNectarAndPollen)
{
    const auto rich = areaPlant(catalogue([](PlantArgs &a) {
        a.nectar = 3;
        a.pollen = 2;
    }), 10.0);
    const auto poor = areaPlant(catalogue([](PlantArgs &a) {
        a.nectar = 1;
        a.pollen = 2;
    }), 10.0);
    // A rich plant without area has no weight.
    const auto richNoArea = gardenPlant(catalogue([](PlantArgs &a) {
        a.nectar = 5;
        a.pollen = 5;
    }));
    EXPECT_TRUE(achieved(u"bee_friend"_qs, {rich, poor}));
    EXPECT_FALSE(achieved(u"bee_friend"_qs, {poor, richNoArea}));
}

// A hedge of 100 m² with 10 t/ha yields 100 kg a year; the percentages give the grams.
GardenPlant nutritionPlant(const char *kcalPerKg, const char *protein, const char *fat, const char *carbs)
{
    return areaPlant(catalogue([&](PlantArgs &a) {
        a.harvest_ton_per_ha = u"10"_qs;
        a.cal_per_g = QString::number(QByteArray(kcalPerKg).toDouble() / 1000.0); // kcal per gram
        a.protein = QString::fromLatin1(protein);
        a.fat = QString::fromLatin1(fat);
        a.carbohydrates = QString::fromLatin1(carbs);
    }), 100.0);
}

TEST(StatsAwardCalculationsTest, NutritionThresholdsAreYearlyAmountsOfOnePerson)
{
    const QStringList exact = achievedIds({nutritionPlant("7300", "18", "29", "91")});
    EXPECT_TRUE(exact.contains(u"fullNutrition"_qs));
    EXPECT_FALSE(exact.contains(u"calorie_king"_qs));
    EXPECT_TRUE(exact.contains(u"protein_power"_qs));
    EXPECT_FALSE(exact.contains(u"protein_power2"_qs));

    const QStringList rich = achievedIds({nutritionPlant("10000", "30", "0", "0")});
    EXPECT_TRUE(rich.contains(u"calorie_king"_qs));
    EXPECT_TRUE(rich.contains(u"protein_power2"_qs));
    EXPECT_FALSE(rich.contains(u"fullNutrition"_qs));

    EXPECT_FALSE(achieved(u"fullNutrition"_qs, {nutritionPlant("7300", "18", "28.99", "91")}));
}

TEST(StatsAwardCalculationsTest, SeasonsNeedEverySlotByBlossomOrFruit)
{
    const auto blossoms = gardenPlant(catalogue([](PlantArgs &a) {
        a.blossom_months = u"0,1,2,3,4"_qs;
        a.harvestmonth_fruit = u"10,-1,x"_qs;
    }));
    const auto fruits = gardenPlant(catalogue([](PlantArgs &a) { a.harvestmonth_fruit = u"5,6,7,8"_qs; }));
    const auto lastSlot = gardenPlant(catalogue([](PlantArgs &a) { a.blossom_months = u"9"_qs; }));
    EXPECT_FALSE(services::hasAllSeasonsCovered({blossoms, fruits}));
    EXPECT_TRUE(services::hasAllSeasonsCovered({blossoms, fruits, lastSlot}));
    EXPECT_TRUE(achieved(u"season_master"_qs, {blossoms, fruits, lastSlot}));
    EXPECT_FALSE(achieved(u"season_master"_qs, {blossoms, fruits}));
    EXPECT_FALSE(achieved(u"diversity_award"_qs, {blossoms, fruits}));
}

TEST(StatsAwardCalculationsTest, LayersAndRegionsCountDistinctValues)
{
    QList<GardenPlant> plants;
    const QList<domain::PlantLayer> layers{domain::PlantLayer::A, domain::PlantLayer::B, domain::PlantLayer::C,
                                           domain::PlantLayer::D, domain::PlantLayer::E, domain::PlantLayer::F,
                                           domain::PlantLayer::G};
    for (domain::PlantLayer layer : layers)
        plants.append(gardenPlant(catalogue(), std::nullopt, [layer](auto &f) { f.layer = layer; }));
    EXPECT_TRUE(achieved(u"garden_layers"_qs, plants));
    plants.removeLast();
    plants.append(gardenPlant(catalogue(), std::nullopt, [](auto &f) { f.layer = std::nullopt; }));
    EXPECT_FALSE(achieved(u"garden_layers"_qs, plants));

    QList<GardenPlant> global;
    for (int i = 0; i < 12; ++i)
        global.append(gardenPlant(catalogue([i](PlantArgs &a) { a.region = QStringLiteral("R%1").arg(i); })));
    EXPECT_TRUE(achieved(u"global_garden"_qs, global));
    global.removeLast();
    EXPECT_FALSE(achieved(u"global_garden"_qs, global));
}

TEST(StatsAwardCalculationsTest, DiversityNeedsNectarLayersSeasonsAndColours)
{
    QList<GardenPlant> plants;
    const QStringList colours{u"rot"_qs, u"gelb"_qs, u"blau"_qs, u"weiß"_qs, u"lila"_qs};
    for (int i = 0; i < 5; ++i) {
        plants.append(areaPlant(catalogue([&](PlantArgs &a) {
            a.nectar = 2;
            a.blossom_color = colours[i];
            a.blossom_months = QStringLiteral("%1,%2").arg(2 * i).arg(2 * i + 1);
        }), 4.0, [i](auto &f) { f.layer = domain::PlantLayer(i); }));
    }
    EXPECT_TRUE(achieved(u"diversity_award"_qs, plants));
    EXPECT_FALSE(achieved(u"bee_friend"_qs, plants)); // no pollen
}

TEST(StatsAwardCalculationsTest, OnlyNotesOnTheGardensPlantsCount)
{
    QList<GardenPlant> plants;
    for (qint64 id = 1; id <= 2; ++id)
        plants.append(gardenPlant(catalogue(), std::nullopt, [id](auto &f) { f.id = id; }));
    auto note = [](std::optional<QString> gardenPlantId) {
        domain::Note n;
        n.gardenId = u"1"_qs;
        n.gardenPlantId = std::move(gardenPlantId);
        return n;
    };
    QList<domain::Note> notes{note(u"1"_qs), note(u"1"_qs), note(u"2"_qs), note(u"2"_qs), note(u"99"_qs)};
    for (int i = 0; i < 10; ++i)
        notes.append(note(std::nullopt));
    EXPECT_FALSE(achieved(u"note_taker"_qs, plants, notes));
    notes.append(note(u"2"_qs));
    EXPECT_TRUE(achieved(u"note_taker"_qs, plants, notes));
}

TEST(StatsAwardCalculationsTest, SelfSufficientFromSixtySixFeatures)
{
    auto jsonList = [](QStringList words) {
        for (QString &w : words)
            w = QLatin1Char('"') + w + QLatin1Char('"');
        return QLatin1Char('[') + words.join(QLatin1Char(',')) + QLatin1Char(']');
    };
    QStringList edible = services::FeatureCollector::edibleFeatures();
    edible.removeAll(u"Raw"_qs);
    const auto all = gardenPlant(catalogue([&](PlantArgs &a) {
        a.edible_parts = jsonList(edible);
        a.edible_raw = u"True"_qs;
        a.medicine_use = jsonList(services::FeatureCollector::medicinalFeatures());
        a.specificuse = jsonList(services::FeatureCollector::otherUseFeatures().mid(0, 19));
    }));
    EXPECT_TRUE(achieved(u"self_sufficient"_qs, {all})); // 16 + 31 + 19 = 66
    const auto fewer = gardenPlant(catalogue([&](PlantArgs &a) {
        a.edible_parts = jsonList(edible);
        a.medicine_use = jsonList(services::FeatureCollector::medicinalFeatures());
        a.specificuse = jsonList(services::FeatureCollector::otherUseFeatures().mid(0, 19));
    }));
    EXPECT_FALSE(achieved(u"self_sufficient"_qs, {fewer})); // no Raw: 65
}

TEST(StatsAwardRegistryTest, PicturesAndTitlesByExactId)
{
    struct Case
    {
        const char *id;
        const char *icon;
        const char *title;
    };
    const Case cases[] = {
        {"fruit_king", "assets/awards/calorie_king.png", "tAWARD_FRUIT_KING"},
        {"colorful_blossoms", "assets/awards/diversity_award.png", "tAWARD_COLORFUL_BLOSSOMS"},
        {"protein_power2", "assets/awards/protein_power2.png", "tAWARD_PROTEIN_MASTER"},
        {"fullNutrition", "assets/awards/full_nutrition.png", "tAWARD_FULL_NUTRITION"},
        {"fullnutrition", "assets/awards/not_yet.png", "tAWARD_UNKNOWN"},
        {"", "assets/awards/not_yet.png", "tAWARD_UNKNOWN"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(AwardRegistry::icon(QString::fromLatin1(c.id)), QString::fromLatin1(c.icon)) << c.id;
        EXPECT_EQ(AwardRegistry::titleKey(QString::fromLatin1(c.id)), QString::fromLatin1(c.title)) << c.id;
    }
    QSet<QString> pictures;
    for (const QString &id : AwardRegistry::awardIds())
        pictures.insert(AwardRegistry::icon(id));
    EXPECT_EQ(AwardRegistry::awardIds().size(), 16);
    EXPECT_EQ(pictures.size(), 14);
}

} // namespace
} // namespace hortana::test
