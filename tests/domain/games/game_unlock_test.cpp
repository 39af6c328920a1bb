// The hub's unlock rules against a fixed clock.
#include "domain/games/game_unlock.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <chrono>

using namespace hortana::domain;
using namespace std::chrono;
using Instant = GameUnlockChecker::Instant;

namespace {

// 2026-12-21 12:00:00 UTC.
const Instant Now = Instant(sys_days(year(2026) / 12 / 21)) + hours(12);

// Registered this long before `Now`, written as the back end writes times (microseconds).
QString registeredAgo(microseconds ago)
{
    const qint64 us = duration_cast<microseconds>((Now - ago).time_since_epoch()).count();
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(us / 1000, Qt::UTC);
    return at.toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_qs) + u"%1+00:00"_qs.arg(int(us % 1000), 3, 10, QChar(u'0'));
}

CustomUser user(const QString &registeredOn, qint64 mossbits, QString role = CustomUser::UserRole)
{
    CustomUser made;
    made.id = u"u1"_qs;
    made.registeredOn = registeredOn;
    made.mossbits = mossbits;
    made.role = std::move(role);
    return made;
}

} // namespace

TEST(GameUnlockTest, LockedTilesSayWhatIsMissing)
{
    struct Case
    {
        const char *what;
        QString game;
        microseconds registeredBefore;
        qint64 mossbits;
        bool unlocked;
        UnlockText text;
    };
    const Case cases[] = {
        {"an hour before the week is up", u"relate_mandala"_qs, days(6) + hours(23), 150, false,
         {u"tUNLOCK_TIME_OR_MOSSBITS_HOURS"_qs, {u"1"_qs, u"0"_qs, u"50"_qs}}},
        {"two days to go", u"relate_mandala"_qs, days(5), 150, false,
         {u"tUNLOCK_TIME_OR_MOSSBITS_DAYS"_qs, {u"2"_qs, u"50"_qs}}},
        {"enough Mossbits", u"relate_mandala"_qs, days(5), 200, true, {u"tGAME_UNLOCKED"_qs, {}}},
        {"more than enough", u"whoami_tcg"_qs, days(1), 9999, true, {u"tGAME_UNLOCKED"_qs, {}}},
        {"exactly seven days: not yet", u"relate_mandala"_qs, days(7), 0, false,
         {u"tUNLOCK_TIME_OR_MOSSBITS_HOURS"_qs, {u"0"_qs, u"0"_qs, u"200"_qs}}},
        {"one microsecond later", u"relate_mandala"_qs, days(7) + microseconds(1), 0, true,
         {u"tGAME_UNLOCKED"_qs, {}}},
        {"a negative balance misses no more than the rule", u"whoami_text"_qs, days(2), -500, false,
         {u"tUNLOCK_TIME_OR_MOSSBITS_DAYS"_qs, {u"10"_qs, u"1000"_qs}}},
        {"the duel has no rule", u"plant_duel"_qs, days(0), -10, true, {u"tGAME_UNLOCKED"_qs, {}}},
        {"minutes within the hour", u"design_duell_cards"_qs, days(19) + hours(22) + minutes(15), 2499, false,
         {u"tUNLOCK_TIME_OR_MOSSBITS_HOURS"_qs, {u"1"_qs, u"45"_qs, u"1"_qs}}},
    };
    for (const Case &c : cases) {
        const CustomUser player = user(registeredAgo(c.registeredBefore), c.mossbits);
        EXPECT_EQ(GameUnlockChecker::isUnlocked(c.game, player, Now), c.unlocked) << c.what;
        EXPECT_EQ(GameUnlockChecker::unlockCountdown(c.game, player, Now), c.text) << c.what;
    }
}

TEST(GameUnlockTest, TheRelatePhotosAreOpenForAnyBalanceNotNegative)
{
    for (const qint64 balance : {0, 1, 5000}) {
        EXPECT_TRUE(GameUnlockChecker::isUnlocked(u"relate_photos"_qs, user(registeredAgo(seconds(0)), balance), Now));
        EXPECT_TRUE(GameUnlockChecker::isUnlocked(u"relate_photos"_qs, user(u""_qs, balance), Now));
    }
}

TEST(GameUnlockTest, AnUnreadableRegistrationCountsFromNow)
{
    for (const QString &text : {u""_qs, u"yesterday"_qs, u"2026-13-40T00:00:00Z"_qs}) {
        EXPECT_EQ(GameUnlockChecker::parseRegisteredOn(text, Now), Now) << text.toStdString();
        EXPECT_EQ(GameUnlockChecker::unlockCountdown(u"relate_mandala"_qs, user(text, 0), Now),
                  (UnlockText{u"tUNLOCK_TIME_OR_MOSSBITS_DAYS"_qs, {u"7"_qs, u"200"_qs}}));
    }
    // The microseconds the back end writes are kept.
    EXPECT_EQ(GameUnlockChecker::parseRegisteredOn(u"2026-12-21T12:00:00.123456Z"_qs, Now), Now + microseconds(123456));
}

TEST(GameUnlockTest, OnlyAdministratorsSeeTheTycoon)
{
    EXPECT_EQ(hubGameKeysFor(u"admin"_qs).size(), 7);
    EXPECT_EQ(hubGameKeysFor(u"admin"_qs).last(), u"hortana_tycoon"_qs);
    for (const QString &role : {u"user"_qs, u""_qs, u"Admin"_qs, u"admin "_qs})
        EXPECT_EQ(hubGameKeysFor(role).size(), 6) << role.toStdString();
    EXPECT_EQ(hubGameKeysFor(u"user"_qs).first(), u"plant_duel"_qs);
}
