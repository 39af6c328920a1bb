// The range and rating sliders, the numeric section and the use icons as an owner uses
// them: the colours and texts they show for a range, one report per finished drag, the
// number fields' texts, arrows and typing, and the icons' grey off state.
#include "presentation/plant_editors/grey_icons.h"
#include "ui/plant_editors/plant_editors_fixture.h"

#include <QQuickImageProvider>

using namespace hortana;
using test::UiHarness;
using test::editorsui::EditorSceneTest;

namespace {

// Turns a QVariant list of colours into upper-case #AARRGGBB texts. The alpha comes first, so a
// clear position reads as #00000000 and can be counted or compared as plain text. A property that
// does not exist gives an empty list, which the size checks in the tests catch.
QStringList colourNames(const QVariant &list)
{
    QStringList out;
    for (const QVariant &colour : list.toList())
        out << colour.value<QColor>().name(QColor::HexArgb).toUpper();
    return out;
}

QString colourName(const QVariant &colour)
{
    return colour.value<QColor>().name(QColor::HexArgb).toUpper();
}

} // namespace

class AttributeSlidersTest : public EditorSceneTest
{
};

// The limits are rounded before colours and code are chosen. 2.4 becomes 2 and 4.5 becomes 5, so
// the code is the part MWST of RMWST, and the second handle has the same colour as in the 1 to 5
// case.
TEST_F(AttributeSlidersTest, ClimateHandlesTrackAndCodeFollowTheRoundedRange)
{
    struct Case
    {
        double lower, upper;
        QString firstHandle, secondHandle, code;
        int colouredPositions;
    };
    const Case cases[] = {
        {2.4, 4.5, u"#FFFCFF7C"_qs, u"#FF009E23"_qs, u"MWST"_qs, 4},
        {3, 3, u"#FFFF8B1E"_qs, u"#FFFF8B1E"_qs, u"W"_qs, 1},
        {1, 5, u"#FF00B7FF"_qs, u"#FF009E23"_qs, u"RMWST"_qs, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.lower) + "-" + std::to_string(c.upper));
        // The onEdited handler is connected although nothing is dragged, so that the check at the
        // end of the loop can show that setting the limits from outside is not taken for an edit.
        ASSERT_TRUE(place("PlantClimateSlider { lower: " + QByteArray::number(c.lower) + "; upper: "
                          + QByteArray::number(c.upper) + "; onEdited: (a, b) => scene.report([a, b]) }"));
        EXPECT_EQ(colourName(read(u"plantClimateRangeFirstHandle"_qs, "color")), c.firstHandle);
        EXPECT_EQ(colourName(read(u"plantClimateRangeSecondHandle"_qs, "color")), c.secondHandle);
        EXPECT_EQ(text(u"plantClimateCode"_qs), c.code);
        const QStringList track = colourNames(read(u"plantClimateRange"_qs, "selectedColours"));
        // The length is asserted first because the next line subtracts the clear positions from 5;
        // with another length that number would mean nothing. For 2 to 5 one position is clear,
        // which leaves 4.
        ASSERT_EQ(track.size(), 5);
        EXPECT_EQ(5 - track.count(u"#00000000"_qs), c.colouredPositions);
        EXPECT_TRUE(reports().isEmpty());
    }
    // The first case's only clear position is the first.
    ASSERT_TRUE(place("PlantClimateSlider { lower: 2.4; upper: 4.5 }"));
    EXPECT_EQ(colourNames(read(u"plantClimateRange"_qs, "selectedColours")).first(), u"#00000000"_qs);
    EXPECT_EQ(text(u"plantClimateZoneLabel0"_qs), u"Rough"_qs);
    shot(u"plant_editors_climate_2_5"_qs);
}

// Unlike the climate slider, the frost slider colours its track the same for each range. The test
// reads the 13 colours at 4 to 7, places the slider again at 9 to 12 and expects the identical
// list; only the handles depend on the values.
TEST_F(AttributeSlidersTest, FrostHandlesTakeTheirZoneColoursOverTheWholeScale)
{
    ASSERT_TRUE(place("PlantFrostSlider { lower: 4; upper: 7 }"));
    EXPECT_EQ(colourName(read(u"plantFrostRangeFirstHandle"_qs, "color")), u"#FF008C91"_qs);
    EXPECT_EQ(colourName(read(u"plantFrostRangeSecondHandle"_qs, "color")), u"#FFFCFF7C"_qs);
    // Taken as texts before the next place() call, so that the colours of the first slider can
    // still be compared once the second one is shown.
    const QStringList track = colourNames(read(u"plantFrostRange"_qs, "selectedColours"));
    ASSERT_TRUE(place("PlantFrostSlider { lower: 9; upper: 12 }"));
    EXPECT_EQ(colourNames(read(u"plantFrostRange"_qs, "selectedColours")), track);
    EXPECT_EQ(track.size(), 13);
    shot(u"plant_editors_frost_9_12"_qs);
    // A pressed handle names its zone as a whole number.
    ASSERT_TRUE(place("PlantFrostSlider { lower: 4; upper: 7 }"));
    QQuickItem *handle = item(u"plantFrostRangeSecondHandle"_qs);
    // The button stays down while the tip is read, since the text under test is the one of a
    // pressed handle. The check that follows is an EXPECT, so a wrong text does not skip the
    // release and leave the button pressed.
    QTest::mousePress(ui.window(), Qt::LeftButton, {}, centre(handle));
    EXPECT_TRUE(UiHarness::waitFor([&] { return read(u"plantFrostRangeSecondTip"_qs, "text").toString() == u"7"_qs; }))
        << read(u"plantFrostRangeSecondTip"_qs, "text").toString().toStdString();
    QTest::mouseRelease(ui.window(), Qt::LeftButton, {}, centre(handle));
}

// Stored values may lie outside a scale or be in the wrong order. The handles then show the
// nearest end, so climate 0 to 9 becomes 1 to 5, and a swapped pair is sorted, so moisture 8 and 3
// becomes 3 and 8. Correcting the view must not report an edit, or opening an editor would change
// the owner's data.
TEST_F(AttributeSlidersTest, OutOfScaleValuesAreShownHeldAndNotReported)
{
    struct Case
    {
        const char *qml;
        const char *range;
        double first, second;
    };
    // Each text leaves its brace open on purpose; the loop appends the onEdited handler and the
    // closing brace.
    const Case cases[] = {
        {"PlantFrostSlider { lower: 0; upper: 0", "plantFrostRange", 1, 1},
        {"PlantPhSlider { lower: 0; upper: 7", "plantPhRange", 3, 7},
        {"PlantMoistSlider { lower: 8; upper: 3", "plantMoistRange", 3, 8},
        {"PlantClimateSlider { lower: 0; upper: 9", "plantClimateRange", 1, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.qml);
        ASSERT_TRUE(place(QByteArray(c.qml) + "; onEdited: (a, b) => scene.report([a, b]) }"));
        QQuickItem *range = item(QString::fromLatin1(c.range));
        ASSERT_NE(range, nullptr);
        // first and second are grouped objects of the range slider, one for each handle, so the
        // value has to be read through the object and not from the slider itself.
        auto *first = range->property("first").value<QObject *>();
        auto *second = range->property("second").value<QObject *>();
        EXPECT_DOUBLE_EQ(first->property("value").toDouble(), c.first);
        EXPECT_DOUBLE_EQ(second->property("value").toDouble(), c.second);
        // Waits for a drawn frame before looking at the reports, so that one sent while the slider
        // is being laid out is counted too.
        ui.waitUntilDrawn();
        EXPECT_TRUE(reports().isEmpty());
    }
    // The pH end labels of the held range.
    ASSERT_TRUE(place("PlantPhSlider { lower: 0; upper: 11 }"));
    // The lower limit 0 is held at 3, the bottom of the pH scale, and the label there reads as an
    // open end, "<3.5", not as the number 3. The top end 11 is likewise shown as ">11".
    EXPECT_EQ(text(u"plantPhLower"_qs), u"<3.5"_qs);
    EXPECT_EQ(text(u"plantPhUpper"_qs), u">11"_qs);
}

// Each case moves one handle by whole steps and expects a single report with both limits, the
// untouched one included.
TEST_F(AttributeSlidersTest, ADragIsReportedOnceOnRelease)
{
    struct Case
    {
        const char *qml;
        const char *handle;
        double dxOfWidth; // how far the handle moves, in parts of the slider's width
        QVariantList reported;
    };
    // The parts follow the length of each scale. Moisture has 8 steps, so 1/8 takes 5 to 6; pH
    // runs from 3 to 11, so -2/8 takes 5 to 3; frost has 13 positions and 12 steps, so 3/12 takes
    // 7 to 10.
    const Case cases[] = {
        {"PlantMoistSlider { lower: 3; upper: 5", "plantMoistRangeSecondHandle", 1.0 / 8, {3.0, 6.0}},
        {"PlantPhSlider { lower: 5; upper: 7", "plantPhRangeFirstHandle", -2.0 / 8, {3.0, 7.0}},
        {"PlantFrostSlider { lower: 4; upper: 7", "plantFrostRangeSecondHandle", 3.0 / 12, {4.0, 10.0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.qml);
        ASSERT_TRUE(place(QByteArray(c.qml) + "; onEdited: (a, b) => scene.report([a, b]) }"));
        QQuickItem *handle = item(QString::fromLatin1(c.handle));
        ASSERT_NE(handle, nullptr);
        // The handle's parent is the slider, and availableWidth is its width without padding, so
        // the distance stays right whatever size the scene gives it.
        const qreal trackWidth = handle->parentItem()->property("availableWidth").toReal();
        // Each call of the drag callback adds the number of reports so far, so a report made early
        // in the drag leaves a sum above zero even if later moves add none.
        int duringDrag = 0;
        drag(centre(handle), centre(handle, c.dxOfWidth * trackWidth), 8,
             [&] { duringDrag += reports().size(); });
        EXPECT_EQ(duringDrag, 0);
        ASSERT_EQ(reports().size(), 1);
        EXPECT_EQ(reports().first().toList(), c.reported);
    }
}

// The tip and the track have to follow the handle before anything is reported, so both are read
// inside the drag callback. Each call overwrites the last reading, and the checks see the state of
// the final one.
TEST_F(AttributeSlidersTest, MoistureTrackAndTheDraggedHandlesLevelName)
{
    ASSERT_TRUE(place("PlantMoistSlider { lower: 3; upper: 5 }"));
    QQuickItem *handle = item(u"plantMoistRangeSecondHandle"_qs);
    ASSERT_NE(handle, nullptr);
    const qreal trackWidth = handle->parentItem()->property("availableWidth").toReal();
    QString tipWhileDragging;
    QStringList trackWhileDragging;
    drag(centre(handle), centre(handle, trackWidth / 8), 6, [&] {
        tipWhileDragging = read(u"plantMoistRangeSecondTip"_qs, "text").toString();
        trackWhileDragging = colourNames(read(u"plantMoistRange"_qs, "selectedColours"));
    });
    EXPECT_EQ(tipWhileDragging, u"Moist"_qs); // tMOIST6
    const QString clear = u"#00000000"_qs;
    // The second handle has gone from 5 to 6, so positions 3 to 6 are coloured, entries 2 to 5
    // counted from zero, and the other five of the nine are clear.
    EXPECT_EQ(trackWhileDragging, (QStringList{clear, clear, u"#FF62EDFF"_qs, u"#FF72DBFE"_qs, u"#FF56D5FF"_qs,
                                               u"#FF31C8FF"_qs, clear, clear, clear}));
}

TEST_F(AttributeSlidersTest, PhTipsAndRatingTexts)
{
    ASSERT_TRUE(place("PlantPhSlider { lower: 6.5; upper: 7 }\n"
                      "RatingSlider { labelKey: \"tEDIBLERATING\"; iconAsset: \"assets/images/fruit.png\"; value: 6.7; max: 9\n"
                      "  onEdited: v => scene.report(v) }"));
    QQuickItem *ph = item(u"plantPhRangeFirstHandle"_qs);
    ASSERT_NE(ph, nullptr);
    QTest::mousePress(ui.window(), Qt::LeftButton, {}, centre(ph));
    EXPECT_TRUE(UiHarness::waitFor([&] { return read(u"plantPhRangeFirstTip"_qs, "text").toString() == u"6.5 pH"_qs; }))
        << read(u"plantPhRangeFirstTip"_qs, "text").toString().toStdString();
    QTest::mouseRelease(ui.window(), Qt::LeftButton, {}, centre(ph));
    // The rating is cut and not rounded for display: 6.7 shows as 6.
    EXPECT_EQ(text(u"ratingSliderValue"_qs), u"6"_qs);
    // The tooltip key is built from labelKey by adding _TOOLTIP.
    EXPECT_EQ(read(u"ratingSlider"_qs, "tooltipKey").toString(), u"tEDIBLERATING_TOOLTIP"_qs);
    // The rating reports once, when the handle is let go.
    QQuickItem *handle = item(u"ratingSliderHandle"_qs);
    const qreal trackWidth = item(u"ratingSliderSlider"_qs)->property("availableWidth").toReal();
    int duringDrag = 0;
    // Four ninths of the width to the left of 6.7, with a maximum of 9, comes to about 2.7. The
    // report must be the whole number 3, not the position in between.
    drag(centre(handle), centre(handle, -trackWidth * 4 / 9), 6, [&] { duringDrag += reports().size(); });
    EXPECT_EQ(duringDrag, 0);
    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(reports().first().toDouble(), 3.0);
    shot(u"plant_editors_ph_rating"_qs);
}

// Plays the owner of the numeric section. Values flow from the scene's properties into the fields,
// and each edit is written back to the scene, so the next arrow press or key starts from the
// stored number.
class NumericSectionTest : public EditorSceneTest
{
protected:
    // The section over the owner's four numbers, each edit stored and reported as [field, value].
    bool show(const QByteArray &numbers)
    {
        // The numbers argument has to declare age, fruit, h and w, because the bindings read these
        // names and the handlers assign them.
        return place("PlantNumericSection { age: scene.age; yearsTillFirstFruit: scene.fruit\n"
                     "  plantHeight: scene.h; plantWidth: scene.w\n"
                     "  onAgeEdited: v => { scene.age = v; scene.report([\"age\", v]) }\n"
                     "  onYearsTillFirstFruitEdited: v => { scene.fruit = v; scene.report([\"fruit\", v]) }\n"
                     "  onHeightEdited: v => { scene.h = v; scene.report([\"height\", v]) }\n"
                     "  onWidthEdited: v => { scene.w = v; scene.report([\"width\", v]) } }",
                     600, {1000, 400}, numbers);
    }
    // Gives an empty list when nothing was reported, so that a comparison fails cleanly instead of
    // calling last() on an empty list.
    QVariantList last() const { return reports().isEmpty() ? QVariantList{} : reports().last().toList(); }
};

TEST_F(NumericSectionTest, ArrowsStepFromTheStoredNumberAndNeverGoBelowZero)
{
    ASSERT_TRUE(show("property int age: 0; property int fruit: 3; property real h: 1.5; property real w: 0.05"));
    // An age of 0 starts as an empty field, while the first step below shows that pressing an
    // arrow at 0 writes a visible "0".
    EXPECT_EQ(text(u"ageField"_qs), u""_qs);
    EXPECT_EQ(text(u"yearsTillFirstFruitField"_qs), u"3"_qs);
    EXPECT_EQ(text(u"heightField"_qs), u"1.5"_qs);
    shot(u"plant_editors_numeric"_qs);

    struct Step
    {
        const char *arrow;
        QVariantList reported;
        const char *field;
        QString shown;
    };
    // The order matters, since each step builds on the one before: height goes 1.5, 1.6, 1.5, 1.4.
    // Years move by 1 and measures by 0.1. Width 0.05 less 0.1 would be -0.05, so 0 is reported
    // and shown as "0.0"; age is held at 0 the same way.
    const Step steps[] = {
        {"ageFieldDown", {u"age"_qs, 0}, "ageField", u"0"_qs},
        {"ageFieldUp", {u"age"_qs, 1}, "ageField", u"1"_qs},
        {"heightFieldUp", {u"height"_qs, 1.6}, "heightField", u"1.6"_qs},
        {"heightFieldDown", {u"height"_qs, 1.5}, "heightField", u"1.5"_qs},
        {"heightFieldDown", {u"height"_qs, 1.4}, "heightField", u"1.4"_qs},
        {"widthFieldDown", {u"width"_qs, 0.0}, "widthField", u"0.0"_qs},
        {"yearsTillFirstFruitFieldDown", {u"fruit"_qs, 2}, "yearsTillFirstFruitField", u"2"_qs},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.arrow);
        ASSERT_TRUE(ui.click(item(QString::fromLatin1(s.arrow))));
        EXPECT_EQ(last(), s.reported);
        EXPECT_EQ(text(QString::fromLatin1(s.field)), s.shown);
    }
}

// The stored number returns to the field after each edit, and the field must not reformat what is
// being typed. If a typed "1" came back as "1.0", as the stored width 2 is shown as "2.0", the
// rest of "1.5" would land behind the wrong text.
TEST_F(NumericSectionTest, TypedTextStaysAsTypedAndEveryEditIsReported)
{
    ASSERT_TRUE(show("property int age: 0; property int fruit: 0; property real h: 0; property real w: 2"));
    EXPECT_EQ(text(u"widthField"_qs), u"2.0"_qs);
    ASSERT_TRUE(ui.type(item(u"heightField"_qs), u"1.5"_qs));
    EXPECT_EQ(text(u"heightField"_qs), u"1.5"_qs);
    EXPECT_EQ(last(), (QVariantList{u"height"_qs, 1.5}));
    // A comma is refused at once; the point then goes in.
    ASSERT_TRUE(ui.type(item(u"heightField"_qs), u",2"_qs));
    // The comma is dropped and the 2 is added behind the earlier text: "1.5" becomes "1.52".
    EXPECT_EQ(text(u"heightField"_qs), u"1.52"_qs);
    ASSERT_TRUE(ui.type(item(u"ageField"_qs), u"10"_qs));
    EXPECT_EQ(text(u"ageField"_qs), u"10"_qs);
    EXPECT_EQ(last(), (QVariantList{u"age"_qs, 10}));
    ASSERT_TRUE(ui.type(item(u"ageField"_qs), u"x"_qs));
    EXPECT_EQ(text(u"ageField"_qs), u"10"_qs);

    // Clearing the width reports 0 and leaves the field empty.
    QQuickItem *width = item(u"widthField"_qs);
    // The field holds "2.0", three characters, so the cursor goes to the end and three backspaces
    // empty it.
    ASSERT_TRUE(ui.click(width));
    ui.key(Qt::Key_End);
    ui.key(Qt::Key_Backspace);
    ui.key(Qt::Key_Backspace);
    ui.key(Qt::Key_Backspace);
    EXPECT_EQ(text(u"widthField"_qs), u""_qs);
    EXPECT_EQ(last(), (QVariantList{u"width"_qs, 0}));
    EXPECT_DOUBLE_EQ(m_root->property("w").toDouble(), 0);

    // A number set by the owner that the text does not read as replaces the text.
    m_root->setProperty("h", 2.25);
    EXPECT_EQ(text(u"heightField"_qs), u"2.25"_qs);
}

class UsageIconSelectorTest : public EditorSceneTest
{
protected:
    // Both arguments are pasted in as QML array literals. The toggle handler only reports the key
    // and leaves selected alone, so the icons keep their state after a click in these tests.
    bool show(const QByteArray &icons, const QByteArray &selected)
    {
        return place("UsageIconSelector { title: \"Edible parts\"; icons: " + icons + "; selected: " + selected
                         + "\n  onToggled: key => scene.report(key) }",
                     600, {700, 300});
    }
};

TEST_F(UsageIconSelectorTest, IconsShowOnInColourAndOffInFaintGreyAndReportTheirKey)
{
    const QByteArray icons = "[{code: \"Fruit\", icon: \"assets/icons/g-fruits.png\"}, "
                             "{code: \"Nuts\", icon: \"assets/icons/g-nuts.png\"}, "
                             "{code: \"Missing\", icon: \"assets/icons/none-such.png\"}]";
    ASSERT_TRUE(show(icons, "[\"Nuts\", \"Elsewhere\"]"));
    // Pictures may load later than the scene is placed. The result of the wait is not used,
    // because the status is checked again below and gives the clearer failure.
    UiHarness::waitFor([this] { return read(u"usageIcon_FruitPicture"_qs, "status").toInt() == 1; });
    EXPECT_EQ(read(u"usageIcon_NutsPicture"_qs, "source").toUrl().toString(), u"qrc:/assets/icons/g-nuts.png"_qs);
    EXPECT_DOUBLE_EQ(read(u"usageIcon_NutsPicture"_qs, "opacity").toDouble(), 1.0);
    EXPECT_EQ(read(u"usageIcon_FruitPicture"_qs, "source").toUrl().toString(),
              u"image://greyicon/assets/icons/g-fruits.png"_qs);
    EXPECT_DOUBLE_EQ(read(u"usageIcon_FruitPicture"_qs, "opacity").toDouble(), 0.35);
    EXPECT_EQ(read(u"usageIcon_FruitPicture"_qs, "status").toInt(), 1); // Image.Ready
    // A rectangle's border is a grouped object, so its colour is read through that object. The
    // clear colour stands for no visible frame.
    const auto frameColour = [this](const QString &name) {
        return colourName(read(name, "border").value<QObject *>()->property("color"));
    };
    EXPECT_NE(frameColour(u"usageIcon_NutsFrame"_qs), u"#00000000"_qs);
    EXPECT_EQ(frameColour(u"usageIcon_FruitFrame"_qs), u"#00000000"_qs);
    // The placeholder can appear only once loading the picture has failed, hence the wait before
    // it is checked.
    UiHarness::waitFor([this] { return item(u"usageIcon_MissingMissing"_qs)->isVisible(); });
    EXPECT_TRUE(item(u"usageIcon_MissingMissing"_qs)->isVisible());
    EXPECT_FALSE(item(u"usageIcon_NutsMissing"_qs)->isVisible());
    // The key no icon stands for changes nothing: exactly one icon is on.
    EXPECT_TRUE(read(u"usageIcon_Nuts"_qs, "on").toBool());
    EXPECT_FALSE(read(u"usageIcon_Fruit"_qs, "on").toBool());
    // The tooltip is the key itself, untranslated.
    EXPECT_EQ(read(u"usageIcon_Fruit"_qs, "tip").toString(), u"Fruit"_qs);
    shot(u"plant_editors_usage_icons"_qs);

    ASSERT_TRUE(ui.click(item(u"usageIcon_Fruit"_qs)));
    ASSERT_TRUE(ui.click(item(u"usageIcon_Nuts"_qs)));
    // Fruit was off and Nuts was on, yet both clicks report just the key. The owner has to work
    // out from its own set whether to add or remove it.
    EXPECT_EQ(reports(), (QVariantList{u"Fruit"_qs, u"Nuts"_qs}));
}

TEST_F(UsageIconSelectorTest, AnOffIconsPixelsAreTheLumaOfTheOriginal)
{
    ASSERT_TRUE(show("[{code: \"Fruit\", icon: \"assets/icons/g-fruits.png\"}]", "[]"));
    // The cast gives null if no provider is registered as greyicon or if it is of another kind,
    // and the test stops there.
    auto *provider = dynamic_cast<QQuickImageProvider *>(ui.engine().imageProvider(u"greyicon"_qs));
    ASSERT_NE(provider, nullptr);
    QSize size;
    const QImage grey = provider->requestImage(u"assets/icons/g-fruits.png"_qs, &size, {});
    // Converted to ARGB32, which stores colours not multiplied by alpha, so half-clear pixels can
    // be compared with the luma computed from their own colours.
    const QImage original = QImage(u":/assets/icons/g-fruits.png"_qs).convertToFormat(QImage::Format_ARGB32);
    // Has to come before the size check: two null images have equal sizes, and the loops would
    // then compare nothing.
    ASSERT_FALSE(original.isNull());
    ASSERT_EQ(grey.size(), original.size());
    int coloured = 0;
    // Looks at every third pixel in both directions, about a ninth of the picture, to keep the
    // test quick.
    for (int y = 0; y < original.height(); y += 3) {
        for (int x = 0; x < original.width(); x += 3) {
            const QRgb o = original.pixel(x, y);
            const QRgb g = grey.pixel(x, y);
            // The weights add up to 1, so grey stays as it is and white stays 255. Pure red gives
            // 0.2126 * 255 = 54.2, so 54 is expected in all three channels, with the alpha
            // unchanged.
            const int luma = int(std::lround(0.2126 * qRed(o) + 0.7152 * qGreen(o) + 0.0722 * qBlue(o)));
            ASSERT_EQ(qRed(g), luma);
            ASSERT_EQ(qGreen(g), luma);
            ASSERT_EQ(qBlue(g), luma);
            ASSERT_EQ(qAlpha(g), qAlpha(o));
            // Counts visible pixels whose channels differ. On a picture that is already grey the
            // checks above would pass without any conversion, so at least one such pixel is
            // needed.
            coloured += qAlpha(o) > 0 && (qRed(o) != qGreen(o) || qGreen(o) != qBlue(o));
        }
    }
    EXPECT_GT(coloured, 0); // the icon has colours to lose
    // Nothing outside the app's pictures is read.
    EXPECT_TRUE(provider->requestImage(u"/etc/hostname"_qs, &size, {}).isNull());
}

// The icons are made from the icons list and not from selected, so a selected key without an entry
// there creates no item.
TEST_F(UsageIconSelectorTest, AnEmptySetShowsTheTitleAlone)
{
    ASSERT_TRUE(show("[]", "[\"Fruit\"]"));
    EXPECT_EQ(text(u"usageIconSelectorTitle"_qs), u"Edible parts"_qs);
    EXPECT_EQ(item(u"usageIcon_Fruit"_qs), nullptr);
}
