// The attribute selectors as an owner uses them: what a value marks, what a tap reports,
// which pictures they draw, and how they look with and without a choice.
#include "ui/plant_editors/plant_editors_fixture.h"

#include <QtQuickTest/quicktest.h>

#include <algorithm>

using namespace hortana;
using test::UiHarness;
using test::editorsui::EditorSceneTest;

// Adds scrolling to the shared editor scene. The tests place a selector from QML text, find its
// parts by object name, tap them and compare what onEdited handed to scene.report.
class AttributeSelectorsTest : public EditorSceneTest
{
protected:
    // The item named `name`, scrolled into its row's view (a row wider than the selector
    // shows its last pictures only after scrolling).
    QQuickItem *reveal(const QString &name)
    {
        QQuickItem *found = item(name);
        // A missing item is passed on as null, so the caller's own check reports it.
        if (!found)
            return nullptr;
        // Items inside a scrolling view hang under its content item, so the view is two parents
        // up. Having a contentX property is what identifies it as one.
        QQuickItem *view = found->parentItem() ? found->parentItem()->parentItem() : nullptr;
        if (view && view->property("contentX").isValid()) {
            // The furthest the row can scroll. With content 900 wide in a view of 600 it is 300,
            // so an item at x 700 scrolls to 300. If the row fits, the value is not positive and
            // the limit below becomes 0, because std::clamp needs its lower bound not to exceed
            // its upper one.
            const qreal room = view->property("contentWidth").toReal() - view->width();
            // After the scroll the view is given time to polish, so that a click computed from the
            // item's position lands where it is drawn.
            view->setProperty("contentX", std::clamp(found->x(), 0.0, std::max(0.0, room)));
            (void)QQuickTest::qWaitForPolish(view->window());
        }
        return found;
    }
};

TEST_F(AttributeSelectorsTest, OneChoiceSelectorsMarkOnlyTheExactValueAndReportTheTappedItem)
{
    struct Case
    {
        const char *qml;         // the selector with its value
        const char *prefix;      // its items' object names start with it
        QStringList items;       // every item, to check the marks
        QString markedItem;      // "" when the value matches none
        QString tapped;          // the item tapped
        QVariant reported;
    };
    // Marks need an exact match: "P" marks none of PP, PA and PB. A rate of 0 and a shadow of 5
    // lie outside the items and mark nothing. "7U" marks nothing either, although the picture
    // rules read it as 5U, because the mark compares the raw value.
    const Case cases[] = {
        {"GrowtypeSelector { value: \"P\"", "growtypeSelector", {u"B"_qs, u"S"_qs, u"K"_qs, u"PP"_qs, u"PA"_qs, u"PB"_qs, u"W"_qs}, {}, u"PB"_qs, u"PB"_qs},
        {"GrowtypeSelector { value: \"K\"", "growtypeSelector", {u"B"_qs, u"K"_qs, u"W"_qs}, u"K"_qs, u"K"_qs, u"K"_qs},
        {"PollinationSelector { value: \"BW\"", "pollinationSelector", {u"I"_qs, u"B"_qs, u"W"_qs}, {}, u"W"_qs, u"W"_qs},
        {"GrowrateSelector { value: 0", "growrateSelector", {u"1"_qs, u"3"_qs, u"5"_qs}, {}, u"3"_qs, 3},
        {"GrowrateSelector { value: 4", "growrateSelector", {u"1"_qs, u"4"_qs, u"5"_qs}, u"4"_qs, u"4"_qs, 4},
        {"ShadowSelector { value: 5", "shadowSelector", {u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs}, {}, u"2"_qs, 2},
        // A blossom colour is compared as given: "Rot" is not "rot".
        {"BlossomSelector { value: \"Rot\"; fertilization: \"1SF\"", "blossomSelector", {u"rot"_qs, u"gelb"_qs}, {}, u"rot"_qs, u"rot"_qs},
        {"FertilizationSelector { value: \"7U\"; blossomColor: \"rot\"", "fertilizationSelector", {u"1SF"_qs, u"4MF"_qs, u"5U"_qs}, {}, u"5U"_qs, u"5U"_qs},
        {"FertilizationSelector { value: \"5U\"; blossomColor: \"rot\"", "fertilizationSelector", {u"1SF"_qs, u"5U"_qs}, u"5U"_qs, u"2PSF"_qs, u"2PSF"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.qml);
        // The case's text leaves its brace open, so the width and the handler can be added here
        // before closing it. The value is a literal, so a tap reports without changing what is
        // marked.
        ASSERT_TRUE(place(QByteArray(c.qml) + "; width: parent.width; onEdited: v => scene.report(v) }"));
        const QString prefix = QString::fromLatin1(c.prefix) + u"Item_"_qs;
        for (const QString &code : c.items)
            EXPECT_EQ(marked(prefix + code), code == c.markedItem) << code.toStdString();
        // The tapped item may lie outside the visible part of its row, so it is scrolled into view
        // first. The second tap below needs no scrolling because the view has not moved since.
        ASSERT_TRUE(ui.click(reveal(prefix + c.tapped)));
        // A count of one in each pass also relies on place() starting with no reports from the
        // previous case.
        ASSERT_EQ(reports().size(), 1);
        EXPECT_EQ(reports().first(), c.reported);
        // A tap on the marked item reports it again, once.
        ASSERT_TRUE(ui.click(item(prefix + c.tapped)));
        EXPECT_EQ(reports().size(), 2);
    }
}

TEST_F(AttributeSelectorsTest, FlowerPicturesFollowTheOtherAttributeAndFallBack)
{
    // Two selectors share the scene, each given the other's attribute. The empty fertilization
    // reads as 5U and " Gelb " is trimmed and put in lower case, which the picture paths below
    // show.
    ASSERT_TRUE(place("BlossomSelector { value: \"gelb\"; fertilization: \"\"; width: parent.width }\n"
                      "FertilizationSelector { value: \"3SS\"; blossomColor: \" Gelb \"; width: parent.width }"));
    EXPECT_EQ(read(u"blossomSelectorItem_rotPicture"_qs, "path").toString(), u"assets/images/pollination5Urot.png"_qs);
    // The two selectors fall back to different pictures: the blossom one to a 7U picture without a
    // colour, the fertilization one to the grey 7U picture.
    EXPECT_EQ(read(u"blossomSelectorItem_rotPicture"_qs, "fallbackPath").toString(), u"assets/images/pollination7U.png"_qs);
    EXPECT_EQ(read(u"fertilizationSelectorItem_5UPicture"_qs, "path").toString(), u"assets/images/pollination5Ugelb.png"_qs);
    EXPECT_EQ(read(u"fertilizationSelectorItem_1SFPicture"_qs, "fallbackPath").toString(),
              u"assets/images/pollination7Ugrau.png"_qs);
    // Odd companion values change the pictures only. The marks still follow each selector's own
    // value.
    EXPECT_TRUE(marked(u"blossomSelectorItem_gelb"_qs));
    EXPECT_TRUE(marked(u"fertilizationSelectorItem_3SS"_qs));
    shot(u"plant_editors_flowers_chosen"_qs);
}

TEST_F(AttributeSelectorsTest, FlowerPicturesOfAnUnknownColourAreGrey)
{
    // "türkis" is not among the known colours, so the path ends in grau, as it does for an empty
    // colour.
    ASSERT_TRUE(place("FertilizationSelector { value: \"\"; blossomColor: \"türkis\"; width: parent.width }"));
    EXPECT_EQ(read(u"fertilizationSelectorItem_4MFPicture"_qs, "path").toString(), u"assets/images/pollination4MFgrau.png"_qs);
}

TEST_F(AttributeSelectorsTest, LetterTilesToggleLettersInPlace)
{
    struct Case
    {
        const char *type;
        const char *value;
        const char *tile;
        const char *reported;
        QStringList markedAfter; // the tiles marked by the reported value
    };
    // Letters are added at the end and removed where they stand: "K" plus R gives "KR", although
    // that is not the order of the tiles. One tap on "LL" removes a single L, so the tile remains
    // marked.
    const Case cases[] = {
        {"SoilTypeSelector", "", "M", "M", {u"M"_qs}},
        {"SoilTypeSelector", "LL", "L", "L", {u"L"_qs}},
        {"SoilTypeSelector", "L,M", "T", "L,MT", {u"L"_qs, u"M"_qs, u"T"_qs}},
        {"SoilTypeSelector", "LT", "M", "LTM", {u"L"_qs, u"M"_qs, u"T"_qs}},
        {"SoilTypeSelector", "LTM", "L", "TM", {u"M"_qs, u"T"_qs}},
        {"LimeStoneSelector", "K", "R", "KR", {u"R"_qs, u"K"_qs}},
        {"LimeStoneSelector", "RS", "S", "R", {u"R"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value + " + " + c.tile);
        // The owner stores what is reported, so the marks show the new value.
        ASSERT_TRUE(place(QByteArray(c.type) + " { value: scene.letters; onEdited: v => { scene.report(v); scene.letters = v } }",
                          600, {1000, 900}, "property string letters: \"" + QByteArray(c.value) + "\""));
        // The tiles' object names start with the type name in lower camel case: SoilTypeSelector
        // has soilTypeSelectorTile_M.
        const QString prefix = QString::fromLatin1(c.type).left(1).toLower() + QString::fromLatin1(c.type).mid(1) + u"Tile_"_qs;
        ASSERT_TRUE(ui.click(item(prefix + QLatin1String(c.tile))));
        ASSERT_EQ(reports().size(), 1);
        EXPECT_EQ(reports().first().toString(), QString::fromUtf8(c.reported));
        // The letters cover both selectors, and a letter without a tile in the current one is
        // skipped. S exists in both rows of cases with its own meaning, so only the prefix tells
        // the tiles apart.
        for (const char *letter : {"L", "M", "S", "T", "R", "K", "P"}) {
            if (item(prefix + QLatin1String(letter))) {
                EXPECT_EQ(marked(prefix + QLatin1String(letter)), c.markedAfter.contains(QLatin1String(letter))) << letter;
            }
        }
    }
}

TEST_F(AttributeSelectorsTest, TraitChipsReportANewListAndLeaveTheGivenOneAlone)
{
    // The handler reports but does not write back to scene.given, so each tap starts from the same
    // three entries.
    ASSERT_TRUE(place("ForteSelector { value: scene.given; onEdited: v => scene.report(v) }", 600, {1000, 900},
                      "property var given: [\"hedge\", \"spikes\", \"hedge\"]"));
    EXPECT_TRUE(read(u"forteChip_hedge"_qs, "selected").toBool());
    EXPECT_FALSE(read(u"forteChip_runners"_qs, "selected").toBool());
    ASSERT_TRUE(ui.click(item(u"forteChip_hedge"_qs)));
    ASSERT_EQ(reports().size(), 1);
    // One of the two "hedge" entries is gone and the other stays, now behind "spikes".
    EXPECT_EQ(reports().first().toStringList(), (QStringList{u"spikes"_qs, u"hedge"_qs}));
    EXPECT_EQ(m_root->property("given").toStringList().size(), 3);
    ASSERT_TRUE(ui.click(item(u"forteChip_runners"_qs)));
    // The second tap starts from the original list again, so both "hedge" entries are back and
    // "runners" is added at the end.
    EXPECT_EQ(reports().last().toStringList(), (QStringList{u"hedge"_qs, u"spikes"_qs, u"hedge"_qs, u"runners"_qs}));
    shot(u"plant_editors_traits_chosen"_qs);
}

TEST_F(AttributeSelectorsTest, BiomeCardsShowTheFlagsAndATapInvertsOne)
{
    // The handler stores each report in scene.flags, so taps build on one another. The parentheses
    // around the braces make them an empty object. Without them QML would read an empty code block
    // and the property would be undefined.
    ASSERT_TRUE(place("BiomeSelector { value: scene.flags; onEdited: v => { scene.report(v); scene.flags = v } }", 600,
                      {1000, 900}, "property var flags: ({})"));
    const QStringList flags{u"forest"_qs, u"steppe"_qs, u"montan"_qs, u"openland"_qs, u"wetland"_qs,
                            u"edge"_qs, u"urban"_qs, u"culture"_qs, u"coast"_qs};
    QQuickItem *forestBox = item(u"biomeCard_forestBox"_qs);
    ASSERT_NE(forestBox, nullptr);
    // The colour of a card without a mark is taken from the scene, not written into the test. All
    // nine cards must share it while no flag is set.
    const QColor card = forestBox->property("color").value<QColor>();
    for (const QString &flag : flags)
        EXPECT_EQ(read(u"biomeCard_"_qs + flag + u"Box"_qs, "color").value<QColor>(), card) << flag.toStdString();
    shot(u"plant_editors_biomes_none"_qs);

    ASSERT_TRUE(ui.click(item(u"biomeCard_forest"_qs)));
    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(reports().first().toMap(), (QVariantMap{{u"forest"_qs, true}}));
    // The colour of a chosen card is fixed here, and the coast card checked next must still have
    // the plain one.
    EXPECT_EQ(read(u"biomeCard_forestBox"_qs, "color").value<QColor>(), QColor(0xFF006419));
    EXPECT_EQ(read(u"biomeCard_coastBox"_qs, "color").value<QColor>(), card);
    ASSERT_TRUE(ui.click(item(u"biomeCard_wetland"_qs)));
    // Forest is still in the map because the first report was stored. A tap changes one flag and
    // carries the rest along.
    EXPECT_EQ(reports().last().toMap(), (QVariantMap{{u"forest"_qs, true}, {u"wetland"_qs, true}}));
    shot(u"plant_editors_biomes_chosen"_qs);
}

TEST_F(AttributeSelectorsTest, SpaceChoosesTheFocusedItemAndArrowsMoveTheFocus)
{
    ASSERT_TRUE(place("GrowrateSelector { value: 1; width: parent.width; onEdited: v => scene.report(v) }"));
    QQuickItem *first = item(u"growrateSelectorItem_1"_qs);
    ASSERT_NE(first, nullptr);
    // Focus is given with the Tab reason, as if the user had come by keyboard. Two presses of
    // Right then lead from item 1 over 2 to 3.
    first->forceActiveFocus(Qt::TabFocusReason);
    ui.key(Qt::Key_Right);
    ui.key(Qt::Key_Right);
    EXPECT_TRUE(item(u"growrateSelectorItem_3"_qs)->hasActiveFocus());
    ui.key(Qt::Key_Space);
    // The single report comes from Space. Moving the focus with the arrows reports nothing, so the
    // value cannot change by passing over an item.
    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(reports().first(), 3);
}

// Errors of the scene other than pictures that are not drawn yet.
static QStringList sceneErrors(const QStringList &errors)
{
    QStringList out;
    for (const QString &error : errors) {
        // The pollinator, flower and water plant pictures of the card kit.
        const bool kitPicture = error.contains(u"Cannot open: qrc:/assets/images/pollinat"_qs)
                                || error.contains(u"Cannot open: qrc:/assets/images/Waterplant"_qs);
        // Only messages matching those two path beginnings are dropped. Any other error is kept in
        // its order and fails the test, including a picture missing from elsewhere.
        if (!kitPicture)
            out << error;
    }
    return out;
}

TEST_F(AttributeSelectorsTest, EverySelectorWithAndWithoutAChoice)
{
    // Empty texts, zeros and an empty list are the values of a plant with nothing chosen, and each
    // selector must load from them without an error.
    const QByteArray none =
        "GrowtypeSelector { width: parent.width; value: \"\" }\n"
        "GrowrateSelector { width: parent.width; value: 0 }\n"
        "PollinationSelector { width: parent.width; value: \"\" }\n"
        "BlossomSelector { width: parent.width; value: \"\"; fertilization: \"\" }\n"
        "FertilizationSelector { width: parent.width; value: \"\"; blossomColor: \"\" }\n"
        "ShadowSelector { value: 0 }\n"
        "SoilTypeSelector { value: \"\" }\n"
        "LimeStoneSelector { value: \"\" }\n"
        "ForteSelector { value: [] }";
    // The window is 1500 high to hold the whole column in one picture. The wait that follows only
    // lets the scene settle before the grab, so its result is not used.
    ASSERT_TRUE(place(none, 560, {600, 1500}));
    (void)ui.waitUntilStill();
    // The check uses the filtered errors but prints the full list, so a failure shows the picture
    // messages as well.
    EXPECT_TRUE(sceneErrors(ui.errors()).isEmpty()) << ui.errors().join(u'\n').toStdString();
    shot(u"plant_editors_selectors_none"_qs);
    // The same selectors, now each with a value to mark. The letter and trait selectors get two
    // values at once, since they allow more than one choice.
    const QByteArray chosen =
        "GrowtypeSelector { width: parent.width; value: \"S\" }\n"
        "GrowrateSelector { width: parent.width; value: 4 }\n"
        "PollinationSelector { width: parent.width; value: \"B\" }\n"
        "BlossomSelector { width: parent.width; value: \"lila\"; fertilization: \"2PSF\" }\n"
        "FertilizationSelector { width: parent.width; value: \"2PSF\"; blossomColor: \"lila\" }\n"
        "ShadowSelector { value: 2 }\n"
        "SoilTypeSelector { value: \"MS\" }\n"
        "LimeStoneSelector { value: \"RP\" }\n"
        "ForteSelector { value: [\"evergreen\", \"nitrogenbinding\"] }";
    ASSERT_TRUE(place(chosen, 560, {600, 1500}));
    (void)ui.waitUntilStill();
    EXPECT_TRUE(sceneErrors(ui.errors()).isEmpty()) << ui.errors().join(u'\n').toStdString();
    shot(u"plant_editors_selectors_chosen"_qs);
}
