// The home page's season strips and tiles over one or two gardens.
#include "home_fixture.h"
#include "presentation/home/home_season_lists.h"
#include "services/statistics/season_slots.h"

#include <gtest/gtest.h>

using namespace hortana;
using presentation::displayedSeasonPhase;
using presentation::quickOverviewStrips;
using presentation::seasonTiles;
namespace homeui = hortana::test::homeui;

namespace {

// Checks, without any UI, how plants' phase lists become the home page's season strips and tiles.
// Gardens are built in memory and passed with a phase to quickOverviewStrips(), or with a date to
// seasonTiles(), and the small lookups here pick one kind out of the result. The strips cover a
// single garden, the tiles group several. Both read the same plant fields but set different
// edibility limits for the harvest.
QStringList stripKinds(const QList<presentation::SeasonStrip> &strips)
{
    QStringList kinds;
    for (const auto &strip : strips)
        kinds.append(strip.kind);
    return kinds;
}

// Gives 0 for a kind that is not in the list, so an absent strip and an empty one look alike here;
// tests that care also check the number of strips.
qsizetype stripSize(const QList<presentation::SeasonStrip> &strips, const QString &kind)
{
    for (const auto &strip : strips)
        if (strip.kind == kind)
            return strip.plants.size();
    return 0;
}

// The result refers into `tiles`, so that list must outlive it. A missing kind yields a static
// empty tile, which lets a test fail on its counts and not on a dangling reference.
const presentation::SeasonTile &tile(const QList<presentation::SeasonTile> &tiles, const QString &kind)
{
    for (const auto &t : tiles)
        if (t.kind == kind)
            return t;
    static const presentation::SeasonTile none;
    return none;
}

// Adds up the cards over the gardens' groups, to hold against the count the tile itself reports.
qsizetype tileCards(const presentation::SeasonTile &t)
{
    qsizetype n = 0;
    for (const auto &group : t.groups)
        n += group.cards.size();
    return n;
}

} // namespace

TEST(HomeSeasonPhaseTest, DisplayedPhaseWrapsBothWays)
{
    // The offset counts against the seasons: shown is today minus offset, wrapped into 0 to 9.
    // From 0, an offset of 1 shows 9 and -1 shows 1; 2 with 25 gives -23, which wraps to 7.
    const struct
    {
        int today, offset, shown;
    } cases[] = {{0, 0, 0}, {0, -1, 1}, {0, 1, 9}, {3, 10, 3}, {3, -10, 3}, {2, 25, 7}, {9, -1, 0}, {0, -37, 7}};
    for (const auto &c : cases)
        EXPECT_EQ(displayedSeasonPhase(c.today, c.offset), c.shown) << c.today << " " << c.offset;
}

TEST(HomeQuickOverviewStripsTest, BlossomListsShowOnlyInTheirPhases)
{
    const auto garden = homeui::garden(1, u"G"_qs,
                                       {homeui::gardenPlant(11, 1, homeui::plant(1, u"Apfel"_qs, [](domain::PlantArgs &a) {
                                            a.blossom_months = u"2,3,4"_qs;
                                        }))});
    // Runs through the ten phases, so the ones just outside the list, 1 and 5, are checked as well
    // as the matches.
    for (int phase = 0; phase < 10; ++phase) {
        const bool shown = phase >= 2 && phase <= 4;
        EXPECT_EQ(stripSize(quickOverviewStrips(garden, phase), u"blossom"_qs), shown ? 1 : 0) << phase;
        // An empty strip is absent, not shown empty.
        EXPECT_EQ(quickOverviewStrips(garden, phase).size(), shown ? 1 : 0) << phase;
    }
}

TEST(HomeQuickOverviewStripsTest, HarvestThresholdsDifferBetweenStripAndTile)
{
    // Fruit and leaves both list phase 0 (the winter day); the edibility decides.
    const struct
    {
        // The strip wants a rating above 4, the tile one above 3. The plant is in two harvest
        // lists: the strip shows it once, the tile once for each list, hence 1 against 2.
        double edibility;
        qsizetype strip, tile;
    } cases[] = {{5, 1, 2}, {4, 0, 2}, {3, 0, 0}};
    for (const auto &c : cases) {
        const auto catalogue = homeui::plant(1, u"Hasel"_qs, [&](domain::PlantArgs &a) {
            a.harvestmonth_fruit = u"0"_qs;
            // The blank after the comma is deliberate: entries have to be read with spaces around
            // them.
            a.harvestmonth_leafs = u"0, 5"_qs;
            a.edibility_rating_zd = domain::Number(c.edibility);
            a.edible_parts = u"Fruit, Leaves"_qs;
        });
        const auto garden = homeui::garden(1, u"G"_qs, {homeui::gardenPlant(11, 1, catalogue)});
        EXPECT_EQ(stripSize(quickOverviewStrips(garden, 0), u"harvest"_qs), c.strip) << c.edibility;
        const auto tiles = seasonTiles({garden}, homeui::winterDay());
        EXPECT_EQ(tileCards(tile(tiles, u"harvest"_qs)), c.tile) << c.edibility;
        EXPECT_EQ(tile(tiles, u"harvest"_qs).count, c.tile) << c.edibility;
    }
}

TEST(HomeQuickOverviewStripsTest, StripsComeInTheirOrderAndEmptyFieldsNeverMatch)
{
    const auto full = homeui::plant(1, u"Alles"_qs, [](domain::PlantArgs &a) {
        a.blossom_months = u"0"_qs;
        a.harvestmonth_fruit = u"0"_qs;
        // An entry that is no number is skipped and does not spoil the rest: "x,0" still matches
        // phase 0 and brings the plant care strip.
        a.harvestmonth_other = u"x,0"_qs;
        a.edibility_rating_zd = domain::Number(5);
    });
    const auto blank = homeui::plant(2, u"Leer"_qs, [](domain::PlantArgs &a) {
        a.blossom_months = u""_qs;
        a.harvestmonth_other = u"x"_qs;
    });
    const auto garden = homeui::garden(1, u"G"_qs, {homeui::gardenPlant(11, 1, full), homeui::gardenPlant(12, 1, blank)});
    const auto strips = quickOverviewStrips(garden, 0);
    EXPECT_EQ(stripKinds(strips), (QStringList{u"blossom"_qs, u"fruit"_qs, u"harvest"_qs, u"plantcare"_qs}));
    // The blank plant shares the garden, so a size of 1 shows that neither its empty list nor its
    // lone "x" was taken for phase 0.
    for (const auto &strip : strips)
        EXPECT_EQ(strip.plants.size(), 1) << strip.kind.toStdString();
}

TEST(HomeSeasonTilesTest, TilesGroupPlantsByGardenWithTheirTints)
{
    const auto apple = homeui::plant(1, u"Apfel"_qs, [](domain::PlantArgs &a) {
        a.blossom_months = u"0"_qs;
        a.blossom_color = u"weiß"_qs;
        a.harvestmonth_fruit = u"0"_qs;
        a.edible_parts = u"Fruit"_qs;
        a.edibility_rating_zd = domain::Number(5);
    });
    const auto sunflower = homeui::plant(2, u"Sonnenblume"_qs, [](domain::PlantArgs &a) {
        a.harvestmonth_fruit = u"0"_qs;
        a.edible_parts = u"Seed"_qs;
        a.edibility_rating_zd = domain::Number(4);
    });
    // Has no edible parts, so no part can give its cards a colour.
    const auto birch = homeui::plant(3, u"Birke"_qs, [](domain::PlantArgs &a) {
        a.harvestmonth_plantjuice = u"0"_qs;
        a.harvestmonth_fruit = u"0"_qs;
        a.edibility_rating_zd = domain::Number(4);
    });
    const auto sorrel = homeui::plant(4, u"Sauerampfer"_qs, [](domain::PlantArgs &a) {
        a.harvestmonth_leafs = u"0"_qs;
        a.edibility_rating_zd = domain::Number(4);
    });
    const QList<domain::Garden> gardens{
        homeui::garden(1, u"Nord"_qs, {homeui::gardenPlant(11, 1, apple), homeui::gardenPlant(12, 1, birch)}),
        homeui::garden(2, u"Süd"_qs, {homeui::gardenPlant(21, 2, sunflower), homeui::gardenPlant(22, 2, sorrel),
                                      homeui::gardenPlant(23, 2, apple)})};
    const auto tiles = seasonTiles(gardens, homeui::winterDay());
    ASSERT_EQ(tiles.size(), 4);
    EXPECT_EQ(tiles[0].titleKey, u"tFLOWERINGPLANTS"_qs);
    EXPECT_EQ(tiles[3].titleKey, u"tPLANTCARETASKS"_qs);

    const auto &fruiting = tile(tiles, u"fruiting"_qs);
    // Apple and birch in Nord, sunflower and apple in Süd. The apple counts once in each garden;
    // sorrel has no fruit list and stays out.
    EXPECT_EQ(fruiting.count, 4);
    EXPECT_EQ(fruiting.gardenCount, 2);
    ASSERT_EQ(fruiting.groups.size(), 2);
    EXPECT_EQ(fruiting.groups[0].gardenName, u"Nord"_qs);
    const quint32 winterColour = services::SeasonSlots::phaseColor(0);
    EXPECT_EQ(fruiting.groups[0].color, winterColour);
    // Fruit red, seed yellow, neither grey.
    EXPECT_EQ(fruiting.groups[0].cards[0].tint, 0xFFE53935u);
    EXPECT_EQ(fruiting.groups[0].cards[1].tint, 0xFF666666u);
    EXPECT_EQ(fruiting.groups[1].cards[0].tint, 0xFFFDD835u);

    const auto &harvest = tile(tiles, u"harvest"_qs);
    // Apple and birch (fruit list, both gardens), sunflower; sorrel from the leaves, birch again from the sap.
    EXPECT_EQ(harvest.count, 6);
    // Within a garden the cards come list by list, not plant by plant: sorrel stands before the
    // apple in Süd, yet its green leaf card comes after both fruit cards.
    QList<quint32> nord, sued;
    for (const auto &card : harvest.groups[0].cards)
        nord.append(card.tint);
    for (const auto &card : harvest.groups[1].cards)
        sued.append(card.tint);
    // Birch lacks "Fruit" and "Seed" but is in the fruit list and the sap list: blue for both entries.
    EXPECT_EQ(nord, (QList<quint32>{0xFFE53935u, 0xFF1E88E5u, 0xFF1E88E5u}));
    EXPECT_EQ(sued, (QList<quint32>{0xFFFDD835u, 0xFFE53935u, 0xFF43A047u}));
}
