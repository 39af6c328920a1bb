// The first-time tour as a user steps through it: where skip, back and finish show, the
// answers it keeps, and that its finish stores the seen flag, closes the page with true once,
// writes the answers once and stops the pages from moving.
#include "app/navigation/snack_bar_helper.h"
#include "app/router/app_router.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/onboarding/first_time_tour.h"
#include "support/qml_scenes.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <QCoroSignal>
#include <QTest>

using hortana::app::AppRouter;
using hortana::presentation::FirstTimeTour;
using hortana::test::QmlScenes;
using hortana::test::UiHarness;

namespace {

struct Write
{
    QString userId;
    nlohmann::ordered_json columns;
};

class FirstTimeTourTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        hortana::presentation::NavigationDestinations::useRouter(&router);
        FirstTimeTour::Backend backend;
        backend.storeSeen = [this]() -> QCoro::Task<> {
            ++seenStored;
            co_return;
        };
        backend.userId = [] { return u"u1"_qs; };
        backend.save = [this](QString userId, nlohmann::ordered_json columns) -> QCoro::Task<hortana::domain::UnitResult> {
            writes.append({std::move(userId), std::move(columns)});
            co_return hortana::domain::UnitResult{};
        };
        FirstTimeTour::install(backend);
        router.replaceAll({{u"GameRoute"_qs, {}}});
    }
    void TearDown() override
    {
        FirstTimeTour::install(std::nullopt);
        hortana::presentation::NavigationDestinations::useRouter(nullptr);
    }

    // The tour pushed over a page, as the admin board opens it; its result lands in `result`.
    bool openTour(QSize size = {420, 800})
    {
        if (!ui.loadPage(scenes.module(u"TourScene"_qs, u"import Hortana.Shell\nRouterView { anchors.fill: parent; router: AppRoot.router }\n"_qs),
                         u"TourScene"_qs, {}, size))
            return false;
        (void)waitPush();
        return UiHarness::waitFor([&] {
            QQuickItem *next = ui.item(u"tourNext"_qs);
            return next && next->isVisible() && !ui.item(u"routerStack"_qs)->property("busy").toBool();
        });
    }
    QCoro::Task<> waitPush()
    {
        const std::optional<QVariant> popped = co_await router.push({u"FirstTimeTourRoute"_qs, {}});
        result = popped;
        ++closes;
    }
    int current() const { return ui.item(u"firstTimeTourPage"_qs)->property("current").toInt(); }
    bool shown(const QString &name) const
    {
        QQuickItem *item = ui.item(name);
        return item && item->isVisible() && item->width() > 0;
    }
    bool next()
    {
        const int before = current();
        return ui.click(u"tourNext"_qs) && UiHarness::waitFor([&] { return current() == before + 1; }) && ui.waitUntilStill();
    }
    QQuickItem *visibleItem(const QString &name) const
    {
        for (QQuickItem *item : ui.items(name)) {
            if (item->isVisible() && item->width() > 0)
                return item;
        }
        return nullptr;
    }

    AppRouter router{hortana::app::AuthGuard([] { return true; })};
    QmlScenes scenes;
    UiHarness ui;
    int seenStored = 0;
    QList<Write> writes;
    std::optional<QVariant> result;
    int closes = 0;
};

} // namespace

TEST_F(FirstTimeTourTest, SkipShowsOnTheFirstThreePictureSlidesOnlyAndTheLastSlideFinishes)
{
    ASSERT_TRUE(openTour());
    EXPECT_FALSE(ui.item(u"tourBack"_qs)->isEnabled()) << "no way back from the welcome";
    ui.screenshot(u"onboarding/tour_slide_0_welcome"_qs);
    for (int slide = 0; slide < 8; ++slide) {
        EXPECT_EQ(current(), slide);
        EXPECT_EQ(shown(u"tourSkip"_qs), slide >= 4 && slide <= 6) << slide;
        EXPECT_EQ(ui.item(u"tourNext"_qs)->property("text").toString(),
                  slide == 7 ? hortana::app::translated(u"finish"_qs) : hortana::app::translated(u"next"_qs))
            << slide;
        if (slide > 0) {
            EXPECT_TRUE(ui.item(u"tourBack"_qs)->isEnabled()) << slide;
        }
        if (slide == 2)
            ui.screenshot(u"onboarding/tour_slide_2_interests"_qs);
        if (slide == 4)
            ui.screenshot(u"onboarding/tour_slide_4_harvest"_qs);
        if (slide == 7)
            ui.screenshot(u"onboarding/tour_slide_7_end"_qs);
        if (slide < 7) {
            ASSERT_TRUE(next()) << slide;
        }
    }
    ASSERT_TRUE(ui.click(u"tourBack"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return current() == 6; }));
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(FirstTimeTourTest, TheAnswersChosenAreWrittenOnceAfterTheSkipClosedThePage)
{
    ASSERT_TRUE(openTour());
    ASSERT_TRUE(next());
    ASSERT_TRUE(ui.click(visibleItem(u"tourLoggingSwitch"_qs)));
    ASSERT_TRUE(next());
    for (const char16_t *interest : {u"permaculture", u"agroforestry", u"tree_nursery"})
        ASSERT_TRUE(ui.click(visibleItem(u"tourInterest_"_qs + QString::fromUtf16(interest))));
    ASSERT_TRUE(ui.click(visibleItem(u"tourInterest_permaculture"_qs)));
    ASSERT_TRUE(next());
    ASSERT_TRUE(ui.click(visibleItem(u"tourHeard_youtube"_qs)));
    ASSERT_TRUE(ui.click(visibleItem(u"tourHeard_friends"_qs)));
    ASSERT_TRUE(ui.click(visibleItem(u"tourHeard_friends"_qs))) << "a tap on the chosen row keeps it";
    ui.screenshot(u"onboarding/tour_slide_3_heard"_qs);
    ASSERT_TRUE(next());

    ASSERT_TRUE(ui.click(u"tourSkip"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return closes == 1 && writes.size() == 1; }));
    EXPECT_EQ(result, std::optional<QVariant>(QVariant(true)));
    EXPECT_EQ(seenStored, 1);
    EXPECT_EQ(writes.first().userId, u"u1"_qs);
    EXPECT_EQ(writes.first().columns.dump(),
              R"({"allow_personal_logging":true,"heard_from":"friends","interests":["agroforestry","tree_nursery"]})");
}

TEST_F(FirstTimeTourTest, FinishingWithoutAnswersWritesTheirEmptyValuesAndTwoQuickPressesFinishOnce)
{
    ASSERT_TRUE(openTour());
    for (int slide = 0; slide < 7; ++slide)
        ASSERT_TRUE(next()) << slide;
    QQuickItem *finish = ui.item(u"tourNext"_qs);
    const QPointF centre = finish->mapToScene({finish->width() / 2, finish->height() / 2});
    QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint(), UiHarness::newTapDelay());
    QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint(), UiHarness::newTapDelay());
    ASSERT_TRUE(UiHarness::waitFor([&] { return closes == 1 && writes.size() == 1; }));
    UiHarness::waitForFrames(ui.window(), 3);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(writes.size(), 1);
    EXPECT_EQ(seenStored, 1);
    EXPECT_EQ(router.topRouteName(), u"GameRoute"_qs) << "closed once: the page beneath stays";
    EXPECT_EQ(writes.first().columns.dump(), R"({"allow_personal_logging":false,"heard_from":null,"interests":[]})");
}

TEST_F(FirstTimeTourTest, AfterTheFinishHasStartedTheSlidesNoLongerMove)
{
    // The seen flag is stored only when the test lets it: the page waits at its finish, as
    // on a slow store.
    QObject gate;
    FirstTimeTour::Backend slow;
    slow.storeSeen = [&gate]() -> QCoro::Task<> { co_await qCoro(&gate, &QObject::objectNameChanged); };
    FirstTimeTour::install(slow);
    ASSERT_TRUE(openTour());
    for (int slide = 0; slide < 4; ++slide)
        ASSERT_TRUE(next()) << slide;
    ASSERT_TRUE(ui.click(u"tourSkip"_qs));
    QQuickItem *pager = ui.item(u"tourPager"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return !pager->property("interactive").toBool(); }));
    const qreal before = pager->property("contentX").toReal();
    const QPoint from = pager->mapToScene({pager->width() * 0.8, pager->height() / 2}).toPoint();
    QTest::mousePress(ui.window(), Qt::LeftButton, Qt::NoModifier, from, UiHarness::newTapDelay());
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(ui.window(), from - QPoint(step * 25, 0), 10);
    QTest::mouseRelease(ui.window(), Qt::LeftButton, Qt::NoModifier, from - QPoint(250, 0), 10);
    UiHarness::waitForFrames(ui.window(), 3);
    EXPECT_EQ(pager->property("contentX").toReal(), before);
    EXPECT_EQ(current(), 4);
    EXPECT_FALSE(ui.item(u"tourNext"_qs)->isEnabled());
    EXPECT_FALSE(ui.item(u"tourBack"_qs)->isEnabled());
    gate.setObjectName(u"stored"_qs);
    EXPECT_TRUE(UiHarness::waitFor([&] { return closes == 1; }));
}
