// Date-time texts as held and the ISO-8601 reader of map forms.
#include "domain/time/date_texts.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

TEST(DateTextsTest, WritesTheTimeInItsOwnZone)
{
    EXPECT_EQ(isoAsHeld(QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::LocalTime)), u"2024-03-01T12:00:00.000");
    EXPECT_EQ(isoAsHeld(QDateTime(QDate(2024, 3, 1), QTime(12, 0, 5, 250), Qt::UTC)), u"2024-03-01T12:00:05.250Z");
    EXPECT_EQ(debugDateText(QDateTime(QDate(987, 1, 2), QTime(3, 4), Qt::UTC)), u"0987-01-02 03:04:00.000Z");
}

TEST(DateTextsTest, ReadsIsoTextsAndRejectsOthers)
{
    struct Case
    {
        const char *text;
        std::optional<QDateTime> expected;
    };
    const Case cases[] = {
        {"2024-03-01", QDateTime(QDate(2024, 3, 1), QTime(0, 0), Qt::LocalTime)},
        {"2024-03-01T12:30:15", QDateTime(QDate(2024, 3, 1), QTime(12, 30, 15), Qt::LocalTime)},
        {"2024-03-01 12:30:15.5", QDateTime(QDate(2024, 3, 1), QTime(12, 30, 15, 500), Qt::LocalTime)},
        {"2024-03-01T12:30:15.123456Z", QDateTime(QDate(2024, 3, 1), QTime(12, 30, 15, 123), Qt::UTC)},
        {"2024-03-01T12:30:00+02:00", QDateTime(QDate(2024, 3, 1), QTime(10, 30), Qt::UTC)},
        {"2024-03-01T00:30:00-0130", QDateTime(QDate(2024, 3, 1), QTime(2, 0), Qt::UTC)},
        {"not a date", std::nullopt},
        {"2024-02-30", std::nullopt},
        {"2024-03-01T25:00:00", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases) {
        const auto parsed = parseIso8601(QString::fromLatin1(c.text));
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(*parsed, *c.expected) << c.text;
            EXPECT_EQ(parsed->timeSpec(), c.expected->timeSpec()) << c.text;
        }
    }
}
