// The search form controls as the forms use them over the app's filter: chips flip one
// flag and publish, selectors report new selections, the season calendar keeps its
// own sets, the biome cards and picture stack, and range sliders that report a drag once.
#include "ui/search/search_ui_fixture.h"

#include <QColor>

using namespace hortana;
using domain::SearchFilterPlants;
using test::UiHarness;
using test::searchui::SearchSceneTest;

namespace {

// Every chip group with one chip the cases tap and the change that tap makes.
struct ChipCase
{
    const char *group;    // the QML type
    const char *chip;     // the flag's chip
    const char *reported; // the name reported, or null for a group without reporter
    // Applied to a copy of the starting filter, this gives the whole filter expected after one
    // tap.
    std::function<void(SearchFilterPlants &)> change;
};

// The reported name can differ from the chip's: the roof chip reports gardentype_roof. Each change
// sets its flag to true, so the flag has to be off in the starting filter.
const ChipCase chipCases[] = {
    {"ChoiceChipsAppearance", "tree", "tree", [](SearchFilterPlants &f) { f.appearanceList.tree = true; }},
    {"ChoiceChipsAppearance", "stapleCrop", "stapleCrop", [](SearchFilterPlants &f) { f.appearanceList.stapleCrop = true; }},
    {"ChoiceChipsBlossomColor", "orange", "orange", [](SearchFilterPlants &f) { f.blossomColorList.orange = true; }},
    {"ChoiceChipsBlossomColor", "red", "red", [](SearchFilterPlants &f) { f.blossomColorList.red = true; }},
    {"ChoiceChipsGardenTypes", "roof", "gardentype_roof", [](SearchFilterPlants &f) { f.gardentypeList.gardentype_roof = true; }},
    {"ChoiceChipsPlantTraits", "leafs", "leafs", [](SearchFilterPlants &f) { f.specialtyList.leafs = true; }},
    {"ChoiceChipsPlantTraits", "scented", "scented", [](SearchFilterPlants &f) { f.specialtyList.scented = true; }},
    {"ChoiceChipsSiteTolerance", "wind", nullptr, [](SearchFilterPlants &f) { f.specialtyList.wind = true; }},
};

// A filter with something set in every group and range, so that a chip that touched
// more than its flag would show.
SearchFilterPlants busyFilter()
{
    SearchFilterPlants f;
    // None of the flags set here belongs to a chip in the table above. Otherwise the first tap
    // would clear the flag instead of setting it.
    f.appearanceList.bush = true;
    f.blossomColorList.yellow = true;
    f.gardentypeList.gardentype_house = true;
    f.specialtyList.evergreen = true;
    f.specialtyList.marine = true;
    f.heightRange = domain::HeightRange{2, 9};
    f.climateZoneRange = domain::ClimatezoneRange{2, 4};
    f.plantname = u"Apfel"_qs;
    return f;
}

} // namespace

class ChoiceChipsTest : public SearchSceneTest
{
};

TEST_F(ChoiceChipsTest, ATapFlipsOnlyItsFlagAndASecondTapGivesTheFilterBack)
{
    for (const ChipCase &c : chipCases) {
        SCOPED_TRACE(std::string(c.group) + " " + c.chip);
        // Puts the same filter back for each case, so nothing is left over from the chip before.
        cubit.filterChanged(busyFilter());
        // The QML is put together for each case. Its handler asks the model for the flag at the
        // moment of the report, and that answer becomes the third value of the entry.
        QByteArray body = QByteArray(c.group) + " { id: chips; width: parent.width; filterModel: model\n";
        if (c.reported)
            body += "  onReported: (name, value) => parent.reports = parent.reports.concat([[name, value, "
                    "model.flag(group, \"" + QByteArray(c.chip) + "\")]])\n";
        body += "}";
        ASSERT_TRUE(place(body));
        ASSERT_TRUE(ui.click(item(u"chip_"_qs + QLatin1String(c.chip))));
        SearchFilterPlants expected = busyFilter();
        c.change(expected);
        // Compares the whole filter, not just the flag, so a change to another group or range
        // fails here too.
        EXPECT_EQ(cubit.state(), expected);
        ASSERT_TRUE(ui.click(item(u"chip_"_qs + QLatin1String(c.chip))));
        EXPECT_EQ(cubit.state(), busyFilter());
        // ChoiceChipsSiteTolerance is listed without a reported name, so no handler was attached
        // for it and there is nothing to compare.
        if (c.reported) {
            // Once per tap, the new value, and after the cubit already held the new filter.
            const QVariantList expectedReports{
                QVariantList{QString::fromLatin1(c.reported), true, true},
                QVariantList{QString::fromLatin1(c.reported), false, false}};
            EXPECT_EQ(reports(), expectedReports);
        }
    }
}

TEST_F(ChoiceChipsTest, ChipsShowTheFilterTheyAreGivenAndFollowIt)
{
    // Placed once with the filter as it stands. The chips must then follow the cubit without being
    // built again.
    ASSERT_TRUE(place("ChoiceChipsBlossomColor { width: parent.width; filterModel: model }"));
    shot(u"search_chips_blossom_none"_qs);
    SearchFilterPlants f;
    f.blossomColorList.orange = true;
    f.blossomColorList.white = true;
    // The filter changes from outside here, not by a tap, so the chips can only learn of it
    // through the model.
    cubit.filterChanged(f);
    EXPECT_TRUE(item(u"chip_orange"_qs)->property("selected").toBool());
    EXPECT_FALSE(item(u"chip_red"_qs)->property("selected").toBool());
    shot(u"search_chips_blossom_orange_white"_qs);
}

class PictureSelectorsTest : public SearchSceneTest
{
protected:
    // `type` shown with `selection`; each report lands in reports.
    bool show(const QByteArray &type, const QByteArray &selection)
    {
        // Each report is itself a list, so it is wrapped in another one: concat() flattens one
        // level and would otherwise add its codes one by one. Assigning the new array is also what
        // makes QML notice the change.
        return place(type + " { width: 360; selection: " + selection
                     + "\n onSelectionEdited: s => parent.reports = parent.reports.concat([s]) }");
    }
};

TEST_F(PictureSelectorsTest, ATapReportsANewSelectionWithTheCodeRemovedOrAppended)
{
    struct Case
    {
        const char *type;
        const char *selection;
        const char *tile;
        QVariantList reported;
    };
    // A tap on a chosen code removes it: 1 from [1, 2, 3] gives [2, 3]. A tap on another code adds
    // it at the end without sorting: 1 on [2, 3] gives [2, 3, 1].
    const Case cases[] = {
        {"GrowrateSelector", "[]", "growrateSelectorTile_3", {3}},
        {"GrowrateSelector", "[1, 2, 3]", "growrateSelectorTile_1", {2, 3}},
        {"GrowrateSelector", "[2, 3]", "growrateSelectorTile_1", {2, 3, 1}},
        // A code that is no option stays in every report.
        {"ShadowSelector", "[9, 2]", "shadowSelectorTile_3", {9, 2, 3}},
        {"ShadowSelector", "[9, 2]", "shadowSelectorTile_2", {9}},
        {"LimeStoneSelector", "[\"\"]", "limeStoneSelectorTile_R", {u""_qs, u"R"_qs}},
        {"SoilTypeSelector", "[\"T\"]", "soilTypeSelectorTile_S", {u"T"_qs, u"S"_qs}},
        {"RoottypeSelector", "[\"H\", \"F\"]", "roottypeSelectorTile_H", {u"F"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.selection + " " + c.tile);
        ASSERT_TRUE(show(c.type, c.selection));
        ASSERT_TRUE(ui.click(item(QString::fromLatin1(c.tile))));
        // Exactly one report for one tap. This also relies on the list being empty again after
        // each show().
        ASSERT_EQ(reports().size(), 1);
        EXPECT_EQ(reports().first().toList(), c.reported);
    }
}

TEST_F(PictureSelectorsTest, OnlyTheChosenOptionsShowTheAmberMark)
{
    // Code 9 is selected although the selector has no tile for it, so only the mark of tile 2 may
    // show.
    ASSERT_TRUE(show("ShadowSelector", "[9, 2]"));
    for (int code = 1; code <= 4; ++code) {
        // The mark exists for unchosen tiles as well and is merely invisible there, which is why
        // it is checked for null first.
        QQuickItem *mark = item(u"shadowSelectorTile_%1Mark"_qs.arg(code));
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->isVisible(), code == 2) << code;
    }
    EXPECT_EQ(item(u"shadowSelectorTile_9"_qs), nullptr);
    EXPECT_EQ(item(u"shadowSelectorTile_2Mark"_qs)->property("color").value<QColor>(), QColor(u"#FFC107"_qs));
    shot(u"search_selector_shadow"_qs);
}

TEST_F(PictureSelectorsTest, TileSelectorsDrawTheirPicturesAndLabels)
{
    // Here only the loading of the five selectors and the picture are tested. Each has something
    // selected, so the picture shows chosen tiles too.
    ASSERT_TRUE(place("ShadowSelector { width: 360; selection: [1] }\n"
                      "GrowrateSelector { width: 360; selection: [3] }\n"
                      "LimeStoneSelector { width: 360; selection: [\"K\"] }\n"
                      "SoilTypeSelector { width: 360; selection: [\"L\", \"T\"] }\n"
                      "RoottypeSelector { width: 360; selection: [\"W\"] }"));
    shot(u"search_selectors_tiles"_qs);
}

TEST_F(PictureSelectorsTest, UsesThatShareAnIconAreSeparateCardsWithTheirOwnLabels)
{
    // The selection names one use only. If cards were matched by their shared icon, the other use
    // would show as chosen as well.
    ASSERT_TRUE(place("FeatureSelector { width: parent.width; optionTable: SearchTables.medicinalUseIcons; "
                      "selection: [\"burns\"]\n"
                      " onSelectionEdited: s => parent.reports = parent.reports.concat([s]) }"));
    ASSERT_NE(item(u"feature_burns"_qs), nullptr);
    ASSERT_NE(item(u"feature_inflammation"_qs), nullptr);
    EXPECT_NE(text(u"feature_burnsLabel"_qs), text(u"feature_inflammationLabel"_qs));
    EXPECT_TRUE(item(u"feature_burns"_qs)->property("chosen").toBool());
    EXPECT_FALSE(item(u"feature_inflammation"_qs)->property("chosen").toBool());
    ASSERT_TRUE(ui.click(item(u"feature_inflammation"_qs)));
    ASSERT_EQ(reports().size(), 1);
    // The tapped use is added after the one already chosen, each under its own code.
    EXPECT_EQ(reports().first().toList(), (QVariantList{u"burns"_qs, u"inflammation"_qs}));
    shot(u"search_feature_selector_medicinal"_qs);
}

class SeasonSelectorTest : public SearchSceneTest
{
protected:
    bool show(const QByteArray &blossom, const QByteArray &fruit)
    {
        // One report holds two lists. The double brackets keep them together as a single entry,
        // since concat() takes off the outer pair.
        return place("BlossomFruitTimeSelector { width: 560; initialBlossom: " + blossom + "; initialFruit: " + fruit
                     + "\n onSeasonsEdited: (b, f) => parent.reports = parent.reports.concat([[b, f]]) }");
    }
    // Looks at one slot by its full object name; the slot must exist on the placed selector.
    bool chosen(const QString &slot) const { return item(slot)->property("chosen").toBool(); }
};

TEST_F(SeasonSelectorTest, ShowsBothSeasonsAndReportsBothListsAfterATap)
{
    ASSERT_TRUE(show("[2, 3]", "[5]"));
    // Walks over all ten slots of both rows, so a blossom month showing up among the fruit, or the
    // other way round, is caught.
    for (int slot = 0; slot < 10; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(chosen(u"blossomSlot%1"_qs.arg(slot)), slot == 2 || slot == 3);
        EXPECT_EQ(chosen(u"fruitSlot%1"_qs.arg(slot)), slot == 5);
    }
    shot(u"search_season_selector"_qs);
    // Each column says its months: the winter, then March to November, under the slot's icons.
    const QStringList months{u"Dec–Feb"_qs, u"Mar"_qs, u"Apr"_qs, u"May"_qs, u"Jun"_qs,
                             u"Jul"_qs, u"Aug"_qs, u"Sep"_qs, u"Oct"_qs, u"Nov"_qs};
    for (int slot = 0; slot < 10; ++slot) {
        SCOPED_TRACE(slot);
        QQuickItem *month = item(u"seasonMonth%1"_qs.arg(slot));
        ASSERT_NE(month, nullptr);
        EXPECT_EQ(month->property("text").toString(), months[slot]);
        // Only the slot's upper left corner is needed here. Both rectangles are mapped to the
        // scene because the items' own coordinates count from their respective parents.
        const QRectF column = item(u"fruitSlot%1"_qs.arg(slot))->mapRectToScene(QRectF(0, 0, 1, 1));
        const QRectF label = month->mapRectToScene(QRectF(0, 0, month->width(), month->height()));
        EXPECT_GT(label.top(), column.top()) << "under the icons";
        // The slot's left edge has to lie between the two ends of the label, so a label shifted to
        // a neighbouring column fails.
        EXPECT_TRUE(label.left() <= column.left() && column.left() <= label.right()) << "under its own column";
    }
    ASSERT_TRUE(ui.click(item(u"fruitSlot7"_qs)));
    ASSERT_EQ(reports().size(), 1);
    // The tap adds 7 to the fruit list, and the report carries the untouched blossom list with it,
    // so the receiver gets both seasons in full.
    EXPECT_EQ(reports().at(0).toList(), (QVariantList{QVariantList{2, 3}, QVariantList{5, 7}}));
    // It shows its own sets at once.
    EXPECT_TRUE(chosen(u"fruitSlot7"_qs));
}

TEST_F(SeasonSelectorTest, AFruitSeasonInTheFirstSlotStaysAFruitSeason)
{
    // Slot 0 is a month like the others and must not be read as an empty season.
    ASSERT_TRUE(show("[]", "[0]"));
    EXPECT_TRUE(chosen(u"fruitSlot0"_qs));
    EXPECT_FALSE(chosen(u"blossomSlot0"_qs));
    ASSERT_TRUE(ui.click(item(u"blossomSlot4"_qs)));
    ASSERT_EQ(reports().size(), 1);
    // The tap changes the blossom list alone; the fruit season's 0 stays in the second list.
    EXPECT_EQ(reports().at(0).toList(), (QVariantList{QVariantList{4}, QVariantList{0}}));
}

TEST_F(SeasonSelectorTest, ThroughTheFilterAFruitSlotZeroComesBackAsFruit)
{
    // Here the report goes into the filter through setSeasons(), and the initial lists are read
    // from the same filter.
    ASSERT_TRUE(place("BlossomFruitTimeSelector { width: 560\n"
                      " initialBlossom: model.list(\"blossom_months\"); initialFruit: model.list(\"fruitTimeList\")\n"
                      " onSeasonsEdited: (b, f) => model.setSeasons(b, f) }"));
    ASSERT_TRUE(ui.click(item(u"fruitSlot0"_qs)));
    EXPECT_EQ(cubit.state().fruitTimeList, QList<int>{0});
    EXPECT_TRUE(cubit.state().blossom_months.isEmpty());
    // A selector created anew from the filter shows it as fruit again.
    ASSERT_TRUE(place("BlossomFruitTimeSelector { width: 560\n"
                      " initialBlossom: model.list(\"blossom_months\"); initialFruit: model.list(\"fruitTimeList\") }"));
    EXPECT_TRUE(item(u"fruitSlot0"_qs)->property("chosen").toBool());
    EXPECT_FALSE(item(u"blossomSlot0"_qs)->property("chosen").toBool());
}

class BiomesTest : public SearchSceneTest
{
};

TEST_F(BiomesTest, ACardTogglesItsBiomeAndAChosenEdgeFillsWhite)
{
    ASSERT_TRUE(place("BiomeSelector { width: 560; filterModel: model }"));
    ASSERT_TRUE(ui.click(item(u"biome_edge"_qs)));
    EXPECT_TRUE(cubit.state().biomeList.edge);
    // A default filter with this one flag set: comparing it whole shows that the tap left
    // everything else alone.
    SearchFilterPlants expected;
    expected.biomeList.edge = true;
    EXPECT_EQ(cubit.state(), expected);
    // The chosen edge card turns white, while the chosen forest card further down takes a colour
    // of its own.
    EXPECT_EQ(item(u"biome_edgeBox"_qs)->property("color").value<QColor>(), QColor(u"#FFFFFF"_qs));
    ASSERT_TRUE(ui.click(item(u"biome_forest"_qs)));
    EXPECT_EQ(item(u"biome_forestBox"_qs)->property("color").value<QColor>(), QColor(u"#006419"_qs));
    shot(u"search_biome_selector"_qs);
    // Tapping both cards once more has to lead back to exactly the initial filter.
    ASSERT_TRUE(ui.click(item(u"biome_forest"_qs)));
    ASSERT_TRUE(ui.click(item(u"biome_edge"_qs)));
    EXPECT_EQ(cubit.state(), SearchFilterPlants::init());
}

TEST_F(BiomesTest, TheStackPlacesEveryLayerAtOneDepthAndHeightWithCoastOnTop)
{
    // The habitats object stands in parentheses because QML would read bare braces after the colon
    // as a block of code. All nine flags are on, so each layer has to be visible.
    ASSERT_TRUE(place("Item { width: 150; height: 100\n"
                      " BiomeStack { anchors.fill: parent; habitats: ({forest: true, steppe: true, montan: true, "
                      "openland: true, wetland: true, edge: true, urban: true, culture: true, coast: true}) } }"));
    const QStringList order{u"forest"_qs, u"steppe"_qs, u"montan"_qs, u"openland"_qs, u"wetland"_qs,
                            u"edge"_qs, u"urban"_qs, u"culture"_qs, u"coast"_qs};
    // The background comes first and coast last. The comparison of the drawing order below depends
    // on these places in the list.
    QList<QQuickItem *> layers{item(u"biomeStackBackground"_qs)};
    for (const QString &flag : order)
        layers.append(item(u"biomeLayer_"_qs + flag));
    for (QQuickItem *layer : layers) {
        ASSERT_NE(layer, nullptr);
        SCOPED_TRACE(layer->objectName().toStdString());
        EXPECT_TRUE(layer->isVisible());
        // The same top and height are expected for the background and for each layer, so the
        // pictures lie exactly over one another. The tolerance only allows for rounding.
        EXPECT_NEAR(layer->y(), 29.9, 1e-9);
        EXPECT_NEAR(layer->height(), 48.375, 1e-9);
    }
    // Later layers are drawn over earlier ones: coast's holder comes after every other.
    const QList<QQuickItem *> holders = item(u"biomeStack"_qs)->childItems().first()->childItems();
    const qsizetype coast = holders.indexOf(layers.last()->parentItem());
    // indexOf() gives -1 for a holder that is not in this list, and no comparison with that would
    // mean anything.
    ASSERT_GE(coast, 0);
    for (QQuickItem *layer : layers.mid(0, layers.size() - 1))
        EXPECT_LT(holders.indexOf(layer->parentItem()), coast) << layer->objectName().toStdString();
    shot(u"search_biome_stack_all"_qs);
}

TEST_F(BiomesTest, AStackWithoutHabitatsShowsTheBackgroundAlone)
{
    ASSERT_TRUE(place("Item { width: 150; height: 100; BiomeStack { anchors.fill: parent } }"));
    EXPECT_TRUE(item(u"biomeStackBackground"_qs)->isVisible());
    // The layer of a habitat that is not given still exists, but stays hidden.
    EXPECT_FALSE(item(u"biomeLayer_coast"_qs)->isVisible());
}

TEST_F(BiomesTest, PositionedAutoCenterPlacesByWhichEdgesAreGiven)
{
    struct Case
    {
        const char *args;
        QRectF expected;
    };
    // A 200 × 100 stack, a 40 × 20 child.
    const Case cases[] = {
        {"", {80, 40, 40, 20}},
        {"fromTop: 10", {80, 10, 40, 20}},
        {"fromRight: 10", {150, 40, 40, 20}},
        {"fromTop: 10; fromRight: 10; childWidth: 50; childHeight: 30", {140, 10, 50, 30}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args);
        ASSERT_TRUE(place("Item { width: 200; height: 100\n PositionedAutoCenter { " + QByteArray(c.args)
                          + "\n child: Rectangle { objectName: \"placed\"; width: 40; height: 20; color: \"red\" } } }"));
        QQuickItem *placed = item(u"placed"_qs);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(QRectF(placed->x(), placed->y(), placed->width(), placed->height()), c.expected);
        // With only `right`, a child that grows stays centred vertically.
        if (QByteArray(c.args) == "fromRight: 10") {
            placed->setHeight(60);
            // The child grows from 20 to 60, so its top has to move from 40 to (100 - 60) / 2 =
            // 20. The position must follow the height, not just be set once.
            EXPECT_DOUBLE_EQ(placed->y(), 20);
        }
    }
}

class RangeSlidersTest : public SearchSceneTest
{
};

TEST_F(RangeSlidersTest, BoundsReadAsTheScaleMeansThem)
{
    struct Case
    {
        QByteArray control;
        // The names of the two texts: the slider's object name with Lower or Upper added.
        // RangeSliderPh is given no name here and uses ph.
        const char *lower;
        const char *upper;
        const char *lowerText;
        const char *upperText;
    };
    // An upper bound at the end of the scale is open and reads as more than a number: 21 shows as
    // >20, while 8 shows as it is. A pH from 3 reads <3.5, and inner pH values keep one decimal,
    // so 8 becomes 8.0. An overall rating of 2.4 shows as 2. The leading space in some texts is
    // part of the comparison.
    const Case cases[] = {
        {"RangeSliderFormTile { objectName: \"height\"; labelKey: \"tHEIGHT\"; min: 0; max: 21; first: 0; second: 21 }",
         "heightLower", "heightUpper", "0", " >20"},
        {"RangeSliderFormTile { objectName: \"height\"; labelKey: \"tHEIGHT\"; min: 0; max: 21; first: 3; second: 8 }",
         "heightLower", "heightUpper", "3", "8"},
        {"RangeSliderFormTile { objectName: \"age\"; labelKey: \"tAGE\"; min: 0; max: 505; step: 5; first: 0; second: 501 }",
         "ageLower", "ageUpper", "0", "501"},
        {"RangeSliderFormTile { objectName: \"age\"; labelKey: \"tAGE\"; min: 0; max: 505; step: 5; first: 0; second: 505 }",
         "ageLower", "ageUpper", "0", " >504"},
        {"RangeSliderPh { first: 3; second: 9.5 }", "phLower", "phUpper", "<3.5", ">9"},
        {"RangeSliderPh { first: 3.5; second: 8 }", "phLower", "phUpper", "3.5", "8.0"},
        {"RangeSliderPh { first: 3.5; second: 9 }", "phLower", "phUpper", "3.5", "9.0"},
        {"OverallRatingSlider { objectName: \"overall\"; labelKey: \"tOVERALLRATING\"; first: 0; second: 33 }",
         "overallLower", "overallUpper", "0", " >33"},
        {"OverallRatingSlider { objectName: \"overall\"; labelKey: \"tOVERALLRATING\"; first: 2.4; second: 32 }",
         "overallLower", "overallUpper", "2", "32"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control.toStdString());
        ASSERT_TRUE(place(c.control));
        EXPECT_EQ(text(QString::fromLatin1(c.lower)), QString::fromLatin1(c.lowerText));
        EXPECT_EQ(text(QString::fromLatin1(c.upper)), QString::fromLatin1(c.upperText));
    }
}

TEST_F(RangeSlidersTest, ClimateZonesInsideTheRangeShowTheirColours)
{
    ASSERT_TRUE(place("ClimateZoneSlider { objectName: \"climate\"; first: 2; second: 4 }"));
    QQuickItem *slider = item(u"climate"_qs);
    // One colour for each of the five zones, the index being the zone less one. The range 2 to 4
    // therefore colours indexes 1 to 3, and the zones outside it are fully transparent.
    const QVariantList colours = slider->property("trackColours").toList();
    ASSERT_EQ(colours.size(), 5);
    EXPECT_EQ(colours[0].value<QColor>().alpha(), 0);
    EXPECT_EQ(colours[1].value<QColor>(), QColor(u"#FCFF7C"_qs));
    EXPECT_EQ(colours[2].value<QColor>(), QColor(u"#FF8B1E"_qs));
    EXPECT_EQ(colours[3].value<QColor>(), QColor(u"#FF2C21"_qs));
    EXPECT_EQ(colours[4].value<QColor>().alpha(), 0);
    // Each handle takes the colour of the zone it stands on, here the second and the fourth.
    EXPECT_EQ(slider->property("firstHandleColour").value<QColor>(), QColor(u"#FCFF7C"_qs));
    EXPECT_EQ(slider->property("secondHandleColour").value<QColor>(), QColor(u"#FF2C21"_qs));
    shot(u"search_climate_slider_2_4"_qs);
}

TEST_F(RangeSlidersTest, AllSlidersOverTheDefaultFilter)
{
    // Only loading and the picture are tested. The bounds are written into the QML, and of these
    // controls just the checkbox is bound to the filter model.
    ASSERT_TRUE(place(
        "SearchFormTile { labelKey: \"tCLIMATEZONE\"; tooltipKey: \"tCLIMATEZONE_TOOLTIP\"\n"
        "  ClimateZoneSlider { width: parent.width; first: 1; second: 5 } }\n"
        "SearchFormTile { labelKey: \"tFROSTRESISTANCE\"; RangeSliderFrostResistance { width: parent.width; first: 3; second: 9 } }\n"
        "SearchFormTile { labelKey: \"tMOISTTOLERANCE\"; WaterRangeSlider { width: parent.width; first: 4; second: 6 } }\n"
        "SearchFormTile { labelKey: \"tPH_VALUE\"; RangeSliderPh { width: parent.width } }\n"
        "RangeSliderFormTile { labelKey: \"tHEIGHT\"; tooltipKey: \"tHEIGHT_TOOLTIP\"; min: 0; max: 21; first: 0; second: 21 }\n"
        "RatingSliderNectarPollen { labelKey: \"tNECTAR\"; first: 1; second: 5 }\n"
        "CheckboxOnlyFullProfiles { width: parent.width; filterModel: model }",
        560, {1000, 1000}));
    shot(u"search_range_sliders"_qs);
}

TEST_F(RangeSlidersTest, ADragReportsOnceOnReleaseAndNothingWhileDragging)
{
    // Both bounds are read from the filter and written back to it, so the second drag below starts
    // from the result of the first.
    ASSERT_TRUE(place("RangeSliderFormTile { objectName: \"height\"; labelKey: \"tHEIGHT\"; min: 0; max: 21\n"
                      "  first: model.range(\"heightRange\")[0]; second: model.range(\"heightRange\")[1]\n"
                      "  onRangeEdited: (a, b) => model.setRange(\"heightRange\", a, b) }"));
    // The spy is made after the controls are placed, so changes published while they load are not
    // counted.
    QSignalSpy published(&cubit, &application::StateHolder::stateChanged);
    QQuickItem *slider = item(u"heightSlider"_qs);
    QQuickItem *handle = UiHarness::visualChild(slider, u"secondHandle"_qs);
    ASSERT_NE(handle, nullptr);
    // The scale runs from 0 to 21, so one step is a 21st of the usable width.
    const qreal stepWidth = slider->property("availableWidth").toReal() / 21;
    // Six steps to the left take the upper bound from 21 to 15. The last argument checks during
    // the drag that nothing has been published yet.
    drag(centre(handle), centre(handle, -6 * stepWidth), 6, [&] { EXPECT_EQ(published.count(), 0); });
    ASSERT_EQ(published.count(), 1);
    EXPECT_EQ(cubit.state().heightRange, (domain::HeightRange{0, 15}));

    // The whole range, dragged by its middle, moves both bounds and reports once.
    QQuickItem *middle = UiHarness::visualChild(slider, u"rangeDragArea"_qs);
    ASSERT_NE(middle, nullptr);
    // Three steps to the right turn {0, 15} into {3, 18}, keeping the width of 15. The count stays
    // at 1 during the drag, from the first release.
    drag(centre(middle), centre(middle, 3 * stepWidth), 5, [&] { EXPECT_EQ(published.count(), 1); });
    ASSERT_EQ(published.count(), 2);
    EXPECT_EQ(cubit.state().heightRange, (domain::HeightRange{3, 18}));
}

TEST_F(RangeSlidersTest, EachRatingReportsARangeOfItsOwnType)
{
    // Reads and writes the nectar range by its name, as the height slider does with its own.
    ASSERT_TRUE(place("RatingSliderNectarPollen { objectName: \"nectar\"; labelKey: \"tNECTAR\"\n"
                      "  first: model.range(\"nectarRatingRange\")[0]; second: model.range(\"nectarRatingRange\")[1]\n"
                      "  onRangeEdited: (a, b) => model.setRange(\"nectarRatingRange\", a, b) }"));
    QQuickItem *slider = item(u"nectarSlider"_qs);
    QQuickItem *handle = UiHarness::visualChild(slider, u"firstHandle"_qs);
    const qreal stepWidth = slider->property("availableWidth").toReal() / 5;
    // The scale has five steps, so moving the first handle by two takes {0, 5} to {2, 5}.
    drag(centre(handle), centre(handle, 2 * stepWidth), 4);
    EXPECT_EQ(cubit.state().nectarRatingRange, (domain::RatingRangeNectarPollen{2, 5}));
    // Nectar and pollen ranges share one C++ type, so the compiler would not notice a value stored
    // under the wrong one. The pollen range must keep its full span.
    EXPECT_EQ(cubit.state().pollenRatingRange, (domain::RatingRangeNectarPollen{0, 5}));
}
