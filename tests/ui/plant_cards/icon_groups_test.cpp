// The use and root icon groups: which pictograms a plant's coded lists give, in which
// order, and their tooltips; then the groups drawn at the usage panel's size.
#include "plant_cards_fixture.h"
#include "presentation/plant_cards/plant_use_icons.h"
#include "support/ui_harness.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace hortana;
using namespace hortana::presentation;
using hortana::test::UiHarness;
namespace pc = hortana::test::plantcards;

namespace {

// Checks which icons the edible, medicine, other and root builders give for a plant, then loads
// the QML groups that draw them. In the list tests a lambda sets the plant's coded fields, a
// builder turns the plant into UseIcon entries, and assetsOf cuts the asset paths down to bare
// names so that order and repeats compare as one list. The scene test hands the same kind of plant
// to QML as a map and reads the placed items back by object name.
QStringList assetsOf(const QList<UseIcon> &icons)
{
    QStringList out;
    // The last path part up to its first dot is kept, so assets/images/soilpoints3.png would give
    // soilpoints3. An icon without an asset adds an empty string, so the list keeps its length and
    // its positions.
    for (const UseIcon &icon : icons)
        out << icon.asset.section(u'/', -1).section(u'.', 0, 0);
    return out;
}

} // namespace

TEST(PlantIconGroupsTest, EdibleIconsFollowTheTableThenRawThenPoison)
{
    struct Case
    {
        const char *name;
        // An unset optional leaves the plant's field null, a different input from text that is set
        // but cannot be decoded.
        std::optional<QString> parts, uses, raw, poison;
        QStringList expected;
    };
    // A count of 3 gives three equal marks, not one mark that carries a number.
    const QStringList three{u"g-poison4a"_qs, u"g-poison4a"_qs, u"g-poison4a"_qs};
    // Parts and uses are merged in one table order: parts Nuts, Fruit with use Oil give fruits,
    // oil, nuts, so oil lands between two parts. Keys must match in case, while the raw flag
    // ignores case and outer blanks. A poison count of 1000000 stops at 10 marks; a negative or
    // unreadable one gives none.
    const Case cases[] = {
        {"table order, not list order", u"[\"Nuts\",\"Fruit\"]"_qs, u"[\"Oil\"]"_qs, {}, {},
         {u"g-fruits"_qs, u"g-oil"_qs, u"g-nuts"_qs}},
        {"not JSON", u"Fruit, Nuts"_qs, {}, {}, {}, {}},
        {"not a list of texts", u"[1, 2]"_qs, u"{\"a\": 1}"_qs, {}, {}, {}},
        {"keys differing in case", u"[\"fruit\"]"_qs, u"[\"Parasites\"]"_qs, {}, {}, {}},
        {"poison after the edible icons", u"[\"Seed\"]"_qs, {}, {}, u"3"_qs,
         QStringList{u"g-seeds"_qs} + three},
        {"an unreadable poison count", {}, {}, {}, u"x"_qs, {}},
        {"a huge poison count is capped", {}, {}, {}, u"1000000"_qs, QStringList(10, u"g-poison4a"_qs)},
        {"a negative poison count", {}, {}, {}, u"-4"_qs, {}},
        {"raw in the list and raw set: two raw icons", u"[\"Raw\"]"_qs, {}, u"TRUE"_qs, {},
         {u"g-raw"_qs, u"g-raw"_qs}},
        {"raw set as 1", {}, {}, u"1"_qs, {}, {u"g-raw"_qs}},
        {"raw set as true", {}, {}, u" true "_qs, {}, {u"g-raw"_qs}},
        {"raw not set", {}, {}, u"FALSE"_qs, {}, {}},
    };
    for (const Case &c : cases) {
        // Hazards are set in every row, so the rows that expect an empty list also show that a
        // hazards text alone adds no icon.
        const auto plant = pc::plant([&](domain::PlantArgs &a) {
            a.edible_parts = c.parts;
            a.edible_use = c.uses;
            a.edible_raw = c.raw;
            a.poison_parts = c.poison;
            a.hazards = u"Seeds are toxic"_qs;
        });
        EXPECT_EQ(assetsOf(edibleIcons(plant)), c.expected) << c.name;
    }

    const auto raw = edibleIcons(pc::plant([](domain::PlantArgs &a) {
        a.edible_parts = u"[\"Fruit\",\"Raw\"]"_qs;
        a.edible_raw = u"TRUE"_qs;
        a.poison_parts = u"1"_qs;
        a.hazards = u"Seeds are toxic"_qs;
    }));
    // Fruit, Raw from the list, the raw flag and one poison mark make 1 + 1 + 1 + 1 = 4. The size
    // is asserted because the lines below index into the list.
    ASSERT_EQ(raw.size(), 4);
    EXPECT_EQ(raw[0].tooltipKey, u"tFRUIT"_qs);
    EXPECT_EQ(raw[1].tooltipKey, u"tRAW"_qs);
    // Both raw icons use the picture g-raw, so only the tooltip key tells the flag's icon from the
    // list's.
    EXPECT_EQ(raw[2].tooltipKey, u"tEDIBLE_RAW"_qs) << "the second raw icon";
    // The poison mark carries the plant's own text in tooltip, where the other icons carry a key
    // in tooltipKey.
    EXPECT_EQ(raw[3].tooltip, u"Seeds are toxic"_qs) << "poison marks show the hazards";
}

TEST(PlantIconGroupsTest, MedicineAndOtherUsesKeepTheirTablesOrderAndTooltips)
{
    const auto plant = pc::plant([](domain::PlantArgs &a) {
        // Heart comes out first although it is listed second, and the unknown key is dropped
        // without leaving a gap.
        a.medicine_use = u"[\"desinfectant\",\"heart\",\"unknown\"]"_qs;
        a.specificuse = u"[\"washing\",\"building\"]"_qs;
    });
    const auto medicine = medicineIcons(plant);
    EXPECT_EQ(assetsOf(medicine), (QStringList{u"a-l-heart"_qs, u"a-o-desinfectant"_qs}));
    EXPECT_EQ(medicine[1].tooltipKey, u"tDESINFECTANT"_qs);
    const auto other = otherIcons(plant);
    EXPECT_EQ(assetsOf(other), (QStringList{u"b3bA-housebuilding"_qs, u"b1h-washing"_qs}));
    EXPECT_EQ(other[0].tooltipKey, u"tBUILDING"_qs);
    EXPECT_TRUE(medicineIcons(pc::plant([](domain::PlantArgs &a) { a.medicine_use = u"[\"Parasites\"]"_qs; })).isEmpty());
    EXPECT_TRUE(decodeUseList(std::nullopt).isEmpty());
}

TEST(PlantIconGroupsTest, RootIconsByRootType)
{
    struct Case
    {
        const char *roottype;
        bool lopping;
        QStringList assets; // flat, deep, heart, coppice ("" is a place for the error builder)
        // Checked for every row, also for K, where the flat place has no picture but keeps its
        // tooltip key.
        const char *flatKey;
    };
    const Case cases[] = {
        {"AT", false, {u"root_flat_runners"_qs, u"root_deep"_qs, u""_qs, u""_qs}, "tROOTTYPE_FLATRUNNERS"},
        {"F", false, {u"root_flat"_qs, u""_qs, u""_qs, u""_qs}, "tROOTTYPE_FLAT"},
        {"F", true, {u"root_flat"_qs, u""_qs, u""_qs, u"root_coppice"_qs}, "tROOTTYPE_FLAT"},
        {"K", false, {u""_qs, u""_qs, u"root_tuber"_qs, u""_qs}, "tROOTTYPE_FLAT"},
    };
    for (const Case &c : cases) {
        const auto icons = rootIcons(pc::plant([&](domain::PlantArgs &a) {
            a.roottype = QString::fromLatin1(c.roottype);
            a.lopping = c.lopping;
            a.soilfertility = 3;
        }));
        // Five places come back whatever the root type is, because the index is what tells the
        // places apart; a missing root form is an empty asset, not a shorter list.
        ASSERT_EQ(icons.size(), 5);
        QStringList assets;
        // The loop stops before index 4, the soil fertility icon, whose whole path is compared
        // below.
        for (int i = 0; i < 4; ++i)
            assets << icons[i].asset.section(u'/', -1).section(u'.', 0, 0);
        EXPECT_EQ(assets, c.assets) << c.roottype;
        EXPECT_EQ(icons[0].tooltipKey, QLatin1String(c.flatKey)) << c.roottype;
        EXPECT_EQ(icons[4].asset, u"assets/images/soilpoints3.png"_qs);
        EXPECT_EQ(icons[4].tooltipKey, u"tSOILFERTILITY3"_qs);
    }
    EXPECT_EQ(rootIcons(pc::plant([](domain::PlantArgs &a) { a.roottype = u"K"_qs; }))[2].tooltipKey,
              u"tROOTTYPE_TUBER"_qs);
}

TEST(PlantIconGroupsSceneTest, GroupsAtTheUsagePanelSizeAndTheRootGroupsErrorPlaces)
{
    UiHarness ui;
    const QVariantMap plant = pc::plantMap([](domain::PlantArgs &a) {
        a.edible_parts = u"[\"Fruit\",\"Nuts\",\"Seed\",\"Flower\"]"_qs;
        a.edible_use = u"[\"Oil\",\"Juice\"]"_qs;
        a.edible_raw = u"TRUE"_qs;
        a.poison_parts = u"2"_qs;
        a.medicine_use = u"[\"heart\",\"cold\",\"skin\"]"_qs;
        a.specificuse = u"[\"dye\",\"rope\",\"firewood\"]"_qs;
    });
    for (const char *type : {"EdiblePartImages", "MedicineUseImages", "OtherUseImages"}) {
        ASSERT_TRUE(ui.loadPage(u"Hortana.PlantCards"_qs, QString::fromLatin1(type),
                                {{u"plant"_qs, plant}, {u"size"_qs, 70}}, {620, 170}))
            << ui.errors().join(u'\n').toStdString();
        const auto icons = ui.items(u"useIcon"_qs);
        ASSERT_FALSE(icons.isEmpty()) << type;
        // Status 1 is Image.Ready. It is waited for because the picture may finish loading after
        // the page has.
        EXPECT_TRUE(UiHarness::waitFor([&] { return icons.first()->property("status").toInt() == 1; }))
            << type << ": the pictogram is drawn";
        EXPECT_DOUBLE_EQ(icons.first()->width(), 70);
        ui.screenshot(QString::fromLatin1(type).toLower() + u"_70"_qs);
    }
    EXPECT_EQ(ui.errors(), QStringList());

    ASSERT_TRUE(ui.loadPage(u"Hortana.PlantCards"_qs, u"RootIconsGroup"_qs,
                            {{u"plant"_qs, pc::plantMap([](domain::PlantArgs &a) { a.roottype = u"F"_qs; })}},
                            {500, 700}));
    const auto places = ui.items(u"rootIconPlace"_qs);
    ASSERT_EQ(places.size(), 5);
    QList<bool> empty;
    for (QQuickItem *place : places)
        empty << place->property("empty").toBool();
    EXPECT_EQ(empty, (QList<bool>{false, true, true, true, false})) << "deep, heart and coppice go to the error builder";
    // On a page of 500 by 700 the first place has y = 435.4 and width 95. Its x is 500 - 95 + 4 =
    // 409, so its right edge lies at 504, 4 past the page.
    EXPECT_NEAR(places[0]->y(), 0.622 * 700, 0.01);
    EXPECT_NEAR(places[0]->width(), 0.19 * 500, 0.01);
    EXPECT_NEAR(places[0]->x(), 500 - 0.19 * 500 + 0.008 * 500, 0.01) << "placed from the right, past the edge";
}
