// The time text of cloud rows, and cutting stamps to whole seconds.
#include "domain/core/date_time_extension.h"
#include "domain/core/db_time.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTimeZone>

using namespace hortana::domain;
using namespace std::chrono;

TEST(DbTimeTest, WritesMillisecondsAndMicrosecondsOnlyWhenNotZero)
{
    const auto base = sys_days{2026y / December / 14} + 1h + 9min + 37s;
    EXPECT_EQ(DbTime::iso(time_point_cast<microseconds>(base + 250ms)), u"2026-12-14T01:09:37.250Z");
    EXPECT_EQ(DbTime::iso(base + 250ms + 731us), u"2026-12-14T01:09:37.250731Z");
    EXPECT_EQ(DbTime::iso(time_point_cast<microseconds>(base)), u"2026-12-14T01:09:37.000Z");
    EXPECT_EQ(DbTime::iso(base + 5us), u"2026-12-14T01:09:37.000005Z");
}

TEST(DbTimeTest, ConvertsLocalTimesToUtc)
{
    const QDateTime berlin(QDate(2026, 7, 1), QTime(12, 0, 0, 5), QTimeZone("Europe/Berlin"));
    EXPECT_EQ(DbTime::iso(berlin), u"2026-07-01T10:00:00.005Z");
    const QDateTime local = QDateTime::currentDateTime();
    EXPECT_EQ(DbTime::iso(local), DbTime::iso(local.toUTC()));
    EXPECT_EQ(DbTime::isoOrNull(std::nullopt), std::nullopt);
    EXPECT_EQ(DbTime::isoOrNull(berlin), u"2026-07-01T10:00:00.005Z"_qs);
    EXPECT_TRUE(QRegularExpression(u"^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.(\\d{3}|\\d{6})Z$"_qs)
                    .match(DbTime::nowIso())
                    .hasMatch());
}

TEST(DbTimeTest, YearsOutsideFourDigitsCarryASignAndSixDigits)
{
    const auto at = [](int y) {
        return DbTime::iso(time_point_cast<microseconds>(sys_days{year{y} / January / 1}));
    };
    EXPECT_EQ(at(1969), u"1969-01-01T00:00:00.000Z");
    EXPECT_EQ(at(0), u"0000-01-01T00:00:00.000Z");
    EXPECT_EQ(at(-44), u"-0044-01-01T00:00:00.000Z");
    EXPECT_EQ(at(12000), u"+012000-01-01T00:00:00.000Z");
    EXPECT_EQ(at(-12000), u"-012000-01-01T00:00:00.000Z");
    // Just before the epoch: the fraction counts forward from the earlier second.
    EXPECT_EQ(DbTime::iso(sys_time<microseconds>(-1us)), u"1969-12-31T23:59:59.999999Z");
}

TEST(DateTimeExtensionTest, CutsToTheEarlierWholeSecondKeepingTheSpec)
{
    const QDateTime utc(QDate(2026, 3, 1), QTime(10, 15, 30, 999), Qt::UTC);
    const QDateTime cut = DateTimeExtension::roundToMilliseconds(utc);
    EXPECT_EQ(cut, QDateTime(QDate(2026, 3, 1), QTime(10, 15, 30, 0), Qt::UTC));
    EXPECT_EQ(cut.timeSpec(), Qt::UTC);

    const QDateTime local(QDate(2026, 3, 1), QTime(10, 15, 30, 999), Qt::LocalTime);
    EXPECT_EQ(DateTimeExtension::roundToMilliseconds(local).timeSpec(), Qt::LocalTime);
    EXPECT_EQ(DateTimeExtension::roundToMilliseconds(local).time(), QTime(10, 15, 30, 0));

    const QDateTime before1970 = QDateTime::fromMSecsSinceEpoch(-1500, Qt::UTC);
    EXPECT_EQ(DateTimeExtension::roundToMilliseconds(before1970).toMSecsSinceEpoch(), -2000);
}
