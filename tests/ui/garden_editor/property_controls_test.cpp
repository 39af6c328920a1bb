// The soil, pH, zone, fertility and size controls as a parent uses them: the value given
// is what they show, and a user's action reports the new value and nothing else.
#include "app/navigation/snack_bar_helper.h"
#include "presentation/garden_editor/garden_size_slider_state.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

using namespace hortana;
using presentation::GardenSizeSliderState;
using test::UiHarness;
namespace statsui = test::statsui;

namespace {

// Builds one control at a time from a line of QML and plays its parent: the test sets a property,
// acts by click, key or paste, and reads the labels and the collected reports. Reports are not fed
// back into the control's property, so where a parent would pass a new value down, the test sets
// it itself. place() has to come first, because reports() reads the control it stores. No fake app
// is needed, as the controls only report.
class PropertyControlsTest : public ::testing::Test
{
protected:
    // Places `control` ("Type { property: value }" of Hortana.GardenEditor) 600 wide; its
    // reports collect in `reports`.
    QQuickItem *place(QByteArray control, QSize window = {1280, 800})
    {
        if (!ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, window))
            return nullptr;
        QString error;
        // Cuts off the closing brace so that the position and the report handler can be added
        // inside the same object. The text must therefore end in its brace, with nothing after it.
        control.chop(1);
        // The brackets around value keep a reported list together as one report, so the number of
        // reports equals the number of signals.
        m_control = statsui::place(ui,
                                   "import QtQuick\nimport Hortana.GardenEditor\n" + control
                                       + "; x: 20; y: 20; width: 600; property var reports: []\n"
                                         "  onReported: value => reports = reports.concat([value]) }\n",
                                   &error);
        EXPECT_NE(m_control, nullptr) << error.toStdString();
        (void)ui.waitUntilStill();
        return m_control;
    }
    QVariantList reports() const { return m_control->property("reports").toList(); }
    QQuickItem *item(const QString &name) const { return statsui::findItem(ui, name); }
    QString text(const QString &name) const { return item(name)->property("text").toString(); }
    // Pastes so that the whole text arrives as one change. Typing 250 digit by digit would pass
    // through 25, which is a valid size and would be reported too.
    void pasteInto(const QString &name, const QString &value)
    {
        QQuickItem *field = item(name);
        ui.click(field);
        QMetaObject::invokeMethod(field, "selectAll");
        QGuiApplication::clipboard()->setText(value);
        ui.key(Qt::Key_V, Qt::ControlModifier);
    }
    // Gives the slider the focus and presses an arrow key `times` times.
    void press(const QString &slider, Qt::Key key, int times = 1)
    {
        // Focus is given directly, since a click on the slider would already move it.
        item(slider)->forceActiveFocus();
        for (int i = 0; i < times; ++i)
            ui.key(key);
    }

    UiHarness ui;
    QQuickItem *m_control = nullptr;
};

} // namespace

TEST(GardenSizeScaleTest, SizesAndPositionsMeetOnALogarithmicScaleWithinItsBounds)
{
    struct Case
    {
        double size;
        double position;
    };
    // The position is the natural logarithm of the size, held between 10 and 1,000,000. So 0 and 5
    // land on ln 10 (about 2.3) like 10 itself, and two million lands on ln 1,000,000 (about
    // 13.8).
    const Case cases[] = {{0, std::log(10.0)}, {5, std::log(10.0)}, {10, std::log(10.0)},
                          {1000, std::log(1000.0)}, {2e6, std::log(1e6)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_DOUBLE_EQ(GardenSizeSliderState::sizeToSlider(c.size), c.position);
    }
    EXPECT_DOUBLE_EQ(GardenSizeSliderState::sliderToSize(std::log(250.0)), 250.0);
    // Positions off the scale are held to its ends as well: 0 would mean 1 m² and becomes 10, and
    // 20 would mean about 485 million and becomes 1,000,000.
    EXPECT_DOUBLE_EQ(GardenSizeSliderState::sliderToSize(0), 10.0);
    EXPECT_DOUBLE_EQ(GardenSizeSliderState::sliderToSize(20), 1e6);
}

TEST_F(PropertyControlsTest, ASizeBelowTenShowsTenAtTheLeftEndAndReportsNothing)
{
    ASSERT_TRUE(place("GardenSizeSlider { size: 0 }"));
    EXPECT_EQ(text(u"gardenSizeField"_qs), u"10");
    EXPECT_TRUE(text(u"gardenSizeTitle"_qs).endsWith(u": 10 m²"));
    EXPECT_DOUBLE_EQ(item(u"gardenSizeSliderControl"_qs)->property("position").toDouble(), 0.0);
    // Raising 0 to 10 for display is not an action of the user, so the parent hears nothing of it.
    EXPECT_TRUE(reports().isEmpty());

    // Minus at the smallest size stays there.
    ASSERT_TRUE(ui.click(u"gardenSizeMinus"_qs));
    EXPECT_EQ(text(u"gardenSizeField"_qs), u"10");
    // Minus at the lower end may report 10 again or nothing, but no smaller size.
    for (const QVariant &r : reports())
        EXPECT_EQ(r.toLongLong(), 10);
}

TEST_F(PropertyControlsTest, PlusAtTheLargestSizeStaysAndMinusStepsOneSquareMetre)
{
    ASSERT_TRUE(place("GardenSizeSlider { size: 1000000 }"));
    ASSERT_TRUE(ui.click(u"gardenSizePlus"_qs));
    EXPECT_EQ(text(u"gardenSizeField"_qs), u"1000000");
    // The buttons step in square metres and not along the logarithmic scale, so one press from
    // 1,000,000 gives 999,999.
    ASSERT_TRUE(ui.click(u"gardenSizeMinus"_qs));
    ASSERT_FALSE(reports().isEmpty());
    EXPECT_EQ(reports().last().toLongLong(), 999999);
}

TEST_F(PropertyControlsTest, TypedSizesOutsideTheRangeOrNotNumbersChangeNothing)
{
    ASSERT_TRUE(place("GardenSizeSlider { size: 1000 }"));
    // One text that is no number, one size below 10 and one above 1,000,000.
    for (const QString &bad : {u"abc"_qs, u"5"_qs, u"2000000"_qs}) {
        SCOPED_TRACE(bad.toStdString());
        pasteInto(u"gardenSizeField"_qs, bad);
        // The field keeps what was entered, while the title keeps the last valid size.
        EXPECT_EQ(text(u"gardenSizeField"_qs), bad);
        EXPECT_TRUE(reports().isEmpty());
        EXPECT_TRUE(text(u"gardenSizeTitle"_qs).endsWith(u": 1000 m²"));
    }
    pasteInto(u"gardenSizeField"_qs, u"250"_qs);
    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(reports().first().toLongLong(), 250);
}

TEST_F(PropertyControlsTest, DraggingReportsWholeMetresAndANewSizeFromTheParentMovesSliderAndField)
{
    ASSERT_TRUE(place("GardenSizeSlider { size: 1000 }"));
    QQuickItem *slider = item(u"gardenSizeSliderControl"_qs);
    // On the logarithmic scale 1000 lies at 40% of the way, so a click at 30% means a smaller
    // size, about 316. The checks below allow a range, because the exact size depends on the pixel
    // hit.
    const QPointF at = slider->mapToScene(QPointF(slider->width() * 0.3, slider->height() / 2));
    QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
    ASSERT_FALSE(reports().isEmpty());
    const double reported = reports().last().toDouble();
    EXPECT_EQ(reported, std::round(reported));
    EXPECT_GE(reported, 10);
    EXPECT_LT(reported, 1000);

    // Plays the parent passing down a new size, which the slider must turn into its logarithm and
    // the field must show as it is.
    m_control->setProperty("size", 345);
    EXPECT_DOUBLE_EQ(slider->property("value").toDouble(), std::log(345.0));
    EXPECT_EQ(text(u"gardenSizeField"_qs), u"345");
    ui.screenshot(u"garden_size_slider"_qs);
}

TEST_F(PropertyControlsTest, PhShowsOneDecimalAndMovesInTenthsFromThreeToTwelve)
{
    ASSERT_TRUE(place("PhValueSlider { phValue: 6.0 }"));
    EXPECT_TRUE(text(u"phValueTitle"_qs).endsWith(u": 6.0"));
    QQuickItem *slider = item(u"phValueSliderControl"_qs);
    EXPECT_EQ(slider->property("from").toDouble(), 3.0);
    EXPECT_EQ(slider->property("to").toDouble(), 12.0);
    press(u"phValueSliderControl"_qs, Qt::Key_Right);
    ASSERT_EQ(reports().size(), 1);
    EXPECT_DOUBLE_EQ(reports().last().toDouble(), 6.1);

    m_control->setProperty("phValue", 3.0);
    EXPECT_TRUE(text(u"phValueTitle"_qs).endsWith(u": 3.0"));
    // Already at the lower end, so a step to the left may not report anything below 3.
    press(u"phValueSliderControl"_qs, Qt::Key_Left);
    for (const QVariant &r : reports())
        EXPECT_GE(r.toDouble(), 3.0);
    // Less than a tenth from the end and between two steps, so the presses must stop at 12.0
    // instead of running past it.
    m_control->setProperty("phValue", 11.95);
    press(u"phValueSliderControl"_qs, Qt::Key_Right, 3);
    EXPECT_DOUBLE_EQ(reports().last().toDouble(), 12.0);
}

TEST_F(PropertyControlsTest, TheZoneShowsItsFrostRangeAndMovesInWholeZones)
{
    ASSERT_TRUE(place("HardinessGardenSlider { zone: 6 }"));
    QQuickItem *slider = item(u"hardinessSliderControl"_qs);
    // The frost range belongs to the whole zone, so the text is compared in full, with its minus
    // signs and ellipsis.
    EXPECT_EQ(slider->property("valueText").toString(), u"Zone 6  (-23…-18 °C)");
    EXPECT_EQ(slider->property("from").toDouble(), 1.0);
    EXPECT_EQ(slider->property("to").toDouble(), 13.0);
    EXPECT_EQ(slider->property("thumbColour").value<QColor>(), QColor(0x95, 0xE9, 0xF4));
    press(u"hardinessSliderControl"_qs, Qt::Key_Right);
    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(reports().last().toDouble(), 7.0);
}

TEST_F(PropertyControlsTest, FertilityNamesItsLevelAndReportsWholeLevels)
{
    ASSERT_TRUE(place("SoilFertilitySlider { level: 3 }"));
    // The name of the level is looked up by its number, so level 3 must end in the text for
    // tSOIL_FERTILE_3.
    EXPECT_TRUE(text(u"soilFertilityTitle"_qs).endsWith(app::translated(u"tSOIL_FERTILE_3"_qs)));
    press(u"soilFertilitySliderControl"_qs, Qt::Key_Right);
    ASSERT_EQ(reports().size(), 1);
    // The type is checked too, because a level reported as a floating-point number would still
    // convert to 4.
    EXPECT_EQ(reports().last().typeId(), QMetaType::Int);
    EXPECT_EQ(reports().last().toInt(), 4);
}

TEST_F(PropertyControlsTest, TappingAConditionReportsACopyWithItRemovedOrAppended)
{
    ASSERT_TRUE(place("SoilConditionSelectorMulti { conditions: ['S', 'K'] }"));
    ASSERT_TRUE(ui.click(item(u"soilConditionSelectorTileK"_qs)));
    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(reports().last().toStringList(), (QStringList{u"S"_qs}));
    // The given list is not changed by the report.
    EXPECT_EQ(m_control->property("conditions").toStringList(), (QStringList{u"S"_qs, u"K"_qs}));

    // The removal of K was only reported, so the control still holds S and K. Without this line
    // the next tap would report S, K and R.
    m_control->setProperty("conditions", QStringList{u"S"_qs});
    ASSERT_TRUE(ui.click(item(u"soilConditionSelectorTileR"_qs)));
    EXPECT_EQ(reports().last().toStringList(), (QStringList{u"S"_qs, u"R"_qs}));
}

TEST_F(PropertyControlsTest, NoSoilTypeSelectsNoTileAndTappingOneReportsIt)
{
    ASSERT_TRUE(place("SoilTypeSelectorSingle { soilType: '' }"));
    // An unselected tile has a fully transparent bar, so an alpha of 0 on all four means that none
    // is chosen.
    for (const char *code : {"L", "M", "S", "T"})
        EXPECT_EQ(item(u"soilTypeSelectorTile%1Bar"_qs.arg(QLatin1String(code)))->property("color").value<QColor>().alpha(), 0)
            << code;
    ASSERT_TRUE(ui.click(item(u"soilTypeSelectorTileM"_qs)));
    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(reports().last().toString(), u"M");
    // The tap only reported M; the parent's part, setting it as the new soil type, is done here
    // before the bar's colour is checked.
    m_control->setProperty("soilType", u"M"_qs);
    EXPECT_EQ(item(u"soilTypeSelectorTileMBar"_qs)->property("color").value<QColor>(), QColor(0xFF, 0xC1, 0x07));
    ui.screenshot(u"soil_type_selector"_qs);
}
