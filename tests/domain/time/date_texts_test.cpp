// Date-time texts as records hold them.
#include "domain/time/date_texts.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

TEST(DateTextsTest, WritesTheTimeInItsOwnZone)
{
    EXPECT_EQ(isoAsHeld(QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::LocalTime)), u"2024-03-01T12:00:00.000");
    EXPECT_EQ(isoAsHeld(QDateTime(QDate(2024, 3, 1), QTime(12, 0, 5, 250), Qt::UTC)), u"2024-03-01T12:00:05.250Z");
    EXPECT_EQ(isoAsHeld(QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::OffsetFromUTC, 7200)),
              u"2024-03-01T10:00:00.000Z");
    EXPECT_EQ(debugDateText(QDateTime(QDate(987, 1, 2), QTime(3, 4), Qt::UTC)), u"0987-01-02 03:04:00.000Z");
}
