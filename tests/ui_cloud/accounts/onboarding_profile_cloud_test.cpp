// The onboarding profile against the local cloud: "enter_app" writes the
// nickname, the biography and the country and nothing else, clears the
// onboarding mark, keeps the preferences; a taken nickname shows while typing
// and the unique index decides a race; a missing record offers the way back.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "application/auth/auth_helper.h"
#include "infrastructure/preferences/key_value_store.h"
#include "infrastructure/repositories/auth/auth_repository_supabase_impl.h"
#include "infrastructure/repositories/referral/referral_repository_supabase_impl.h"
#include "infrastructure/repositories/user/user_repository_supabase_impl.h"
#include "presentation/accounts/profiling_controller_with_nickname.h"
#include "services/referral/pending_referral_service.h"
#include "support/ui_harness.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using hortana::presentation::ProfilingControllerWithNickname;
using hortana::test::UiHarness;

namespace {

// One signed-in user with the controller of their onboarding page.
struct Onboarding
{
    // Members are destroyed from the last to the first, so the controller goes before the helper
    // and the repositories it points to, and those go before the cloud they were built on. Keep
    // the cloud first and the controller last.
    std::unique_ptr<hortana::infrastructure::SupabaseCloudService> cloud;
    hortana::test::TestUser user;
    std::unique_ptr<hortana::infrastructure::UserRepositorySupabaseImpl> users;
    std::unique_ptr<hortana::infrastructure::AuthRepositorySupabaseImpl> authRepository;
    std::unique_ptr<hortana::infrastructure::ReferralRepositorySupabaseImpl> referrals;
    std::unique_ptr<hortana::application::AuthHelper> helper;
    std::unique_ptr<ProfilingControllerWithNickname> controller;
    // Message keys in the order the controller raised them, not translated text. The two flags
    // below start false and turn true when the matching callback runs.
    QStringList errors;
    bool home = false;
    bool backToLogin = false;
};

// The users a test makes each get their own cloud client and session, but share the fixture's one
// preferences store and one pending referral.
class OnboardingProfileCloudTest : public hortana::test::CloudClientTest
{
protected:
    std::unique_ptr<Onboarding> onboard(const QString &label)
    {
        auto o = std::make_unique<Onboarding>();
        o->cloud = client();
        o->user = signedInUser(*o->cloud, label);
        o->users = std::make_unique<hortana::infrastructure::UserRepositorySupabaseImpl>(*o->cloud);
        o->authRepository = std::make_unique<hortana::infrastructure::AuthRepositorySupabaseImpl>(*o->cloud);
        o->referrals = std::make_unique<hortana::infrastructure::ReferralRepositorySupabaseImpl>(*o->cloud);
        // The navigation is left empty; where the user ends up is seen through the callbacks set
        // below.
        o->helper = std::make_unique<hortana::application::AuthHelper>(&o->cloud->auth(),
                                                                      hortana::application::AuthHelper::Navigation{});
        ProfilingControllerWithNickname::Dependencies deps;
        deps.authRepository = o->authRepository.get();
        deps.users = o->users.get();
        deps.preferences = &store;
        deps.authHelper = o->helper.get();
        deps.pendingReferral = pending;
        deps.referrals = o->referrals.get();
        // The callbacks hold the plain address because the struct owns the controller they are
        // handed to. The address stays valid when the unique_ptr moves to the caller, as the
        // object itself stays where it is on the heap.
        Onboarding *raw = o.get();
        deps.showError = [raw](const QString &key) { raw->errors << key; };
        deps.enterHome = [raw] { raw->home = true; };
        deps.backToLogin = [raw] { raw->backToLogin = true; };
        o->controller = std::make_unique<ProfilingControllerWithNickname>(deps);
        o->controller->setUser({{u"id"_qs, o->user.id}, {u"email"_qs, o->user.email}});
        return o;
    }
    // The cast to text lets a number be compared as a string, as with usage_time and "77". The
    // column name goes into the statement unquoted, so pass a plain identifier.
    static QString column(const QString &name, const QString &id)
    {
        return sqlValue(u"SELECT %1::text FROM users WHERE id = '%2'"_qs.arg(name, id));
    }

    // The order counts: the store's file lies in this folder and the pending referral is built on
    // the store. On the way down the folder is removed last.
    QTemporaryDir dir;
    hortana::infrastructure::KeyValueStore store{dir.filePath(u"p.json"_qs)};
    std::shared_ptr<hortana::services::PendingReferralService> pending =
        std::make_shared<hortana::services::PendingReferralService>(store);
};

// Appends the clock's milliseconds modulo 100000000, so 1700000012345 gives the suffix 12345,
// without leading zeros. Suffixes come round again after about 28 hours, and two calls within one
// millisecond differ only by their stem.
QString uniqueNickname(const QString &stem)
{
    return stem + QString::number(QDateTime::currentMSecsSinceEpoch() % 100000000);
}

} // namespace

TEST_F(OnboardingProfileCloudTest, EnterAppWritesOnlyTheThreeFieldsAndClearsTheMark)
{
    auto o = onboard(u"onboard-write"_qs);
    sql(u"UPDATE users SET bio = 'kept bio' WHERE id = '%1'"_qs.arg(o->user.id));
    const QString nickname = uniqueNickname(u"Fern."_qs);

    // No country: the message, and nothing read or written.
    o->controller->nicknameEdited(nickname);
    hortana::test::awaitTask(o->controller->enterAppAndWait());
    // Comparing the whole list also proves that no second message was raised.
    EXPECT_EQ(o->errors, QStringList{u"please_select_country"_qs});
    EXPECT_TRUE(column(u"nickname"_qs, o->user.id).isEmpty());

    // The country goes in as "de" and is expected as "DE" in both the table and the preferences.
    // The nickname isn't typed again: the controller must have kept it from the refused attempt.
    o->controller->setCountry(u"de"_qs, u"Germany"_qs);
    // The server raises the usage time while the page is open: the write keeps it.
    sql(u"UPDATE users SET usage_time = 77 WHERE id = '%1'"_qs.arg(o->user.id));
    hortana::test::awaitTask(o->controller->enterAppAndWait());
    ASSERT_TRUE(o->home) << o->errors.join(u", "_qs).toStdString();
    EXPECT_EQ(column(u"nickname"_qs, o->user.id), nickname);
    EXPECT_EQ(column(u"bio"_qs, o->user.id), u"kept bio") << "an empty biography keeps the stored one";
    EXPECT_EQ(column(u"location_country"_qs, o->user.id), u"DE");
    // A write that sent back the whole record as read earlier would put the old usage time over
    // the 77.
    EXPECT_EQ(column(u"usage_time"_qs, o->user.id), u"77");
    // The ->> operator yields text, so the mark must be present and false; a removed key would
    // give NULL and not match.
    EXPECT_EQ(sqlValue(u"SELECT raw_user_meta_data->>'needs_onboarding' FROM auth.users WHERE id = '%1'"_qs.arg(o->user.id)),
              u"false");
    EXPECT_EQ(store.getString(u"nickname"_qs), nickname);
    EXPECT_EQ(store.getString(u"location_country"_qs), u"DE"_qs);

    // A biography given is written.
    auto second = onboard(u"onboard-bio"_qs);
    second->controller->nicknameEdited(uniqueNickname(u"bio_"_qs));
    // The spaces at both ends must be gone from the stored text, while those between the words
    // stay.
    second->controller->bioEdited(u"  Hedges and ponds  "_qs);
    second->controller->setCountry(u"AT"_qs, u"Austria"_qs);
    hortana::test::awaitTask(second->controller->enterAppAndWait());
    EXPECT_EQ(column(u"bio"_qs, second->user.id), u"Hedges and ponds");
}

TEST_F(OnboardingProfileCloudTest, ATakenNicknameShowsWhileTypingAndARaceHasOneWinner)
{
    auto first = onboard(u"onboard-race-a"_qs);
    auto second = onboard(u"onboard-race-b"_qs);
    const QString nickname = uniqueNickname(u"Quince"_qs);
    // Stored in lower case but typed with a capital Q below, so the check has to ignore case to
    // find it.
    sql(u"UPDATE users SET nickname = '%1' WHERE id = '%2'"_qs.arg(nickname.toLower(), first->user.id));

    second->controller->nicknameEdited(nickname);
    EXPECT_TRUE(UiHarness::waitFor([&] { return second->controller->nicknameError() == u"nickname_already_taken"; }));
    EXPECT_FALSE(second->controller->checking());

    // Both pass the check, then race: the unique index lets one write win.
    sql(u"UPDATE users SET nickname = NULL WHERE id = '%1'"_qs.arg(first->user.id));
    const QString raced = uniqueNickname(u"Race"_qs);
    for (Onboarding *o : {first.get(), second.get()}) {
        o->controller->nicknameEdited(raced);
        o->controller->setCountry(u"DE"_qs, u"Germany"_qs);
    }
    // The check runs in the background, so its result counts only once both controllers have
    // finished. The second one's earlier error must also have gone with the new nickname.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !first->controller->checking() && !second->controller->checking(); }));
    ASSERT_TRUE(first->controller->nicknameError().isEmpty() && second->controller->nicknameError().isEmpty());
    // Both tasks are started before either is awaited; awaiting the first here would turn the race
    // into two writes in turn.
    auto a = first->controller->enterAppAndWait();
    auto b = second->controller->enterAppAndWait();
    hortana::test::awaitTask(std::move(a));
    hortana::test::awaitTask(std::move(b));
    // Two flags differ only if exactly one is true, so two winners fail here as well as none.
    EXPECT_NE(first->home, second->home) << "one winner";
    Onboarding *loser = first->home ? second.get() : first.get();
    EXPECT_TRUE(loser->errors.contains(u"nickname_already_taken"_qs)) << loser->errors.join(u", "_qs).toStdString();
    EXPECT_EQ(loser->controller->nicknameError(), u"nickname_already_taken");
}

TEST_F(OnboardingProfileCloudTest, APendingCodeIsAppliedAndAMissingRecordOffersTheWayBack)
{
    auto o = onboard(u"onboard-referral"_qs);
    // A code that no account owns: refusing it must not keep the user from entering the app.
    pending->set(u"NOSUCHCODE"_qs);
    o->controller->nicknameEdited(uniqueNickname(u"ref"_qs));
    o->controller->setCountry(u"DE"_qs, u"Germany"_qs);
    hortana::test::awaitTask(o->controller->enterAppAndWait());
    EXPECT_TRUE(o->home);
    EXPECT_FALSE(pending->get()) << "a code the cloud refuses is dropped";

    auto missing = onboard(u"onboard-missing"_qs);
    // Only the profile row goes; the client keeps its session, so the controller still acts for a
    // signed-in user without a record.
    sql(u"DELETE FROM users WHERE id = '%1'"_qs.arg(missing->user.id));
    // Connected before the attempt, since a spy doesn't count signals emitted earlier.
    QSignalSpy failed(missing->controller.get(), &ProfilingControllerWithNickname::enterAppFailed);
    missing->controller->nicknameEdited(uniqueNickname(u"gone"_qs));
    missing->controller->setCountry(u"DE"_qs, u"Germany"_qs);
    hortana::test::awaitTask(missing->controller->enterAppAndWait());
    EXPECT_EQ(failed.count(), 1);
    EXPECT_FALSE(missing->home);
    missing->controller->backToLogin();
    EXPECT_TRUE(missing->backToLogin);
}
