// Dates and times as German and English write them, through the skeletons the note
// screens use; a time in local time whatever the zone.
#include "services/text/locale_format.h"

#include <gtest/gtest.h>

using hortana::services::LocaleFormat;

TEST(SvcLocaleFormatTest, SkeletonsWriteTheLocalesForms)
{
    const QDateTime morning(QDate(2026, 3, 14), QTime(9, 30), Qt::LocalTime);
    const QDateTime evening(QDate(2026, 11, 2), QTime(21, 5), Qt::LocalTime);
    struct Case
    {
        QDateTime time;
        const char *skeleton;
        const char *locale;
        QString expected;
    };
    const QList<Case> cases{
        {morning, "yMd", "de", u"14.3.2026"_qs},
        {morning, "jm", "de", u"09:30"_qs},
        {morning, "Hm", "de", u"09:30"_qs},
        {morning, "yMMMd", "de", u"14. März 2026"_qs},
        {morning, "yMd", "en", u"3/14/2026"_qs},
        // ICU puts a narrow no-break space before the day period.
        {morning, "jm", "en", u"9:30\u202FAM"_qs},
        {evening, "jm", "en", u"9:05\u202FPM"_qs},
        {evening, "Hm", "en", u"21:05"_qs},
        {evening, "yMMMd", "en", u"Nov 2, 2026"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.skeleton);
        EXPECT_EQ(LocaleFormat::format(c.time, QString::fromLatin1(c.skeleton), QString::fromLatin1(c.locale)),
                  c.expected);
    }
    // A UTC instant is written in local time.
    EXPECT_EQ(LocaleFormat::format(morning.toUTC(), u"Hm"_qs, u"de"_qs), u"09:30"_qs);
    EXPECT_EQ(LocaleFormat::dateAndTime(morning, u"de"_qs), u"14.3.2026 09:30"_qs);
    EXPECT_EQ(LocaleFormat::format(QDateTime(), u"yMd"_qs, u"de"_qs), QString());
}
