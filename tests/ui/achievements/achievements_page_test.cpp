// The achievements page over its own sources: the cached list shown at once or the spinner
// until the first fetch, one evaluation a minute on opening, the tabs' layouts, dots and
// order, the cards' looks, claims with and without a reward, and the goal rows' screens.
#include "app/router/app_router.h"
#include "presentation/achievements/achievements_page_model.h"
#include "application/user/user_cubit.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/wallet/mossbit_balance.h"
#include "support/ui_harness.h"
#include "ui/home/home_fixture.h"

#include <QCoroSignal>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

using namespace hortana;
using presentation::AchievementsPageModel;
using services::UserAchievement;
using test::UiHarness;

namespace {

// The one clock of all scenes. The page reads it through its sources and the entries' times are
// set relative to it, so countdown texts and the age of an evaluation are the same on every run.
const QDateTime sceneNow(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);

// An entry that is neither completed nor claimed, even when `current` reaches `target`: the state
// follows the times set by the two helpers below, not the numbers. Its period ends 3 h 20 min
// after the scene's clock, which is the countdown seen where a test sets no other end.
UserAchievement achievement(const char *key, const char *period, qint64 current, qint64 target,
                            const char *tier = "bronze")
{
    UserAchievement a;
    a.achievementKey = QString::fromLatin1(key);
    a.period = QString::fromLatin1(period);
    a.tier = QString::fromLatin1(tier);
    a.titleKey = u"tACHIEVEMENTS"_qs;
    a.descriptionKey = u"tACHIEVEMENTS_EMPTY"_qs;
    a.currentValue = current;
    a.targetValue = target;
    a.mossbits = 10;
    a.periodEnd = sceneNow.addSecs(3 * 3600 + 20 * 60);
    return a;
}

// Ready to claim: completed, with no claim time yet. It takes and returns a copy, so the calls can
// be nested around achievement().
UserAchievement completed(UserAchievement a)
{
    a.completedAt = sceneNow.addSecs(-600);
    return a;
}

UserAchievement claimed(UserAchievement a)
{
    a.completedAt = sceneNow.addSecs(-600);
    a.claimedAt = sceneNow.addSecs(-300);
    return a;
}

// Replaces everything the page would fetch, evaluate or claim with members of the fixture and
// counts the calls. These members outlive a single page, so a test can close the page, open it
// again and see what the second opening adds.
class AchievementsPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        presentation::NavigationDestinations::useRouter(&router);
        // The achievements route is already on the stack, so it starts at depth 2 and popping a
        // goal's screen brings the page back on top.
        router.replaceAll({{u"HomeRoute"_qs, {}}, {u"AchievementsRoute"_qs, {}}});
    }
    // The installed sources capture this fixture and the router is its member, so both are
    // withdrawn before it goes away.
    void TearDown() override
    {
        AchievementsPageModel::install(std::nullopt);
        presentation::NavigationDestinations::useRouter(nullptr);
    }

    // Sources over `list`; the fetch waits for the gate while `holdFetch` is set.
    void install()
    {
        AchievementsPageModel::Sources sources;
        sources.now = [] { return sceneNow; };
        // Hands out the current value on every call, so a claim that changes `cached` shows up the
        // next time the page reads it.
        sources.cachedSnapshot = [this] { return cached; };
        sources.fetchAll = [this]() -> QCoro::Task<QList<UserAchievement>> {
            ++fetches;
            // The signal comes only when the name really changes. To let a second held fetch go
            // on, a test has to set a name different from the one before.
            if (holdFetch)
                co_await qCoro(&gate, &QObject::objectNameChanged);
            // A copy: the task takes what it is given by moving it.
            co_return QList<UserAchievement>(list);
        };
        // Records the scene's time as the last evaluation. As that clock stands still, any later
        // opening in the same test finds an evaluation of age zero.
        sources.evaluate = [this]() -> QCoro::Task<qint64> {
            ++evaluations;
            lastEvaluation = sceneNow;
            co_return 0;
        };
        sources.lastEvaluation = [this] { return lastEvaluation; };
        // A reward of 0 stands for a claim that gave nothing: the key is noted but nothing else
        // changes. A positive one marks the entry in `cached` as claimed, while `list`, which a
        // fetch returns, stays as it was.
        sources.claim = [this](QString key) -> QCoro::Task<qint64> {
            claims << key;
            const qint64 reward = grant;
            if (reward > 0 && cached)
                for (UserAchievement &a : *cached)
                    if (a.achievementKey == key)
                        a = claimed(a);
            co_return reward;
        };
        sources.refreshBadge = [this] { ++badgeRefreshes; };
        sources.markClaimed = [this] { ++badgeClaims; };
        sources.refreshUser = [this] { ++userRefreshes; };
        AchievementsPageModel::install(sources);
    }

    // The sources are installed before the page is loaded so that it starts with them. The new
    // harness is built before an assignment would drop the old one, which is why tests that open
    // twice call ui.reset() in between.
    bool open(QSize size = {420, 800})
    {
        install();
        ui = std::make_unique<UiHarness>();
        if (ui->loadPage(u"Hortana.Achievements"_qs, u"AchievementsPage"_qs, {}, size))
            return true;
        ADD_FAILURE() << ui->errors().join(u'\n').toStdString();
        return false;
    }

    // An item that does not exist counts as not shown, so expecting false accepts both a hidden
    // item and one that was never created.
    [[nodiscard]] bool shown(const QString &name) const
    {
        QQuickItem *item = ui->item(name);
        return item && item->isVisible();
    }
    // Looks below one parent, because names such as "countdownChipText" occur once in each tab and
    // again in each row or card. Gives null when the parent is missing.
    [[nodiscard]] QQuickItem *inside(const QString &parent, const QString &name) const
    {
        QQuickItem *root = ui->item(parent);
        return root ? UiHarness::visualChild(root, name) : nullptr;
    }
    // An item of the page or of the window's overlay (the reward's flight).
    [[nodiscard]] QQuickItem *anywhere(const QString &name) const
    {
        if (QQuickItem *found = ui->item(name))
            return found;
        // The overlay need not lie under the page, so the search climbs to the topmost item and
        // covers the whole window from there.
        QQuickItem *root = ui->window()->contentItem();
        while (root->parentItem())
            root = root->parentItem();
        return UiHarness::visualChild(root, name);
    }
    [[nodiscard]] QObject *model() const
    {
        return ui->item(u"achievementsPage"_qs)->property("model").value<QObject *>();
    }
    // A failed ASSERT leaves only this helper, not the calling test, which goes on and records the
    // failure.
    void showTab(const char *tab) { ASSERT_TRUE(ui->click(QString::fromLatin1(tab))); }

    // A drag down from the list's top, far enough to pull it.
    void pull(const QString &listName)
    {
        QQuickItem *list = ui->item(listName);
        ASSERT_NE(list, nullptr);
        QPoint at = list->mapToScene(QPointF(list->width() / 2, 40)).toPoint();
        // Twenty steps of 12 pixels make a drag of 240 pixels. It is cut into timed moves because
        // the list has to see a finger moving; one jump would not read as a drag.
        QTest::mousePress(ui->window(), Qt::LeftButton, {}, at, UiHarness::newTapDelay());
        for (int i = 0; i < 20; ++i) {
            at.ry() += 12;
            QTest::mouseMove(ui->window(), at, 16);
        }
        QTest::mouseRelease(ui->window(), Qt::LeftButton, {}, at, 16);
    }

    app::AppRouter router{app::AuthGuard([] { return true; })};
    std::unique_ptr<UiHarness> ui;
    QList<UserAchievement> list;
    std::optional<QList<UserAchievement>> cached;
    // Empty until the first evaluation. It stays set when the page is closed, which is what the
    // one-minute rule is tested with.
    std::optional<QDateTime> lastEvaluation;
    // While this is set every fetch waits for `gate`, so whatever the page shows meanwhile cannot
    // come from a fetch.
    bool holdFetch = false;
    QObject gate;
    // The reward the next claim answers with; 0 means that nothing was granted.
    qint64 grant = 0;
    int fetches = 0;
    int evaluations = 0;
    int badgeRefreshes = 0;
    int badgeClaims = 0;
    int userRefreshes = 0;
    QStringList claims;
};

// Holds the fetch back in both halves, first with a cached list and then without, so the two
// openings differ only in the cache.
TEST_F(AchievementsPageTest, ACachedListShowsTheTabsAtOnceAndWithoutOneTheSpinnerWaitsForTheFetch)
{
    list = {achievement("daily_play_game", "daily", 0, 1)};
    cached = list;
    holdFetch = true;
    ASSERT_TRUE(open());
    EXPECT_FALSE(shown(u"achievementsLoading"_qs));
    EXPECT_TRUE(shown(u"achievementsTabs"_qs));
    EXPECT_TRUE(shown(u"achievementRow_daily_play_game"_qs));
    // Lets the waiting fetch finish before its page is closed.
    gate.setObjectName(u"go"_qs);
    ui.reset();

    // No cached list: only the spinner, until an empty answer gives three empty tabs.
    cached.reset();
    list.clear();
    ASSERT_TRUE(open());
    EXPECT_TRUE(shown(u"achievementsLoading"_qs));
    EXPECT_FALSE(shown(u"achievementsTabs"_qs));
    EXPECT_FALSE(shown(u"achievementsBalanceChip"_qs));
    // Another name than "go", since setting the same one again would send no signal and the
    // spinner would stay.
    gate.setObjectName(u"again"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"achievementsTabs"_qs); }));
    EXPECT_FALSE(shown(u"achievementsLoading"_qs));
    EXPECT_TRUE(shown(u"achievementsDailyEmpty"_qs));
    EXPECT_FALSE(shown(u"countdownChip"_qs)) << "an empty tab has no countdown";
    showTab("achievementsWeeklyTab");
    EXPECT_TRUE(shown(u"achievementsWeeklyEmpty"_qs));
    showTab("achievementsLifetimeTab");
    EXPECT_TRUE(shown(u"achievementsLifetimeEmpty"_qs));
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

// The rule is read off the counters: the first opening fetches, evaluates and fetches again, the
// second only fetches, and a pull evaluates whatever the age of the last evaluation.
TEST_F(AchievementsPageTest, OpeningWithinAMinuteOfAnEvaluationOnlyFetchesAndAPullAlwaysEvaluates)
{
    list = {achievement("daily_play_game", "daily", 0, 1), achievement("daily_write_note", "daily", 0, 1)};
    ASSERT_TRUE(open());
    // The badge is refreshed once the evaluation is through, so waiting for it makes the counts
    // below final.
    ASSERT_TRUE(UiHarness::waitFor([&] { return badgeRefreshes == 1; }));
    EXPECT_EQ(evaluations, 1);
    EXPECT_EQ(fetches, 2) << "before and after the evaluation";
    ui.reset();

    ASSERT_TRUE(open());
    ASSERT_TRUE(UiHarness::waitFor([&] { return fetches == 3; }));
    ASSERT_TRUE(shown(u"achievementRow_daily_write_note"_qs));
    EXPECT_EQ(evaluations, 1) << "the last evaluation is not a minute old";

    pull(u"achievementsDailyList"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return evaluations == 2 && badgeRefreshes == 2; }));
    // Two fetches from the first opening, one from the second and one from the pull.
    EXPECT_EQ(fetches, 4);
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

// The list is given out of order and with ends that differ between the combo and the goals, so the
// texts and positions tell which entry each part of the tab was taken from.
TEST_F(AchievementsPageTest, ATabShowsItsCountdownTheComboWithItsHeadingAndTheGoals)
{
    UserAchievement combo = achievement("daily_combo", "daily", 0, 3);
    // One second short of an hour, shown as 59 minutes. The goals end 3 h 20 min from now, so the
    // text shows whose end is used.
    combo.periodEnd = sceneNow.addSecs(59 * 60 + 59);
    // Its numbers are 1 of 1, yet it has no completion time, so it counts neither as done in the
    // combo's text nor as ready for the dot.
    UserAchievement late = achievement("daily_write_note", "daily", 1, 1);
    late.sortOrder = 20;
    UserAchievement early = completed(achievement("daily_play_game", "daily", 1, 1));
    early.sortOrder = 10;
    UserAchievement weeklyOnly = achievement("weekly_combo", "weekly", 0, 3);
    weeklyOnly.periodEnd = QDateTime::fromSecsSinceEpoch(0);
    list = {late, combo, early, weeklyOnly};
    cached = list;
    ASSERT_TRUE(open());

    EXPECT_EQ(inside(u"achievementsDaily"_qs, u"countdownChipText"_qs)->property("text").toString(),
              u"Resets in 59 min"_qs)
        << "the combo's end decides";
    EXPECT_TRUE(inside(u"achievementsDaily"_qs, u"comboBonusCard"_qs)->isVisible());
    EXPECT_TRUE(shown(u"achievementsDailySubGoals"_qs));
    // The 1 is the number of completed goals, as the combo's own current value is 0. The 3 is the
    // combo's target, as the tab has only two goals.
    EXPECT_EQ(inside(u"achievementsDaily"_qs, u"comboProgressText"_qs)->property("text").toString(),
              u"1 of 3 goals done"_qs);
    const QQuickItem *first = ui->item(u"achievementRow_daily_play_game"_qs);
    const QQuickItem *second = ui->item(u"achievementRow_daily_write_note"_qs);
    ASSERT_TRUE(first && second);
    EXPECT_LT(first->mapToScene({0, 0}).y(), second->mapToScene({0, 0}).y()) << "by sort order";
    // The dot stands for something to claim: the completed, unclaimed game goal lights the daily
    // tab, and the weekly combo at 0 of 3 lights nothing.
    EXPECT_TRUE(inside(u"achievementsDailyTab"_qs, u"achievementsDailyTabDot"_qs)->isVisible());
    EXPECT_FALSE(inside(u"achievementsWeeklyTab"_qs, u"achievementsWeeklyTabDot"_qs)->isVisible());
    ui->screenshot(u"achievements-daily-narrow"_qs);

    // The weekly tab holds only its combo: countdown (its end passed long ago), card, heading.
    showTab("achievementsWeeklyTab");
    EXPECT_EQ(inside(u"achievementsWeekly"_qs, u"countdownChipText"_qs)->property("text").toString(),
              u"Resets now"_qs);
    EXPECT_TRUE(inside(u"achievementsWeekly"_qs, u"comboBonusCard"_qs)->isVisible());
    EXPECT_TRUE(shown(u"achievementsWeeklySubGoals"_qs));
    EXPECT_FALSE(shown(u"achievementsWeeklyEmpty"_qs));
    ui->screenshot(u"achievements-weekly-narrow"_qs);
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

// With no combo to take the end from, the countdown uses the goal's own: 200 minutes from now,
// shown as 3 h 20 min.
TEST_F(AchievementsPageTest, WithoutAComboATabShowsOnlyTheCountdownAndTheGoals)
{
    list = {achievement("daily_play_game", "daily", 0, 1)};
    cached = list;
    ASSERT_TRUE(open());
    EXPECT_EQ(inside(u"achievementsDaily"_qs, u"countdownChipText"_qs)->property("text").toString(),
              u"Resets in 3 h 20 min"_qs);
    EXPECT_FALSE(inside(u"achievementsDaily"_qs, u"comboBonusCard"_qs)->isVisible());
    EXPECT_FALSE(shown(u"achievementsDailySubGoals"_qs));
    EXPECT_TRUE(shown(u"achievementRow_daily_play_game"_qs));
}

// One row for each state a goal can be in, including numbers that do not make a proper fraction
// and a key without a route.
TEST_F(AchievementsPageTest, GoalRowsShowTheirRingRewardAndChevronByState)
{
    // A target of 0 must not be divided by: the ring stays empty at 0.0 and its middle shows the
    // plain numbers, "4/0".
    UserAchievement noTarget = achievement("daily_write_comment", "daily", 4, 0);
    // 5 of 3 is held at a full ring. The row has no completion time, so it is still open: it keeps
    // its chevron and offers no claim.
    UserAchievement over = achievement("daily_read_3_plants", "daily", 5, 3);
    UserAchievement ready = completed(achievement("daily_play_game", "daily", 1, 1));
    UserAchievement done = claimed(achievement("daily_write_note", "daily", 1, 1));
    UserAchievement open_ = achievement("daily_garden_event", "daily", 0, 1);
    UserAchievement noRoute = achievement("daily_unknown_goal", "daily", 0, 2);
    list = {noTarget, over, ready, done, open_, noRoute};
    cached = list;
    ASSERT_TRUE(open());

    // What a row shows: the middle of its ring (the count, the goal's icon when the ring is full,
    // or a tick once claimed), how far the ring is filled, and whether the chevron or the claim
    // button is there. No row has both of those.
    struct Case
    {
        const char *row;
        const char *centre;
        double fraction;
        bool chevron;
        bool claimButton;
    };
    const Case cases[] = {
        {"achievementRow_daily_write_comment", "count", 0.0, true, false},
        {"achievementRow_daily_read_3_plants", "icon", 1.0, true, false},
        {"achievementRow_daily_play_game", "icon", 1.0, false, true},   // ready: no chevron though it has a route
        {"achievementRow_daily_write_note", "tick", 1.0, false, false},
        {"achievementRow_daily_garden_event", "count", 0.0, true, false},
        {"achievementRow_daily_unknown_goal", "count", 0.0, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        const QString row = QString::fromLatin1(c.row);
        ASSERT_NE(ui->item(row), nullptr);
        QQuickItem *circle = inside(row, u"progressCircle"_qs);
        EXPECT_EQ(circle->property("centre").toString(), QLatin1String(c.centre));
        EXPECT_DOUBLE_EQ(circle->property("fraction").toDouble(), c.fraction);
        EXPECT_EQ(inside(row, u"achievementRowChevron"_qs)->isVisible(), c.chevron);
        EXPECT_EQ(inside(row, u"rewardClaimButton"_qs)->isVisible(), c.claimButton);
    }
    EXPECT_EQ(inside(u"achievementRow_daily_write_comment"_qs, u"progressCircleCount"_qs)->property("text").toString(),
              u"4/0"_qs);
    EXPECT_DOUBLE_EQ(ui->item(u"achievementRow_daily_write_note"_qs)->opacity(), 0.55);

    // Neither a ready row nor a claimed one opens its screen; an open row does.
    ASSERT_TRUE(ui->click(inside(u"achievementRow_daily_play_game"_qs, u"achievementRowTitle"_qs)));
    ASSERT_TRUE(ui->click(inside(u"achievementRow_daily_write_note"_qs, u"achievementRowTitle"_qs)));
    ASSERT_TRUE(ui->click(inside(u"achievementRow_daily_unknown_goal"_qs, u"achievementRowTitle"_qs)));
    EXPECT_EQ(router.topRouteName(), u"AchievementsRoute"_qs);
    EXPECT_TRUE(claims.isEmpty());
    // Taken just before leaving, so the check after the return sees only what coming back adds.
    // The scene's clock has not moved, so this evaluation is not held back by the one-minute rule.
    const int evaluated = evaluations;
    ASSERT_TRUE(ui->click(inside(u"achievementRow_daily_garden_event"_qs, u"achievementRowTitle"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return router.topRouteName() == u"GardenRoutes"_qs; }));
    // Back from the goal's screen the page evaluates again.
    ASSERT_TRUE(router.popPage());
    ASSERT_TRUE(UiHarness::waitFor([&] { return evaluations == evaluated + 1; }));
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

// Claims twice on one page, first answered with 0 and then with 10, so the second half also shows
// that the first left nothing behind.
TEST_F(AchievementsPageTest, AGrantedClaimFliesToTheChipAndOneAnsweredWithNothingLeavesAllAlone)
{
    list = {completed(achievement("daily_play_game", "daily", 1, 1)), completed(achievement("daily_write_note", "daily", 1, 1))};
    cached = list;
    ASSERT_TRUE(open({1280, 800}));
    // Lets the work of opening finish first, so that it does not mix with the effects of the
    // claims.
    ASSERT_TRUE(UiHarness::waitFor([&] { return badgeRefreshes == 1; }));

    grant = 0;
    ASSERT_TRUE(ui->click(inside(u"achievementRow_daily_write_note"_qs, u"rewardClaimButton"_qs)));
    // The claim is noted as soon as the source is called; the checks after it show that an answer
    // of 0 starts no flight, lowers no badge, asks for no new balance and keeps the button for
    // another try.
    ASSERT_TRUE(UiHarness::waitFor([&] { return claims.size() == 1; }));
    EXPECT_EQ(ui->item(u"achievementsPage"_qs)->property("rewardFlights").toInt(), 0);
    EXPECT_EQ(badgeClaims, 0);
    EXPECT_EQ(userRefreshes, 0);
    EXPECT_TRUE(inside(u"achievementRow_daily_write_note"_qs, u"rewardClaimButton"_qs)->isVisible());

    grant = 10;
    QQuickItem *page = ui->item(u"achievementsPage"_qs);
    ASSERT_TRUE(ui->click(inside(u"achievementRow_daily_play_game"_qs, u"rewardClaimButton"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return page->property("rewardFlights").toInt() == 1; }))
        << claims.join(u',').toStdString();
    EXPECT_EQ(claims, (QStringList{u"daily_write_note"_qs, u"daily_play_game"_qs}));
    // A granted claim lowers the badge count by one and has the user read again, once each.
    EXPECT_EQ(badgeClaims, 1);
    EXPECT_EQ(userRefreshes, 1);
    // The flight removes itself when it lands.
    ASSERT_TRUE(UiHarness::waitFor([&] { return anywhere(u"rewardFlyAnimation"_qs) == nullptr; }));
    // The cached list moved the entry to its claimed look.
    EXPECT_EQ(inside(u"achievementRow_daily_play_game"_qs, u"progressCircle"_qs)->property("centre").toString(), u"tick"_qs);
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

// Starts the flight directly, without a claim, then stops its animation and sets the progress by
// hand, so each moment can be checked exactly and without waiting.
TEST_F(AchievementsPageTest, TheRewardFlightPopsHoldsThenShrinksAndFadesOnItsWayToTheChip)
{
    list = {};
    cached = list;
    ASSERT_TRUE(open({1000, 800}));
    // Progress against the pill's scale, opacity and centre in a window of 1000 by 800. It appears
    // in the middle across, at 336 of 800 down, grows from 0.5 to 1.2 and holds there. At the end
    // it has shrunk and faded at the chip's place near the top right corner.
    const struct
    {
        double t;
        double scale;
        double opacity;
        double x;
        double y;
    } cases[] = {
        {0.0, 0.5, 0.0, 500, 336},
        {0.3, 1.2, 1.0, 500, 336},
        {0.5, 1.2, 1.0, 500, 336},
        {1.0, 0.28, 0.15, 946, 30},
    };
    QQuickItem *page = ui->item(u"achievementsPage"_qs);
    ASSERT_TRUE(QMetaObject::invokeMethod(page, "showRewardFly", Q_ARG(QVariant, 25)));
    QQuickItem *fly = anywhere(u"rewardFlyAnimation"_qs);
    ASSERT_NE(fly, nullptr);
    QObject *animation = nullptr;
    // The animation is found by its class name among the children, since it has no name to look
    // up. If the QML used another kind of animation, the check below would stop the test.
    for (QObject *child : fly->children())
        if (QByteArray(child->metaObject()->className()).contains("NumberAnimation"))
            animation = child;
    ASSERT_NE(animation, nullptr);
    // A running animation would keep writing `t` and overwrite the values set below.
    animation->setProperty("running", false);
    QQuickItem *pill = UiHarness::visualChild(fly, u"rewardFlyPill"_qs);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.t);
        fly->setProperty("t", c.t);
        EXPECT_NEAR(pill->scale(), c.scale, 1e-6);
        EXPECT_NEAR(pill->opacity(), c.opacity, 1e-6);
        // The centre is compared because the pill's width depends on its text; scaling leaves x
        // and width as they are.
        EXPECT_NEAR(pill->x() + pill->width() / 2, c.x, 0.5);
        EXPECT_NEAR(pill->y() + pill->height() / 2, c.y, 0.5);
    }
    EXPECT_EQ(UiHarness::visualChild(fly, u"rewardFlyText"_qs)->property("text").toString(), u"+25 \u20A5"_qs);
    EXPECT_FALSE(fly->isEnabled()) << "the flight takes no input";
    // Half way between the middle of the window and the chip.
    fly->setProperty("t", 0.55 + 0.45 / 2);
    ui->screenshotNow(u"achievements-reward-flight"_qs);
    // Stopped by hand, the flight never lands and so does not remove itself.
    fly->deleteLater();
}

// One scene with each tier and each state, so the order, the divider, the looks and the header's
// count can be checked against each other.
TEST_F(AchievementsPageTest, ClaimedCombosAndCardsOfEveryTierShowTheirLook)
{
    UserAchievement combo = claimed(achievement("daily_combo", "daily", 3, 3));
    UserAchievement goal = claimed(achievement("daily_play_game", "daily", 1, 1));
    list = {combo, goal,
            claimed(achievement("note_scholar_gold", "lifetime", 100, 100, "gold")),
            achievement("first_plant", "lifetime", 0, 1, "bronze"),
            completed(achievement("legend_status", "lifetime", 6000, 6000, "legendary")),
            claimed(achievement("plant_dex_silver", "lifetime", 100, 100, "silver")),
            achievement("green_thumb_master", "lifetime", 20, 200, "platinum")};
    cached = list;
    ASSERT_TRUE(open({1280, 800}));

    QQuickItem *card = inside(u"achievementsDaily"_qs, u"comboBonusCard"_qs);
    EXPECT_TRUE(UiHarness::visualChild(card, u"comboClaimedIcon"_qs)->isVisible());
    EXPECT_FALSE(UiHarness::visualChild(card, u"comboClaimButton"_qs)->isVisible());
    EXPECT_EQ(UiHarness::visualChild(card, u"comboTitle"_qs)->property("color").value<QColor>(), QColor(u"#6B5A22"_qs));
    ui->screenshot(u"achievements-daily-wide"_qs);

    showTab("achievementsLifetimeTab");
    // Open cards first by tier: bronze, legendary, then platinum, which has no rank of its own and
    // goes last. The claimed silver and gold follow. The completed legendary still counts as open
    // because it is not claimed.
    const QStringList order{u"tieredCard_first_plant"_qs, u"tieredCard_legend_status"_qs,
                            u"tieredCard_green_thumb_master"_qs, u"tieredCard_plant_dex_silver"_qs,
                            u"tieredCard_note_scholar_gold"_qs};
    for (int i = 1; i < order.size(); ++i) {
        ASSERT_TRUE(ui->item(order[i - 1]) && ui->item(order[i])) << order[i].toStdString();
        EXPECT_LT(ui->item(order[i - 1])->mapToScene({0, 0}).y(), ui->item(order[i])->mapToScene({0, 0}).y())
            << order[i].toStdString();
    }
    QQuickItem *divider = ui->item(u"claimedDivider"_qs);
    ASSERT_NE(divider, nullptr);
    // Several items carry the divider's name and all but one are hidden, so the visible ones are
    // counted instead of taking the first that is found.
    const auto dividers = ui->items(u"claimedDivider"_qs);
    const int shownDividers = int(std::count_if(dividers.begin(), dividers.end(), [](QQuickItem *d) { return d->isVisible(); }));
    EXPECT_EQ(shownDividers, 1);
    for (QQuickItem *d : dividers)
        if (d->isVisible()) {
            // The visible divider has to lie between the last open card and the first claimed one.
            const qreal y = d->mapToScene({0, 0}).y();
            EXPECT_GT(y, ui->item(u"tieredCard_green_thumb_master"_qs)->mapToScene({0, 0}).y());
            EXPECT_LT(y, ui->item(u"tieredCard_plant_dex_silver"_qs)->mapToScene({0, 0}).y());
        }

    // Another tier: the palette of the key's accent and the chip of a single.
    EXPECT_EQ(inside(u"tieredCard_green_thumb_master"_qs, u"tierChipText"_qs)->property("text").toString(), u"SPECIAL"_qs);
    EXPECT_EQ(ui->item(u"tieredCard_green_thumb_master"_qs)->property("strongColor").value<QColor>(), QColor(u"#E8A020"_qs));
    EXPECT_EQ(inside(u"tieredCard_first_plant"_qs, u"tierChipText"_qs)->property("text").toString(), u"BRONZE"_qs);
    // Locked: the lock and the progress; ready: the claim button; claimed: verified and unlocked.
    EXPECT_TRUE(inside(u"tieredCard_first_plant"_qs, u"tierBadgeLock"_qs)->isVisible());
    EXPECT_TRUE(inside(u"tieredCard_first_plant"_qs, u"achievementProgressBar"_qs)->isVisible());
    EXPECT_TRUE(inside(u"tieredCard_legend_status"_qs, u"tieredCardClaimButton"_qs)->isVisible());
    EXPECT_TRUE(inside(u"tieredCard_plant_dex_silver"_qs, u"tierBadgeVerified"_qs)->isVisible());
    EXPECT_TRUE(inside(u"tieredCard_plant_dex_silver"_qs, u"tieredCardUnlocked"_qs)->isVisible());
    EXPECT_DOUBLE_EQ(ui->item(u"tieredCard_plant_dex_silver"_qs)->opacity(), 0.55);
    // Unlocked means claimed here: silver and gold make 2, while the completed legendary is not
    // counted.
    EXPECT_EQ(ui->item(u"lifetimeProgressCount"_qs)->property("text").toString(), u"2 of 5 unlocked"_qs);
    // Lit by the legendary card, the only lifetime one that waits to be claimed.
    EXPECT_TRUE(inside(u"achievementsLifetimeTab"_qs, u"achievementsLifetimeTabDot"_qs)->isVisible());
    ui->screenshot(u"achievements-lifetime-wide"_qs);
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

// Two edge cases: a list with claimed cards only, where a divider would have nothing above it, and
// a header with a total of 0.
TEST_F(AchievementsPageTest, AllClaimedLifetimeCardsHaveNoDividerAndAnEmptyHeaderHasAnEmptyBar)
{
    list = {claimed(achievement("first_plant", "lifetime", 1, 1)), claimed(achievement("plant_dex_gold", "lifetime", 1, 1, "gold"))};
    cached = list;
    ASSERT_TRUE(open());
    showTab("achievementsLifetimeTab");
    ASSERT_TRUE(shown(u"tieredCard_first_plant"_qs));
    for (QQuickItem *d : ui->items(u"claimedDivider"_qs))
        EXPECT_FALSE(d->isVisible());
    ui.reset();

    list = {};
    cached = list;
    ASSERT_TRUE(open());
    // The header is created on its own to give it a total of 0, using the page's engine, which
    // already finds the module it imports.
    QQmlComponent header(&ui->engine());
    header.setData("import Hortana.Achievements\nLifetimeProgressHeader { width: 300; done: 0; total: 0 }", {});
    std::unique_ptr<QObject> made(header.create());
    ASSERT_NE(made, nullptr) << header.errorString().toStdString();
    auto *item = qobject_cast<QQuickItem *>(made.get());
    // 0 of 0 has to give an empty bar; a plain division would give a width that is not a number.
    EXPECT_DOUBLE_EQ(UiHarness::visualChild(item, u"lifetimeProgressValue"_qs)->width(), 0.0);
}

// The chip takes its number from the shared balance, which follows the user state made here, not
// from the achievements list.
TEST_F(AchievementsPageTest, ThePagesChipShowsTheWholeBalanceAndAlwaysOpensTheWallet)
{
    test::homeui::FakeState<application::UserState> users;
    domain::CustomUser user;
    user.id = u"u1"_qs;
    user.mossbits = 45678;
    users.set({u"u1"_qs, user});
    presentation::MossbitBalance::instance().follow(&users);
    list = {achievement("daily_play_game", "daily", 0, 1)};
    cached = list;
    ASSERT_TRUE(open());
    // The number counts up to its value, so the text is waited for. It ends as "45678" in full,
    // neither shortened nor grouped.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        return inside(u"achievementsBalanceChip"_qs, u"mossbitPillText"_qs)->property("text").toString() == u"45678 \u20A5"_qs;
    })) << "counted up to the whole number";
    // Twice: the chip opens the wallet even from the wallet.
    ASSERT_TRUE(ui->click(u"achievementsBalanceChip"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return router.topRouteName() == u"GameWalletRoute"_qs; }));
    ASSERT_TRUE(ui->click(u"achievementsBalanceChip"_qs));
    // The route's name is the same after the second tap, so only the depth tells that another
    // wallet was opened: home, achievements and two wallets.
    ASSERT_TRUE(UiHarness::waitFor([&] { return router.depth() == 4; }));
    // The balance is shared by all tests while `users` ends with this one, so it stops following
    // it here.
    presentation::MossbitBalance::instance().follow(nullptr);
}

} // namespace
