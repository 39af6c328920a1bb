// The time-lapse side panel's figures: the kilogram texts of its badges, one card per common
// name with copies, yield and honey summed and the largest first, and a statistics row that
// counts only the living plants among those on show.
#include "presentation/timelapse/sequence_panel_figures.h"

#include "services/statistics/statistics_fixtures.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace hortana;
using hortana::presentation::formatSequenceHoneyKg;
using hortana::presentation::formatSequenceKg;
using hortana::presentation::SequencePanelGroup;
using hortana::presentation::SequenceStats;
using hortana::presentation::sequencePanelGroups;
using hortana::test::stats::areaPlant;
using hortana::test::stats::gardenPlant;
using hortana::test::stats::honeyPlant;
using domain::PlantStatus;

namespace {

// Builds a catalogue plant whose args keep their defaults except for what `set` fills in. Calling
// an empty std::function throws, so the test before the call is what lets plum leave the argument
// out.
domain::Plant species(qint64 id, const QString &name, const std::function<void(domain::PlantArgs &)> &set = {})
{
    domain::PlantArgs args;
    if (set)
        set(args);
    return domain::Plant(id, name, name + u" latina"_qs, args);
}

// Makes a plant entry of a given area whose copies, status and id the tests vary freely. Entries
// that differ only in these have the same area and age, so a difference in a total can be traced
// to the one thing changed.
domain::GardenPlant copiesOf(const domain::Plant &plant, qint64 copies, qint64 id,
                             PlantStatus status = PlantStatus::planted, double area = 4.0)
{
    return areaPlant(plant, area, [&](domain::GardenPlant::Fields &f) {
        f.id = id;
        f.copies = copies;
        f.plantStatus = status;
        // Counted back from today so that the age does not depend on the year the tests run in. At
        // six years an apple is past its fruits_after_years of 3, which the checks for a yield and
        // honey above zero rely on.
        f.germYear = QDate::currentDate().year() - 6;
    });
}

// The one species here with harvest, calories and nectar together, so fruit, honey and nutrient
// totals can all be checked on it.
const domain::Plant apple = species(1, u"Apfel"_qs, [](domain::PlantArgs &a) {
    a.harvest_ton_per_ha = u"10"_qs;
    a.cal_per_g = u"520"_qs;
    a.fruits_after_years = 3;
    a.nectar = 3;
});
const domain::Plant pear = species(2, u"Birne"_qs, [](domain::PlantArgs &a) { a.harvest_ton_per_ha = u"20"_qs; });
// Has no harvest, nectar or blossom colour: it gives the card with zero yield and honey below, and
// in the colour test an area that belongs to no colour.
const domain::Plant plum = species(3, u"Pflaume"_qs);

} // namespace

TEST(SequencePanelFormatTest, KilogramsTakeTheirDecimalsByMagnitude)
{
    struct Case
    {
        double kg;
        const char *fruit;
        const char *honey;
    };
    // Fruit takes one decimal below 10 and none from there on. Honey has a finer step for small
    // amounts, so 0.064 reads 0.06 instead of 0.1, while 1.0 already has a single decimal. 1.0 and
    // 10.0 pin the values at which the coarser form is in force.
    const Case cases[] = {
        {0.064, "0.1 kg", "0.06 kg"},
        {0.0, "0.0 kg", "0.00 kg"},
        {1.0, "1.0 kg", "1.0 kg"},
        {5.24, "5.2 kg", "5.2 kg"},
        {9.94, "9.9 kg", "9.9 kg"},
        {10.0, "10 kg", "10 kg"},
        {10.4, "10 kg", "10 kg"},
        {12.6, "13 kg", "13 kg"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(formatSequenceKg(c.kg), QString::fromUtf8(c.fruit)) << c.kg;
        EXPECT_EQ(formatSequenceHoneyKg(c.kg), QString::fromUtf8(c.honey)) << c.kg;
    }
}

TEST(SequencePanelGroupsTest, OneCardPerNameWithCopiesYieldAndHoneySummedLargestFirst)
{
    const domain::GardenPlant pearOne = copiesOf(pear, 1, 10);
    const domain::GardenPlant appleThree = copiesOf(apple, 3, 11);
    const domain::GardenPlant plumOne = copiesOf(plum, 1, 12);
    // A dead plant that blooms in the phase still gets its card and counts in it.
    const domain::GardenPlant appleTwoDead = copiesOf(apple, 2, 13, PlantStatus::dead);

    // The pear comes first and the two apple entries are apart, so the expected order needs both
    // the grouping by name and the sorting: 3 + 2 = 5 copies lift Apfel above Birne with 1.
    const QList<SequencePanelGroup> groups = sequencePanelGroups({pearOne, appleThree, plumOne, appleTwoDead});

    ASSERT_EQ(groups.size(), 3); // the header chip counts cards, not copies
    EXPECT_EQ(groups[0].nameCommon, u"Apfel"_qs);
    EXPECT_EQ(groups[0].count, 5);
    EXPECT_EQ(groups[0].plant.fields().id, 11); // the first apple stands for the card
    // Keeps the sum below from matching merely because both sides are zero.
    EXPECT_GT(appleThree.yieldByArea().value_or(0.0), 0.0);
    EXPECT_DOUBLE_EQ(groups[0].yieldKg, *appleThree.yieldByArea() + *appleTwoDead.yieldByArea());
    EXPECT_GT(groups[0].honeyKg, 0.0);
    // Both apple entries have the area 4.0 and the same age, so each adds the same honey although
    // one has 3 copies and the other 2. The card therefore holds twice the honey of one entry, not
    // 5/3 of it.
    EXPECT_DOUBLE_EQ(groups[0].honeyKg, 2 * services::planning::calculateTotalHoneyKg({appleThree}));
    // Equal counts keep the order their names first occur in.
    EXPECT_EQ(groups[1].nameCommon, u"Birne"_qs);
    EXPECT_EQ(groups[1].count, 1);
    EXPECT_EQ(groups[2].nameCommon, u"Pflaume"_qs);
    EXPECT_EQ(groups[2].yieldKg, 0.0);
    EXPECT_EQ(groups[2].honeyKg, 0.0);

    EXPECT_TRUE(sequencePanelGroups({}).isEmpty());
}

TEST(SequencePanelGroupsTest, HoneyOfACardFollowsTheYearsToFirstFruit)
{
    const int year = QDate::currentDate().year();
    struct Case
    {
        const char *what;
        qint64 fruitsAfter;
        qint64 age;
        const char *shown; // nullptr: no badge
    };
    // The rows give the years to first fruit before the age, the reverse of the order honeyPlant
    // takes them in. In the first, 64 × 0.00015 × 20 = 0.192, and a third of that is 0.064, shown
    // as 0.06 kg.
    const Case cases[] = {
        {"a third mature: 4³ × 0.00015 × 20 × 1/3", 3, 3, "0.06 kg"},
        {"0 counts as ten years, not bearing at five", 0, 5, nullptr},
    };
    for (const Case &c : cases) {
        const QList<SequencePanelGroup> groups = sequencePanelGroups({honeyPlant(4, 20, c.age, c.fruitsAfter, year)});
        ASSERT_EQ(groups.size(), 1) << c.what;
        if (c.shown) {
            // The third has no exact binary form, hence a tolerance here and an exact zero in the
            // other branch.
            EXPECT_NEAR(groups[0].honeyKg, 0.064, 1e-9) << c.what;
            EXPECT_EQ(formatSequenceHoneyKg(groups[0].honeyKg), QString::fromUtf8(c.shown)) << c.what;
        } else {
            EXPECT_EQ(groups[0].honeyKg, 0.0) << c.what;
        }
    }
}

TEST(SequenceStatsTest, OnlyLivingPlantsCount)
{
    struct Case
    {
        const char *what;
        QList<domain::GardenPlant> plants;
        qsizetype living;
    };
    // One copy each, and the apples differ only in id and status, so status alone decides which
    // entries are kept.
    const domain::GardenPlant appleLiving = copiesOf(apple, 1, 20);
    const domain::GardenPlant pearLiving = copiesOf(pear, 1, 21, PlantStatus::inpot);
    const domain::GardenPlant pearLeaving = copiesOf(pear, 1, 22, PlantStatus::idea_of_removal);
    const domain::GardenPlant appleDead = copiesOf(apple, 1, 23, PlantStatus::dead);
    const domain::GardenPlant appleGone = copiesOf(apple, 1, 24, PlantStatus::transplanted);
    const domain::GardenPlant appleIdea = copiesOf(apple, 1, 25, PlantStatus::idea);
    const Case cases[] = {
        {"planted, potted and to be removed", {appleLiving, pearLiving, pearLeaving}, 3},
        {"dead, transplanted and ideas left out", {appleDead, appleLiving, appleGone, appleIdea}, 1},
        {"only dead and transplanted: no row", {appleDead, appleGone}, 0},
        {"nothing on show: no row", {}, 0},
    };
    for (const Case &c : cases) {
        const SequenceStats stats = SequenceStats::of(c.plants);
        EXPECT_EQ(stats.living.size(), c.living) << c.what;
        // The row's visibility must follow from the living entries alone: a list holding only dead
        // plants hides it just as an empty one does.
        EXPECT_EQ(stats.shown(), c.living > 0) << c.what;
    }
    // The dead apple's fruit, honey and nutrients are not in the totals.
    const SequenceStats mixed = SequenceStats::of({appleDead, appleLiving});
    const SequenceStats livingOnly = SequenceStats::of({appleLiving});
    // Two zero totals would be equal as well, so the comparisons below mean something only once
    // these are above zero.
    EXPECT_GT(livingOnly.fruitKg, 0.0);
    EXPECT_GT(livingOnly.honeyKg, 0.0);
    EXPECT_GT(livingOnly.nutrients.calories, 0.0);
    // The dead apple has the same area and age as the living one, so counting it would raise the
    // total.
    EXPECT_DOUBLE_EQ(mixed.fruitKg, livingOnly.fruitKg);
    EXPECT_DOUBLE_EQ(mixed.honeyKg, livingOnly.honeyKg);
    EXPECT_EQ(mixed.nutrients, livingOnly.nutrients);
}

TEST(SequenceStatsTest, BlossomColourSharesOfTheLivingArea)
{
    // The two spellings, weiß and weiss, must end up as one colour value, which is what makes two
    // names compete for one share below.
    const domain::Plant white = species(4, u"Holunder"_qs, [](domain::PlantArgs &a) { a.blossom_color = u"weiß"_qs; });
    const domain::Plant alsoWhite = species(5, u"Schlehe"_qs, [](domain::PlantArgs &a) { a.blossom_color = u"weiss"_qs; });
    const domain::Plant red = species(6, u"Rose"_qs, [](domain::PlantArgs &a) { a.blossom_color = u"rot"_qs; });

    // Without any occupied area there are no shares: the row shows its placeholder.
    EXPECT_TRUE(SequenceStats::of({gardenPlant(white), gardenPlant(red)}).colours.isEmpty());

    // Two names of one white: the share of the name met later stands, shares are not added.
    const SequenceStats stats = SequenceStats::of({copiesOf(white, 1, 30, PlantStatus::planted, 2.0),
                                                   copiesOf(red, 1, 31, PlantStatus::planted, 2.0),
                                                   copiesOf(alsoWhite, 1, 32, PlantStatus::planted, 4.0),
                                                   copiesOf(plum, 1, 33, PlantStatus::planted, 2.0),
                                                   copiesOf(red, 1, 34, PlantStatus::dead, 40.0)});
    // Five entries leave two colours: both whites fall together, the plum has none, and the dead
    // rose is dropped before anything is measured.
    ASSERT_EQ(stats.colours.size(), 2);
    EXPECT_EQ(stats.colours[0].colour, 0xFFFFFFFFu);
    // The living area is 2 + 2 + 4 + 2 = 10, the colourless plum included. The later white's 4 of
    // 10 gives 0.4; adding both whites would give 0.6, and leaving out the plum 0.5.
    EXPECT_DOUBLE_EQ(stats.colours[0].share, 0.4);
    EXPECT_EQ(stats.colours[1].colour, 0xFFF44336u);
    // Only the living rose's 2 of 10 counts. The dead one's 40 would otherwise swamp both shares.
    EXPECT_DOUBLE_EQ(stats.colours[1].share, 0.2);
}
