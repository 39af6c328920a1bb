// The leaderboards under Xvfb: the podium of the first places with the blocks behind them,
// the rows below, the toggle and the pager in step, the badges by game type, the grey ring
// of a player without a rank, the podium's size on a small window, and the home page's two.
#include "presentation/games/leaderboard_model.h"
#include "presentation/games/top_three_painter.h"
#include "support/ui_harness.h"

#include <QColor>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

using namespace hortana;
using presentation::LeaderboardModel;
using test::UiHarness;

namespace {

// The id is made from the name, so two scores with the same name belong to the same player. With
// the defaults a row has no game type, hence no badge, and no minutes of use, hence no rank.
domain::UserScore score(const QString &name, qint64 points, const QString &type = {}, qint64 usageMinutes = 0)
{
    return domain::UserScore{u"id-"_qs + name, name, QString(), points, usageMinutes, type};
}

// Each test calls use() before it loads a page, because the page fills its lists from the backend
// installed at that time.
class LeaderboardTest : public ::testing::Test
{
protected:
    // The lambdas hold their lists by value, since the fetches run after this call has returned.
    // Neither one suspends: each gives its list, even an empty one, straight away.
    void use(QList<domain::UserScore> weekly, QList<domain::UserScore> allTime)
    {
        LeaderboardModel::install(LeaderboardModel::Backend{
            [weekly]() -> QCoro::Task<QList<domain::UserScore>> { co_return weekly; },
            [allTime]() -> QCoro::Task<QList<domain::UserScore>> { co_return allTime; }});
    }
    void TearDown() override { LeaderboardModel::install(std::nullopt); }

    // The weekly and the all-time list both have items such as scoreRow0, so a name is looked up
    // below one list and not in the whole window. Calls nest to reach a part of a row.
    static QQuickItem *in(QQuickItem *list, const QString &name) { return UiHarness::visualChild(list, name); }
};

} // namespace

TEST_F(LeaderboardTest, TwoPlayersStandOnThePodiumAndInTheRowsBelow)
{
    // Only Ada has a game type, so her row must show a badge and Ben's must not. The all-time list
    // has another player.
    use({score(u"Ada"_qs, 900, u"compare"_qs, 600), score(u"Ben"_qs, 400)}, {score(u"Cy"_qs, 5000, u"image"_qs)});
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Games"_qs, u"GameRelateScorePage"_qs, {}, {900, 1000}))
        << ui.errors().join(u'\n').toStdString();
    QQuickItem *weekly = ui.item(u"scoreWeeklyList"_qs);
    // Rows count from 0, so scoreRow1 is the last of the two. Once it is there, the list has been
    // filled and the checks below can read it directly.
    ASSERT_TRUE(UiHarness::waitFor([&] { return in(weekly, u"scoreRow1"_qs) != nullptr; }));
    EXPECT_TRUE(in(weekly, u"podiumColumn0"_qs));
    EXPECT_TRUE(in(weekly, u"podiumColumn1"_qs));
    EXPECT_FALSE(in(weekly, u"podiumColumn2"_qs)) << "the third block stays empty";
    EXPECT_EQ(in(in(weekly, u"scoreRow0"_qs), u"scoreRowName"_qs)->property("text").toString(), u"Ada"_qs);
    EXPECT_EQ(in(in(weekly, u"scoreRow1"_qs), u"scoreRowName"_qs)->property("text").toString(), u"Ben"_qs);
    // "compare" shows the plant duel's badge; no game type, none.
    QQuickItem *adaBadge = in(in(weekly, u"scoreRow0"_qs), u"scoreRowBadge"_qs);
    EXPECT_TRUE(adaBadge->isVisible());
    EXPECT_EQ(adaBadge->property("icon").toString(), u"compare_arrows"_qs);
    EXPECT_FALSE(in(in(weekly, u"scoreRow1"_qs), u"scoreRowBadge"_qs)->isVisible());
    EXPECT_TRUE(ui.item(u"scoreEndsOnSunday"_qs)->property("text").toString().contains(u"Sunday"_qs));
    ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    ui.screenshot(u"games/leaderboard_weekly"_qs);

    // "Total" moves the pager; swiping back selects this week again.
    ASSERT_TRUE(ui.click(u"scoreTotal"_qs));
    QQuickItem *pager = ui.item(u"scorePager"_qs);
    EXPECT_EQ(pager->property("currentIndex").toInt(), 1);
    EXPECT_EQ(ui.item(u"scoreEndsOnSunday"_qs)->property("text").toString(), QString());
    ASSERT_TRUE(UiHarness::waitFor([&] { return in(ui.item(u"scoreAllTimeList"_qs), u"scoreRow0"_qs) != nullptr; }));
    ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    // The drag starts at a fifth of the width and goes right in ten steps of 6 %, 60 % in all. In
    // a pager 900 wide it runs from x = 180 to x = 720.
    const QPointF from = pager->mapToScene(QPointF(0.2 * pager->width(), 0.8 * pager->height()));
    QTest::mousePress(ui.window(), Qt::LeftButton, {}, from.toPoint(), UiHarness::newTapDelay());
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(ui.window(), (from + QPointF(step * 0.06 * pager->width(), 0)).toPoint(), 16);
    // The release is at the point of the last move, 10 * 0.06 = 0.6 of the width, so it adds no
    // movement of its own.
    QTest::mouseRelease(ui.window(), Qt::LeftButton, {}, (from + QPointF(0.6 * pager->width(), 0)).toPoint(), 16);
    // The index is waited for, not read at once, because the pager may settle only after the
    // release.
    ASSERT_TRUE(UiHarness::waitFor([&] { return pager->property("currentIndex").toInt() == 0; }));
    EXPECT_TRUE(ui.item(u"scoreEndsOnSunday"_qs)->property("text").toString().contains(u"Sunday"_qs));
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(LeaderboardTest, ThePodiumFitsTheShortestSideAndARanklessPlayerHasAGreyRing)
{
    // Only Ben has time in use: 60 * 400 = 24000 minutes, or 400 hours. Ada leads by points and
    // still has no rank, so the grey ring can be checked on the first place.
    use({score(u"Ada"_qs, 900), score(u"Ben"_qs, 400, {}, 60 * 400), score(u"Cy"_qs, 10)}, {});
    // row() is checked without a page first. The same grey is then expected on the avatar of the
    // podium.
    const QVariantMap rankless = LeaderboardModel::row(score(u"Ada"_qs, 1));
    EXPECT_EQ(rankless.value(u"podiumRingColor"_qs).value<QColor>(), QColor(0xBD, 0xBD, 0xBD));
    EXPECT_FALSE(rankless.value(u"hasRank"_qs).toBool());
    EXPECT_TRUE(LeaderboardModel::row(score(u"Ben"_qs, 1, {}, 60 * 400)).value(u"hasRank"_qs).toBool());

    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Games"_qs, u"GameRelateScorePage"_qs, {}, {400, 700}))
        << ui.errors().join(u'\n').toStdString();
    QQuickItem *weekly = ui.item(u"scoreWeeklyList"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return in(weekly, u"podiumColumn2"_qs) != nullptr; }));
    QQuickItem *podium = in(weekly, u"leaderboardPodium"_qs);
    // The window is 400 by 700, so the shorter side is its width.
    EXPECT_DOUBLE_EQ(podium->width(), 400);
    // The podium shows from its top: the first place's name is not cut off.
    QQuickItem *firstName = in(in(weekly, u"podiumColumn0"_qs), u"podiumName"_qs);
    ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    EXPECT_GE(firstName->mapToScene({0, 0}).y(), weekly->mapToScene({0, 0}).y())
        << "podium " << podium->mapToScene({0, 0}).y() << " list " << weekly->mapToScene({0, 0}).y();
    // 115.2 is 0.288 of the podium's 400. The tiny addition only allows for rounding in floating
    // point.
    for (const char *column : {"podiumColumn0", "podiumColumn1", "podiumColumn2"})
        EXPECT_LE(in(weekly, QString::fromLatin1(column))->width(), 115.2 + 1e-9) << column;
    // The first place stands in the middle, the second on the left, the third on the right.
    EXPECT_LT(in(weekly, u"podiumColumn1"_qs)->x(), in(weekly, u"podiumColumn0"_qs)->x());
    EXPECT_LT(in(weekly, u"podiumColumn0"_qs)->x(), in(weekly, u"podiumColumn2"_qs)->x());
    EXPECT_EQ(in(in(weekly, u"podiumColumn0"_qs), u"podiumAvatar"_qs)->property("levelRingColor").value<QColor>(),
              QColor(0xBD, 0xBD, 0xBD));
    ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    ui.screenshot(u"games/leaderboard_podium_400"_qs);
}

TEST(TopThreePainterTest, TheDigitsSitInTheirBlocks)
{
    const QSizeF area(300, 300);
    // Each rectangle is given by its top left and bottom right corners. The edges between the
    // blocks lie at 0.3333 and 0.6666 of the width, 99.99 and 199.98 here. All blocks reach the
    // bottom at 300, so the tops at 150, 180 and 210 make them 150, 120 and 90 high.
    EXPECT_EQ(presentation::TopThreeCustomPainter::blockFor(1, area), QRectF(QPointF(99.99, 150), QPointF(199.98, 300)));
    EXPECT_EQ(presentation::TopThreeCustomPainter::blockFor(2, area), QRectF(QPointF(0, 180), QPointF(99.99, 300)));
    EXPECT_EQ(presentation::TopThreeCustomPainter::blockFor(3, area), QRectF(QPointF(199.98, 210), QPointF(300, 300)));
}

TEST_F(LeaderboardTest, TheHomePageShowsTheFirstTwoOrAnInvitation)
{
    // Three weekly players show that the widget stops after two. The all-time list is empty, so
    // the names can only come from the weekly one.
    use({score(u"Ada"_qs, 900), score(u"Ben"_qs, 400), score(u"Cy"_qs, 10)}, {});
    {
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"Hortana.Games"_qs, u"TopTwoHighscoresWidget"_qs, {}, {420, 300}))
            << ui.errors().join(u'\n').toStdString();
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"topTwoRow1"_qs) != nullptr; }));
        EXPECT_EQ(ui.item(u"topTwoRow2"_qs), nullptr);
        EXPECT_EQ(UiHarness::visualChild(ui.item(u"topTwoRow0"_qs), u"topTwoName"_qs)->property("text").toString(),
                  u"Ada"_qs);
        EXPECT_FALSE(ui.item(u"topTwoBeFirst"_qs)->isVisible());
        ui.screenshot(u"games/top_two"_qs);
    }
    // Installed only after the first harness is gone, so the widget loaded next starts with empty
    // lists.
    use({}, {});
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Games"_qs, u"TopTwoHighscoresWidget"_qs, {}, {420, 300}));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"topTwoBeFirst"_qs)->isVisible(); }));
    EXPECT_EQ(ui.item(u"topTwoRow0"_qs), nullptr);
}
