// The achievements page in the started app on the local cloud, opened from the home page's
// menu by a user whose progress the procedures counted: the cached list shows at once, a
// second opening within a minute does not evaluate again while a pull does; a claim flies,
// lowers the badge by one and raises the balance; two taps on one claim credit it once; the
// daily combo counts the day's completed goals.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "app/startup/app_startup.h"
#include "presentation/core/badge_counts.h"
#include "services/achievements/user_achievements_service.h"
#include "services/rewards/activity_service.h"
#include "support/app_run.h"
#include "support/ui_harness.h"

#include <QPointer>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

using hortana::presentation::BadgeCounts;
using hortana::services::ActivityService;
using hortana::services::UserAchievementsService;
using hortana::test::AppRun;
using hortana::test::UiHarness;
using hortana::test::awaitTask;

namespace {

class AchievementsPageCloudTest : public hortana::test::CloudClientTest
{
protected:
    // An account of the test's own that played a game, discovered a plant and wrote a
    // comment today, and the app started signed in as it on the home page.
    void startWithProgress(const QString &label)
    {
        const auto cloud = client();
        me = signedInUser(*cloud, label, Json::object());
        ActivityService activities(*cloud);
        (void)awaitTask(activities.log(u"game_played"_qs));
        (void)awaitTask(activities.log(u"plant_discovered"_qs, u"501"_qs));
        (void)awaitTask(activities.log(u"comment_posted"_qs, u"9001"_qs));
        run = AppRun::startSignedIn(env(), dir.path(), me.email, me.password);
        ASSERT_TRUE(run->reaches(u"HomeRoute"_qs)) << run->top().toStdString();
        ASSERT_TRUE(run->ui->waitForItem(u"homePage"_qs));
        ASSERT_TRUE(run->settled());
        if (QQuickItem *tour = run->ui->item(u"helpTourSkip"_qs); tour && tour->isVisible()) {
            ASSERT_TRUE(run->ui->click(tour));
        }
    }

    void openFromTheMenu()
    {
        UiHarness &ui = *run->ui;
        ASSERT_TRUE(ui.click(u"dropMenuButton"_qs));
        ASSERT_TRUE(ui.waitForPopup(u"dropMenu"_qs));
        ASSERT_TRUE(ui.click(anywhere(u"menuAchievements"_qs)));
        ASSERT_TRUE(run->reaches(u"AchievementsRoute"_qs));
        ASSERT_TRUE(ui.waitForItem(u"achievementsPage"_qs));
    }

    // An item of the page or of the window's overlay (the menu, the reward's flight).
    [[nodiscard]] QQuickItem *anywhere(const QString &name) const
    {
        if (QQuickItem *found = run->ui->item(name))
            return found;
        QQuickItem *root = run->ui->window()->contentItem();
        while (root->parentItem())
            root = root->parentItem();
        return UiHarness::visualChild(root, name);
    }
    [[nodiscard]] UserAchievementsService &service() const
    {
        return *run->startup->services().get<UserAchievementsService>();
    }
    [[nodiscard]] QQuickItem *inside(const QString &parent, const QString &name) const
    {
        QQuickItem *root = run->ui->item(parent);
        return root ? UiHarness::visualChild(root, name) : nullptr;
    }
    [[nodiscard]] QString countOf(const QString &row) const
    {
        QQuickItem *count = inside(row, u"progressCircleCount"_qs);
        return count ? count->property("text").toString() : QString();
    }
    [[nodiscard]] bool readyToClaim(const QString &row) const
    {
        QQuickItem *button = inside(row, u"rewardClaimButton"_qs);
        return button && button->isVisible();
    }
    // The page's lifetime card of `key` as its model holds it.
    [[nodiscard]] QVariantMap lifetimeEntry(const QString &key) const
    {
        QObject *model = run->ui->item(u"achievementsPage"_qs)->property("model").value<QObject *>();
        for (const QVariant &entry : model->property("lifetime").toList())
            if (entry.toMap().value(u"key"_qs).toString() == key)
                return entry.toMap();
        return {};
    }
    [[nodiscard]] qint64 balance() const
    {
        return sqlValue(u"SELECT mossbits FROM users WHERE id = '%1'"_qs.arg(me.id)).toLongLong();
    }

    QTemporaryDir dir;
    hortana::test::TestUser me;
    std::unique_ptr<AppRun> run;
};

} // namespace

TEST_F(AchievementsPageCloudTest, ASecondOpeningWithinAMinuteShowsTheCacheAndOnlyFetchesWhileAPullEvaluates)
{
    ASSERT_NO_FATAL_FAILURE(startWithProgress(u"ach-open"_qs));
    UiHarness &ui = *run->ui;
    ASSERT_NO_FATAL_FAILURE(openFromTheMenu());
    ASSERT_TRUE(UiHarness::waitFor([&] { return readyToClaim(u"achievementRow_daily_play_game"_qs); }));
    ASSERT_TRUE(service().lastEvaluation().has_value());
    const QDateTime evaluated = *service().lastEvaluation();
    EXPECT_EQ(countOf(u"achievementRow_daily_read_3_plants"_qs), u"1/3"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return BadgeCounts::instance().achievements() == 3; }))
        << "the two daily goals and the first plant wait; " << BadgeCounts::instance().achievements();
    ASSERT_TRUE(run->settled());
    ui.screenshot(u"achievements_cloud_daily"_qs);
    ASSERT_TRUE(ui.click(u"achievementsBack"_qs));
    ASSERT_TRUE(run->reaches(u"HomeRoute"_qs));
    ASSERT_TRUE(run->settled());

    // What the cloud holds changes behind the app's back: only a fetch shows it, an evaluation
    // would count the plant again.
    sql(u"UPDATE user_achievement_progress SET current_value = 0 WHERE user_id = '%1' "
        "AND achievement_key = 'daily_read_3_plants'"_qs.arg(me.id));
    ASSERT_NO_FATAL_FAILURE(openFromTheMenu());
    EXPECT_FALSE(ui.item(u"achievementsLoading"_qs)->isVisible()) << "the cached list shows at once";
    EXPECT_TRUE(ui.item(u"achievementsTabs"_qs)->isVisible());
    ASSERT_TRUE(UiHarness::waitFor([&] { return countOf(u"achievementRow_daily_read_3_plants"_qs) == u"0/3"; }));
    EXPECT_EQ(service().lastEvaluation(), evaluated) << "evaluated less than a minute ago";

    // A pull evaluates always.
    ASSERT_TRUE(run->settled());
    QQuickItem *list = ui.item(u"achievementsDailyList"_qs);
    ASSERT_NE(list, nullptr);
    QPoint at = list->mapToScene(QPointF(list->width() / 2, 40)).toPoint();
    QTest::mousePress(ui.window(), Qt::LeftButton, {}, at, UiHarness::newTapDelay());
    for (int i = 0; i < 20; ++i) {
        at.ry() += 12;
        QTest::mouseMove(ui.window(), at, 16);
    }
    QTest::mouseRelease(ui.window(), Qt::LeftButton, {}, at, 16);
    ASSERT_TRUE(UiHarness::waitFor([&] { return countOf(u"achievementRow_daily_read_3_plants"_qs) == u"1/3"; }));
    EXPECT_NE(service().lastEvaluation(), evaluated);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(AchievementsPageCloudTest, AClaimFliesLowersTheBadgeAndRaisesTheBalanceAndTwoTapsCreditOnce)
{
    ASSERT_NO_FATAL_FAILURE(startWithProgress(u"ach-claim"_qs));
    UiHarness &ui = *run->ui;
    ASSERT_NO_FATAL_FAILURE(openFromTheMenu());
    ASSERT_TRUE(UiHarness::waitFor([&] { return readyToClaim(u"achievementRow_daily_write_comment"_qs); }));
    ASSERT_TRUE(UiHarness::waitFor([&] { return BadgeCounts::instance().achievements() == 3; }));
    // The combo counts the day's completed goals over its target.
    EXPECT_EQ(inside(u"achievementsDaily"_qs, u"comboProgressText"_qs)->property("text").toString(),
              u"2 of 3 goals done"_qs);
    EXPECT_TRUE(inside(u"achievementsDailyTab"_qs, u"achievementsDailyTabDot"_qs)->isVisible());
    ASSERT_TRUE(run->settled());

    const qint64 before = balance();
    ASSERT_TRUE(ui.click(inside(u"achievementRow_daily_play_game"_qs, u"rewardClaimButton"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"achievementsPage"_qs)->property("rewardFlights").toInt() == 1; }));
    ASSERT_TRUE(UiHarness::waitFor([&] { return BadgeCounts::instance().achievements() == 2; }));
    EXPECT_EQ(balance(), before + 5);
    ASSERT_TRUE(UiHarness::waitFor([&] {
        QQuickItem *text = inside(u"achievementsBalanceChip"_qs, u"mossbitPillText"_qs);
        return text && text->property("text").toString() == u"%1 \u20A5"_qs.arg(before + 5);
    })) << "the chip follows the user's record, read again";
    ASSERT_TRUE(UiHarness::waitFor([&] {
        QQuickItem *circle = inside(u"achievementRow_daily_play_game"_qs, u"progressCircle"_qs);
        return circle && circle->property("centre").toString() == u"tick";
    }));
    EXPECT_EQ(inside(u"achievementRow_daily_play_game"_qs, u"progressCircle"_qs)->property("centre").toString(), u"tick"_qs);
    // Another daily goal still waits: the tab keeps its dot.
    EXPECT_TRUE(inside(u"achievementsDailyTab"_qs, u"achievementsDailyTabDot"_qs)->isVisible());

    // Two taps on the first plant's claim before its answer: two claims, one credit.
    ASSERT_TRUE(ui.click(u"achievementsLifetimeTab"_qs));
    const auto firstPlantClaim = [&] { return inside(u"tieredCard_first_plant"_qs, u"tieredCardClaimButton"_qs); };
    ASSERT_TRUE(UiHarness::waitFor([&] { return firstPlantClaim() && firstPlantClaim()->isVisible(); }));
    ASSERT_TRUE(run->settled());
    const qint64 beforeTwo = balance();
    QPointer<QQuickItem> claim = firstPlantClaim();
    ASSERT_TRUE(ui.clickOnly(claim));
    ASSERT_TRUE(claim) << "no answer yet: the same button takes the second tap";
    ASSERT_TRUE(ui.clickOnly(claim));
    // Claimed, the card moves below the unclaimed ones.
    ASSERT_TRUE(UiHarness::waitFor([&] { return lifetimeEntry(u"first_plant"_qs).value(u"claimed"_qs).toBool(); }));
    ASSERT_TRUE(UiHarness::waitFor([&] { return BadgeCounts::instance().achievements() == 1; }));
    EXPECT_EQ(balance(), beforeTwo + 10);
    EXPECT_EQ(ui.item(u"achievementsPage"_qs)->property("rewardFlights").toInt(), 2) << "one flight for the one credit";
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM user_achievement_progress WHERE user_id = '%1' AND claimed_at IS NOT NULL"_qs
                           .arg(me.id)),
              u"2"_qs);
    EXPECT_FALSE(inside(u"achievementsLifetimeTab"_qs, u"achievementsLifetimeTabDot"_qs)->isVisible());
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
