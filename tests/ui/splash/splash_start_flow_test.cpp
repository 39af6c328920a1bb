// Where a launch goes: the launch links of every kind, links that come while
// the splash page waits, the session check, and the pending referral code.
#include "app/deeplinks/app_links.h"
#include "app/router/app_router.h"
#include "application/auth/auth_helper.h"
#include "domain/repositories/referral_repository.h"
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/splash/splash_start_flow.h"
#include "services/referral/pending_referral_service.h"
#include "support/await_task.h"
#include "support/fake_cloud_auth.h"
#include "support/zero_timers.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimer>

using hortana::app::AppRouter;
using hortana::app::AuthGuard;
using hortana::presentation::SplashStartFlow;
using hortana::services::PendingReferralService;
using hortana::test::FakeCloudAuth;

namespace {

// Records the codes it is asked to apply and returns whatever "answer" holds. Its coroutines never
// wait, so a result is there as soon as it is asked for.
class FakeReferrals final : public hortana::domain::ReferralRepository
{
public:
    QCoro::Task<hortana::domain::Result<hortana::domain::ReferralOverview>> getMyOverview() override
    {
        co_return hortana::domain::Result<hortana::domain::ReferralOverview>{};
    }
    QCoro::Task<std::optional<hortana::domain::ReferredByInfo>> getMyReferredByInfo() override { co_return std::nullopt; }
    QCoro::Task<hortana::domain::ReferralApplyResult> applyReferralOnSignup(QString code) override
    {
        applied << code;
        co_return answer;
    }

    hortana::domain::ReferralApplyResult answer = hortana::domain::ReferralApplySuccess{0};
    QStringList applied;
};

// Runs the real flow, router, link source and pending code store against a fake sign-in and fake
// referrals. A test sets the fakes first, calls start(), and then reads the top route, the
// messages and the pending code.
class SplashStartFlowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        router.replaceAll({hortana::app::routes::splash()});
        hortana::application::AuthHelper::Navigation navigation;
        navigation.replaceAfterFrame = [this](const QString &route, const QVariantMap &args) {
            // The router is the timer's context object, so a navigation still queued when the
            // router is destroyed is dropped instead of reaching a dead object.
            QTimer::singleShot(0, &router, [this, route, args] { router.replaceWith(route, args); });
        };
        navigation.showMessage = [this](const QString &text) { messages << text; };
        helper = std::make_unique<hortana::application::AuthHelper>(&auth, navigation);
    }

    // Starts the flow with `launchLink` and waits until it has moved on or settled.
    SplashStartFlow &start(std::optional<QUrl> launchLink = std::nullopt)
    {
        // The launch link has to be in place before the flow starts. A test may call start()
        // several times: each call builds a new flow, while the router, the pending code and the
        // messages carry over. Put the splash route back on top before a further start. The
        // returned reference is valid until the next call.
        links.setLaunchLink(std::move(launchLink));
        SplashStartFlow::Dependencies deps;
        deps.auth = &auth;
        deps.router = &router;
        deps.links = &links;
        deps.authHelper = helper.get();
        deps.pendingReferral = pending;
        deps.referrals = &referrals;
        // Errors from the flow land in the same list as messages from the auth helper, so a test
        // finds a text there whichever of the two reported it.
        deps.showError = [this](const QString &key) { messages << key; };
        flow = std::make_unique<SplashStartFlow>(std::move(deps));
        flow->start();
        settle();
        return *flow;
    }
    // Lets the queued steps (after the frame, next turn) run: the flow and the navigation
    // defer them to zero timers, and the fakes answer at once.
    static void settle() { EXPECT_TRUE(hortana::test::earlierZeroTimersFired()); }
    [[nodiscard]] QString top() const { return router.topRouteName(); }
    // Needs at least one route on the stack; SetUp puts the splash route there.
    [[nodiscard]] QVariantMap topArgs() const { return router.stack().last().args; }

    QTemporaryDir dir;
    // The store's file lies in the directory above and the pending code service uses this store,
    // so these three members must keep their order.
    hortana::infrastructure::KeyValueStore store{dir.filePath(u"preferences.json"_qs)};
    std::shared_ptr<PendingReferralService> pending = std::make_shared<PendingReferralService>(store);
    FakeCloudAuth auth;
    FakeReferrals referrals;
    // The guard's check answers true whatever session the fake holds, so it does not follow the
    // sessions the tests set.
    AppRouter router{AuthGuard([] { return true; })};
    hortana::app::AppLinks links;
    std::unique_ptr<hortana::application::AuthHelper> helper;
    // Declared after the objects whose addresses it is given, so it is destroyed before them.
    std::unique_ptr<SplashStartFlow> flow;
    QStringList messages;
};

struct LinkCase
{
    const char *link;
    const char *route;        // where the launch ends up (without a session)
    const char *pendingCode;  // the pending referral code afterwards; "" none
};

class SplashLinkTableTest : public SplashStartFlowTest, public ::testing::WithParamInterface<LinkCase>
{
};

} // namespace

// No session is set here, so SignInRoute is the sign that a link was not followed to a page of its
// own. The flow counts as navigated in that case too.
TEST_P(SplashLinkTableTest, FollowsTheLinkOrFallsThroughToTheSessionCheck)
{
    const LinkCase &c = GetParam();
    start(QUrl(QString::fromUtf8(c.link)));
    EXPECT_EQ(top(), QString::fromUtf8(c.route)) << c.link;
    // Without a pending code this compares a null QString with the table's empty text, which Qt
    // treats as equal.
    EXPECT_EQ(pending->get().value_or(QString()), QString::fromUtf8(c.pendingCode)) << c.link;
    EXPECT_TRUE(flow->navigated());
}

// QUrl lowercases the host, so "GP" and "JOIN" match like their small forms. "gp/abc" has no
// number and "plants/%20" only a blank, so both fall through. A join link stores its code in
// capitals, "abc12" as "ABC12", and still goes on to the session check. With "?code=" that works
// for the app's own scheme but not for the web address, which needs the code in its path. The
// reset links fall through for want of an email or because their type is not recovery.
INSTANTIATE_TEST_SUITE_P(
    Links, SplashLinkTableTest,
    ::testing::Values(LinkCase{"hortana://GP/12", "GardenPlantDetailRoute", ""},
                      LinkCase{"https://hortana.example/plants/malus-domestica", "PlantDeepLinkRoute", ""},
                      LinkCase{"https://hortana.example/publicgarden/7", "PublicGardenRoute", ""},
                      LinkCase{"hortana://gp/abc", "SignInRoute", ""},
                      LinkCase{"hortana://plants/%20", "SignInRoute", ""},
                      LinkCase{"hortana://join/abc12", "SignInRoute", "ABC12"},
                      LinkCase{"hortana://JOIN?code=xy9", "SignInRoute", "XY9"},
                      LinkCase{"https://hortana.example/join?code=xy9", "SignInRoute", ""},
                      LinkCase{"https://hortana.example/join/ab7", "SignInRoute", "AB7"},
                      LinkCase{"hortana://reset-password?type=recovery&access_token=t1", "SignInRoute", ""},
                      LinkCase{"hortana://reset-password?type=signup&email=a%40b.de&access_token=t1", "SignInRoute", ""}));

TEST_F(SplashStartFlowTest, TargetLinksCarryTheirValues)
{
    start(QUrl(u"hortana://GP/12"_qs));
    EXPECT_EQ(topArgs().value(u"gardenPlantId"_qs).toLongLong(), 12);
    // The first link replaced the splash route, so it is put back to give the second start the
    // same beginning.
    router.replaceAll({hortana::app::routes::splash()});
    start(QUrl(u"https://hortana.example/plants/malus-domestica"_qs));
    EXPECT_EQ(topArgs().value(u"latinSlug"_qs).toString(), u"malus-domestica");
}

TEST_F(SplashStartFlowTest, ARecoveryLinkOpensTheResetPageOrItsFallback)
{
    // Refused: "invalid_token" and the page for typing the code by hand.
    start(QUrl(u"hortana://reset-password?type=recovery&email=a%40b.de&access_token=bad"_qs));
    EXPECT_EQ(top(), u"ResetPasswordFallbackRoute");
    EXPECT_TRUE(messages.contains(u"invalid_token"_qs));
    EXPECT_TRUE(auth.calls.contains(u"verify:a@b.de:bad"_qs));

    // Accepted: the reset page with the link's token.
    messages.clear();
    router.replaceAll({hortana::app::routes::splash()});
    // Must be set before start(), because the flow verifies the token during that call.
    auth.recoveryAnswer = FakeCloudAuth::sessionOf(u"a@b.de"_qs);
    start(QUrl(u"hortana://reset-password?type=recovery&email=a%40b.de&access_token=good"_qs));
    EXPECT_EQ(top(), u"ResetPasswordRoute");
    EXPECT_EQ(topArgs().value(u"accessToken"_qs).toString(), u"good");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(SplashStartFlowTest, AVerificationWithoutASessionLetsTheStartGoOn)
{
    // The verification itself succeeds but brings an empty session. The message is the same as for
    // a refused token, yet the fallback page does not open: the start goes on to the session check
    // and ends at sign-in.
    auth.recoveryAnswer = FakeCloudAuth::CloudSession{};
    start(QUrl(u"hortana://reset-password?type=recovery&email=a%40b.de&access_token=t"_qs));
    EXPECT_TRUE(messages.contains(u"invalid_token"_qs));
    EXPECT_EQ(top(), u"SignInRoute");
}

TEST_F(SplashStartFlowTest, ALinkAfterTheFirstNavigationDoesNothing)
{
    start(QUrl(u"hortana://gp/3"_qs));
    ASSERT_EQ(top(), u"GardenPlantDetailRoute");
    // The splash route back on top, as if the user came back: the flow has moved on for good.
    router.replaceAll({hortana::app::routes::splash()});
    // A link can reach the flow by the signal or by a direct call. Both are tried, with ids other
    // than 3, and the direct call must also answer false.
    emit links.linkReceived(QUrl(u"hortana://gp/4"_qs));
    EXPECT_FALSE(hortana::test::awaitTask(flow->handleDeepLink(QUrl(u"hortana://gp/5"_qs))));
    settle();
    EXPECT_EQ(top(), u"SplashRoute");
}

TEST_F(SplashStartFlowTest, ALinkThatArrivesWhileTheSplashWaitsIsFollowed)
{
    auth.setSession(FakeCloudAuth::sessionOf(u"u@x.de"_qs, false));
    start();
    // Unconfirmed: the splash stays, the message shows.
    ASSERT_EQ(top(), u"SplashRoute");
    EXPECT_TRUE(messages.contains(u"tEMAIL_NOT_VERIFIED"_qs));
    // As long as this is false, the flow still follows links; the one sent next relies on it.
    EXPECT_FALSE(flow->navigated());
    emit links.linkReceived(QUrl(u"hortana://publicgarden/9"_qs));
    // The link is followed in queued steps, so the route is read only after they have run.
    settle();
    EXPECT_EQ(top(), u"PublicGardenRoute");
}

TEST_F(SplashStartFlowTest, TheSessionCheckGoesToOnboardingOrHome)
{
    // This session leads to onboarding, whereas the one below, made without the two flags, leads
    // home.
    auth.setSession(FakeCloudAuth::sessionOf(u"new@x.de"_qs, true, true));
    start();
    EXPECT_EQ(top(), u"OnboardingProfilingRoute");
    EXPECT_EQ(topArgs().value(u"user"_qs).toMap().value(u"email"_qs).toString(), u"new@x.de");

    router.replaceAll({hortana::app::routes::splash()});
    auth.setSession(FakeCloudAuth::sessionOf(u"old@x.de"_qs));
    start();
    EXPECT_EQ(top(), u"HomeRoute");
}

TEST_F(SplashStartFlowTest, APendingCodeIsAppliedAfterTheSessionCheck)
{
    // What one answer of the referral service leaves behind. A bonus of 25 is stored and the code
    // is gone; a bonus of 0 stores nothing. After the error "network" the code stays for a later
    // start, while "invalid_code" drops it, since trying again would not help.
    struct Case
    {
        hortana::domain::ReferralApplyResult answer;
        bool stillPending;
        std::optional<qint64> bonus;
    };
    const std::vector<Case> cases{
        {hortana::domain::ReferralApplySuccess{25}, false, 25},
        {hortana::domain::ReferralApplySuccess{0}, false, std::nullopt},
        {hortana::domain::ReferralApplyError{u"network"_qs}, true, std::nullopt},
        {hortana::domain::ReferralApplyError{u"invalid_code"_qs}, false, std::nullopt},
    };
    auth.setSession(FakeCloudAuth::sessionOf(u"old@x.de"_qs));
    for (const Case &c : cases) {
        // Without this the 25 from the first case would still be in the store when the second
        // expects no bonus.
        store.remove(QString::fromLatin1(PendingReferralService::welcomeBonusKey));
        router.replaceAll({hortana::app::routes::splash()});
        referrals.answer = c.answer;
        referrals.applied.clear();
        // The link only stores the code. The start then goes on to the session check, which finds
        // the session, and the code is applied in the same launch.
        start(QUrl(u"hortana://join/abc12"_qs));
        EXPECT_EQ(top(), u"HomeRoute");
        EXPECT_EQ(referrals.applied, QStringList{u"ABC12"_qs});
        EXPECT_EQ(pending->get().has_value(), c.stillPending);
        EXPECT_EQ(store.getInt(QString::fromLatin1(PendingReferralService::welcomeBonusKey)), c.bonus);
        // The network case leaves its code pending, so it is cleared before the next case begins.
        pending->clear();
    }
}

TEST_F(SplashStartFlowTest, WithoutASessionAPendingCodeWaits)
{
    // The stored code is trimmed and put in capitals, so " abc " is read back as "ABC".
    pending->set(u" abc "_qs);
    start();
    EXPECT_EQ(top(), u"SignInRoute");
    // Without a session the code is not even sent, so it cannot be used up before the user has
    // signed in.
    EXPECT_TRUE(referrals.applied.isEmpty());
    EXPECT_EQ(pending->get(), u"ABC"_qs);
}
