// App-wide feedback in a real scene: the garden states and the state holders'
// messages become snack bars from the one queue, a failure's action opens its
// details, and the error fallback page shows its way out only after two seconds.
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"

#include "app/navigation/global_limit_listener.h"
#include "app/navigation/snack_bar_helper.h"
#include "app/navigation/snack_bar_queue.h"
#include "app/theme/app_theme.h"
#include "application/garden/garden_state.h"
#include "application/snackbar/snackbar_messenger_cubit.h"
#include "domain/core/db_failure.h"
#include "presentation/core/snack_bars.h"

#include <QColor>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

using hortana::test::UiHarness;
using namespace hortana;

namespace {

// Emits garden bloc states as the garden bloc would.
class GardenStates final : public application::Cubit<application::GardenState>
{
public:
    GardenStates()
        : Cubit(application::GardenInitial{})
    {
    }
    void push(application::GardenState state) { emitState(std::move(state)); }
};

domain::GardenPlant plantNamed(const QString &name)
{
    return domain::GardenPlant(1, domain::Plant(7, name, u"Solanum lycopersicum"_qs));
}

class NavSnackBarHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        presentation::SnackBars::install(queue, nullptr, nullptr);
        ASSERT_TRUE(ui.loadPage(u"Hortana.Core"_qs, u"SnackBarHost"_qs, {}, {640, 480}))
            << ui.errors().join(u'\n').toStdString();
    }
    void TearDown() override { presentation::SnackBars::install(nullptr, nullptr, nullptr); }
    QString shownText() const
    {
        QQuickItem *bar = ui.item(u"snackBar"_qs);
        return bar && bar->isVisible() ? ui.item(u"snackBarText"_qs)->property("text").toString() : QString();
    }

    // The bar's countdown runs once it is on screen.
    [[nodiscard]] bool counting() const
    {
        return UiHarness::waitFor([this] { return clock->pending() == 1; });
    }

    std::shared_ptr<test::FakeScheduler> clock = std::make_shared<test::FakeScheduler>();
    std::shared_ptr<app::SnackBarQueue> queue = std::make_shared<app::SnackBarQueue>(clock);
    GardenStates gardens;
    app::GlobalLimitListener listener{gardens, *queue};
    UiHarness ui;
};

} // namespace

TEST_F(NavSnackBarHostTest, AnAddedPlantShowsItsNameOnThePrimaryColourForTwoSeconds)
{
    gardens.push(application::GardenPlantAddedSuccessfully{plantNamed(u"Tomato"_qs)});
    ASSERT_TRUE(UiHarness::waitFor([&] { return shownText() == u"Tomato added to your garden"_qs; })) << shownText().toStdString();
    ui.screenshot(u"snack_bar_plant_added"_qs);
    EXPECT_EQ(queue->current()->durationMs, 2000);
    EXPECT_EQ(queue->current()->tone, app::SnackBar::Tone::primary);
    ASSERT_TRUE(counting());
    clock->advance(1999);
    EXPECT_FALSE(shownText().isEmpty());
    clock->advance(1);
    EXPECT_TRUE(UiHarness::waitFor([&] { return shownText().isEmpty(); }));
}

TEST_F(NavSnackBarHostTest, TwoFailuresShowInTurnAndEachActionOpensItsOwnDetails)
{
    gardens.push(application::GardenFailure{std::make_shared<const domain::InsertFailure>()});
    gardens.push(application::GardenFailure{std::make_shared<const domain::DeleteFailure>()});
    ASSERT_TRUE(UiHarness::waitFor([&] { return shownText() == u"The garden operation failed."_qs; }));
    EXPECT_EQ(ui.item(u"snackBar"_qs)->property("color").value<QColor>(), QColor(u"#d32f2f"_qs));
    EXPECT_EQ(queue->waiting(), 1);
    // Failures stay long enough to reach their action.
    ASSERT_TRUE(counting());
    clock->advance(app::SnackBarQueue::lingeringMs - 1);
    EXPECT_FALSE(shownText().isEmpty());
    ui.screenshot(u"snack_bar_garden_failure"_qs);

    const QStringList expected{u"InsertFailure"_qs, u"DeleteFailure"_qs};
    for (const QString &part : expected) {
        ASSERT_TRUE(ui.click(u"snackBarAction"_qs));
        QQuickItem *details = nullptr;
        ASSERT_TRUE(UiHarness::waitFor([&] {
            details = ui.item(u"errorDetailsText"_qs);
            return details && details->isVisible();
        }));
        EXPECT_TRUE(details->property("text").toString().contains(part)) << details->property("text").toString().toStdString();
        if (part == expected.first())
            ui.screenshot(u"error_details_popup"_qs);
        ASSERT_TRUE(ui.click(u"errorDetailsClose"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return !ui.item(u"errorDetailsText"_qs) || !ui.item(u"errorDetailsText"_qs)->isVisible(); }));
    }
    EXPECT_FALSE(queue->current().has_value());
}

// What a bloc sends through the messenger (a removed favourite's undo, a
// comment's confirmation) shows on the window's bar as it was sent: its
// duration, its colour and an action that runs when pressed.
TEST_F(NavSnackBarHostTest, AStateHoldersMessageShowsWithItsDurationColourAndAction)
{
    application::SnackbarMessengerCubit messages;
    app::SnackBarHelper::showMessagesOf(messages, queue);
    const auto barColour = [this] { return ui.item(u"snackBar"_qs)->property("color").value<QColor>(); };

    messages.showSnackbar(u"Comment saved"_qs, 1500, u"primary"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return shownText() == u"Comment saved"_qs; })) << shownText().toStdString();
    EXPECT_EQ(queue->current()->durationMs, 1500);
    EXPECT_EQ(barColour(), app::AppTheme::instance().primary());
    EXPECT_FALSE(ui.item(u"snackBarAction"_qs)->isVisible());
    ui.screenshot(u"snack_bar_bloc_message"_qs);
    ASSERT_TRUE(counting());
    clock->advance(1499);
    EXPECT_FALSE(shownText().isEmpty());
    clock->advance(1);
    EXPECT_TRUE(UiHarness::waitFor([&] { return shownText().isEmpty(); })) << "it goes after its duration";

    int undone = 0;
    messages.showSnackbarWithAction(u"Comfrey removed from your favourites"_qs, u"Undo"_qs, [&undone] { ++undone; });
    ASSERT_TRUE(UiHarness::waitFor([&] { return shownText() == u"Comfrey removed from your favourites"_qs; }));
    EXPECT_EQ(barColour(), QColor(u"#323232"_qs));
    EXPECT_EQ(ui.object(u"snackBarAction"_qs)->property("text").toString(), u"Undo"_qs);
    ui.screenshot(u"snack_bar_bloc_undo"_qs);
    ASSERT_TRUE(ui.click(u"snackBarAction"_qs));
    EXPECT_EQ(undone, 1);
    EXPECT_TRUE(UiHarness::waitFor([&] { return shownText().isEmpty(); }));

    // An empty message (the messenger's first state) shows nothing.
    messages.showSnackbar(QString());
    EXPECT_FALSE(queue->current().has_value());
}

namespace {

// The bar on a fake clock, in a window as narrow as a phone's (a bottom bar below) or as wide
// as a desktop's.
class SnackBarShowsOnceTest : public ::testing::TestWithParam<QSize>
{
protected:
    void SetUp() override
    {
        presentation::SnackBars::install(queue, nullptr, nullptr);
        ASSERT_TRUE(ui.loadPage(u"Hortana.Core"_qs, u"SnackBarHost"_qs, {}, GetParam()))
            << ui.errors().join(u'\n').toStdString();
    }
    void TearDown() override { presentation::SnackBars::install(nullptr, nullptr, nullptr); }
    bool barShows() const
    {
        QQuickItem *bar = ui.item(u"snackBar"_qs);
        return bar && bar->isVisible();
    }

    std::shared_ptr<test::FakeScheduler> clock = std::make_shared<test::FakeScheduler>();
    std::shared_ptr<app::SnackBarQueue> queue = std::make_shared<app::SnackBarQueue>(clock);
    UiHarness ui;
};

} // namespace

// A bar shows once and goes after a few seconds, also one that names no duration (a saved
// file's "Open"), so none stays on the pages that follow; each bar of a queue shows in turn.
TEST_P(SnackBarShowsOnceTest, EveryBarGoesAfterAFewSecondsAndNeverComesBack)
{
    struct Case
    {
        const char *what;
        app::SnackBar bar;
        int showsMs;
    };
    const std::vector<Case> cases{
        {"a saved file with its Open action", {.text = u"GeoJSON file saved"_qs, .durationMs = 0, .floating = true,
                                                .actionLabel = u"Open"_qs, .action = [] {}},
         app::SnackBarQueue::lingeringMs},
        {"a failure with its details", {.text = u"The garden operation failed."_qs, .durationMs = 0,
                                         .tone = app::SnackBar::Tone::error, .actionLabel = u"More"_qs,
                                         .actionKind = u"errorDetails"_qs},
         app::SnackBarQueue::lingeringMs},
        {"a short note", {.text = u"Link copied"_qs, .durationMs = 2000}, 2000},
    };
    for (const Case &c : cases)
        queue->show(c.bar);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(UiHarness::waitFor([&] { return barShows(); }));
        EXPECT_EQ(ui.item(u"snackBarText"_qs)->property("text").toString(), c.bar.text);
        // Its time runs from the frame that shows it.
        ASSERT_TRUE(UiHarness::waitFor([&] { return clock->pending() == 1; }));
        clock->advance(c.showsMs - 1);
        EXPECT_EQ(queue->current()->text, c.bar.text) << "it shows long enough to be read";
        clock->advance(1);
    }
    EXPECT_FALSE(queue->current().has_value());
    EXPECT_TRUE(UiHarness::waitFor([&] { return !barShows(); }));
    clock->advance(10 * 60 * 1000);
    EXPECT_FALSE(barShows()) << "ten minutes later it has not come back";
    EXPECT_EQ(clock->pending(), 0);
}

// A window busy for longer than a bar's time (building a page, say) still shows the bar for
// all of it: the time starts with the first frame that shows the bar.
TEST_P(SnackBarShowsOnceTest, ABarsTimeStartsWithTheFrameThatShowsIt)
{
    queue->show({.text = u"Link copied"_qs, .durationMs = 2000});
    // No event runs meanwhile, so no frame is drawn.
    clock->advance(60 * 1000);
    ASSERT_TRUE(queue->current().has_value()) << "it ran out before it was seen";
    ASSERT_TRUE(UiHarness::waitFor([&] { return barShows() && clock->pending() == 1; }));
    clock->advance(1999);
    EXPECT_TRUE(queue->current().has_value());
    clock->advance(1);
    EXPECT_FALSE(queue->current().has_value());
    EXPECT_TRUE(UiHarness::waitFor([&] { return !barShows(); }));
}

// In a narrow window the bar floats above the bottom bar, leaving its buttons free; a tap
// on the bar itself stays there and dismisses it instead of reaching what lies below.
TEST_P(SnackBarShowsOnceTest, TheBarLeavesTheBottomBarFreeAndKeepsItsOwnTaps)
{
    const bool narrow = GetParam().width() < 600;
    // What a page has under the bar: a control that fills the window.
    QQmlComponent underneath(&ui.engine());
    underneath.setData("import QtQuick\nMouseArea { property int taps: 0; onClicked: taps++ }", QUrl());
    std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem *>(underneath.create()));
    ASSERT_NE(page, nullptr) << underneath.errorString().toStdString();
    page->setParentItem(ui.window()->contentItem());
    page->setSize(ui.window()->size());
    page->setZ(-1);

    queue->show({.text = u"GeoJSON file saved"_qs, .durationMs = 0, .floating = true, .actionLabel = u"Open"_qs,
                 .action = [] {}});
    ASSERT_TRUE(UiHarness::waitFor([&] { return barShows(); }));
    QQuickItem *bar = ui.item(u"snackBar"_qs);
    const QRectF onScreen = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
    ui.screenshot(narrow ? u"snack_bar_narrow"_qs : u"snack_bar_wide"_qs);
    if (narrow)
        EXPECT_LE(onScreen.bottom(), GetParam().height() - 60) << "the bottom bar stays free";
    else
        EXPECT_LE(onScreen.bottom(), GetParam().height());

    ASSERT_TRUE(ui.click(u"snackBarText"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return !barShows(); })) << "a tap on the bar dismisses it";
    EXPECT_EQ(page->property("taps").toInt(), 0) << "the tap did not reach what lies below";
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Widths, SnackBarShowsOnceTest, ::testing::Values(QSize(420, 800), QSize(1280, 800)),
                         [](const auto &info) { return info.param.width() < 600 ? "narrow" : "wide"; });

TEST(NavErrorFallbackViewTest, ShowsOnlyTheConnectionCheckForTwoSeconds)
{
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Core"_qs, u"ErrorFallbackView"_qs, {}, {480, 800}))
        << ui.errors().join(u'\n').toStdString();
    QQuickItem *error = ui.item(u"errorFallbackError"_qs);
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(ui.item(u"errorFallbackChecking"_qs)->isVisible());
    EXPECT_FALSE(error->isVisible());
    EXPECT_EQ(ui.object(u"errorFallbackTimer"_qs)->property("interval").toInt(), 2000);
    ui.screenshot(u"error_fallback_checking"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return error->isVisible(); }, 4000));
    EXPECT_TRUE(ui.item(u"errorFallbackRestart"_qs)->isVisible());
    ui.screenshot(u"error_fallback_error"_qs);
}
