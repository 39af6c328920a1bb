// The UI root: a failed start shows why; three fatal errors show the crash
// screen, and its restart rebuilds the UI while the services stay.
#include "support/ui_harness.h"

#include "app/connectivity/connectivity_cubit.h"
#include "app/startup/app_startup.h"

#include <gtest/gtest.h>

#include <QCoroTask>
#include <QPointer>
#include <QTemporaryDir>

using hortana::app::AppStartup;
using hortana::test::UiHarness;

namespace {
// The options take only the directory's path, so `dir` must outlive the start-up that uses it; the
// tests declare it first for that reason. The fixed locale keeps the texts independent of the
// machine's language.
AppStartup::Options optionsIn(const QTemporaryDir &dir)
{
    AppStartup::Options options;
    options.dataDir = dir.path();
    options.locale = u"en"_qs;
    return options;
}
} // namespace

TEST(CrashScreenTest, AFailedStartShowsWhichStepFailed)
{
    QTemporaryDir dir;
    auto options = optionsIn(dir);
    // Makes the step of this name fail, and the page must then name the same step.
    options.failTask = u"services"_qs;
    AppStartup startup(options);
    UiHarness ui;
    ASSERT_FALSE(QCoro::waitFor(startup.start()));
    ASSERT_TRUE(ui.loadApp());
    ASSERT_TRUE(ui.waitForItem(u"startupFailedPage"_qs));
    EXPECT_TRUE(ui.item(u"startupFailedText"_qs)->property("text").toString().contains(u"services"));
    EXPECT_FALSE(ui.screenshot(u"startup_failed"_qs).isEmpty());
}

TEST(CrashScreenTest, ThreeFatalErrorsShowTheCrashScreenAndRestartRebuildsTheUi)
{
    QTemporaryDir dir;
    // The options keep a plain pointer to it, so it is declared before `startup` and destroyed
    // after it.
    hortana::app::ManualNetworkStatusSource network;
    auto options = optionsIn(dir);
    options.networkSource = &network;
    AppStartup startup(options);
    UiHarness ui;
    ASSERT_TRUE(QCoro::waitFor(startup.start()));
    ASSERT_TRUE(ui.loadApp());
    ASSERT_TRUE(ui.waitForItem(u"signInPage"_qs));
    // A `QPointer` turns null when its item is deleted, which later tells a rebuilt page from the
    // old one.
    QPointer<QQuickItem> firstPage = ui.item(u"signInPage"_qs);
    const auto cubit = startup.services().get<hortana::app::ConnectivityCubit>();

    // The message is the same each time and only the second argument differs; the crash screen's
    // line shows the message alone.
    for (int i = 0; i < 3; ++i)
        startup.errorHandler().handle(u"database disk image is malformed"_qs, u"at step %1"_qs.arg(i));
    ASSERT_TRUE(ui.waitForItem(u"crashScreen"_qs));
    EXPECT_EQ(ui.item(u"crashLine"_qs)->property("text").toString(), u"database disk image is malformed");
    EXPECT_FALSE(ui.screenshot(u"crash_screen"_qs).isEmpty());

    ASSERT_TRUE(ui.click(u"crashRestartButton"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"signInPage"_qs) != nullptr; }));
    EXPECT_TRUE(UiHarness::waitFor([&] { return firstPage.isNull(); })) << "the old UI tree is gone";
    // The restart also clears the handler's crashed state, not just the screen.
    EXPECT_FALSE(startup.errorHandler().crashed());
    EXPECT_EQ(startup.services().get<hortana::app::ConnectivityCubit>(), cubit) << "services survive a restart";
}
