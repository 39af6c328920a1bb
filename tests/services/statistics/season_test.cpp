// Season phases of a garden, plants in season, start days and the season care tasks.
#include "services/statistics/season_care_tasks.h"
#include "services/statistics/season_plants.h"
#include "services/statistics/season_slots.h"

#include "statistics_fixtures.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace hortana::test {
namespace {

using namespace stats;
using domain::GardenPlant;
using domain::GardenPlantEvent;
using domain::PlantArgs;
using services::SeasonCareTasks;
using services::SeasonPlants;
using services::SeasonSlots;
using services::SeasonStartDays;

TEST(StatsSeasonPhaseTest, NewGardenStartDays)
{
    const auto g = garden({});
    struct Case
    {
        int day;
        int slot;
    };
    const Case cases[] = {{1, 0},   {49, 0},  {50, 1},  {79, 1},  {100, 2}, {130, 3}, {139, 3}, {140, 4},
                          {239, 6}, {240, 7}, {300, 8}, {365, 9}, {366, 9}};
    for (const Case &c : cases)
        EXPECT_EQ(SeasonSlots::phaseForDayOfYear(g, c.day), c.slot) << c.day;
}

TEST(StatsSeasonPhaseTest, WinterAfterAutumnAndEmptyRanges)
{
    const auto late = garden({}, [](auto &f) { f.winterStart0 = 330; });
    EXPECT_EQ(SeasonSlots::phaseForDayOfYear(late, 300), 8);
    EXPECT_EQ(SeasonSlots::phaseForDayOfYear(late, 330), 0);
    EXPECT_EQ(SeasonSlots::phaseForDayOfYear(late, 10), 0);

    const auto noSpring = garden({}, [](auto &f) { f.springStart1 = 140; });
    EXPECT_EQ(SeasonSlots::phaseForDayOfYear(noSpring, 140), 4);
    EXPECT_EQ(SeasonSlots::phaseForDayOfYear(noSpring, 100), 0);

    // A date counts by its own calendar day.
    EXPECT_EQ(SeasonSlots::phaseForDate(garden({}), QDateTime(QDate(2024, 12, 31), QTime(23, 0))), 9);
}

TEST(StatsSeasonPhaseTest, KeysAndColours)
{
    EXPECT_EQ(SeasonSlots::phaseKey(7), u"tSEASON7");
    EXPECT_EQ(SeasonSlots::phaseKey(12), u"tSEASON12");
    EXPECT_EQ(SeasonSlots::phaseColor(0), 0xFF2196F3U);
    EXPECT_EQ(SeasonSlots::phaseColor(9), 0xFFCCA566U);
    EXPECT_EQ(SeasonSlots::phaseColor(10), 0xFF9E9E9EU);
    EXPECT_EQ(SeasonSlots::phaseColor(-1), 0xFF9E9E9EU);
}

TEST(StatsSeasonPhaseTest, SlotListsSkipPiecesThatAreNoIntegers)
{
    EXPECT_EQ(SeasonSlots::parseSlotList(u"1, 3,x,12"_qs), (QList<int>{1, 3, 12}));
    EXPECT_EQ(SeasonSlots::validSlots(u"1, 3,x,12,-1,3"_qs), (QList<int>{1, 3, 3}));
    EXPECT_TRUE(SeasonSlots::parseSlotList(std::nullopt).isEmpty());
    EXPECT_TRUE(SeasonSlots::parseSlotList(u""_qs).isEmpty());
}

const auto careField = [](const domain::Plant &p) -> const std::optional<QString> & { return p.harvestmonth_other(); };

GardenPlant carePlant(qint64 id, qint64 gardenId, const char *slotText)
{
    return gardenPlant(catalogue([&](PlantArgs &a) { a.harvestmonth_other = QString::fromLatin1(slotText); }),
                       std::nullopt, [=](auto &f) {
                           f.id = id;
                           f.gardenId = gardenId;
                       });
}

// 10 April 2025 is day 100: slot 2 in a new garden.
const QDateTime spring(QDate(2025, 4, 10), QTime(12, 0));

TEST(StatsSeasonPlantsTest, EachGardenByItsOwnPhase)
{
    const auto first = garden({carePlant(1, 1, "2"), carePlant(2, 1, "1, 3,x,12"), carePlant(3, 1, "0,2")});
    // Spring starts later in the second garden: day 100 is its winter.
    const auto second = garden({carePlant(4, 2, "0"), carePlant(5, 2, "2")}, [](auto &f) {
        f.id = 2;
        f.springStart1 = 120;
    });
    const auto info = SeasonPlants::getSeasonPlantsInfo({first, second}, careField, spring);
    ASSERT_EQ(info.plantCount, 3);
    EXPECT_EQ(info.plants[0].id(), 1);
    EXPECT_EQ(info.plants[1].id(), 3);
    EXPECT_EQ(info.plants[2].id(), 4);
    EXPECT_EQ(info.gardenCount, 2);

    const auto none = SeasonPlants::getSeasonPlantsInfo({}, careField, spring);
    EXPECT_EQ(none.plantCount, 0);
    EXPECT_EQ(none.gardenCount, 0);
}

TEST(StatsSeasonStartDaysTest, PickedDatesAndShownDates)
{
    EXPECT_EQ(SeasonStartDays::dayOfPickedDate(QDate(2025, 3, 1)), 60);
    EXPECT_EQ(SeasonStartDays::dayOfPickedDate(QDate(2024, 3, 1)), 61);
    EXPECT_EQ(SeasonStartDays::dateForDay(0, 2025), QDate(2025, 1, 1));
    EXPECT_EQ(SeasonStartDays::dateForDay(50, 2025), QDate(2025, 2, 19));
    EXPECT_EQ(SeasonStartDays::dateForDay(366, 2025), QDate(2025, 12, 31));
    EXPECT_EQ(SeasonStartDays::dateForDay(366, 2024), QDate(2024, 12, 31));

    const auto g = garden({});
    SeasonStartDays days = SeasonStartDays::of(g);
    EXPECT_EQ(days.spring, 50);
    days.spring = 60;
    const auto edited = days.applyTo(g);
    EXPECT_EQ(edited.fields().springStart1, 60);
    EXPECT_EQ(edited.fields().winterStart0, 0);
    EXPECT_EQ(g.fields().springStart1, 50);
}

GardenPlantEvent pruning(qint64 plantId, const QDateTime &date, const char *type = GardenPlantEvent::pruning)
{
    return GardenPlantEvent(plantId * 100, plantId, QString::fromLatin1(type), date);
}

TEST(StatsSeasonCareTasksTest, UnprunedCountsPruningsOfThisSlotThisYear)
{
    const auto g = garden({carePlant(1, 1, "2"), carePlant(2, 1, "2"), carePlant(3, 1, "2"), carePlant(4, 1, "2"),
                           carePlant(5, 1, "2"), carePlant(6, 1, "1"),
                           gardenPlant(catalogue([](PlantArgs &a) { a.harvestmonth_other = u"2"_qs; }))});
    EXPECT_EQ(SeasonCareTasks::careCount(g, spring), 6);
    const auto eventsOf = [](const GardenPlant &plant) -> std::optional<QList<GardenPlantEvent>> {
        switch (*plant.id()) {
        case 1: return QList{pruning(1, spring.addDays(-5))};               // this slot, this year
        case 2: return QList{pruning(2, spring.addYears(-1))};              // same slot last year
        case 3: return QList{pruning(3, QDateTime(QDate(2025, 2, 25), QTime(9, 0)))}; // earlier slot
        case 4: return QList{pruning(4, spring, GardenPlantEvent::cuttings)};
        case 5: return std::nullopt;                                         // the request failed
        default: return QList<GardenPlantEvent>{};
        }
    };
    // Plants 2 to 5 and the plant without id are not pruned.
    EXPECT_EQ(SeasonCareTasks::unprunedCareCount(g, eventsOf, spring), 5);
}

TEST(StatsSeasonCareTasksTest, PrunedPhasesAreTheSlotsOfThisYearsPrunings)
{
    const auto g = garden({});
    const QList<GardenPlantEvent> events{
        pruning(1, spring.addDays(-5)),                                    // this slot
        pruning(1, QDateTime(QDate(2025, 2, 25), QTime(9, 0))),            // an earlier slot
        pruning(1, spring.addYears(-1).addDays(30)),                       // last year
        pruning(1, spring.addDays(40), GardenPlantEvent::cuttings),        // no pruning
    };
    const int now = SeasonSlots::phaseForDate(g, spring);
    const int earlier = SeasonSlots::phaseForDate(g, QDateTime(QDate(2025, 2, 25), QTime(9, 0)));
    ASSERT_NE(now, earlier);
    EXPECT_EQ(SeasonCareTasks::prunedPhases(g, events, spring), (QSet<int>{now, earlier}));
    // Without a garden every pruning of the year counts for slot 0.
    EXPECT_EQ(SeasonCareTasks::prunedPhases(std::nullopt, events, spring), QSet<int>{0});
    EXPECT_EQ(SeasonCareTasks::prunedPhases(g, {}, spring), QSet<int>{});
}

TEST(StatsSeasonCareTasksTest, ThisSeasonIsThePhaseOfTodayInThisCalendarYear)
{
    // Winter from day 330 on: 20 December and 10 January both fall in phase 0.
    const auto lateWinter = garden({}, [](auto &f) { f.winterStart0 = 330; });
    const auto plain = garden({});
    const QDateTime january(QDate(2025, 1, 10), QTime(12, 0));
    // 6 July is day 187, in the middle third of summer; 1 June (day 152) in its first.
    const QDateTime midSummer(QDate(2025, 7, 6), QTime(12, 0));
    ASSERT_EQ(SeasonSlots::phaseForDate(plain, midSummer), 5);
    ASSERT_EQ(SeasonSlots::phaseForDate(plain, QDateTime(QDate(2025, 6, 1), QTime(9, 0))), 4);
    ASSERT_EQ(SeasonSlots::phaseForDate(lateWinter, QDateTime(QDate(2024, 12, 20), QTime(9, 0))), 0);
    ASSERT_EQ(SeasonSlots::phaseForDate(lateWinter, january), 0);

    struct Case
    {
        const char *what;
        domain::Garden garden;
        GardenPlantEvent event;
        QDateTime now;
        bool pruned;
    };
    const Case cases[] = {
        {"last December's pruning is last year's winter", lateWinter,
         pruning(1, QDateTime(QDate(2024, 12, 20), QTime(9, 0))), january, false},
        {"this January's pruning is this winter's", lateWinter, pruning(1, january.addDays(-3)), january, true},
        {"the type is compared exactly", plain, pruning(1, midSummer.addDays(-1), "Pruning"), midSummer, false},
        {"the first third of summer is over in its middle third", plain,
         pruning(1, QDateTime(QDate(2025, 6, 1), QTime(9, 0))), midSummer, false},
        {"a pruning of the same third", plain, pruning(1, midSummer.addDays(-2)), midSummer, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SeasonCareTasks::isPrunedThisSeason(c.garden, {c.event}, c.now), c.pruned) << c.what;
}

TEST(StatsSeasonCareTasksTest, EventsCountByTheirLocalDay)
{
    // Spring starts on day 50, 19 February 2025. Events are stored in UTC; a gardener an
    // hour ahead of it pruned half an hour after local midnight on that day.
    const auto g = garden({});
    const QTimeZone local(3600);
    const QDateTime springNow(QDate(2025, 2, 25), QTime(12, 0), local);
    const QDateTime afterMidnight(QDate(2025, 2, 18), QTime(23, 30), QTimeZone::utc());
    ASSERT_EQ(SeasonSlots::phaseForDate(g, afterMidnight), 0);
    ASSERT_EQ(SeasonSlots::phaseForDate(g, springNow), 1);
    EXPECT_EQ(SeasonCareTasks::prunedPhases(g, {pruning(1, afterMidnight)}, springNow), QSet<int>{1});
    EXPECT_TRUE(SeasonCareTasks::isPrunedThisSeason(g, {pruning(1, afterMidnight)}, springNow));

    // The calendar year is the local one too: New Year's Eve in UTC is New Year's Day here.
    const QDateTime newYearsEveUtc(QDate(2024, 12, 31), QTime(23, 30), QTimeZone::utc());
    const QDateTime january(QDate(2025, 1, 10), QTime(12, 0), local);
    EXPECT_EQ(SeasonCareTasks::prunedPhases(g, {pruning(1, newYearsEveUtc)}, january), QSet<int>{0});
    EXPECT_TRUE(SeasonCareTasks::isPrunedThisSeason(g, {pruning(1, newYearsEveUtc)}, january));
    // In UTC it stays last year's.
    EXPECT_TRUE(SeasonCareTasks::prunedPhases(g, {pruning(1, newYearsEveUtc)}, january.toUTC()).isEmpty());
}

TEST(StatsSeasonCareTasksTest, NoCarePlantsReadsNoEvents)
{
    const auto winter = QDateTime(QDate(2025, 1, 10), QTime(12, 0));
    const auto g = garden({carePlant(1, 1, "1,2")});
    int reads = 0;
    const auto eventsOf = [&reads](const GardenPlant &) -> std::optional<QList<GardenPlantEvent>> {
        ++reads;
        return QList<GardenPlantEvent>{};
    };
    EXPECT_EQ(SeasonCareTasks::careCount(g, winter), 0);
    EXPECT_EQ(SeasonCareTasks::unprunedCareCount(g, eventsOf, winter), 0);
    EXPECT_EQ(reads, 0);
}

} // namespace
} // namespace hortana::test
