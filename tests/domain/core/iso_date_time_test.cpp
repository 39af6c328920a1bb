// Reading ISO-8601 date-time texts.
#include "domain/core/iso_date_time.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

TEST(IsoDateTimeTest, ReadsUtcOffsetAndLocalForms)
{
    const QDateTime utc(QDate(2026, 12, 14), QTime(1, 9, 37, 250), Qt::UTC);
    const struct { const char *text; QDateTime utc; } cases[] = {
        {"2026-12-14T01:09:37.250Z", utc},
        {"2026-12-14T01:09:37.250731Z", utc},
        {"2026-12-14 03:09:37.25+02:00", utc},
        {"2026-12-14T00:09:37.250-0100", utc},
        {"2026-12-14T01:09:37.250+00", utc},
        {"2026-12-14T01:09Z", QDateTime(QDate(2026, 12, 14), QTime(1, 9), Qt::UTC)},
    };
    for (const auto &c : cases) {
        const auto parsed = parseIsoDateTime(QString::fromLatin1(c.text));
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->toUTC(), c.utc) << c.text;
    }
    const auto local = parseIsoDateTime(u"2026-06-01T12:00:00"_qs);
    ASSERT_TRUE(local.has_value());
    EXPECT_EQ(local->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(local->time(), QTime(12, 0));
    EXPECT_EQ(parseIsoDateTime(u"2026-06-01"_qs)->date(), QDate(2026, 6, 1));
}

TEST(IsoDateTimeTest, RefusesTextsThatAreNoTime)
{
    for (const QString &bad : {u""_qs, u"tomorrow"_qs, u"2026-02-30T00:00:00Z"_qs, u"2026-12-14T25:00:00Z"_qs,
                               u"14.12.2026"_qs, u"2026-12-14T01:09:37Zjunk"_qs})
        EXPECT_EQ(parseIsoDateTime(bad), std::nullopt) << bad.toStdString();
}
