// App-wide feedback in a real scene: the garden states and the state holders'
// messages become snack bars from the one queue, a failure's action opens its
// details, and the error fallback page shows its way out only after two seconds.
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

    std::shared_ptr<app::SnackBarQueue> queue = std::make_shared<app::SnackBarQueue>();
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
    EXPECT_TRUE(UiHarness::waitFor([&] { return shownText().isEmpty(); }, 4000));
}

TEST_F(NavSnackBarHostTest, TwoFailuresShowInTurnAndEachActionOpensItsOwnDetails)
{
    gardens.push(application::GardenFailure{std::make_shared<const domain::InsertFailure>()});
    gardens.push(application::GardenFailure{std::make_shared<const domain::DeleteFailure>()});
    ASSERT_TRUE(UiHarness::waitFor([&] { return shownText() == u"The garden operation failed."_qs; }));
    EXPECT_EQ(ui.item(u"snackBar"_qs)->property("color").value<QColor>(), QColor(u"#d32f2f"_qs));
    EXPECT_EQ(queue->waiting(), 1);
    // Failures stay until their action or a dismissal.
    QTest::qWait(300);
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
    EXPECT_TRUE(UiHarness::waitFor([&] { return shownText().isEmpty(); }, 4000)) << "it goes after its duration";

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
