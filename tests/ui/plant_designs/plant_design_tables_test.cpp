// The element tables of the data sheet, the trading card and the editable card: what each
// row shows for a given plant, its tooltip and its tap key.
#include "plant_designs_fixture.h"
#include "presentation/plant_designs/plant_design_tables.h"

#include <gtest/gtest.h>

using namespace hortana;
using namespace hortana::presentation;
namespace pd = hortana::test::plantdesigns;
using Args = domain::PlantArgs;

namespace {

using pd::build;
using pd::row;
using pd::Table;

// Pairs a table function with a label, so that a loop over the designs can say in its failure
// messages which one broke.
struct Design
{
    const char *name;
    Table build;
};
// The three designs that must mark the name in the same way. The Hortaplay card is left to its own
// test, which also checks its font sizes.
const Design allDesigns[] = {{"data sheet", &designs::hortanaCard},
                             {"trading card", &designs::tradingCard},
                             {"editable card", &designs::editableCard}};

} // namespace

TEST(PlantDesignTablesTest, EachDesignHasItsRowsInDrawingOrder)
{
    // One plant goes through all three table functions, called directly with pd::keys as the text
    // lookup, which is why the expected tooltips are keys and not translated words.
    const domain::Plant plant = pd::plant();
    const auto sheet = designs::hortanaCard(plant, &pd::keys);
    const auto trading = designs::tradingCard(plant, &pd::keys);
    EXPECT_EQ(sheet.size(), 73);
    EXPECT_EQ(trading.size(), 33);
    EXPECT_EQ(designs::editableCard(plant, &pd::keys).size(), 33);
    // The list holds pointers, so the loop reads the two tables without copying them.
    for (const auto *table : {&sheet, &trading}) {
        for (qsizetype i = 0; i < table->size(); ++i)
            EXPECT_EQ(table->at(i).row, i + 1);
    }
    // Spot checks of placement against the layout: the sheet's shade, slot 5 and pH bar,
    // the trading card's sun (fractions of H) and calendar box.
    EXPECT_EQ(sheet[6].name, u"shade"_qs);
    // Index 6 is row 7: the list counts from 0, the row numbers from 1.
    EXPECT_EQ(sheet[6].t, ofH(0.067));
    EXPECT_EQ(sheet[6].wd, ofW(0.18));
    // Blossom slot 5 in row 41 and fruit slot 9 in row 54 fit nine blossom slots from row 37
    // followed by nine fruit slots from row 46. The Hortaplay card, which has no rows for the
    // three nutrient figures, has the same items three rows earlier: its pH bar is item 58, here
    // it is 61.
    EXPECT_EQ(row(sheet, u"blossomSlot5"_qs).row, 41);
    EXPECT_EQ(row(sheet, u"blossomSlot5"_qs).shiftX, 0.0) << "slot 5 is raised only";
    EXPECT_EQ(row(sheet, u"blossomSlot4"_qs).shiftX, -0.5);
    EXPECT_EQ(row(sheet, u"blossomSlot5"_qs).l, ofW(0.419));
    EXPECT_EQ(row(sheet, u"fruitSlot9"_qs).row, 54);
    EXPECT_EQ(row(sheet, u"phBar"_qs).row, 61);
    EXPECT_EQ(sheet.last().tooltip, u"tSPECIALTYEXT"_qs);
    EXPECT_EQ(trading[5].name, u"sun"_qs);
    // The negative offset starts the sun outside the card's left edge. Offset and width use
    // different units, the card's height and its width, so a change of the card's proportion moves
    // them against each other.
    EXPECT_EQ(trading[5].l, ofH(-0.2));
    EXPECT_EQ(trading[5].wd, ofW(0.6));
    EXPECT_EQ(trading[21].kind, CardElement::Kind::calendar);
    // Compared with a tolerance, unlike the placements around it, which must match exactly.
    EXPECT_NEAR(trading[21].boxHeight.value, 0.2312, 1e-9);
    EXPECT_EQ(trading[21].b, ofH(0.031));
}

TEST(PlantDesignTablesTest, TheNameShowsSpikesEvergreenAndHedgeAsPlainText)
{
    for (const Design &design : allDesigns) {
        // All three flags are set at once, so brackets, colour and underline must appear together
        // without one replacing another.
        const auto all = build(design.build, [](Args &a) { a.spikes = a.evergreen = a.hedge = true; });
        const CardElement &marked = row(all, u"name"_qs);
        EXPECT_EQ(marked.text, u"<Apfel>"_qs) << design.name;
        EXPECT_EQ(marked.color, QColor::fromRgba(0xFF2E7D32)) << design.name;
        EXPECT_TRUE(marked.underline) << design.name;
        EXPECT_EQ(marked.tooltip, u"tPLANTNAME"_qs);

        // The same row without any change to the fixture's plant shows that the marks come from
        // the flags: no brackets, black and no underline.
        const CardElement &plain = row(build(design.build, {}), u"name"_qs);
        EXPECT_EQ(plain.text, u"Apfel"_qs) << design.name;
        EXPECT_EQ(plain.color, QColor(Qt::black)) << design.name;
        EXPECT_FALSE(plain.underline) << design.name;
        EXPECT_EQ(plain.maxLines, 2);
        EXPECT_EQ(plain.overflow, u"elide"_qs);
    }
    // The sheet's font sizes are fractions of its width and grow with it, but its box is a fixed
    // 20 pixels high.
    const CardElement &sheetName = row(build(&designs::hortanaCard, {}), u"name"_qs);
    EXPECT_EQ(sheetName.minFontSize, ofW(0.032));
    EXPECT_EQ(sheetName.fontSize, ofW(0.064));
    EXPECT_TRUE(sheetName.floorFontSizes);
    EXPECT_EQ(sheetName.boxHeight, px(20));
    // The trading card's name uses fixed pixel sizes instead, in a box twice as high as the
    // sheet's.
    const CardElement &tradingName = row(build(&designs::tradingCard, {}), u"name"_qs);
    EXPECT_EQ(tradingName.minFontSize, px(12));
    EXPECT_EQ(tradingName.fontSize, px(20));
    EXPECT_EQ(tradingName.boxHeight, px(40));
}

// Each case changes one aspect of the fixture's plant, builds the data sheet and checks a single
// element. A new code needs only a new line in the list.
TEST(PlantDesignTablesTest, CodedValuesGiveTheirTextsAndTooltips)
{
    // A null pointer leaves a field unchecked, whereas an empty string demands that the field is
    // empty. Mixing the two up would silently drop a check.
    struct Case
    {
        const char *name;
        std::function<void(Args &)> set;
        const char *element;
        const char *text;    // nullptr: not checked
        const char *tooltip; // nullptr: not checked
        // The default lets cases that do not care about the picture leave the last value out.
        const char *asset = nullptr;
    };
    // Special values come first: age 0 shows nothing and 111 shows "?", while a first fruit after
    // 0 years is a real "0" and only -1 is blank. The sun's picture uses the whole number but its
    // tooltip the last digit, so 12 gives sun12.png and tSUN2; 0 and 4 give no tooltip. Moisture
    // 10 has a picture but no label, so its tooltip ends after the colon and blank.
    const Case cases[] = {
        {"age 0: empty", [](Args &a) { a.age_max = 0; }, "age", "", nullptr},
        {"age 111: unknown", [](Args &a) { a.age_max = 111; }, "age", "?", "tAGE_MAX"},
        {"age 40", [](Args &a) { a.age_max = 40; }, "age", "*40†", nullptr},
        {"no first fruit", [](Args &a) { a.fruits_after_years = -1; }, "fruitCycle", "", "tFRUITCYCLE"},
        {"fruit in the first year", [](Args &a) { a.fruits_after_years = 0; }, "fruitCycle", "0", nullptr},
        {"sun 2", [](Args &a) { a.sunlover = 2; }, "sun", nullptr, "tSUN2", "assets/images/sun2.png"},
        {"sun 12: the last digit", [](Args &a) { a.sunlover = 12; }, "sun", nullptr, "tSUN2", "assets/images/sun12.png"},
        {"sun 0", [](Args &a) { a.sunlover = 0; }, "sun", nullptr, ""},
        {"sun 4", [](Args &a) { a.sunlover = 4; }, "sun", nullptr, ""},
        {"no sun value", [](Args &a) { a.sunlover = std::nullopt; }, "sun", nullptr, "", ""},
        {"moisture 10 has no label", [](Args &a) { a.moisttolerance_max = 10; }, "moistMax", nullptr, "tMOISTMAX: ",
         "assets/images/water10.png"},
        {"moisture 3", [](Args &a) { a.moisttolerance_min = 3; }, "moistMin", nullptr, "tMOISTMIN: tMOIST3"},
        {"pollen unset", [](Args &a) { a.pollen = std::nullopt; }, "pollen", "0P", "tPOLLEN"},
        {"nectar unset", [](Args &a) { a.nectar = std::nullopt; }, "nectar", "0N", "tNECTAR"},
        {"shade", [](Args &a) { a.shadowtolerance = 3; }, "shade", nullptr, "tSHADOWTOLERANCE: tSHADOWTOLERANCE3",
         "assets/images/shadow3.png"},
        {"growth rate", [](Args &a) { a.growrate = 4; }, "growRate", nullptr, "tGROWRATE: tGROWRATE4"},
        {"fertility", [](Args &a) { a.soilfertility = 5; }, "soilFertility", nullptr,
         "tNEEDS tSOILFERTILITY: tSOILFERTILITY5"},
        {"layer", [](Args &a) { a.category = u"Ba"_qs; }, "layer", "B", "tLAYER_B"},
        {"no layer: no letter, no bare key", [](Args &a) { a.category = QString(); }, "layer", "", ""},
        {"pollination", [](Args &a) {
             // The tooltip takes the leading 3 of "3SS" and nothing from the other letters or from
             // the blossom colour.
             a.selffertilization = u"3SS"_qs;
             a.blossom_color = u"weiß"_qs;
         }, "pollination", nullptr, "tPOLLINATION: tPOLLINATION3"},
        {"no self-fertilization: no tooltip", [](Args &a) { a.selffertilization = QString(); }, "pollination", nullptr,
         ""},
        {"bee", [](Args &a) { a.pollination = u"BW"_qs; }, "pollinator", nullptr, "tPOLLINATOR_BEE",
         "assets/images/pollinatorBee.png"},
        {"insect", [](Args &a) { a.pollination = u"I"_qs; }, "pollinator", nullptr, "tPOLLINATOR_INSECT"},
        {"runners", [](Args &a) { a.roottype = u"AT"_qs; }, "rootFlat", nullptr, "tROOTTYPE_FLATRUNNERS"},
        {"deep with runners", [](Args &a) { a.roottype = u"AT"_qs; }, "rootDeep", nullptr, nullptr,
         "assets/images/root_deep.png"},
        {"flat", [](Args &a) { a.roottype = u"F"_qs; }, "rootFlat", nullptr, "tROOTTYPE_FLAT",
         "assets/images/root_flat.png"},
        {"tuber", [](Args &a) { a.roottype = u"K"_qs; }, "rootHeart", nullptr, "tROOTTYPE_TUBER"},
        {"calories", [](Args &a) { a.cal_per_g = u"2.5"_qs; }, "calories", "2.5\n cal/g", "tCALORIESPERG"},
        {"no calories", [](Args &a) { a.cal_per_g = std::nullopt; }, "calories", "", nullptr},
        {"unset fat", [](Args &a) { a.fat = std::nullopt; }, "fat", "", "tFAT"},
    };
    for (const Case &c : cases) {
        // The table is built anew for each case, so no setting carries over into the next one.
        const CardElement &e = row(build(&designs::hortanaCard, c.set), QString::fromLatin1(c.element));
        if (c.text) {
            // Decoded as UTF-8 because the age text contains "†", which takes several bytes there;
            // Latin-1 would turn it into several wrong characters. Element names are plain ASCII,
            // so Latin-1 is enough for them.
            EXPECT_EQ(e.text, QString::fromUtf8(c.text)) << c.name;
        }
        // Tests the pointer and not the length, so an expected empty tooltip, such as that of sun
        // 4, is still compared.
        if (c.tooltip) {
            EXPECT_EQ(e.tooltip, QString::fromUtf8(c.tooltip)) << c.name;
        }
        if (c.asset) {
            EXPECT_EQ(e.asset, QString::fromUtf8(c.asset)) << c.name;
        }
    }
    EXPECT_EQ(designs::sunLevelOfPath(u"3"_qs), 0) << "a digit in the first place does not count";
    // An empty path is what a plant without a sun value gives, as in the case "no sun value";
    // level 0 goes with an empty tooltip.
    EXPECT_EQ(designs::sunLevelOfPath(QString()), 0);
    EXPECT_EQ(row(build(&designs::tradingCard, [](Args &a) { a.age_max = 0; }), u"age"_qs).asset,
              u"assets/images/treeage.png"_qs)
        << "the trading card keeps the tree-age icon without text";
}

// Blossom and fruit months are comma-separated codes, and a slot shows its picture only when its
// number equals one of them exactly.
TEST(PlantDesignTablesTest, CalendarSlotsCompareExactCodesAndDimTheFruitUnderABlossom)
{
    struct Case
    {
        const char *name;
        const char *blossom;
        const char *fruit;
        // Slots that must show a picture, in ascending order, because the loop below collects them
        // from 1 to 9.
        QList<int> blossomSlots, fruitSlots;
        // Only the slots listed here have their opacity checked; an empty map checks none.
        QMap<int, double> fruitOpacity;
        Table design = &designs::hortanaCard;
    };
    // A fruit under a blossom gets an opacity of 0.65. On the data sheet slot 3 is dimmed twice,
    // 0.65 × 0.65 = 0.4225, but only when a blossom is there: fruit alone stays at 1. Codes are
    // not trimmed, so the " 5" in "4, 5" matches no slot, and they are compared whole, so "10"
    // does not light slot 1.
    const Case cases[] = {
        {"overlap in slot 6", "4,5,6", "6,7", {4, 5, 6}, {6, 7}, {{6, 0.65}, {7, 1.0}}},
        {"both in slot 3: dimmed twice", "3", "3", {3}, {3}, {{3, 0.4225}}},
        {"fruit alone in slot 3", "", "3", {}, {3}, {{3, 1.0}}},
        {"a blank after the comma", "4, 5", "", {4}, {}, {}},
        {"codes 10 and 11, and 0 without a slot", "0,10,11", "10", {}, {}, {}},
        // The Hortaplay card dims every fruit under a blossom once, slot 3 too.
        {"Hortaplay: slots 3 and 6 dimmed", "3,4,5,6", "3,6,7", {3, 4, 5, 6}, {3, 6, 7}, {{3, 0.65}, {6, 0.65}, {7, 1.0}},
         &designs::hortaplayCard},
        {"Hortaplay: fruit alone in slot 3", "", "3", {}, {3}, {{3, 1.0}}, &designs::hortaplayCard},
        {"Hortaplay: months 10 to 12 never show", "10,11,12", "10,11,12", {}, {}, {}, &designs::hortaplayCard},
    };
    for (const Case &c : cases) {
        const auto table = build(c.design, [&](Args &a) {
            a.blossom_months = QString::fromLatin1(c.blossom);
            a.harvestmonth_fruit = QString::fromLatin1(c.fruit);
        });
        QList<int> blossoms, fruits;
        for (int slot = 1; slot <= 9; ++slot) {
            const QString n = QString::number(slot);
            const CardElement &b = row(table, u"blossomSlot"_qs + n);
            const CardElement &f = row(table, u"fruitSlot"_qs + n);
            // The tooltips are checked in every slot, with or without a picture, so they must not
            // depend on the plant's months.
            EXPECT_EQ(b.tooltip, u"tBLOSSOM"_qs + n);
            EXPECT_EQ(f.tooltip, u"tHARVESTFRUIT"_qs + n);
            EXPECT_EQ(f.l, b.l) << "fruit over the blossom";
            // An empty asset means that the slot draws nothing, so the collected numbers are the
            // slots that are visible.
            if (!b.asset.isEmpty())
                blossoms << slot;
            if (!f.asset.isEmpty())
                fruits << slot;
            if (c.fruitOpacity.contains(slot)) {
                // The tolerance allows for the rounding in the product 0.65 × 0.65, which need not
                // equal the literal 0.4225 bit for bit.
                EXPECT_NEAR(f.opacity, c.fruitOpacity.value(slot), 1e-9) << c.name << " slot " << slot;
            }
        }
        EXPECT_EQ(blossoms, c.blossomSlots) << c.name;
        EXPECT_EQ(fruits, c.fruitSlots) << c.name;
    }
}

TEST(PlantDesignTablesTest, SoilIconsAndThePhBar)
{
    struct Soil
    {
        const char *soiltype;
        const char *heavyAsset;
        // Null where the tooltip is not checked, which is the case for the soil without a heavy
        // icon.
        const char *heavyTooltip;
    };
    // On the sheet "T" only changes the heavy soil's icon: "S" alone shows the normal picture,
    // "ST" the clay picture with its own tooltip, and "T" without "S" shows nothing.
    for (const Soil &c : {Soil{"T", "", nullptr}, Soil{"ST", "assets/images/soilClay.png", "tSOILTYPE_CLAY"},
                          Soil{"S", "assets/images/soilNormal.png", "tSOILTYPE_HEAVY"}}) {
        const CardElement &heavy = row(build(&designs::hortanaCard, [&](Args &a) { a.soiltype = QString::fromLatin1(c.soiltype); }),
                                       u"soilHeavy"_qs);
        EXPECT_EQ(heavy.asset, QString::fromLatin1(c.heavyAsset)) << c.soiltype;
        if (c.heavyTooltip) {
            EXPECT_EQ(heavy.tooltip, QString::fromLatin1(c.heavyTooltip)) << c.soiltype;
        }
    }

    struct Ph
    {
        double min, max;
        double height;
        // One colour for each whole pH from end to end, so a bar of three steps has four colours.
        // The highest pH is at the bottom.
        QList<QColor> colors; // first at the bottom
    };
    // Both ends are rounded first, halves upwards. 5.4 to 7.6 becomes 5 to 8: 3 × 15 = 45 pixels
    // and four colours, from 8 at the bottom to 5 at the top. 6.6 to 7.4 is 7 at both ends, no
    // height but one colour. 6.5 to 7.5 becomes 7 to 8, 15 pixels and two colours. Ends in the
    // wrong order give neither height nor colours.
    const Ph cases[] = {
        {5.4, 7.6, 45,
         {QColor::fromRgba(0xFF66FF00), QColor::fromRgba(0xFFBEDC00), QColor::fromRgba(0xFFFCFF7C),
          QColor::fromRgba(0xFFFFCA00)}},
        {6.6, 7.4, 0, {QColor::fromRgba(0xFFBEDC00)}},
        {7.6, 5.4, 0, {}},
        {6.5, 7.5, 15, {QColor::fromRgba(0xFF66FF00), QColor::fromRgba(0xFFBEDC00)}},
        // A user's plant may store any number: its bar is capped by the face, its band has the known steps.
        {7, 1000, (1000 - 7) * 15.0, {}},
    };
    for (const Ph &c : cases) {
        const CardElement &bar = row(build(&designs::hortanaCard, [&](Args &a) {
            a.phvalue_min = domain::Number(c.min);
            a.phvalue_max = domain::Number(c.max);
        }), u"phBar"_qs);
        // The table's height is not limited: 7 to 1000 gives 993 × 15 = 14895 pixels here.
        EXPECT_DOUBLE_EQ(bar.pixelHeight, c.height) << c.min << "-" << c.max;
        // Leaves the colours of the range up to 1000 unchecked; its empty list is only a
        // placeholder.
        if (c.max < 100) {
            EXPECT_EQ(bar.colors, c.colors) << c.min << "-" << c.max;
        }
        // The shift is the same for every range, also when the bar has no height.
        EXPECT_EQ(bar.shiftY, -0.5) << "raised";
    }
}

TEST(PlantDesignTablesTest, TradingCardForageSoilPhotosAndHardinessRange)
{
    struct Forage
    {
        std::optional<qint64> pollen, nectar;
        const char *text;
    };
    // The text is the sum of pollen and nectar, 3 + 2 = 5. An unset value counts as 0, so 3 with
    // no nectar gives "3", and with both unset the card still shows "0" and not a blank.
    for (const Forage &c : {Forage{3, 2, "5"}, Forage{std::nullopt, std::nullopt, "0"}, Forage{3, std::nullopt, "3"}}) {
        const CardElement &forage = row(build(&designs::tradingCard, [&](Args &a) {
            a.pollen = c.pollen;
            a.nectar = c.nectar;
        }), u"forage"_qs);
        EXPECT_EQ(forage.text, QString::fromLatin1(c.text));
        // The blank at the start is part of the expected text, as the comparison is exact.
        EXPECT_EQ(forage.tooltip, u" tNECTAR + tPOLLEN"_qs);
    }

    // Here each soil letter has an element and a photo of its own: "L" fills the light one and "T"
    // the clay one, and the other two stay empty. On the data sheet "T" would act on the heavy
    // soil's icon instead.
    const auto soils = build(&designs::tradingCard, [](Args &a) { a.soiltype = u"LT"_qs; });
    EXPECT_EQ(row(soils, u"soilLight"_qs).asset, u"assets/images/sandy_soil.jpg"_qs);
    EXPECT_EQ(row(soils, u"soilMedium"_qs).asset, QString());
    EXPECT_EQ(row(soils, u"soilHeavy"_qs).asset, QString());
    EXPECT_EQ(row(soils, u"soilClay"_qs).asset, u"assets/images/clay_soil.jpg"_qs);
    EXPECT_EQ(row(soils, u"soilClay"_qs).t, ofH(0.94));

    const auto zones = build(&designs::tradingCard, [](Args &a) {
        a.frostresistance_min = 7;
        a.frostresistance_max = 9;
    });
    const CardElement &range = row(zones, u"frostRange"_qs);
    EXPECT_EQ(range.text, u"7-9"_qs);
    // One colour for each zone with both ends included, so 7 to 9 gives three, in rising order.
    EXPECT_EQ(range.colors, (QList<QColor>{QColor::fromRgba(0xFFFCFF7C), QColor::fromRgba(0xFFFFCA00),
                                           QColor::fromRgba(0xFFFF8B1E)}))
        << "zone 7 at the left";
    // The arguments follow the key in braces. Each is looked for on its own, so the test does not
    // depend on their order.
    EXPECT_TRUE(range.tooltip.startsWith(u"tFROSTRANGE_RANGE{"_qs)) << range.tooltip.toStdString();
    EXPECT_TRUE(range.tooltip.contains(u"zoneMin=7"_qs)) << range.tooltip.toStdString();
    EXPECT_TRUE(range.tooltip.contains(u"zoneMax=9"_qs)) << range.tooltip.toStdString();
    // The background runs the other way from the range label: zone 9, last in the label, comes
    // first here.
    EXPECT_EQ(row(zones, u"background"_qs).colors.first(), QColor::fromRgba(0xFFFF8B1E)) << "highest zone lowest";
    // The sheet's tooltip for the same element is the bare key without the zones.
    EXPECT_EQ(row(build(&designs::hortanaCard, {}), u"frostRange"_qs).tooltip, u"tFROSTRANGE"_qs);
}

TEST(PlantDesignTablesTest, EditableCardReportsItsEighteenKeys)
{
    // The trading card further down is built with the same setting, so the texts of the two can be
    // compared.
    const auto table = build(&designs::editableCard, [](Args &a) { a.pollination = u"BW"_qs; });
    QMap<QString, QString> keyed;
    QStringList viaTappable;
    // Collects the keys by element name and, separately, the tappable elements in drawing order.
    // An element can have a key without being tappable, so neither result follows from the other.
    for (const CardElement &e : table) {
        if (!e.tapKey.isEmpty())
            keyed.insert(e.name, e.tapKey);
        if (e.tappable)
            viaTappable << e.name;
    }
    // Eighteen elements but sixteen different keys, since the name, the pollinator and the forage
    // all report "common".
    const QMap<QString, QString> expected{
        {u"moistMax"_qs, u"moistmax"_qs},   {u"moistMin"_qs, u"moistmin"_qs},   {u"shade"_qs, u"shadow"_qs},
        {u"sun"_qs, u"sun"_qs},             {u"name"_qs, u"common"_qs},         {u"climateZone"_qs, u"climate"_qs},
        {u"frostRange"_qs, u"frostrange"_qs}, {u"layer"_qs, u"category"_qs},    {u"age"_qs, u"age"_qs},
        {u"roots"_qs, u"roottype"_qs},      {u"pollination"_qs, u"pollination"_qs}, {u"pollinator"_qs, u"common"_qs},
        {u"forage"_qs, u"common"_qs},       {u"calendar"_qs, u"calendar"_qs},   {u"growRate"_qs, u"growrate"_qs},
        {u"height"_qs, u"height"_qs},       {u"width"_qs, u"width"_qs},         {u"overallRating"_qs, u"overallrating"_qs},
    };
    // The whole map is compared, so a key on an element that should have none fails just as a
    // missing one does.
    EXPECT_EQ(keyed, expected);
    // Eleven of the eighteen; the roots, pollination, pollinator, forage, height, width and
    // overall rating have a key but are not marked tappable. The order is that of the table, so
    // moving a row changes this list.
    EXPECT_EQ(viaTappable, (QStringList{u"moistMax"_qs, u"moistMin"_qs, u"shade"_qs, u"sun"_qs, u"name"_qs,
                                        u"climateZone"_qs, u"frostRange"_qs, u"layer"_qs, u"age"_qs, u"calendar"_qs,
                                        u"growRate"_qs}));
    for (const char *quiet : {"edibleRating", "medicinalRating", "otheruseRating", "soilLight", "soilMedium", "soilHeavy",
                              "soilClay", "lime", "stone", "waterlogging", "wind", "frostRisk", "background",
                              "plantImage", "calendarFloor"})
        EXPECT_EQ(row(table, QString::fromLatin1(quiet)).tapKey, QString()) << quiet;
    // The face is the trading card's.
    const auto trading = build(&designs::tradingCard, [](Args &a) { a.pollination = u"BW"_qs; });
    // Compared position by position, so both tables must list the same elements in the same order.
    // Tap keys are left out, being what sets the editable card apart.
    for (qsizetype i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].name, trading[i].name);
        EXPECT_EQ(table[i].text, trading[i].text);
        EXPECT_EQ(table[i].l, trading[i].l);
        EXPECT_EQ(table[i].t, trading[i].t);
    }
}
