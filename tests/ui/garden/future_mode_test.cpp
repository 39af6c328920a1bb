// Future mode: the provider's start values and its after-the-frame notification, the
// logarithmic years slider, the two steppers, the swipe of a garden toggle and the round
// button's analytics, in a rendered scene where they are pressed.
#include "presentation/core/future_mode_provider.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using hortana::presentation::FutureModeProvider;
using hortana::test::UiHarness;

namespace {

// Installs two callbacks into the provider: one queues the work it wants done after a frame in
// `frames`, the other appends its analytics events to `tracked`. Queued work runs when a test
// calls drawFrame, so a test can look at the state between a change and its notification.
class FutureModeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FutureModeProvider::install(
            [this](QObject *, std::function<void()> action) { frames.push_back(std::move(action)); },
            [this](const QString &event, const nlohmann::ordered_json &metadata) {
                tracked.append({event, metadata});
            });
    }
    // Both installed callbacks capture this fixture, so they are replaced with empty ones before
    // it is destroyed.
    void TearDown() override { FutureModeProvider::install({}, {}); }

    // Draws the pending frame: the listeners hear of the changes made before it.
    void drawFrame()
    {
        // The queue is moved to a local before it runs: an action that schedules more work pushes
        // into `frames`, which must not be the vector being looped over. Such work waits for the
        // next drawFrame.
        auto pending = std::move(frames);
        frames.clear();
        for (auto &action : pending)
            action();
    }

    std::vector<std::function<void()>> frames;
    QList<std::pair<QString, nlohmann::ordered_json>> tracked;
};

} // namespace

TEST_F(FutureModeTest, ANewProviderIsOffTenYearsAheadAndAvailable)
{
    FutureModeProvider provider;
    EXPECT_FALSE(provider.isFutureMode());
    EXPECT_EQ(provider.yearsAhead(), 10);
    EXPECT_TRUE(provider.available());
    EXPECT_FALSE(provider.lastChoice());
}

TEST_F(FutureModeTest, ValuesAreStoredAtOnceAndListenersToldAfterTheFrame)
{
    FutureModeProvider provider;
    QSignalSpy changed(&provider, &FutureModeProvider::changed);
    // Two changes before one frame leave a single notification, so the count goes from 0 to 1 and
    // not to 2.
    provider.toggleFutureMode(true);
    provider.setYearsAhead(25);
    EXPECT_TRUE(provider.isFutureMode());
    EXPECT_TRUE(provider.lastChoice());
    EXPECT_EQ(provider.yearsAhead(), 25);
    EXPECT_EQ(changed.count(), 0) << "nobody is told during the call";
    drawFrame();
    EXPECT_EQ(changed.count(), 1) << "the changes of one frame are told once";
    provider.setFutureMode(false);
    EXPECT_FALSE(provider.isFutureMode());
    EXPECT_TRUE(provider.lastChoice()) << "only a toggle records the user's choice";
    drawFrame();
    EXPECT_EQ(changed.count(), 2);
}

TEST(FutureModeScale, SliderAndSteppersFollowTheirTables)
{
    // The expected years fit 500 raised to the position, rounded: 0.5 gives 22.36 and so 22, 0.99
    // gives 469.9 and so 470. Positions outside 0 to 1 are clamped to the ends.
    const struct
    {
        double position;
        int years;
    } slider[] = {{0.0, 1}, {0.5, 22}, {0.99, 470}, {1.0, 500}, {-1.0, 1}, {2.0, 500}};
    for (const auto &c : slider) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(FutureModeProvider::yearsForSlider(c.position), c.years);
    }
    EXPECT_DOUBLE_EQ(FutureModeProvider::sliderForYears(1), 0.0);
    EXPECT_DOUBLE_EQ(FutureModeProvider::sliderForYears(500), 1.0);
    EXPECT_EQ(FutureModeProvider::yearsForSlider(FutureModeProvider::sliderForYears(22)), 22);

    // The step is 1 below 20, 5 from 20, 10 from 50, 25 from 100 and 50 from 200. On a boundary
    // each direction uses the band it moves into, so 50 goes up to 60 but down to 45. The upper
    // end is 500, so 480 goes up to 500; 600, above the range, goes down to 1.
    const struct
    {
        int years;
        int plus;
        int minus;
    } steps[] = {{0, 1, 1},     {1, 2, 1},       {19, 20, 18},    {20, 25, 19},    {30, 35, 25},
                 {50, 60, 45},  {70, 80, 60},    {100, 125, 90},  {150, 175, 125}, {200, 250, 175},
                 {480, 500, 430}, {500, 500, 450}, {600, 500, 1}};
    for (const auto &c : steps) {
        SCOPED_TRACE(c.years);
        EXPECT_EQ(FutureModeProvider::stepUp(c.years), c.plus);
        EXPECT_EQ(FutureModeProvider::stepDown(c.years), c.minus);
    }
    // These steppers move by single years and do not go up past 50 or down below 1.
    EXPECT_EQ(FutureModeProvider::toggleStepUp(50), 50);
    EXPECT_EQ(FutureModeProvider::toggleStepUp(49), 50);
    EXPECT_EQ(FutureModeProvider::toggleStepDown(1), 1);
    EXPECT_EQ(FutureModeProvider::toggleStepDown(80), 79) << "a larger value can be lowered";
}

TEST(FutureModeSwipe, OnlyFastSwipesInFutureModeSwitchTheSide)
{
    // A negative velocity leads from side 0 to side 1, a positive one back. A speed of 150 is too
    // slow and 250 is enough. A swipe towards the side already shown changes nothing, and neither
    // does NaN, for which every ordering comparison is false.
    const struct
    {
        int side;
        double velocity;
        bool futureMode;
        int after;
    } cases[] = {
        {0, -150, true, 0}, {0, -250, true, 1}, {1, 250, true, 0},  {1, -250, true, 1},
        {0, 250, true, 0},  {0, -250, false, 0}, {1, 150, true, 1}, {0, std::nan(""), true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.velocity);
        EXPECT_EQ(FutureModeProvider::sideAfterSwipe(c.side, c.velocity, c.futureMode), c.after);
    }
}

TEST_F(FutureModeTest, TwoPressesOfTheRoundButtonRecordTwoOppositeEvents)
{
    UiHarness ui;
    FutureModeProvider provider;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Garden"_qs, u"FutureModeToggleButton"_qs,
                            {{u"provider"_qs, QVariant::fromValue(&provider)}}, {200, 200}))
        << ui.errors().join(u'\n').toStdString();
    ASSERT_TRUE(ui.click(u"futureModeToggleButton"_qs));
    // The listeners hear of the first press before the second one is made.
    drawFrame();
    ASSERT_TRUE(ui.click(u"futureModeToggleButton"_qs));
    drawFrame();
    ASSERT_EQ(tracked.size(), 2);
    EXPECT_EQ(tracked[0].first, u"future_mode_toggled");
    EXPECT_EQ(tracked[0].second, (nlohmann::ordered_json{{"isFutureMode", true}}));
    EXPECT_EQ(tracked[1].second, (nlohmann::ordered_json{{"isFutureMode", false}}));
    EXPECT_FALSE(provider.isFutureMode());
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(FutureModeTest, TheToolbarShowsOnlyInFutureModeAndStepsTheYears)
{
    UiHarness ui;
    FutureModeProvider provider;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Garden"_qs, u"FutureModeToolbar"_qs,
                            {{u"provider"_qs, QVariant::fromValue(&provider)}, {u"width"_qs, 420}}, {420, 200}))
        << ui.errors().join(u'\n').toStdString();
    QQuickItem *toolbar = ui.item(u"futureModeToolbar"_qs);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_FALSE(toolbar->property("on").toBool());
    provider.toggleFutureMode(true);
    drawFrame();
    // The height is polled because the toolbar need not reach its full size within the frame that
    // switches it on.
    ASSERT_TRUE(UiHarness::waitFor([&] { return toolbar->height() > 40; }));
    // 480 is chosen near the upper end: plus stops at 500 instead of 530, and minus then takes a
    // full step of 50 to 450.
    provider.setYearsAhead(480);
    drawFrame();
    ASSERT_TRUE(ui.click(u"futureToolbarPlus"_qs));
    EXPECT_EQ(provider.yearsAhead(), 500);
    drawFrame();
    ASSERT_TRUE(ui.click(u"futureToolbarMinus"_qs));
    EXPECT_EQ(provider.yearsAhead(), 450);
    drawFrame();
    ui.screenshot(u"garden_future_toolbar"_qs);
    // Unlike setFutureMode(false), this button also resets lastChoice, so it counts as a choice of
    // the user.
    ASSERT_TRUE(ui.click(u"futureToolbarNow"_qs));
    EXPECT_FALSE(provider.isFutureMode());
    EXPECT_FALSE(provider.lastChoice());
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
