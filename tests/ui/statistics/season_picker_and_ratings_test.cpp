// The season-start dialog (rows, picked days, save and cancel) and the rating row.
#include "presentation/statistics/garden_handle.h"
#include "presentation/statistics/season_start_picker.h"
#include "statistics_ui_fixture.h"

#include <gtest/gtest.h>

using hortana::presentation::GardenHandle;
using hortana::presentation::SeasonStartPicker;
using hortana::test::UiHarness;
namespace statsui = hortana::test::statsui;

// Checks how season starts, stored as days of the year, are shown as dates, edited and handed
// back, and what a rating row shows with and without plants. A picker reads its four days from a
// garden handle, changes its own copy when a day is picked and gives the result out as a new
// handle, leaving the original as it was. The dialog test takes the same path through the buttons.
// Expected days are derived from the current year, so the tests hold in leap years too.
TEST(StatsSeasonStartPickerTest, RowDatesStandForTheStoredDaysOfThisYear)
{
    // Taken once, so that all the cases below refer to the same year.
    const int year = QDate::currentDate().year();
    const struct
    {
        int day;
        QDate shown;
    } cases[] = {
        {0, QDate(year, 1, 1)},     // a new garden's winter, before 1 January
        {1, QDate(year, 1, 1)},
        {60, QDate(year, 1, 1).addDays(59)},
        {366, QDate(year, 12, 31)}, // beyond a common year's end
    };
    // Day n is 1 January plus n - 1 days, held within the year: 60 gives 1 March in a common year
    // and 29 February in a leap year, while 0 moves up to 1 January.
    for (const auto &c : cases)
        EXPECT_EQ(SeasonStartPicker::dateForDay(c.day, year), c.shown) << c.day;

    QObject owner;
    GardenHandle garden(statsui::garden({}), &owner);
    SeasonStartPicker picker;
    picker.setGarden(&garden);
    EXPECT_EQ(picker.days(), (QList<int>{0, 50, 140, 240}));
    // 1 March: day 60 in a common year, 61 in a leap year.
    picker.pickDay(1, 2, 1);
    EXPECT_EQ(picker.days()[1], QDate::isLeapYear(year) ? 61 : 60);
    GardenHandle *edited = picker.editedGarden(&owner);
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->garden().fields().springStart1, picker.days()[1]);
    // Rows that were not picked keep their stored day.
    EXPECT_EQ(edited->garden().fields().summerStart4, 140);
    EXPECT_EQ(garden.garden().fields().springStart1, 50) << "the dialog stores nothing itself";
}

TEST(StatsSeasonStartPickerTest, DialogSavesTheEditedCopyAndCancelGivesNothing)
{
    UiHarness ui;
    ASSERT_TRUE(ui.loadPopup(u"Hortana.Statistics"_qs, u"SeasonStartPickerDialog"_qs, {}, {600, 600}))
        << ui.errors().join(u'\n').toStdString();
    // The harness window holds the loaded popup in its page property.
    QObject *dialog = ui.window()->property("page").value<QObject *>();
    QObject owner;
    GardenHandle garden(statsui::garden({}), &owner);
    dialog->setProperty("garden", QVariant::fromValue<QObject *>(&garden));
    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_TRUE(UiHarness::waitFor([&] { return dialog->property("opened").toBool(); }));
    // The last of the rows 0 to 3. They are looked up through the visual tree because the
    // harness's own lookup misses items made by a Repeater.
    ASSERT_TRUE(UiHarness::waitFor([&] { return statsui::findItem(ui, u"seasonRow3"_qs) != nullptr; }));
    EXPECT_TRUE(statsui::findItem(ui, u"seasonRow0"_qs)->property("text").toString().startsWith(u"Winter: Jan 1"_qs))
        << statsui::findItem(ui, u"seasonRow0"_qs)->property("text").toString().toStdString();
    EXPECT_FALSE(ui.screenshot(u"stats_season_start_picker"_qs).isEmpty());

    auto *picker = dialog->property("picker").value<SeasonStartPicker *>();
    picker->pickDay(3, 9, 1); // autumn from 1 October
    ASSERT_TRUE(ui.click(u"seasonCancel"_qs));
    EXPECT_TRUE(dialog->property("savedGarden").value<QObject *>() == nullptr);

    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_TRUE(UiHarness::waitFor([&] { return dialog->property("opened").toBool(); }));
    // No day is picked after reopening: the 1 October chosen before the cancel is still in the
    // picker and is what gets saved.
    ASSERT_TRUE(ui.click(u"seasonSave"_qs));
    auto *saved = qobject_cast<GardenHandle *>(dialog->property("savedGarden").value<QObject *>());
    ASSERT_NE(saved, nullptr);
    // Day 274 in a common year, 275 in a leap year.
    EXPECT_EQ(saved->garden().fields().autumnStart7, QDate(QDate::currentDate().year(), 10, 1).dayOfYear());
    EXPECT_EQ(garden.garden().fields().autumnStart7, 240);
    // Saving only starts the closing, so the dialog may stay visible for a moment.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !dialog->property("visible").toBool(); }));
}

TEST(StatsGardenRatingRowTest, ShowsFourRoundedAveragesAndZerosWithoutPlants)
{
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {600, 200})) << ui.errors().join(u'\n').toStdString();
    QString error;
    QQuickItem *row = statsui::place(ui,
                                     "import QtQuick\nimport Hortana.Statistics\n"
                                     "GardenRatingRow { objectName: 'ratings'; x: 20; y: 20; width: 560; size: 400;"
                                     " withPollinators: true }\n",
                                     &error);
    ASSERT_NE(row, nullptr) << error.toStdString();
    // No plants have been set yet, so each average has nothing to divide by and must still read 0.
    for (const char *word : {"edible", "medicinal", "other", "overall"}) {
        QQuickItem *icon = statsui::findItem(ui, u"rating_"_qs + QString::fromLatin1(word));
        ASSERT_NE(icon, nullptr) << word;
        EXPECT_EQ(icon->property("rating").toString(), u"0"_qs) << word;
    }
    EXPECT_EQ(statsui::findItem(ui, u"rating_edible"_qs)->property("tooltipKey").toString(), u"tEDIBLERATING"_qs);
    EXPECT_EQ(ui.item(u"ratingPollinators"_qs)->property("text").toString(), u"0.0N & 0.0P"_qs);

    auto *plants = new hortana::presentation::GardenPlantSet(statsui::sampleGarden(), row);
    row->setProperty("gardenPlants", QVariant::fromValue<QObject *>(plants));
    // Only a change from the zero text is asked for; the exact averages are not pinned here.
    EXPECT_NE(ui.item(u"ratingPollinators"_qs)->property("text").toString(), u"0.0N & 0.0P"_qs);
    EXPECT_FALSE(ui.screenshot(u"stats_rating_row"_qs).isEmpty());
}
