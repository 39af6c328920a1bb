// Relative time texts, repetition names, blossom colours, progress bands and avatar rules.
#include "services/view/view_helpers.h"

#include <gtest/gtest.h>

using hortana::domain::RepeatInterval;
namespace svc = hortana::services;

namespace {

// "<key>" or "<key:argument>" for its one argument.
QString echo(const QString &key, const QVariantMap &args)
{
    return args.isEmpty() ? u"<"_qs + key + u">"_qs : u"<"_qs + key + u":"_qs + args.first().toString() + u">"_qs;
}

} // namespace

TEST(SvcViewHelpersTest, RelativeTimeAtItsBoundaries)
{
    const QDateTime now = QDateTime(QDate(2026, 6, 15), QTime(12, 0), Qt::UTC);
    constexpr qint64 minute = 60, hour = 3600, day = 86400;
    struct Case
    {
        qint64 secondsAgo;
        QString expected;
    };
    const Case cases[] = {
        {-3600, u"<just_now>"_qs}, // in the future
        {0, u"<just_now>"_qs},
        {59, u"<just_now>"_qs},
        {60, u"<time_ago:<minutes:1>>"_qs},
        {59 * minute + 59, u"<time_ago:<minutes:59>>"_qs},
        {hour, u"<time_ago:<hours:1>>"_qs},
        {23 * hour + 59 * minute, u"<time_ago:<hours:23>>"_qs},
        {day, u"<time_ago:<days:1>>"_qs},
        {6 * day + 23 * hour, u"<time_ago:<days:6>>"_qs},
        {7 * day, u"<time_ago:<weeks:1>>"_qs},
        {29 * day, u"<time_ago:<weeks:4>>"_qs},
        {30 * day, u"<time_ago:<months:1>>"_qs},
        {364 * day, u"<time_ago:<months:12>>"_qs},
        {365 * day, u"<time_ago:<years:1>>"_qs},
        {800 * day, u"<time_ago:<years:2>>"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.secondsAgo);
        EXPECT_EQ(svc::formatRelativeTime(now.addSecs(-c.secondsAgo), now, echo), c.expected);
    }
}

TEST(SvcViewHelpersTest, RepeatIntervalNames)
{
    EXPECT_EQ(svc::displayName(RepeatInterval::none, echo), u"<None>"_qs);
    EXPECT_EQ(svc::displayName(RepeatInterval::biweekly, echo), u"<Biweekly>"_qs);
    EXPECT_EQ(svc::displayName(RepeatInterval::yearly, echo), u"<Yearly>"_qs);
}

TEST(SvcViewHelpersTest, BlossomColourWords)
{
    EXPECT_EQ(svc::getColorFromName(u"hellgelb"_qs), 0xFFFFF597u);
    EXPECT_EQ(svc::getColorFromName(u"weiß"_qs), 0xFFFFFFFFu);
    EXPECT_EQ(svc::getColorFromName(u"grün"_qs), 0xFF4CAF50u);
    EXPECT_EQ(svc::getColorFromName(u"pink"_qs), svc::getColorFromName(u"rosa"_qs));
    EXPECT_EQ(svc::getColorFromName(u"Rot"_qs), 0xFF9E9E9Eu);
    EXPECT_EQ(svc::getColorFromName(std::nullopt), 0xFF9E9E9Eu);
}

TEST(SvcViewHelpersTest, ProgressFractionAndColourBand)
{
    EXPECT_EQ(svc::progressFraction(5, 0), 0.0);
    EXPECT_EQ(svc::progressFraction(5, -1), 0.0);
    EXPECT_EQ(svc::progressFraction(15, 10), 1.0);
    EXPECT_EQ(svc::progressFraction(-2, 10), 0.0);
    EXPECT_EQ(svc::progressFraction(3, 10), 0.3);
    struct Case
    {
        double fraction;
        int band;
    };
    for (const Case c : {Case{0.0, 0}, Case{0.29, 0}, Case{0.3, 1}, Case{0.59, 1}, Case{0.6, 2}, Case{0.89, 2},
                         Case{0.9, 3}, Case{1.0, 3}})
        EXPECT_EQ(svc::progressColorBand(c.fraction), c.band) << c.fraction;
    EXPECT_EQ(svc::progressColorBand(svc::progressFraction(9, 10)), 3);
}

TEST(SvcViewHelpersTest, AvatarPictureKindAndOnlineState)
{
    using svc::AvatarPictureKind;
    const QString initials = u"ui-avatars.example"_qs;
    EXPECT_EQ(svc::avatarPictureKind(u"https://cdn.example/a.jpg"_qs, initials), AvatarPictureKind::web);
    EXPECT_EQ(svc::avatarPictureKind(u"https://ui-avatars.example/api/?name=A+B"_qs, initials),
              AvatarPictureKind::fallback);
    EXPECT_EQ(svc::avatarPictureKind(u"https://ui-avatars.example/api/?name=A"_qs, u"https://ui-avatars.example"_qs),
              AvatarPictureKind::fallback);
    EXPECT_EQ(svc::avatarPictureKind(u"assets/images/avatar.png"_qs, initials), AvatarPictureKind::asset);
    EXPECT_EQ(svc::avatarPictureKind(u""_qs, initials), AvatarPictureKind::fallback);
    EXPECT_EQ(svc::avatarPictureKind(u"/home/a.png"_qs, initials), AvatarPictureKind::fallback);

    const QDateTime now = QDateTime(QDate(2026, 6, 15), QTime(12, 0), Qt::UTC);
    EXPECT_TRUE(svc::isOnline(now.addSecs(-(9 * 60 + 59)), now));
    EXPECT_FALSE(svc::isOnline(now.addSecs(-10 * 60), now));
    EXPECT_FALSE(svc::isOnline(std::nullopt, now));
}
