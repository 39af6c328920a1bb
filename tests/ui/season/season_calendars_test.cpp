// The year strip of one plant and the care strip of a garden plant, drawn in a scene: which
// slots get a picture, where the checks of pruned phases sit and what a tap reports.
#include "presentation/season/plantcare_calendar_widget.h"
#include "presentation/season/single_plant_calendar_widget.h"
#include "presentation/shared/plant_variant.h"
#include "presentation/statistics/garden_calendar_stateful_widget.h"
#include "presentation/statistics/garden_handle.h"
#include "../statistics/statistics_ui_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using hortana::presentation::PlantcareCalendarWidget;
using hortana::presentation::SinglePlantCalendarWidget;
using hortana::test::UiHarness;
namespace statsui = hortana::test::statsui;

namespace {

const QByteArray calendarsScene = "import QtQuick\nimport Hortana.Season\n"
                                  "Rectangle { color: 'white'; width: 900; height: 300\n"
                                  "  property alias plant: single.plant\n"
                                  "  property alias gardenPlant: care.gardenPlant\n"
                                  "  property alias prunedPhases: care.prunedPhases\n"
                                  "  Column { y: 10; width: parent.width; spacing: 20\n"
                                  "    SinglePlantCalendarWidget { id: single; objectName: 'singleCalendar';"
                                  "      width: parent.width; height: implicitHeight }\n"
                                  "    PlantcareCalendarWidget { id: care; objectName: 'careCalendar';"
                                  "      width: parent.width; height: implicitHeight }\n"
                                  "  }\n"
                                  "}\n";

hortana::domain::Plant seasonPlant()
{
    return statsui::plant(7, u"Apfel"_qs, [](hortana::domain::PlantArgs &a) {
        a.blossom_months = u"1, 2,x,12"_qs;
        a.harvestmonth_fruit = u"7,8"_qs;
        a.harvestmonth_other = u"1, 2,x,12,-1,2"_qs;
    });
}

QVariantMap gardenPlantMap(const hortana::domain::Plant &plant)
{
    QVariantMap map{{u"id"_qs, 41}, {u"garden_id"_qs, 12}};
    map.insert(u"plant"_qs, hortana::presentation::plantToVariant(plant));
    return map;
}

class SeasonCalendarsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {900, 300})) << ui.errors().join(u'\n').toStdString();
        QString error;
        scene = statsui::place(ui, calendarsScene, &error);
        ASSERT_NE(scene, nullptr) << error.toStdString();
        single = qobject_cast<SinglePlantCalendarWidget *>(ui.item(u"singleCalendar"_qs));
        care = qobject_cast<PlantcareCalendarWidget *>(ui.item(u"careCalendar"_qs));
        ASSERT_TRUE(single && care);
    }

    // The colour drawn at `point` of `item`.
    QColor colourAt(QQuickItem *item, QPointF point)
    {
        const QImage frame = ui.window()->grabWindow();
        return frame.pixelColor(item->mapToScene(point).toPoint());
    }

    UiHarness ui;
    QQuickItem *scene = nullptr;
    SinglePlantCalendarWidget *single = nullptr;
    PlantcareCalendarWidget *care = nullptr;
};

} // namespace

TEST_F(SeasonCalendarsTest, SinglePlantStripKeepsEveryNumberButDrawsOnlyTheTenSlots)
{
    scene->setProperty("plant", hortana::presentation::plantToVariant(seasonPlant()));
    ASSERT_TRUE(UiHarness::waitFor([&] { return single->height() > 100; }));

    // 900 wide: the strip is 600 wide in the middle and 108 high, slots 60 wide.
    EXPECT_NEAR(single->height(), 108.0, 0.5);
    EXPECT_EQ(single->cellRect(1, true), QRectF(210, 8, 60, 60));
    EXPECT_EQ(single->cellRect(7, false), QRectF(570, 40, 60, 60));
    // The letter is no number; 12 is kept but has no slot to be drawn in.
    EXPECT_EQ(single->blossomSlots(), (QList<int>{1, 2, 12}));
    EXPECT_EQ(single->drawnSlots(true), (QList<int>{1, 2}));
    EXPECT_EQ(single->drawnSlots(false), (QList<int>{7, 8}));
    // The garden calendar reads the same text as slots 1 and 2 only.
    const auto counts = hortana::presentation::SeasonCalendarCounts::count({statsui::gardenPlant(1, seasonPlant())});
    EXPECT_EQ(QList<int>(counts.blossom.begin(), counts.blossom.end()), (QList<int>{0, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(ui.screenshot(u"season_single_plant_calendar"_qs).isEmpty());

    // A blossom slot shows a picture over the strip, an empty slot the strip alone.
    const QColor marked = colourAt(single, single->cellRect(1, true).center());
    const QColor empty = colourAt(single, single->cellRect(5, true).center());
    EXPECT_NE(marked, empty);

    // No plant: the strip alone, nothing logged.
    scene->setProperty("plant", QVariantMap());
    EXPECT_TRUE(single->blossomSlots().isEmpty());
    EXPECT_TRUE(single->drawnSlots(false).isEmpty());
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(SeasonCalendarsTest, CareStripMarksCareSlotsAndChecksEveryPrunedPhase)
{
    scene->setProperty("gardenPlant", gardenPlantMap(seasonPlant()));
    // Pruned in slot 5, which is no care slot, and in care slot 2.
    scene->setProperty("prunedPhases", QVariant::fromValue(QList<int>{5, 2}));
    ASSERT_TRUE(UiHarness::waitFor([&] { return care->height() > 60; }));

    // Out-of-range numbers and repeats leave one care slot each of 1 and 2.
    EXPECT_EQ(care->careSlots(), (QList<int>{1, 2}));
    // The strip is the seasons picture's upper half: 60 high at 600 wide; the care pictures
    // stand 8 below its top.
    EXPECT_NEAR(care->height(), 68.0, 0.5);
    EXPECT_EQ(care->careRect(2), QRectF(270, 8, 60, 60));
    // A check is 0.55 of a slot wide, centred in its slot, its bottom 2 above the strip's.
    EXPECT_EQ(care->checkRect(5), QRectF(150 + 300 + 13.5, 60 - 2 - 33, 33, 33));
    EXPECT_FALSE(ui.screenshot(u"season_care_calendar"_qs).isEmpty());

    const QColor check = colourAt(care, care->checkRect(5).center() + QPointF(-10, 0));
    EXPECT_GT(check.green(), 140) << check.name().toStdString();
    EXPECT_LT(check.red(), 100) << check.name().toStdString();

    // A tap on a care picture reports the slot and the garden plant; a checked slot
    // without care, or an empty one, reports nothing.
    QSignalSpy taps(care, &PlantcareCalendarWidget::slotTapped);
    const QRectF slot2 = care->careRect(2);
    EXPECT_TRUE(care->tapAt(slot2.center().x(), slot2.center().y()));
    const QRectF slot5 = care->careRect(5);
    EXPECT_FALSE(care->tapAt(slot5.center().x(), slot5.center().y()));
    EXPECT_FALSE(care->tapAt(100, 30));
    ASSERT_EQ(taps.size(), 1);
    EXPECT_EQ(taps[0][0].toInt(), 2);
    EXPECT_EQ(taps[0][1].toMap().value(u"id"_qs).toInt(), 41);

    // A plant without care text has no care slots; the checks stay.
    scene->setProperty("gardenPlant", gardenPlantMap(statsui::plant(8, u"Birne"_qs)));
    EXPECT_TRUE(care->careSlots().isEmpty());
    EXPECT_EQ(care->prunedPhases(), (QList<int>{5, 2}));
}
