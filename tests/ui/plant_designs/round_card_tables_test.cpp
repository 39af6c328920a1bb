// The element tables of the circle card, the mandala card and the cap front: what each row
// shows for a given plant, its tooltip, opacity and place; and the level read back from
// an icon path.
#include "plant_designs_fixture.h"
#include "presentation/plant_designs/plant_design_tables.h"

#include <QFont>

#include <gtest/gtest.h>

#include <numbers>

using namespace hortana;
using namespace hortana::presentation;
namespace pd = hortana::test::plantdesigns;
using Args = domain::PlantArgs;

namespace {

using pd::build;
using pd::row;
using pd::Table;

// The phases whose icon of `prefix` ("blossomPhase", "fruitPhase") draws a picture.
QList<int> drawnPhases(const QList<CardElement> &table, const QString &prefix)
{
    // A phase with no picture still has a row, only with an empty asset, so the asset decides and
    // not the presence of the row. The phase is whatever follows the prefix: "blossomPhase3" gives
    // 3. The list keeps table order and is not sorted, so comparing it with {0, 5} checks the
    // order of the rows too.
    QList<int> out;
    for (const CardElement &e : table) {
        if (e.name.startsWith(prefix) && !e.asset.isEmpty())
            out << e.name.mid(prefix.size()).toInt();
    }
    return out;
}

} // namespace

TEST(LastNumberInStringTest, GivesTheLastDigitWhenItIsNotTheFirstCharacter)
{
    // Each text is paired with the digit expected from it; an empty optional means that no number
    // was found, which is not the same as finding 0.
    struct Case
    {
        const char *text;
        std::optional<int> expected;
    };
    // Only a single digit is read, so "sun12.png" gives 2 and not 12. A digit at index 0 does not
    // count: "5abc" and "7" give nothing, while "x0" gives a real 0.
    const Case cases[] = {
        {"assets/images/sun3.png", 3},
        {"a1b2", 2},
        {"assets/images/sun12.png", 2},
        {"x0", 0},
        {"5abc", std::nullopt},
        {"7", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(designs::getLastNumberInString(QString::fromLatin1(c.text)), c.expected) << c.text;
    // A digit of another script is not a decimal digit here.
    EXPECT_EQ(designs::getLastNumberInString(u"sun٣"_qs), std::nullopt);
    // The same text yields no number above; the level function turns that into 0, so its callers
    // cannot tell a missing level from level 0.
    EXPECT_EQ(designs::sunLevelOfPath(u"5abc"_qs), 0);
}

// Pins the number of rows, their order and selected layout values. Inserting or moving a row
// shifts each later index and row number, so the indexed checks below have to move with it.
TEST(RoundCardTablesTest, EachTableHasItsRowsInDrawingOrder)
{
    // One plant feeds all four builders. With pd::keys as the text source, the tooltips expected
    // in these tests are text keys such as "tSUN2" rather than readable sentences.
    const domain::Plant plant = pd::plant();
    const auto circle = designs::circleCard(plant, &pd::keys);
    const auto mandala = designs::mandalaCard(plant, &pd::keys);
    const auto layers = designs::mandalaLayers(plant, &pd::keys);
    const auto cap = designs::capFront(plant, &pd::keys);
    EXPECT_EQ(circle.size(), 51);
    EXPECT_EQ(mandala.size(), 58);
    EXPECT_EQ(layers.size(), 3);
    EXPECT_EQ(cap.size(), 25) << "artwork, nine overlays, fifteen elements";
    // Row numbers start at 1 while the list index starts at 0: circle[23] is row 24, and the
    // blossom icon in row 32 sits at index 31.
    for (const auto *table : {&circle, &mandala, &layers, &cap}) {
        for (qsizetype i = 0; i < table->size(); ++i)
            EXPECT_EQ(table->at(i).row, i + 1);
    }
    // Spot checks against the layouts.
    EXPECT_EQ(circle[0].kind, CardElement::Kind::zoneDome);
    // Width and box height are both fractions of the card's width, and 0.45 is half of 0.9, so the
    // dome stays a half circle whatever the proportions of the card.
    EXPECT_EQ(circle[0].wd, ofW(0.9));
    EXPECT_EQ(circle[0].boxHeight, ofW(0.45));
    EXPECT_EQ(circle[0].b, ofH(0.5)) << "flat edge on the centre line";
    EXPECT_EQ(circle[23].name, u"phScale"_qs);
    EXPECT_EQ(circle[23].opacity, 0.5);
    // Ten rows lie between 32 and 42, and ten more from 42 to the last row, 51. That is room for
    // phases 0 to 9 of the blossom and then of the fruit.
    EXPECT_EQ(row(circle, u"blossomPhase0"_qs).row, 32);
    EXPECT_EQ(row(circle, u"fruitPhase0"_qs).row, 42);
    EXPECT_EQ(row(circle, u"fruitPhase5"_qs).t, ofH(0.93));
    EXPECT_EQ(row(circle, u"fruitPhase8"_qs).l, ofW(0.944));
    EXPECT_EQ(row(circle, u"blossomPhase8"_qs).l, ofW(0.948));
    // Angles are in radians: 5π/16 is 56.25 degrees and π/7 about 25.7. EXPECT_EQ compares doubles
    // exactly, so the table must arrive at the very same value, not one that is merely close.
    EXPECT_EQ(row(circle, u"leaf"_qs).rotation, 5 * std::numbers::pi / 16);
    EXPECT_EQ(row(circle, u"shade"_qs).rotation, std::numbers::pi / 7);
    EXPECT_EQ(row(circle, u"wind"_qs).opacity, 0.5);

    // The dome is the eighth row here, not the first as on the circle card. It keeps the same two
    // to one ratio, 0.5 to 0.25, again measured on the width alone.
    EXPECT_EQ(mandala[7].kind, CardElement::Kind::zoneDome);
    EXPECT_EQ(mandala[7].wd, ofW(0.5));
    EXPECT_EQ(mandala[7].boxHeight, ofW(0.25));
    // Rows 41 to 58 are eighteen rows, nine blossom and nine fruit phases, because this card
    // starts at phase 1 and has no winter row.
    EXPECT_EQ(row(mandala, u"blossomPhase1"_qs).row, 41);
    EXPECT_EQ(row(mandala, u"fruitPhase9"_qs).row, 58);
    EXPECT_EQ(row(mandala, u"fruitPhase2"_qs).l, ofW(0.221));
    EXPECT_EQ(row(mandala, u"calendarTopBox"_qs).boxHeight, ofH(0.112)) << "given by its height";
    // A box sized by its height must leave the width unset; given() tells an unset length from one
    // that is set to zero.
    EXPECT_FALSE(row(mandala, u"calendarTopBox"_qs).wd.given());
    // A negative angle, -60 degrees. Together with the offset from the right and the half shift it
    // places the middle of the text, so the three values have to be changed together.
    EXPECT_EQ(row(mandala, u"age"_qs).rotation, -std::numbers::pi / 3);
    EXPECT_EQ(row(mandala, u"age"_qs).r, ofH(0.12495));
    EXPECT_EQ(row(mandala, u"age"_qs).shiftX, 0.5) << "centred on a point measured from the right";
    // The circle card expects these two the other way round for its glowing roots, sigma 3 and
    // drop 2, so the pair cannot be shared between the cards.
    EXPECT_EQ(row(mandala, u"rootFlat"_qs).glowSigma, 2);
    EXPECT_EQ(row(mandala, u"rootFlat"_qs).glowDrop, 3);
    // The opacity of the wind icon differs by design: 1.0 here, 0.5 on the circle card and 0.65 on
    // the cap front.
    EXPECT_EQ(row(mandala, u"wind"_qs).opacity, 1.0);
    EXPECT_EQ(layers[2].kind, CardElement::Kind::biomes);
    EXPECT_EQ(layers[2].stackScale, 0.963);
    // A negative offset is intended: the biome stack begins slightly above the top edge of its
    // area.
    EXPECT_EQ(layers[2].t, ofH(-0.002));
    EXPECT_EQ(layers[1].opacity, 0.3);

    EXPECT_EQ(cap[0].asset, u"assets/images/cap_front.png"_qs);
    // Index 0 is the artwork, so the nine overlays are at 1 to 9. They are 2 percent wider than
    // the card and have no edge set; being centred, they reach about 1 percent past each side.
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(cap[i].wd, ofW(1.02));
        EXPECT_FALSE(cap[i].l.given() || cap[i].t.given() || cap[i].r.given() || cap[i].b.given()) << "centred";
    }
}

// Covers how the comma-separated phase lists of a plant become icons, and how blossom and fruit
// share a phase without hiding each other.
TEST(RoundCardTablesTest, PhasesCompareExactTextsAndDimTheFruitUnderABlossom)
{
    struct Case
    {
        const char *name;
        Table table;
        // An empty optional leaves the field unset, which must draw no icon, just like a text that
        // matches no phase.
        std::optional<QString> blossom, fruit;
        QList<int> blossomPhases, fruitPhases;
        // Expected opacity keyed by phase; phases left out of the map are not checked for opacity.
        QMap<int, double> fruitOpacity;
    };
    // A fruit icon drops to 0.65 when a blossom shares its phase. In phase 3 the factor shows
    // twice, 0.65 × 0.65 = 0.4225, while in phases 4 and 6 it shows once. Without a blossom the
    // fruit in phase 4 stays at 1.0. The list "0,5" is split into 0 and 5, but " 5" matches
    // nothing because the parts are not trimmed. On the mandala card phase 0 draws nothing, as it
    // has no row for it.
    const Case cases[] = {
        {"circle: both in phase 3", &designs::circleCard, u"3"_qs, u"3"_qs, {3}, {3}, {{3, 0.4225}}},
        {"circle: both in phase 4", &designs::circleCard, u"4"_qs, u"4"_qs, {4}, {4}, {{4, 0.65}}},
        {"circle: fruit alone in phase 4", &designs::circleCard, std::nullopt, u"4"_qs, {}, {4}, {{4, 1.0}}},
        {"circle: winter and midsummer", &designs::circleCard, u"0,5"_qs, std::nullopt, {0, 5}, {}, {}},
        {"circle: a blank before the phase", &designs::circleCard, u" 5"_qs, std::nullopt, {}, {}, {}},
        {"circle: unset", &designs::circleCard, std::nullopt, std::nullopt, {}, {}, {}},
        {"mandala: both in phase 3", &designs::mandalaCard, u"3"_qs, u"3"_qs, {3}, {3}, {{3, 0.4225}}},
        {"mandala: both in phase 6", &designs::mandalaCard, u"6"_qs, u"6"_qs, {6}, {6}, {{6, 0.65}}},
        {"mandala: winter has no place", &designs::mandalaCard, u"0"_qs, u"0"_qs, {}, {}, {}},
    };
    for (const Case &c : cases) {
        // Both fields are set in each case, also to an empty optional, so no phase preset in the
        // fixture's plant can leak into the result.
        const auto table = build(c.table, [&](Args &a) {
            a.blossom_months = c.blossom;
            a.harvestmonth_fruit = c.fruit;
        });
        EXPECT_EQ(drawnPhases(table, u"blossomPhase"_qs), c.blossomPhases) << c.name;
        EXPECT_EQ(drawnPhases(table, u"fruitPhase"_qs), c.fruitPhases) << c.name;
        // A tolerance is used because a product such as 0.65 × 0.65 need not equal the literal
        // 0.4225 in the last bit.
        for (auto it = c.fruitOpacity.cbegin(); it != c.fruitOpacity.cend(); ++it)
            EXPECT_NEAR(row(table, u"fruitPhase"_qs + QString::number(it.key())).opacity, it.value(), 1e-9) << c.name;
        // Every fruit icon is drawn after every blossom icon.
        int lastBlossom = 0, firstFruit = 1000;
        // Rows without a picture count as well, so the order is checked for the whole table and
        // not just for the phases in this case. The start values 0 and 1000 lie outside the row
        // numbers, and the first match replaces them.
        for (const CardElement &e : table) {
            if (e.name.startsWith(u"blossomPhase"))
                lastBlossom = std::max(lastBlossom, e.row);
            if (e.name.startsWith(u"fruitPhase"))
                firstFruit = std::min(firstFruit, e.row);
        }
        EXPECT_LT(lastBlossom, firstFruit) << c.name;
    }
    const auto circle = build(&designs::circleCard, [](Args &a) { a.blossom_months = u"0,5"_qs; });
    // Blossom phases 0 and 1 share one text key, whereas the fruit has a key of its own for phase
    // 0, as checked below.
    EXPECT_EQ(row(circle, u"blossomPhase0"_qs).tooltip, u"tBLOSSOM1"_qs) << "winter shares the first spring text";
    EXPECT_EQ(row(circle, u"blossomPhase0"_qs).t, ofH(0.1)) << "at the top";
    EXPECT_EQ(row(circle, u"blossomPhase5"_qs).t, ofH(0.9)) << "at the bottom";
    EXPECT_EQ(row(circle, u"blossomPhase1"_qs).tooltip, u"tBLOSSOM1"_qs);
    EXPECT_EQ(row(circle, u"blossomPhase7"_qs).tooltip, u"tBLOSSOM7"_qs);
    EXPECT_EQ(row(circle, u"fruitPhase0"_qs).tooltip, u"tHARVESTFRUIT0"_qs);
    const auto mandala = build(&designs::mandalaCard, {});
    // The winter blossom has no row at all on this card, which is more than a row with an empty
    // asset; hence the lookup that can return nullptr.
    EXPECT_EQ(pd::find(mandala, u"blossomPhase0"_qs), nullptr);
    EXPECT_EQ(row(mandala, u"blossomPhase1"_qs).tooltip, u"tBLOSSOM1"_qs);
}

// Each case changes one field of the plant and reads one element, so a failure points to a single
// coding rule.
TEST(RoundCardTablesTest, CircleCardCodedValues)
{
    struct Case
    {
        const char *name;
        std::function<void(Args &)> set;
        const char *element;
        const char *asset;   // nullptr: not checked
        // An empty string is a real expectation, that there is no tooltip; only nullptr skips the
        // check.
        const char *tooltip; // nullptr: not checked
    };
    // One code can drive several elements: "AT" shows runners on the flat root and also the deep
    // root. "ST" and "S" share the element soilHeavy but differ in icon and text. The sun text
    // follows the last digit of the level, so 12 reads as 2 and gives "tSUN2", while 0 and 4 give
    // no text. Moisture, shade and fertility join a label and a value, as in "tMOISTMIN: tMOIST3".
    // Of "3SS" only the 3 reaches the text.
    const Case cases[] = {
        {"clay", [](Args &a) { a.soiltype = u"ST"_qs; }, "soilHeavy", "assets/images/soilClay.png", "tSOILTYPE_CLAY"},
        {"heavy", [](Args &a) { a.soiltype = u"S"_qs; }, "soilHeavy", "assets/images/soilNormal.png", "tSOILTYPE_HEAVY"},
        {"light hint", [](Args &a) { a.soiltype = u"L"_qs; }, "soilLightHint", "assets/images/soilNormal.png",
         "tSOILTYPE_LIGHT"},
        {"runners", [](Args &a) { a.roottype = u"AT"_qs; }, "rootFlat", "assets/images/root_flat_runners.png",
         "tROOTTYPE_FLATRUNNERS"},
        {"deep with runners", [](Args &a) { a.roottype = u"AT"_qs; }, "rootDeep", "assets/images/root_deep.png",
         "tROOTTYPE_DEEP"},
        {"sun 2", [](Args &a) { a.sunlover = 2; }, "sun", "assets/images/sun2.png", "tSUN2"},
        {"sun 12: the last digit", [](Args &a) { a.sunlover = 12; }, "sun", nullptr, "tSUN2"},
        {"sun 0", [](Args &a) { a.sunlover = 0; }, "sun", nullptr, ""},
        {"sun 4", [](Args &a) { a.sunlover = 4; }, "sun", nullptr, ""},
        {"moisture", [](Args &a) { a.moisttolerance_min = 3; }, "moistMin", nullptr, "tMOISTMIN: tMOIST3"},
        {"shade", [](Args &a) { a.shadowtolerance = 3; }, "shade", nullptr, "tSHADOWTOLERANCE: tSHADOWTOLERANCE3"},
        {"fertility", [](Args &a) { a.soilfertility = 5; }, "soilFertility", nullptr,
         "tNEEDS tSOILFERTILITY: tSOILFERTILITY5"},
        {"wind", [](Args &a) { a.pollination = u"BW"_qs; }, "wind", "assets/images/pollinatorWind.png",
         "tPOLLINATOR_WIND"},
        {"no self-fertilization: no tooltip", [](Args &a) { a.selffertilization = QString(); }, "pollination", nullptr,
         ""},
        {"pollination", [](Args &a) { a.selffertilization = u"3SS"_qs; }, "pollination", nullptr,
         "tPOLLINATION: tPOLLINATION3"},
        {"coppice", [](Args &a) { a.lopping = true; }, "coppice", "assets/images/root_coppice.png", "tCOPPICE"},
        {"leaf", [](Args &a) { a.evergreen = true; }, "leaf", "assets/images/leaveGreen.png", "tLEAVETYPE"},
    };
    for (const Case &c : cases) {
        const CardElement &e = row(build(&designs::circleCard, c.set), QString::fromLatin1(c.element));
        // The guard is needed because fromUtf8(nullptr) gives a null QString, which compares equal
        // to an empty one; an unchecked column would turn into a demand for an empty asset.
        if (c.asset) {
            EXPECT_EQ(e.asset, QString::fromUtf8(c.asset)) << c.name;
        }
        if (c.tooltip) {
            EXPECT_EQ(e.tooltip, QString::fromUtf8(c.tooltip)) << c.name;
        }
    }
    const auto runners = build(&designs::circleCard, [](Args &a) { a.roottype = u"AT"_qs; });
    // Both roots named by "AT" glow, and the heart root, which the code does not name, must stay
    // without a glow.
    for (const char *glowing : {"rootFlat", "rootDeep"}) {
        EXPECT_EQ(row(runners, QString::fromLatin1(glowing)).glowSigma, 3) << glowing;
        EXPECT_EQ(row(runners, QString::fromLatin1(glowing)).glowDrop, 2) << glowing;
    }
    EXPECT_EQ(row(runners, u"rootHeart"_qs).glowSigma, 0);
    EXPECT_EQ(row(runners, u"soilLightHint"_qs).opacity, 0.0) << "hints keep only their tooltip";

    struct Ph
    {
        double min, max;
        // The whole pH values from 3 to 9 that should be marked, in rising order.
        QList<int> marks;
    };
    // The ends need not be whole numbers. From 5.8 the marks start at 6, but from 5.5 the 5 is
    // still included; 7.2 ends at 7. The range 3 to 9 fills the scale, and a reversed range, 8 to
    // 6, marks nothing.
    for (const Ph &c : {Ph{5.8, 7.2, {6, 7}}, Ph{5.5, 7.0, {5, 6, 7}}, Ph{3, 9, {3, 4, 5, 6, 7, 8, 9}}, Ph{8, 6, {}}}) {
        const auto table = build(&designs::circleCard, [&](Args &a) {
            a.phvalue_min = domain::Number(c.min);
            a.phvalue_max = domain::Number(c.max);
        });
        QList<int> marks;
        const CardElement &scale = row(table, u"phScale"_qs);
        // Each of the seven marks has its row whether it is shown or not; an empty asset means
        // unmarked. Position and tooltip are therefore checked for the unmarked ones too.
        for (int n = 3; n <= 9; ++n) {
            const CardElement &mark = row(table, u"ph"_qs + QString::number(n));
            if (!mark.asset.isEmpty())
                marks << n;
            // Left, top and width must equal those of the scale, since a mark is laid over the
            // whole scale picture and would otherwise slip away from its number.
            EXPECT_EQ(mark.l, scale.l);
            EXPECT_EQ(mark.t, scale.t);
            EXPECT_EQ(mark.wd, scale.wd) << "each mark lies on the scale's box";
            EXPECT_EQ(mark.tooltip, u"tPH"_qs);
        }
        EXPECT_EQ(marks, c.marks) << c.min << "-" << c.max;
    }
}

TEST(RoundCardTablesTest, MandalaCardCodedValues)
{
    struct Case
    {
        const char *name;
        std::function<void(Args &)> set;
        const char *element;
        const char *text;    // nullptr: not checked
        const char *tooltip; // nullptr: not checked
        // Defaults to nullptr, so cases that do not care about the picture can leave it out.
        const char *asset = nullptr;
    };
    // The growth type uses its first letter in upper case: "b" and "B" give mandala_bg_B, "PA"
    // gives mandala_bg_P. For the first fruit -1 means no number and 0 is printed as "0". Unset
    // pollen still shows "0P". The coppice period "C" shows no text but keeps its tooltip. The
    // layer takes the first letter of "Ba" for both text and key, and with no category both stay
    // empty, so that no key without its letter appears.
    const Case cases[] = {
        {"tree", [](Args &a) { a.growtype = u"b"_qs; }, "growthType", nullptr, nullptr, "assets/images/mandala_bg_B.png"},
        {"Tree", [](Args &a) { a.growtype = u"B"_qs; }, "growthType", nullptr, nullptr, "assets/images/mandala_bg_B.png"},
        {"annual", [](Args &a) { a.growtype = u"PA"_qs; }, "growthType", nullptr, nullptr,
         "assets/images/mandala_bg_P.png"},
        {"no first fruit", [](Args &a) { a.fruits_after_years = -1; }, "fruitCycle", "", "tFRUITCYCLE"},
        {"fruit at once", [](Args &a) { a.fruits_after_years = 0; }, "fruitCycle", "0", "tFRUITCYCLE"},
        {"coppice period C", [](Args &a) { a.loppingperiod = u"C"_qs; }, "coppicePeriod", "", "tLOPPINGPERIOD"},
        {"no coppice period", [](Args &a) { a.loppingperiod = std::nullopt; }, "coppicePeriod", "", nullptr},
        {"coppice period", [](Args &a) { a.loppingperiod = u"5"_qs; }, "coppicePeriod", "5", nullptr},
        {"pollen unset", [](Args &a) { a.pollen = std::nullopt; }, "pollen", "0P", "tPOLLEN"},
        {"nectar 2", [](Args &a) { a.nectar = 2; }, "nectar", "2N", "tNECTAR"},
        {"moisture max: the label alone", [](Args &a) { a.moisttolerance_max = 6; }, "moistMax", nullptr, "tMOISTMAX"},
        {"moisture max hint: the full text", [](Args &a) { a.moisttolerance_max = 6; }, "moistMaxHint", nullptr,
         "tMOISTMAX: tMOIST6"},
        {"shade hint", [](Args &a) { a.shadowtolerance = 2; }, "shadeHint", nullptr,
         "tSHADOWTOLERANCE: tSHADOWTOLERANCE2"},
        {"sun hint", [](Args &a) { a.sunlover = 3; }, "sunHint", nullptr, "tSUN3", "assets/images/sun3.png"},
        {"layer", [](Args &a) { a.category = u"Ba"_qs; }, "layer", "B", "tLAYER_B"},
        {"no layer: no letter, no bare key", [](Args &a) { a.category = QString(); }, "layer", "", ""},
        {"climate zone as stored", [](Args &a) { a.climatezone = u"MW"_qs; }, "climateZone", "MW", "tCLIMATEZONE"},
        {"runners", [](Args &a) { a.roottype = u"AT"_qs; }, "rootFlat", nullptr, "tROOTTYPE_FLATRUNNERS"},
        {"tuber", [](Args &a) { a.roottype = u"K"_qs; }, "rootHeart", nullptr, "tROOTTYPE_TUBER"},
        {"frost risk", [](Args &a) { a.frostrisk = true; }, "frostRisk", nullptr, "tFROSTRISK", "assets/images/frost.png"},
        {"bee", [](Args &a) { a.pollination = u"B"_qs; }, "pollinator", nullptr, "tPOLLINATOR_BEE"},
    };
    for (const Case &c : cases) {
        // The growth type is a background and belongs to mandalaLayers; the other elements are in
        // mandalaCard. The name is wrapped in std::string because == on two char pointers would
        // compare addresses, not texts.
        const auto table = std::string(c.element) == "growthType" ? build(&designs::mandalaLayers, c.set)
                                                                   : build(&designs::mandalaCard, c.set);
        const CardElement &e = row(table, QString::fromLatin1(c.element));
        if (c.text) {
            EXPECT_EQ(e.text, QString::fromUtf8(c.text)) << c.name;
        }
        if (c.tooltip) {
            EXPECT_EQ(e.tooltip, QString::fromUtf8(c.tooltip)) << c.name;
        }
        if (c.asset) {
            EXPECT_EQ(e.asset, QString::fromUtf8(c.asset)) << c.name;
        }
    }
    // Two different ends of the frost range, so that the order of the colours can be seen.
    const auto table = build(&designs::mandalaCard, [](Args &a) {
        a.frostresistance_min = 7;
        a.frostresistance_max = 9;
    });
    const CardElement &range = row(table, u"frostRange"_qs);
    EXPECT_EQ(range.kind, CardElement::Kind::gradientText);
    // The colours run in opposite directions: the text starts with the lowest zone at its left,
    // the dome below with the highest zone at its middle. Reversing a list shared by both would
    // break one of them.
    EXPECT_EQ(range.colors.first(), QColor::fromRgba(0xFFFCFF7C)) << "lowest zone at the left";
    EXPECT_EQ(range.fontWeight, QFont::Black);
    // Only the start is compared, up to the brace that opens the arguments of the text, so their
    // exact form is left open here.
    EXPECT_TRUE(range.tooltip.startsWith(u"tFROSTRANGE_RANGE{"_qs));
    EXPECT_EQ(row(table, u"zoneDome"_qs).colors.first(), QColor::fromRgba(0xFFFF8B1E)) << "highest zone in the middle";
    EXPECT_EQ(row(table, u"moistMaxHint"_qs).opacity, 0.0);
    // This compares the bare numbers without their unit, so it says something only while both
    // elements are measured against the same side of the card.
    EXPECT_LT(row(table, u"moistMaxHint"_qs).l.value, row(table, u"moistMax"_qs).l.value) << "left of the icon";
    EXPECT_LT(row(table, u"moistMaxHint"_qs).t.value, row(table, u"moistMax"_qs).t.value) << "above the icon";
}

TEST(RoundCardTablesTest, CapFrontHabitatsNameAndTexts)
{
    // The names are in drawing order, a later one lying over an earlier one, and the last habitat
    // check relies on that.
    const QStringList habitatNames{u"edge"_qs,    u"forest"_qs, u"steppe"_qs,  u"montan"_qs, u"openland"_qs,
                                   u"wetland"_qs, u"urban"_qs,  u"culture"_qs, u"coast"_qs};
    const auto shown = [&](const QList<CardElement> &table) {
        QStringList out;
        for (const CardElement &e : table) {
            // As with the phases, a habitat that does not apply keeps its row and has an empty
            // asset. The 8 below is the length of "habitat_".
            if (e.name.startsWith(u"habitat_") && !e.asset.isEmpty())
                out << e.name.mid(8);
        }
        return out;
    };
    EXPECT_EQ(shown(build(&designs::capFront, {})), QStringList()) << "the bare artwork";
    // The result follows the order of the table, not the order in which the fields are set.
    const auto two = build(&designs::capFront, [](Args &a) { a.forest = a.coast = true; });
    EXPECT_EQ(shown(two), (QStringList{u"forest"_qs, u"coast"_qs})) << "coast drawn over forest";
    // The file name does not follow the element name: coast uses biom_bluesea.
    EXPECT_EQ(row(two, u"habitat_coast"_qs).asset, u"assets/images/biom_bluesea.png"_qs);
    EXPECT_EQ(row(two, u"habitat_forest"_qs).tooltip, u"tBIOMFOREST"_qs);
    const auto all = build(&designs::capFront, [](Args &a) {
        a.edge = a.forest = a.steppe = a.montan = a.openland = a.wetland = a.urban = a.culture = a.coast = true;
    });
    EXPECT_EQ(shown(all), habitatNames);

    struct Name
    {
        bool evergreen, hedge;
        QRgb color, underline;
    };
    // Evergreen alone changes between the two cases, and it switches both the text colour and the
    // underline colour. The values are ARGB, with FF as full opacity. With hedge and spikes set,
    // the name is underlined and stands in angle brackets.
    for (const Name &c : {Name{true, true, 0xFF4CB551, 0xFF2E7D32}, Name{false, true, 0xFFE2CB82, 0xFF000000}}) {
        const CardElement &name = row(build(&designs::capFront, [&](Args &a) {
            a.evergreen = c.evergreen;
            a.hedge = c.hedge;
            a.spikes = true;
        }), u"name"_qs);
        EXPECT_EQ(name.text, u"<Apfel>"_qs);
        EXPECT_EQ(name.color, QColor::fromRgba(c.color));
        EXPECT_TRUE(name.underline);
        EXPECT_EQ(name.underlineColor, QColor::fromRgba(c.underline));
        EXPECT_EQ(name.tooltip, QString()) << "the name has no tooltip";
        // The colour must also survive the conversion to a variant map, where it is looked up by
        // this key as a string.
        EXPECT_EQ(name.toVariant().value(u"underlineColor"_qs).value<QColor>(), QColor::fromRgba(c.underline));
    }

    struct Text
    {
        const char *name;
        std::function<void(Args &)> set;
        const char *element;
        const char *text;
        const char *tooltip = nullptr;
    };
    // An age of 111 counts as unknown and prints "?", whereas 0 prints nothing. The width is
    // halved, 3 to "1.5<>", but the height is printed as it is, 2.5 to "2.5↑". Unset pollen prints
    // "0P", as on the mandala card.
    const Text texts[] = {
        {"unknown age", [](Args &a) { a.age_max = 111; }, "age", "?", "tAGE_MAX"},
        {"no age", [](Args &a) { a.age_max = 0; }, "age", ""},
        {"height", [](Args &a) { a.height = domain::Number(2.5); }, "height", "2.5↑", "tHEIGHTMAX"},
        {"width: half of it", [](Args &a) { a.width = domain::Number(3); }, "width", "1.5<>", "tWIDTH_APX"},
        {"pollen unset", [](Args &a) { a.pollen = std::nullopt; }, "pollen", "0P", "tPOLLEN"},
        {"nectar", [](Args &a) { a.nectar = 4; }, "nectar", "4N", "tNECTAR"},
        {"layer", [](Args &a) { a.category = u"C"_qs; }, "layer", "C", "tPLANTCATEGORY"},
        {"no layer: no letter, no tooltip", [](Args &a) { a.category = QString(); }, "layer", "", ""},
    };
    for (const Text &c : texts) {
        const CardElement &e = row(build(&designs::capFront, c.set), QString::fromLatin1(c.element));
        // The texts hold characters such as the arrow, which Latin-1 lacks, so they have to be
        // read as UTF-8; the element names are plain ASCII.
        EXPECT_EQ(e.text, QString::fromUtf8(c.text)) << c.name;
        if (c.tooltip) {
            EXPECT_EQ(e.tooltip, QString::fromUtf8(c.tooltip)) << c.name;
        }
    }
    const auto noAge = build(&designs::capFront, [](Args &a) { a.age_max = 0; });
    EXPECT_EQ(row(noAge, u"ageIcon"_qs).asset, u"assets/images/treeage.png"_qs) << "the icon alone";

    // "BW" names two pollinators at once, and each gets its own element: the bee in pollinator and
    // the wind in wind.
    const auto bee = build(&designs::capFront, [](Args &a) { a.pollination = u"BW"_qs; });
    const CardElement &pollinator = row(bee, u"pollinator"_qs);
    const CardElement &wind = row(bee, u"wind"_qs);
    EXPECT_EQ(pollinator.asset, u"assets/images/pollinatorBee.png"_qs);
    EXPECT_EQ(pollinator.tooltip, u"tPOLLINATOR_BEE"_qs);
    EXPECT_EQ(wind.asset, u"assets/images/pollinatorWind.png"_qs);
    EXPECT_EQ(wind.opacity, 0.65);
    EXPECT_GT(wind.row, pollinator.row) << "the wind over the bee";
    // Both icons share one place and size, so the higher row number and the reduced opacity work
    // together: the wind is drawn last and the bee shows through it.
    EXPECT_EQ(wind.t, pollinator.t);
    EXPECT_EQ(wind.r, pollinator.r);
    EXPECT_EQ(wind.wd, pollinator.wd);
    // With "B" alone the wind row remains but has no picture, leaving the bee uncovered.
    EXPECT_EQ(row(build(&designs::capFront, [](Args &a) { a.pollination = u"B"_qs; }), u"wind"_qs).asset, QString());

    // The glow and rating checks reuse the bee plant for convenience; the values are a list of
    // radii per element, so the number of entries matters as well as their size.
    EXPECT_EQ(row(bee, u"layer"_qs).glows, (QList<double>{15, 15}));
    EXPECT_EQ(row(bee, u"height"_qs).glows, (QList<double>{8, 12}));
    EXPECT_EQ(row(bee, u"pollen"_qs).glowColor, QColor::fromRgba(0xFF030500));
    EXPECT_EQ(row(bee, u"overallRating"_qs).ratingSize, ofW(1.2));
    EXPECT_EQ(row(bee, u"overallRating"_qs).tooltip, u"tOVERALLRATING"_qs);
}
