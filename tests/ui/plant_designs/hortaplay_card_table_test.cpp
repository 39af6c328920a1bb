// The Hortaplay card's element table: its seventy items in drawing order, where it parts
// from the data sheet, the name's marks, roots, pollen and the pH bar (its month row is
// checked beside the data sheet's).
#include "plant_designs_fixture.h"
#include "presentation/plant_designs/plant_design_tables.h"

#include <gtest/gtest.h>

using namespace hortana;
using namespace hortana::presentation;
namespace pd = hortana::test::plantdesigns;
using Args = domain::PlantArgs;
using pd::build;
using pd::row;

namespace {

// Builds the Hortaplay table for the fixture's plant after set has changed its arguments. Without
// an argument an empty function is passed on and the plant keeps the fixture's values, so a test
// names only the fields it depends on.
QList<CardElement> card(const std::function<void(Args &)> &set = {})
{
    return build(&designs::hortaplayCard, set);
}

} // namespace

TEST(HortaplayCardTableTest, SeventyItemsInDrawingOrderWithoutTheNutrientFigures)
{
    const auto items = card();
    // Asserted, not just expected, because the loop over numbered below reads items[number - 1] up
    // to index 69.
    ASSERT_EQ(items.size(), 70);
    // Row numbers start at 1 and have no gaps, so the item at index 0 has row 1 and the last has
    // row 70.
    for (qsizetype i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].row, i + 1);
    // Looked up with find(), whose null result is the expected outcome here. The tenth slots stand
    // for the end of the month row, which stops at slot 9.
    for (const char *absent : {"carbohydrates", "fat", "protein", "blossomSlot10", "fruitSlot10"})
        EXPECT_EQ(pd::find(items, QString::fromLatin1(absent)), nullptr) << absent;

    // Item numbers of the layout: the sun 4, the fruit cycle 12, roots from 22, the calendar
    // band 33, the month row 34 to 51, the pH bar 58, the specialty text last.
    const std::pair<int, const char16_t *> numbered[] = {
        {1, u"background"}, {2, u"plantImage"},    {3, u"name"},           {4, u"sun"},
        {10, u"layer"},     {12, u"fruitCycle"},   {16, u"calories"},      {17, u"harvestLevel1"},
        {22, u"rootFlat"},  {31, u"pollen"},       {33, u"calendarFloor"}, {34, u"blossomSlot1"},
        {43, u"fruitSlot1"}, {51, u"fruitSlot9"},  {58, u"phBar"},         {63, u"overallRating"},
        {70, u"specialtyText"},
    };
    // The layout's numbers count from 1, the list from 0. Fruit slots 1 and 9 at items 43 and 51
    // leave room for exactly nine slots in a row.
    for (const auto &[number, name] : numbered)
        EXPECT_EQ(items[number - 1].name, QString::fromUtf16(name)) << "item " << number;

    // Width and height are both fractions of the card's width, so the picture's box stays 5 : 4.
    // On a card 288 wide it is 230.4 × 184.32.
    const CardElement &picture = row(items, u"plantImage"_qs);
    EXPECT_EQ(picture.wd, ofW(0.8)) << "the data sheet's picture is the full width";
    EXPECT_EQ(picture.boxHeight, ofW(0.64));
    EXPECT_EQ(picture.t, ofH(0.08));
    EXPECT_FALSE(picture.l.given() || picture.r.given()) << "centred across";
    EXPECT_EQ(row(build(&designs::hortanaCard, {}), u"plantImage"_qs).wd, ofW(1));
}

TEST(HortaplayCardTableTest, EachTooltipIsTheTextOfItsKeyAlone)
{
    // The values are ones that would show up in a tooltip if a level were added to it: with a
    // shade of 3 the data sheet says "tSHADOWTOLERANCE: tSHADOWTOLERANCE3", while this card must
    // say "tSHADOWTOLERANCE" alone. The sun differs, since its level is part of the key itself: 2
    // gives tSUN2.
    const auto items = card([](Args &a) {
        a.moisttolerance_max = 3;
        a.moisttolerance_min = 2;
        a.shadowtolerance = 3;
        a.soilfertility = 5;
        a.selffertilization = u"3SS"_qs;
        a.growrate = 4;
        a.category = u"Ba"_qs;
        a.sunlover = 2;
    });
    const std::pair<const char16_t *, const char16_t *> tooltips[] = {
        {u"name", u"tPLANTNAME"},          {u"sun", u"tSUN2"},
        {u"moistMax", u"tMOISTMAX"},       {u"moistMin", u"tMOISTMIN"},
        {u"shade", u"tSHADOWTOLERANCE"},   {u"climateZone", u"tCLIMATEZONE"},
        {u"frostRange", u"tFROSTRANGE"},   {u"layer", u"tPLANTCATEGORY"},
        {u"fruitCycleIcon", u"tFRUITCYCLE"}, {u"fruitCycle", u"tAGE_MAX"},
        {u"age", u"tAGE_MAX"},             {u"calories", u"tCALORIESPERG"},
        {u"harvestLevel5", u"tHARVESTLVL5"}, {u"coppicePeriod", u"tLOPPINGPERIOD"},
        {u"soilFertility", u"tSOILFERTILITY"}, {u"pollination", u"tPOLLINATION"},
        {u"wind", u"tPOLLINATOR_WIND"},    {u"nectar", u"tNECTAR"},
        {u"soilLight", u"tSOILTYPE_LIGHT"}, {u"soilMedium", u"tSOILTYPE_MEDIUM"},
        {u"lime", u"tSOILCHALK"},          {u"stone", u"tSOILSTONE"},
        {u"waterlogging", u"tWATERLOGG"},  {u"frostRisk", u"tFROSTRISK"},
        {u"growRate", u"tGROWRATE"},       {u"height", u"tHEIGHTMAX"},
        {u"width", u"tWIDTH_APX"},         {u"overallRating", u"tOVERALLRATING"},
        {u"edibleText", u"tEDIBLETEXT"},   {u"medicinalRating", u"tMEDICINALRATING"},
        {u"otherText", u"tOTHERTEXT"},     {u"specialtyText", u"tSPECIALTYEXT"},
        {u"background", u""},              {u"plantImage", u""},
        {u"yieldArtwork", u""},            {u"phBar", u""},
    };
    // An empty key in the list is a real expectation: the background, the plant picture, the yield
    // artwork and the pH bar must have no tooltip.
    for (const auto &[name, key] : tooltips)
        EXPECT_EQ(row(items, QString::fromUtf16(name)).tooltip, QString::fromUtf16(key)) << QString::fromUtf16(name).toStdString();
    // Only the first letter of the category is drawn, so "Ba" gives "B".
    EXPECT_EQ(row(items, u"layer"_qs).text, u"B"_qs);
}

TEST(HortaplayCardTableTest, AnEmptyCategoryShowsNoLetterAndNoTooltip)
{
    // Both fields must be empty: a tooltip left at tPLANTCATEGORY would explain a letter that is
    // not there.
    const CardElement &layer = row(card([](Args &a) { a.category = QString(); }), u"layer"_qs);
    EXPECT_EQ(layer.text, QString());
    EXPECT_EQ(layer.tooltip, QString());
}

TEST(HortaplayCardTableTest, TheNameShowsSpikesEvergreenAndHedge)
{
    // The three flags act separately: spikes add the angle brackets, evergreen sets the green,
    // hedge underlines.
    struct Case
    {
        bool spikes, evergreen, hedge;
        const char16_t *text;
        QRgb color;
    };
    // The cases keep the marks apart. The second has the hedge alone, so the underline must bring
    // neither brackets nor green; the third has spikes without evergreen, so brackets must leave
    // the text black.
    for (const Case &c : {Case{true, true, false, u"<Apfel>", 0xFF2E7D32}, Case{false, false, true, u"Apfel", 0xFF000000},
                          Case{true, false, true, u"<Apfel>", 0xFF000000}}) {
        const CardElement &name = row(card([&](Args &a) {
            a.spikes = c.spikes;
            a.evergreen = c.evergreen;
            a.hedge = c.hedge;
        }), u"name"_qs);
        // The first and third cases share the text "<Apfel>", so the hedge is added to tell them
        // apart in a failure message.
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString() + (c.hedge ? " hedge" : ""));
        EXPECT_EQ(name.text, QString::fromUtf16(c.text));
        EXPECT_EQ(name.color, QColor::fromRgba(c.color));
        EXPECT_EQ(name.underline, c.hedge);
        // The font sizes follow the card's width, 9.216 and 18.432 on a card 288 wide, while the
        // box keeps its 20 pixels on any card.
        EXPECT_EQ(name.minFontSize, ofW(0.032));
        EXPECT_EQ(name.fontSize, ofW(0.064));
        EXPECT_TRUE(name.floorFontSizes);
        EXPECT_EQ(name.boxHeight, px(20));
    }
}

TEST(HortaplayCardTableTest, RootsPollenAndThePhBar)
{
    struct Root
    {
        const char *roottype;
        const char *asset;
        const char *tooltip;
    };
    // Both root types use the same element: "A" switches its picture and tooltip to the variant
    // with runners, "F" keeps the plain flat root.
    for (const Root &c : {Root{"A", "assets/images/root_flat_runners.png", "tROOTTYPE_FLATRUNNERS"},
                          Root{"F", "assets/images/root_flat.png", "tROOTTYPE_FLAT"}}) {
        const CardElement &flat = row(card([&](Args &a) { a.roottype = QString::fromLatin1(c.roottype); }), u"rootFlat"_qs);
        EXPECT_EQ(flat.asset, QString::fromLatin1(c.asset)) << c.roottype;
        EXPECT_EQ(flat.tooltip, QString::fromLatin1(c.tooltip)) << c.roottype;
    }
    // An unset value is written as 0 and the element keeps its unit letter, so the text is never
    // blank.
    EXPECT_EQ(row(card([](Args &a) { a.pollen = std::nullopt; }), u"pollen"_qs).text, u"0P"_qs);
    EXPECT_EQ(row(card([](Args &a) { a.nectar = 3; }), u"nectar"_qs).text, u"3N"_qs);

    struct Ph
    {
        double min, max, height;
    };
    // Each end is rounded to a whole pH before the difference is taken, at 15 pixels a step. 5.6
    // to 7.4 becomes 6 to 7, one step and 15 pixels; 5 to 8 is three steps and 45; 6.2 and 6.4
    // both become 6, so the bar has no height.
    for (const Ph &c : {Ph{5.6, 7.4, 15}, Ph{5, 8, 45}, Ph{6.2, 6.4, 0}}) {
        const CardElement &bar = row(card([&](Args &a) {
            a.phvalue_min = domain::Number(c.min);
            a.phvalue_max = domain::Number(c.max);
        }), u"phBar"_qs);
        EXPECT_DOUBLE_EQ(bar.pixelHeight, c.height) << c.min << "-" << c.max;
        // Place and width are checked for each range, since only the height may depend on the
        // plant's values.
        EXPECT_EQ(bar.r, ofW(0.1));
        EXPECT_EQ(bar.t, ofH(0.905));
        EXPECT_EQ(bar.wd, ofW(0.034));
    }
}
