// The season calendar and the blossom, pollinator and calorie charts drawn for a sample
// garden: their figures, taps, tooltips and when they compute again.
#include "presentation/statistics/garden_calendar_stateful_widget.h"
#include "presentation/statistics/garden_handle.h"
#include "presentation/statistics/garden_plant_set.h"
#include "statistics_ui_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>

using hortana::presentation::GardenCalendarStatefulWidget;
using hortana::presentation::GardenPlantSet;
using hortana::test::UiHarness;
namespace statsui = hortana::test::statsui;

namespace {

// Draws the season calendar and three charts in one scene, feeds them a single plant set and
// checks figures that can be worked out by hand from the seven sample plants. The set enters
// through the scene's plants alias into the calendar, and the charts bind to the calendar's
// property, so one write reaches all four. Slots run from 0 to 9, and a sample plant adds its
// copies to each slot its month text names. The last test does without the fixture: its calendar
// takes a garden handle and has to follow a replaced garden by itself.
const QByteArray chartsScene = "import QtQuick\nimport QtQuick.Controls\nimport Hortana.Statistics\n"
                               "Rectangle { color: 'white'; width: 900; height: 1000\n"
                               "  property alias plants: calendar.gardenPlants\n"
                               "  Column { x: 20; y: 10; width: 860; spacing: 6\n"
                               "    Label { text: 'Calendar'; font.bold: true }\n"
                               "    GardenCalendarStatefulWidget { id: calendar; objectName: 'calendar'; width: parent.width;"
                               "      height: implicitHeight }\n"
                               "    Label { text: 'Blossom area (m²)'; font.bold: true }\n"
                               "    GardenBlossomAreaBarsWidget { objectName: 'blossomBars'; width: parent.width; height: 240;"
                               "      gardenPlants: calendar.gardenPlants }\n"
                               "    Label { text: 'Nectar, pollen, honey'; font.bold: true }\n"
                               "    GardenNectarPollenHoneyChart { objectName: 'pollinators'; width: parent.width; height: 160;"
                               "      gardenPlants: calendar.gardenPlants }\n"
                               "    Label { text: 'Calories (kcal)'; font.bold: true }\n"
                               "    GardenMonthlyMacroCalorieChart { objectName: 'calories'; width: parent.width; height: 240;"
                               "      gardenPlants: calendar.gardenPlants }\n"
                               "  }\n"
                               "}\n";

// A fatal failure in SetUp keeps the test body from running, so the tests use scene and plants
// without a null check.
class StatsSeasonChartsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {900, 1000})) << ui.errors().join(u'\n').toStdString();
        QString error;
        // The page has to be loaded first, because place() puts the scene into the content item of
        // the harness window.
        scene = statsui::place(ui, chartsScene, &error);
        ASSERT_NE(scene, nullptr) << error.toStdString();
        plants = new GardenPlantSet(statsui::sampleGarden(), scene);
        // The alias takes a QObject pointer, hence the explicit type. Tests that call
        // plants->setPlants() later change this same object, so the scene needs no second write.
        scene->setProperty("plants", QVariant::fromValue<QObject *>(plants));
    }

    UiHarness ui;
    // Not deleted by the fixture: place() gives the scene the window's content item as its parent.
    QQuickItem *scene = nullptr;
    GardenPlantSet *plants = nullptr;
};

} // namespace

TEST_F(StatsSeasonChartsTest, SampleGardenIsCountedAndDrawnWithItsTooltips)
{
    auto *calendar = qobject_cast<GardenCalendarStatefulWidget *>(ui.item(u"calendar"_qs));
    ASSERT_NE(calendar, nullptr);
    // Specimens per slot: Apfel ×2 and Kirsche in slot 2; Holunder ×3, Himbeere ×12, Rose ×4 in 4.
    EXPECT_EQ(calendar->blossomCounts(), (QList<int>{0, 0, 3, 3, 19, 39, 36, 0, 0, 0}));
    // Slot 5 is Kirsche 1 + Himbeere 12 = 13, slot 7 is Apfel 2 + Holunder 3 = 5, slot 9 is
    // Walnuss 1 + Rose 4 = 5.
    EXPECT_EQ(calendar->fruitCounts(), (QList<int>{0, 0, 0, 0, 0, 13, 12, 5, 3, 5}));
    // The column makes the calendar 860 wide, so about 0.18 · 860 = 154.8 is expected, give or
    // take half a pixel.
    EXPECT_NEAR(calendar->height(), 0.18 * calendar->width(), 0.5);

    QQuickItem *bars = ui.item(u"blossomBars"_qs);
    EXPECT_FALSE(bars->property("empty").toBool());
    const QStringList slot2 = [&] {
        QStringList texts;
        // Called by name, since the chart is known here only as a QQuickItem. If the call fails,
        // texts stays empty and the comparison below reports it.
        QMetaObject::invokeMethod(bars, "tooltipTexts", Q_RETURN_ARG(QStringList, texts), Q_ARG(int, 2));
        return texts;
    }();
    // White blossoms only: Apfel π·3²·2 = 56.55 m² and Kirsche π·2.5² = 19.63 m².
    EXPECT_EQ(slot2, (QStringList{u"Mid spring\n\n"_qs, u"● 76 m²"_qs}));

    QQuickItem *calories = ui.item(u"calories"_qs);
    const double yMax = calories->property("yMax").toDouble();
    // The axis ends on a whole multiple of 60000 and is at least one such step high, so both
    // conditions are needed: 0 would pass the remainder check alone.
    EXPECT_GE(yMax, 60000.0);
    EXPECT_EQ(std::fmod(yMax, 60000.0), 0.0);
    QStringList kcal;
    QMetaObject::invokeMethod(calories, "tooltipTexts", Q_RETURN_ARG(QStringList, kcal), Q_ARG(int, 5));
    // Guards the reads of entries 1 and 4 below, which would be out of range in a shorter list.
    ASSERT_EQ(kcal.size(), 5);
    EXPECT_TRUE(kcal[1].startsWith(u"🟡 "_qs) && kcal[1].endsWith(u" kcal\n"_qs)) << kcal[1].toStdString();
    EXPECT_TRUE(kcal[4].startsWith(u"Σ "_qs));
    EXPECT_TRUE(kcal[4].contains(u'.')) << "thousands are grouped: " << kcal[4].toStdString();

    QQuickItem *pollinators = ui.item(u"pollinators"_qs);
    QString honey;
    // Unlike the other two charts, this one gives its tooltip as a single string, so title and
    // figures are checked at its start and end.
    QMetaObject::invokeMethod(pollinators, "tooltipText", Q_RETURN_ARG(QString, honey), Q_ARG(int, 5));
    EXPECT_TRUE(honey.startsWith(u"Midsummer\n\nNectar: "_qs)) << honey.toStdString();
    EXPECT_TRUE(honey.endsWith(u" kg"_qs));

    EXPECT_FALSE(ui.screenshot(u"stats_season_charts"_qs).isEmpty());
    // The tooltips of one slot, as a touch shows them; the pointer is moved off the charts
    // first, since hovering sets the touched slot too.
    QTest::mouseMove(ui.window(), QPoint(2, 2));
    // The move reaches the charts through the event loop. Without this wait a late hover change
    // could overwrite the slots set below. The point (2, 2) is in the margin, as the column starts
    // at x 20, y 10.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        return std::ranges::all_of(std::array{bars, pollinators, calories},
                                   [](QQuickItem *chart) { return chart->property("touchedSlot").toInt() == -1; });
    }));
    // Set as a property because a single pointer could not hold three tooltips open at once.
    for (QQuickItem *chart : {bars, pollinators, calories})
        chart->setProperty("touchedSlot", 5);
    EXPECT_FALSE(ui.screenshot(u"stats_season_charts_tooltips"_qs).isEmpty());
}

TEST_F(StatsSeasonChartsTest, TapsHandOverTheCellsPlantsAndItsOwnCount)
{
    auto *calendar = qobject_cast<GardenCalendarStatefulWidget *>(ui.item(u"calendar"_qs));
    ASSERT_NE(calendar, nullptr);
    QSignalSpy blossoms(calendar, &GardenCalendarStatefulWidget::blossomTap);
    QSignalSpy fruits(calendar, &GardenCalendarStatefulWidget::fruitTap);
    // Cell rectangles follow the calendar's size, so they are asked for only once it has a width.
    ASSERT_TRUE(UiHarness::waitFor([&] { return calendar->isVisible() && calendar->width() > 0; }));

    const QRectF cell = calendar->cellRect(4, true);
    EXPECT_TRUE(calendar->tapAt(cell.center().x(), cell.center().y()));
    ASSERT_EQ(blossoms.size(), 1);
    // The signal carries the slot, the plants of the cell and the specimen count, in this order.
    EXPECT_EQ(blossoms[0][0].toInt(), 4);
    const QVariantList tapped = blossoms[0][1].toList();
    // Three plants but 19 specimens: Holunder 3 + Himbeere 12 + Rose 4. The list follows the order
    // of the garden, so Holunder comes first.
    ASSERT_EQ(tapped.size(), 3);
    EXPECT_EQ(tapped[0].toMap()[u"name"_qs].toString(), u"Holunder"_qs);
    EXPECT_EQ(blossoms[0][2].toInt(), 19);

    // An empty slot's cell takes no tap.
    const QRectF empty = calendar->cellRect(0, false);
    EXPECT_FALSE(calendar->tapAt(empty.center().x(), empty.center().y()));
    const QRectF fruit = calendar->cellRect(9, false);
    EXPECT_TRUE(calendar->tapAt(fruit.center().x(), fruit.center().y()));
    // Exactly one signal also shows that the tap on the empty cell emitted nothing.
    ASSERT_EQ(fruits.size(), 1);
    EXPECT_EQ(fruits[0][2].toInt(), 5);
    // Still the one from the first tap: a fruit cell does not report a blossom.
    EXPECT_EQ(blossoms.size(), 1);
}

TEST_F(StatsSeasonChartsTest, SlotTextsWithBlanksCountButDoNotMatchATap)
{
    // Five pieces, of which two count: "1" and " 2" are read as slots 1 and 2, while 10 and -1 lie
    // outside 0 to 9 and x is no number. The plant has 0 copies and is still counted as one.
    const auto odd = statsui::gardenPlant(40, statsui::plant(140, u"Quitte"_qs, [](hortana::domain::PlantArgs &a) {
        a.blossom_months = u"1, 2,10,-1,x"_qs;
    }), [](auto &f) { f.copies = 0; });
    plants->setPlants({odd});
    auto *calendar = qobject_cast<GardenCalendarStatefulWidget *>(ui.item(u"calendar"_qs));
    // Read without waiting, so setPlants() has to take effect on the calendar at once.
    EXPECT_EQ(calendar->blossomCounts(), (QList<int>{0, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
    QSignalSpy blossoms(calendar, &GardenCalendarStatefulWidget::blossomTap);
    const QRectF cell = calendar->cellRect(2, true);
    // The tap is accepted because the count of slot 2 is 1, although the plant list it hands over
    // is empty: counting reads the number, matching compares the text.
    ASSERT_TRUE(calendar->tapAt(cell.center().x(), cell.center().y()));
    ASSERT_EQ(blossoms.size(), 1);
    EXPECT_TRUE(blossoms[0][1].toList().isEmpty()) << "the piece is \" 2\"";
    EXPECT_EQ(blossoms[0][2].toInt(), 1);
    // No colour: the blossom bars stay empty; no fruit slot: the calorie axis stays at 60000.
    EXPECT_TRUE(ui.item(u"blossomBars"_qs)->property("empty").toBool());
    EXPECT_EQ(ui.item(u"calories"_qs)->property("yMax").toDouble(), 60000.0);
    EXPECT_DOUBLE_EQ(ui.item(u"pollinators"_qs)->property("yMax").toDouble(), 1.2);
}

TEST_F(StatsSeasonChartsTest, ChartsComputeAgainOnlyForANewRevisionOrList)
{
    QQuickItem *bars = ui.item(u"blossomBars"_qs);
    // Only differences from this value are checked, so it does not matter how often the chart
    // computed while the scene was built.
    const int computed = bars->property("computeCount").toInt();
    // Nothing has raised the revision yet, so writing 0 is no change and must not cost a
    // computation.
    bars->setProperty("gardenRevision", 0);
    EXPECT_EQ(bars->property("computeCount").toInt(), computed);
    bars->setProperty("gardenRevision", 1);
    EXPECT_EQ(bars->property("computeCount").toInt(), computed + 1);
    plants->setPlants({});
    // The revision stays at 1 here; the replaced list alone causes the second computation.
    EXPECT_EQ(bars->property("computeCount").toInt(), computed + 2);
    EXPECT_TRUE(bars->property("empty").toBool());
}

TEST(StatsGardenCalendarTest, AWholeGardensCalendarIsCentredAtMost600WideAndCountsItsPlantsAsTheyAreNow)
{
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {900, 260})) << ui.errors().join(u'\n').toStdString();
    QString error;
    QQuickItem *scene = statsui::place(ui,
                                       "import QtQuick\nimport Hortana.Statistics\n"
                                       "Rectangle { color: 'white'; width: 900; height: 260\n"
                                       "  property alias garden: calendar.garden\n"
                                       "  GardenCalendarWidget { id: calendar; objectName: 'gardenCalendar'; y: 20;"
                                       "    width: parent.width; height: implicitHeight }\n"
                                       "}\n",
                                       &error);
    ASSERT_NE(scene, nullptr) << error.toStdString();
    QObject owner;
    auto *handle = new hortana::presentation::GardenHandle(statsui::garden(statsui::sampleGarden()), &owner);
    scene->setProperty("garden", QVariant::fromValue<QObject *>(handle));
    auto *calendar = qobject_cast<hortana::presentation::GardenCalendarWidget *>(ui.item(u"gardenCalendar"_qs));
    ASSERT_NE(calendar, nullptr);
    // The geometry below is exact, so the layout has to be finished first.
    ASSERT_TRUE(UiHarness::waitFor([&] { return calendar->isVisible() && calendar->height() > 0; }));

    // 900 wide: the strip is 600 wide in the middle, 108 high; cells are 60 square, 8 from its edges.
    EXPECT_NEAR(calendar->height(), 108.0, 0.5);
    EXPECT_EQ(calendar->cellRect(0, true), QRectF(150, 8, 60, 60));
    // The tenth cell starts at 150 + 9 · 60 = 690. Blossom cells span y 8 to 68 and fruit cells 40
    // to 100, so the rows overlap; the centres at 38 and 70 each lie in one row only, which is why
    // the tests tap there.
    EXPECT_EQ(calendar->cellRect(9, false), QRectF(690, 108 - 8 - 60, 60, 60));
    EXPECT_EQ(calendar->blossomCounts(), (QList<int>{0, 0, 3, 3, 19, 39, 36, 0, 0, 0}));
    EXPECT_FALSE(ui.screenshot(u"stats_garden_calendar"_qs).isEmpty());

    QSignalSpy fruits(calendar, &GardenCalendarStatefulWidget::fruitTap);
    const QRectF fruit = calendar->cellRect(5, false);
    ASSERT_TRUE(calendar->tapAt(fruit.center().x(), fruit.center().y()));
    ASSERT_EQ(fruits.size(), 1);
    EXPECT_EQ(fruits[0][0].toInt(), 5);
    EXPECT_EQ(fruits[0][1].toList().size(), 2) << "Kirsche and Himbeere";
    EXPECT_EQ(fruits[0][2].toInt(), 13);
    // Left of the strip is no cell.
    EXPECT_FALSE(calendar->tapAt(100, fruit.center().y()));

    // A changed garden is counted again without any revision: five Kirschen more in slot 2.
    auto plants = statsui::sampleGarden();
    // Adds a second plant named Kirsche under its own ids, so slot 2 goes from 3 to 3 + 5 = 8
    // while the other plants stay as they were.
    plants.append(statsui::gardenPlant(9, statsui::plant(109, u"Kirsche"_qs, [](hortana::domain::PlantArgs &a) {
        a.blossom_months = u"2"_qs;
    }), [](auto &f) { f.copies = 5; }));
    handle->setGarden(statsui::garden(plants));
    // Shows that the recount comes from the handle's new garden and not from a raised revision.
    EXPECT_EQ(calendar->gardenRevision(), 0);
    // Polled, since the recount need not have happened by the time setGarden() returns.
    ASSERT_TRUE(UiHarness::waitFor([&] { return calendar->blossomCounts().at(2) == 8; }));
    EXPECT_FALSE(ui.screenshot(u"stats_garden_calendar_changed"_qs).isEmpty());
}
