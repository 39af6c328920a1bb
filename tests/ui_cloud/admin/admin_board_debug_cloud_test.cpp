// The admin board's onboarding test and push-id button over the real user repository,
// user and onboarding state holders and push-id registrar on the local cloud: what each
// writes and restarts, and what the board says when it worked and when it did not.
#include "app/errors/global_error_handler.h"
#include "app/navigation/snack_bar_queue.h"
#include "app/notifications/one_signal_registrar.h"
#include "application/onboarding/onboarding_cubit.h"
#include "application/preferences/user_preferences.h"
#include "application/user/user_cubit.h"
#include "integration/app_state/app_state_fixture.h"
#include "presentation/admin/admin_board_tools.h"
#include "presentation/core/snack_bars.h"
#include "support/captured_logs.h"
#include "support/ui_harness.h"

using namespace hortana;
using presentation::AdminBoardSources;
using presentation::SnackBars;
using test::UiHarness;

namespace {

// The state holders are built by hand over the base fixture's repository, sign-in and client. The
// sources read sessionUser and subscription through lambdas at the time of each call, so a test
// can change either one after SetUp and still steer what the board does.
class AdminBoardDebugCloudTest : public test::AppStateTest
{
protected:
    void SetUp() override
    {
        AppStateTest::SetUp();
        signIn(u"board-debug"_qs);
        // The tests keep this store beside the preferences built on it, so they can plant keys
        // directly and look for them after a run.
        store = std::make_shared<infrastructure::KeyValueStore>(m_dir.filePath(u"board.json"_qs));
        preferences->initialize(store);
        // The fixture owns the repository, the sign-in and the client; the sources only borrow them.
        const auto borrowed = [](auto *object) { return std::shared_ptr<std::remove_pointer_t<decltype(object)>>(object, [](auto *) {}); };
        // Takes plain pointers into the base fixture and owns none of them, so it has to be gone
        // before the base tears down.
        user = std::make_shared<application::UserCubit>(application::UserCubit::Dependencies{m_users.get(), m_auth.get(), {}, {}});
        // Holds plain pointers to the preferences and to the user state, so both must outlive it.
        onboarding = std::make_shared<application::OnboardingCubit>(
            application::OnboardingCubit::Dependencies{preferences.get(), user.get(), m_users.get(), nullptr});
        // The empty deleter of borrowed means that dropping the last copy frees nothing; the
        // object stays with the fixture.
        std::shared_ptr<infrastructure::CloudService> cloud = borrowed(m_cloud.get());
        AdminBoardSources sources;
        // A path in the test's own directory that the fixture does not create, so the machine's
        // real temporary folder stays out of it.
        sources.temporaryFolder = [this] { return m_dir.filePath(u"no-temporary-folder"_qs); };
        sources.preferences = preferences;
        // The choice hangs on null, not on empty: a sessionUser that was never assigned falls back
        // to the signed-in user.
        sources.sessionUserId = [this] { return sessionUser.isNull() ? userId() : sessionUser; };
        sources.users = borrowed(static_cast<domain::UserRepository *>(m_users.get()));
        sources.user = user;
        sources.onboarding = onboarding;
        // The lambda stands in for the device. It returns the current subscription, and
        // std::nullopt means the device has none.
        sources.pushIds = std::make_shared<app::OneSignalRegistrar>(cloud, [this] { return subscription; });
        AdminBoardSources::install(sources);
        // The board's messages go to the same queue that nextNotice() reads.
        SnackBars::install(queue, nullptr, nullptr);
        app::GlobalErrorHandler::setInstance(&errorHandler);
    }
    // The order matters. The installed globals go first, since the sources share ownership of user
    // and onboarding; then onboarding, which points to user; then user; and last the base, whose
    // objects both of them point to.
    void TearDown() override
    {
        app::GlobalErrorHandler::setInstance(nullptr);
        SnackBars::install(nullptr, nullptr, nullptr);
        AdminBoardSources::install(std::nullopt);
        onboarding.reset();
        user.reset();
        AppStateTest::TearDown();
    }

    // boardUserId is the record the board is opened for and may differ from the session's user. A
    // failed load adds the page's errors as a test failure here, so the caller only has to stop.
    bool load(UiHarness &ui, const QString &boardUserId)
    {
        if (ui.loadPage(u"Hortana.Admin"_qs, u"AdminControlsWidget"_qs, {{u"userId"_qs, boardUserId}}, {620, 760}))
            return true;
        ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
        return false;
    }
    // The next message the board shows, taken away once read so the one after it can show.
    QString nextNotice()
    {
        // After 30 seconds without a message a readable placeholder comes back, so the caller's
        // comparison fails with a clear text instead of reading an empty optional.
        if (!UiHarness::waitFor([&] { return queue->current().has_value(); }, 30000))
            return u"(no message)"_qs;
        // The text is copied before the message is hidden, because afterwards current() no longer
        // stands for it.
        const QString text = queue->current()->text;
        queue->hideCurrent(true);
        return text;
    }
    // The column goes into the statement as written, so an expression such as array_to_string(...)
    // works too. NULL and an empty text both come back as an empty string.
    QString rowValue(const QString &column, const QString &id)
    {
        return sqlValue(u"SELECT coalesce(%1::text, '') FROM public.users WHERE id = '%2'"_qs.arg(column, id));
    }

    std::shared_ptr<infrastructure::KeyValueStore> store;
    std::shared_ptr<application::UserPreferences> preferences = std::make_shared<application::UserPreferences>();
    std::shared_ptr<application::UserCubit> user;
    std::shared_ptr<application::OnboardingCubit> onboarding;
    // Null: the signed-in user's id.
    QString sessionUser;
    std::optional<QString> subscription;
    std::shared_ptr<app::SnackBarQueue> queue = std::make_shared<app::SnackBarQueue>();
    app::GlobalErrorHandler errorHandler;
};

} // namespace

TEST_F(AdminBoardDebugCloudTest, OnboardingTestClearsTheRowAndTheDeviceThenStartsTheTourInTestMode)
{
    const QString me = userId();
    // This and the three keys below make up a finished earlier run, so each thing the test run
    // should clear is there to be cleared.
    sql(u"UPDATE users SET onboarding_done = true WHERE id = '%1'"_qs.arg(me));
    store->setString(u"onboarding_step"_qs, u"finish"_qs);
    store->setString(u"onboarding_demo_ids"_qs, u"[1,2,3]"_qs);
    store->setBool(u"onboarding_done_local"_qs, true);
    // Brings the true flag into the user state first; without it the later check for false could
    // pass on a state that was never read.
    test::awaitTask(user->refresh());
    ASSERT_TRUE(user->state().user && user->state().user->onboardingDone);

    UiHarness ui;
    ASSERT_TRUE(load(ui, me));
    ASSERT_TRUE(ui.click(u"adminOnboardingTestButton"_qs));
    // The button's work goes on after the click returns. The tour becoming active marks its end,
    // and the checks below rely on the clearing having come before that.
    ASSERT_TRUE(UiHarness::waitFor([&] { return onboarding->state().active; }, 30000));
    const application::OnboardingState tour = onboarding->state();
    EXPECT_TRUE(tour.testMode);
    EXPECT_EQ(tour.step, application::OnboardingStep::welcome);
    EXPECT_EQ(tour.subStep, 0);
    EXPECT_EQ(rowValue(u"onboarding_done"_qs, me), u"false"_qs);
    // The user was read again before the tour started, so its state carries the cleared flag.
    ASSERT_TRUE(user->state().user);
    EXPECT_FALSE(user->state().user->onboardingDone);
    // The device forgot the earlier run; the new one stands at its first step.
    EXPECT_FALSE(store->contains(u"onboarding_demo_ids"_qs));
    EXPECT_FALSE(store->contains(u"onboarding_done_local"_qs));
    EXPECT_EQ(preferences->getOnboardingStep(), std::optional<QString>(u"welcome"_qs));
    // A start that works says nothing, so the queue must be empty.
    EXPECT_FALSE(queue->current()) << queue->current()->text.toStdString();
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(AdminBoardDebugCloudTest, AFailedOnboardingWriteStopsTheTestAndSaysWhy)
{
    // A session whose user row this client may not write (another user's).
    auto otherCloud = client();
    // Only the session id changes. The client behind the repository remains signed in as the first
    // user, so its write aims at a row that is not its own.
    sessionUser = signedInUser(*otherCloud, u"board-debug-other"_qs).id;
    sql(u"UPDATE users SET onboarding_done = true WHERE id = '%1'"_qs.arg(sessionUser));
    store->setString(u"onboarding_step"_qs, u"finish"_qs);
    store->setBool(u"onboarding_done_local"_qs, true);
    test::CapturedLogs logs;

    UiHarness ui;
    ASSERT_TRUE(load(ui, userId()));
    ASSERT_TRUE(ui.click(u"adminOnboardingTestButton"_qs));
    const QString notice = nextNotice();
    // The fixed part is 29 characters long, so a size above 30 proves that a reason follows it.
    EXPECT_TRUE(notice.startsWith(u"Onboarding test not started: "_qs) && notice.size() > 30) << notice.toStdString();
    EXPECT_TRUE(logs.errors().contains(u"Uncaught error"_qs)) << "the global error handler took it";
    // Nothing after the failed write ran.
    EXPECT_EQ(rowValue(u"onboarding_done"_qs, sessionUser), u"true"_qs);
    EXPECT_EQ(preferences->getOnboardingStep(), std::optional<QString>(u"finish"_qs));
    EXPECT_TRUE(preferences->getOnboardingDoneLocal());
    EXPECT_FALSE(onboarding->state().active);
    EXPECT_FALSE(onboarding->state().testMode);
}

TEST_F(AdminBoardDebugCloudTest, ThePushIdButtonStoresTheDevicesIdAndSaysHowThatEnded)
{
    const QString me = userId();
    auto otherCloud = client();
    const QString other = signedInUser(*otherCloud, u"board-push-other"_qs).id;
    // The fresh tag keeps this id apart from those of other runs, so the first case really stores
    // something new.
    const QString player = u"player-"_qs + freshTag();
    // The cases run in this order on the same rows: the second expects the id that the first one
    // stored.
    const struct
    {
        const char *what;
        std::optional<QString> subscription;
        QString boardUser;
        QString shown;   // the whole message, or its start when it ends in a reason
        bool reasonFollows;
    } cases[] = {
        {"stored", player, me, u"This device's push id is stored on your record."_qs, false},
        {"pressed again", player, me, u"This device's push id was already stored on your record."_qs, false},
        {"no subscription", std::nullopt, me, u"Nothing stored: this device has no push subscription."_qs, false},
        {"another user's record", player, other, u"Push id not stored: "_qs, true},
    };
    for (const auto &c : cases) {
        // Set before the click, as the registrar asks for it only when the button's work runs.
        subscription = c.subscription;
        // A new harness for each case loads the board afresh, for that case's user.
        UiHarness ui;
        ASSERT_TRUE(load(ui, c.boardUser)) << c.what;
        ASSERT_TRUE(ui.click(u"adminPushIdButton"_qs)) << c.what;
        const QString notice = nextNotice();
        if (c.reasonFollows)
            EXPECT_TRUE(notice.startsWith(c.shown) && notice.size() > c.shown.size()) << c.what << ": " << notice.toStdString();
        else
            EXPECT_EQ(notice, c.shown) << c.what;
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
    // Joined with commas, an id stored twice would read as the id, a comma and the id again, so
    // equality with the single id rules that out.
    EXPECT_EQ(rowValue(u"array_to_string(one_signal_player_ids, ',')"_qs, me), player) << "stored once";
    // The refused write left the other user's record without any id.
    EXPECT_EQ(rowValue(u"array_to_string(one_signal_player_ids, ',')"_qs, other), u""_qs);
}
