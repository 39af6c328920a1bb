// The help index and the zone map: each tour's row counts its steps; a replayed tour keeps
// through a click beside its card, closes by its skip, and leaves the tour's flag alone, so
// its page still shows it on the first visit; the map grows and shrinks under a pinch and the
// wheel without limit, and a new page starts at scale 1.
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/help/help_overlay_service.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <QPointingDevice>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

using hortana::presentation::HelpOverlayService;
using hortana::test::UiHarness;

namespace {

class HelpIndexTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_store = std::make_unique<hortana::infrastructure::KeyValueStore>(m_dir.filePath(u"preferences.json"_qs));
        HelpOverlayService::install(m_store.get());
    }
    void TearDown() override { HelpOverlayService::install(nullptr); }

    QTemporaryDir m_dir;
    std::unique_ptr<hortana::infrastructure::KeyValueStore> m_store;
};

} // namespace

TEST_F(HelpIndexTest, EachRowCountsTheStepsOfItsTour)
{
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Help"_qs, u"HelpIndexPage"_qs, {}, {420, 900})) << ui.errors().join(u'\n').toStdString();
    struct Case
    {
        const char *tour;
        const char *steps;
    };
    for (const Case c : {Case{"start", "6 steps"}, Case{"search", "3 steps"}, Case{"searchresult", "3 steps"},
                         Case{"srplant", "3 steps"}, Case{"gardens", "5 steps"}, Case{"gardenDetail", "4 steps"},
                         Case{"gardenMap", "19 steps"}, Case{"gardenPlant", "3 steps"}, Case{"groupmanagement", "3 steps"},
                         Case{"market", "3 steps"}, Case{"game", "3 steps"}}) {
        const QQuickItem *steps = ui.item(u"helpIndexSteps_"_qs + QString::fromLatin1(c.tour));
        ASSERT_NE(steps, nullptr) << c.tour;
        EXPECT_EQ(steps->property("text").toString(), QString::fromLatin1(c.steps)) << c.tour;
    }
    ui.screenshot(u"help-index"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(HelpIndexTest, AReplayedTourKeepsThroughAClickBesideItAndLeavesItsFlagAlone)
{
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Help"_qs, u"HelpIndexPage"_qs, {}, {1280, 800})) << ui.errors().join(u'\n').toStdString();
    ASSERT_TRUE(ui.click(u"helpIndexRow_gardens"_qs));
    QObject *replay = ui.waitForPopup(u"helpTourReplay"_qs);
    ASSERT_NE(replay, nullptr);
    ASSERT_TRUE(ui.settlePopups());
    ui.screenshot(u"help-index-replay"_qs);
    // Beside the card, in the window's corner.
    QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_TRUE(ui.openPopupNames().contains(u"helpTourReplay"_qs));
    ASSERT_TRUE(ui.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopupNames().isEmpty(); }));
    EXPECT_FALSE(m_store->contains(u"gardens"_qs)) << "a replay writes no flag";
    EXPECT_FALSE(HelpOverlayService::app().isDone(hortana::presentation::HelpOverlayType::gardens));

    // The tour's own page, on its first visit, still shows it.
    UiHarness page;
    ASSERT_TRUE(page.loadPage(u"Hortana.Help"_qs, u"HelpOverlayWrapper"_qs, {{u"tour"_qs, u"gardens"_qs}}, {1280, 800}));
    EXPECT_TRUE(UiHarness::waitFor([&] { return page.item(u"helpOverlayWrapper"_qs)->property("showing").toBool(); }));
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(HelpIndexTest, APinchAndTheWheelScaleTheMapWithoutLimitAndANewPageStartsAtOne)
{
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Help"_qs, u"InstructionsPage"_qs, {}, {800, 800})) << ui.errors().join(u'\n').toStdString();
    QQuickItem *map = ui.item(u"zoneMap"_qs);
    ASSERT_NE(map, nullptr);
    EXPECT_DOUBLE_EQ(map->property("currentScale").toDouble(), 1.0);
    ui.screenshot(u"instructions"_qs);

    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    const QPointF centre = map->mapToScene(QPointF(map->width() / 2, map->height() / 2));
    // Two fingers spread from 80 to 400 pixels apart; the gesture counts from where it took
    // over, a few pixels into the spread.
    const auto pinch = [&] {
        const auto at = [&](double half, int side) { return (centre + QPointF(side * half, 0)).toPoint(); };
        QTest::touchEvent(ui.window(), device.get()).press(0, at(40, -1)).press(1, at(40, 1));
        for (int i = 1; i <= 20; ++i) {
            const double half = 40.0 + i * 8.0;
            QTest::touchEvent(ui.window(), device.get()).move(0, at(half, -1)).move(1, at(half, 1));
        }
        QTest::touchEvent(ui.window(), device.get()).release(0, at(200, -1)).release(1, at(200, 1));
    };
    pinch();
    const double pinched = map->property("currentScale").toDouble();
    EXPECT_GT(pinched, 1.5);

    // A second pinch starts from there and enlarges it again: no upper limit.
    pinch();
    EXPECT_GT(map->property("currentScale").toDouble(), pinched * 1.5);

    // Eighty notches of the wheel shrink it far below 1: no lower limit.
    for (int i = 0; i < 80; ++i) {
        QWheelEvent wheel(centre, ui.window()->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(ui.window(), &wheel);
    }
    EXPECT_LT(map->property("currentScale").toDouble(), 0.1);

    UiHarness again;
    ASSERT_TRUE(again.loadPage(u"Hortana.Help"_qs, u"InstructionsPage"_qs, {}, {800, 800}));
    EXPECT_DOUBLE_EQ(again.item(u"zoneMap"_qs)->property("currentScale").toDouble(), 1.0);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
