// When task reminders fall: month ends, 29 February, ten at most, past
// reminders moved on, due dates, and done tasks that only cancel.
#include "app/notifications/notification_service.h"
#include "app/notifications/reminder_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QTest>

using hortana::app::MemoryNotificationSink;
using hortana::app::NotificationService;
using hortana::app::PlannedNotification;
using hortana::app::ReminderSchedule;
using hortana::domain::NoteTask;
using hortana::domain::RepeatInterval;

namespace {
// The texts carry no offset, so Qt reads them as local time, for the reminder and for "now" alike.
QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// All tasks share one id, which the service test relies on when it looks up the key of a shown
// notification.
NoteTask task(std::optional<QDateTime> reminder, RepeatInterval interval, std::optional<QDateTime> due = {})
{
    NoteTask t;
    t.id = u"task-1"_qs;
    t.reminderDate = reminder;
    t.repeatInterval = interval;
    t.dueDate = due;
    return t;
}

// Turns the plan into text to the minute, so a failed comparison prints readable dates.
QStringList dates(const QList<PlannedNotification> &planned)
{
    QStringList list;
    for (const auto &p : planned)
        list << p.when.toString(u"yyyy-MM-dd hh:mm"_qs);
    return list;
}
} // namespace

TEST(ReminderScheduleTest, MonthlyRemindersKeepToTheMonthsLastDay)
{
    const auto planned = ReminderSchedule::plan(task(at("2027-01-31T08:30:00"), RepeatInterval::monthly), at("2027-01-01T00:00:00"));
    ASSERT_EQ(planned.size(), 10);
    // Each date is counted from the original 31st. Stepping from the previous date instead would
    // stay on the 28th after February.
    EXPECT_EQ(dates(planned).mid(0, 5), (QStringList{u"2027-01-31 08:30"_qs, u"2027-02-28 08:30"_qs, u"2027-03-31 08:30"_qs,
                                                     u"2027-04-30 08:30"_qs, u"2027-05-31 08:30"_qs}));
    // 2028 is a leap year, so the 30th is pulled back to the 29th rather than the 28th. The time
    // of day stays.
    EXPECT_EQ(ReminderSchedule::step(at("2028-01-30T09:00:00"), RepeatInterval::monthly), at("2028-02-29T09:00:00"));
}

TEST(ReminderScheduleTest, YearlyRemindersOn29FebruaryFallOn28FebruaryInOtherYears)
{
    const auto planned = ReminderSchedule::plan(task(at("2028-02-29T07:00:00"), RepeatInterval::yearly), at("2028-01-01T00:00:00"));
    ASSERT_EQ(planned.size(), 10);
    // As with the months, the original day is kept: 2032 is a leap year again and returns to the
    // 29th, which repeated steps from the 28th would not do.
    EXPECT_EQ(dates(planned).mid(0, 5), (QStringList{u"2028-02-29 07:00"_qs, u"2029-02-28 07:00"_qs, u"2030-02-28 07:00"_qs,
                                                     u"2031-02-28 07:00"_qs, u"2032-02-29 07:00"_qs}));
}

TEST(ReminderScheduleTest, IntervalsCountAndPastRemindersMoveOn)
{
    struct Case
    {
        const char *label;
        NoteTask task;
        const char *now;
        QStringList expected;  // the first dates, and `count` in all
        int count;
    };
    // The past cases turn on the time of day and the original rhythm. On 20 May at 12:00 that
    // day's 10:00 has gone, so daily goes on from the 21st. The weekly one began on a Monday in
    // 2020, and the first Monday after 20 May 2027 is the 24th. The monthly one seen on 15 April
    // falls on the 30th and then returns to the 31st in May.
    const Case cases[] = {
        {"none: one", task(at("2027-05-01T10:00:00"), RepeatInterval::none), "2027-04-01T00:00:00", {u"2027-05-01 10:00"_qs}, 1},
        {"daily: ten", task(at("2027-05-01T10:00:00"), RepeatInterval::daily), "2027-04-01T00:00:00",
         {u"2027-05-01 10:00"_qs, u"2027-05-02 10:00"_qs}, 10},
        {"weekly", task(at("2027-05-01T10:00:00"), RepeatInterval::weekly), "2027-04-01T00:00:00",
         {u"2027-05-01 10:00"_qs, u"2027-05-08 10:00"_qs}, 10},
        {"biweekly", task(at("2027-05-01T10:00:00"), RepeatInterval::biweekly), "2027-04-01T00:00:00",
         {u"2027-05-01 10:00"_qs, u"2027-05-15 10:00"_qs}, 10},
        {"past, daily: from the next day ahead", task(at("2027-05-01T10:00:00"), RepeatInterval::daily),
         "2027-05-20T12:00:00", {u"2027-05-21 10:00"_qs, u"2027-05-22 10:00"_qs}, 10},
        {"past, weekly, years ago", task(at("2020-01-06T10:00:00"), RepeatInterval::weekly), "2027-05-20T12:00:00",
         {u"2027-05-24 10:00"_qs}, 10},
        {"past, monthly on the 31st", task(at("2027-01-31T08:00:00"), RepeatInterval::monthly), "2027-04-15T00:00:00",
         {u"2027-04-30 08:00"_qs, u"2027-05-31 08:00"_qs}, 10},
        {"past without interval: none", task(at("2027-05-01T10:00:00"), RepeatInterval::none), "2027-05-02T00:00:00", {}, 0},
        {"nothing set", task(std::nullopt, RepeatInterval::daily), "2027-05-02T00:00:00", {}, 0},
    };
    for (const Case &c : cases) {
        const auto planned = ReminderSchedule::plan(c.task, at(c.now));
        EXPECT_EQ(planned.size(), c.count) << c.label;
        // Only as many dates as the case lists are compared; the count above covers the rest. For
        // an empty list both sides are empty, so there the count alone decides.
        EXPECT_EQ(dates(planned).mid(0, c.expected.size()), c.expected) << c.label;
        for (const auto &p : planned)
            EXPECT_GT(p.when, at(c.now)) << c.label;
    }
}

TEST(ReminderScheduleTest, DueDatesAndDoneTasks)
{
    const QDateTime now = at("2027-05-01T00:00:00");
    auto withDue = task(at("2027-05-02T09:00:00"), RepeatInterval::none, at("2027-05-03T18:00:00"));
    const auto planned = ReminderSchedule::plan(withDue, now);
    // One reminder, since the task does not repeat, followed by the due date. The due entry has a
    // slot of its own that keeps it apart from the reminders.
    ASSERT_EQ(planned.size(), 2);
    EXPECT_EQ(planned[1].kind, PlannedNotification::Kind::due);
    EXPECT_EQ(planned[1].slot, ReminderSchedule::dueSlot);
    EXPECT_EQ(planned[1].when, at("2027-05-03T18:00:00"));

    // With no reminder set and the due date a day behind now, nothing is left to plan; a past due
    // date is not moved on as a repeating reminder is.
    EXPECT_TRUE(ReminderSchedule::plan(task(std::nullopt, RepeatInterval::none, at("2027-04-30T18:00:00")), now).isEmpty())
        << "a past due date";
    withDue.isDone = true;
    // Both dates still lie ahead, so only the done flag can have emptied the plan.
    EXPECT_TRUE(ReminderSchedule::plan(withDue, now).isEmpty());
}

TEST(NotificationServiceTest, ShowsDueNotificationsAndADoneTaskOnlyCancels)
{
    auto sink = std::make_shared<MemoryNotificationSink>();
    // Joins the text key and the task's title with a bar, so the checks below show which text was
    // chosen and that the title reached it.
    NotificationService service(sink, [](const QString &key, const QString &title) { return key + u'|' + title; });
    // The first reminder is close enough to fire during the test, while the due date is far enough
    // off to stay pending throughout.
    NoteTask t = task(QDateTime::currentDateTime().addMSecs(150), RepeatInterval::daily,
                      QDateTime::currentDateTime().addDays(3));
    service.scheduleTaskReminder(t, u"Water the figs"_qs);
    EXPECT_EQ(service.pending().size(), 11) << "ten reminders and the due date";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sink->shown().isEmpty(); }, 5000));
    EXPECT_EQ(sink->shown().first().title, u"notif_task_reminder_title|Water the figs");
    // Slot 0 is the first reminder of the series; the key is built from the task's id and the
    // slot.
    EXPECT_EQ(sink->shown().first().key, NotificationService::keyOf(u"task-1"_qs, 0));
    // 11 - 1 = 10: the shown entry leaves the list and no further reminder is added in its place.
    EXPECT_EQ(service.pending().size(), 10);
    // Pending entries are kept in time order: the due date (in three days) sits among the reminders.
    const auto due = std::find_if(service.pending().begin(), service.pending().end(),
                                  [](const auto &p) { return p.slot == ReminderSchedule::dueSlot; });
    // Has to stop the test here, because the next line reads through the iterator.
    ASSERT_NE(due, service.pending().end());
    EXPECT_EQ(due->title, u"notif_task_due_title|Water the figs");
    EXPECT_TRUE(std::is_sorted(service.pending().begin(), service.pending().end(),
                               [](const auto &a, const auto &b) { return a.when < b.when; }));

    // Scheduling again replaces, it does not add. A reminder at this very millisecond is
    // still due (and shows again at once): the first one has to lie behind us.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QDateTime::currentDateTime() > *t.reminderDate; }, 5000));
    service.scheduleTaskReminder(t, u"Water the figs"_qs);
    // The count would be 21 or more if the old entries had stayed. The series is planned anew from
    // the next day, so it has ten reminders again, plus the due date.
    EXPECT_EQ(service.pending().size(), 11) << "the past reminder moved on by a day";
    // An hour is a generous bound: the next reminder is about a day away, and one due at once
    // would fail clearly.
    EXPECT_GT(service.pending().first().when, QDateTime::currentDateTime().addSecs(3600));
    t.isDone = true;
    // A done task plans nothing, so the call comes down to its cancelling part, which covers both
    // the pending entries and the one already on screen.
    service.scheduleTaskReminder(t, u"Water the figs"_qs);
    EXPECT_TRUE(service.pending().isEmpty());
    EXPECT_TRUE(sink->shown().isEmpty()) << "the shown reminder is withdrawn";
}
