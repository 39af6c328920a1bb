// The plant information's disclaimer against the local cloud: on a fresh installation it covers
// the page while a signed-in user's id is reported, its acceptance is stored for the
// installation and marks the user's onboarding done on the record, it never shows again, and
// while no user id is reported it draws nothing.
#include "infrastructure/preferences/key_value_store.h"
#include "infrastructure/repositories/user/user_repository_supabase_impl.h"
#include "integration/cloud_client/cloud_client_fixture.h"
#include "presentation/help/disclaimer_gate.h"
#include "support/ui_harness.h"

#include <QQuickItem>
#include <QTemporaryDir>

using namespace hortana;
using presentation::DisclaimerGate;
using test::UiHarness;

namespace {

class DisclaimerBannerCloudTest : public test::CloudClientTest
{
protected:
    void TearDown() override { DisclaimerGate::install(std::nullopt); }

    // Banners over this installation's store, for the user whose id the sign-in state reports.
    void install(infrastructure::KeyValueStore &store, infrastructure::UserRepositorySupabaseImpl &users)
    {
        DisclaimerGate::Sources sources;
        sources.store = &store;
        sources.requestUserId = [this] { ++m_requests; };
        sources.userId = [this] { return m_reported; };
        sources.save = [&users](QString userId, nlohmann::ordered_json columns) {
            return users.updateUserPartial(std::move(userId), std::move(columns));
        };
        DisclaimerGate::install(sources);
    }

    // A page with the banner over its content, as the plant details page has it.
    static bool loadBanner(UiHarness &ui)
    {
        return ui.loadPage(u"Hortana.Help"_qs, u"DisclaimerBanner"_qs, {}, {420, 800});
    }
    static bool covering(UiHarness &ui)
    {
        const QQuickItem *banner = ui.item(u"disclaimerBanner"_qs);
        return banner && banner->isVisible();
    }

    QString m_reported;
    int m_requests = 0;
};

} // namespace

TEST_F(DisclaimerBannerCloudTest, CoversThePageOnceForASignedInUserAndMarksTheOnboardingDone)
{
    const auto cloud = client();
    const test::TestUser user = signedInUser(*cloud, u"disclaimer"_qs);
    sql(u"UPDATE users SET onboarding_done = false WHERE id = '%1'"_qs.arg(user.id));
    infrastructure::UserRepositorySupabaseImpl users(*cloud);
    QTemporaryDir dir;
    infrastructure::KeyValueStore store(dir.filePath(u"preferences.json"_qs));
    install(store, users);

    // Signed out (or a check running): nothing drawn, though not accepted.
    {
        UiHarness ui;
        ASSERT_TRUE(loadBanner(ui)) << ui.errors().join(u'\n').toStdString();
        EXPECT_EQ(m_requests, 1) << "the banner asks for the signed-in user's id";
        UiHarness::waitForFrames(ui.window(), 3);
        EXPECT_FALSE(covering(ui));
    }

    m_reported = user.id;
    {
        UiHarness ui;
        ASSERT_TRUE(loadBanner(ui)) << ui.errors().join(u'\n').toStdString();
        ASSERT_TRUE(UiHarness::waitFor([&] { return covering(ui); }));
        EXPECT_TRUE(ui.item(u"disclaimerAccept"_qs)->isVisible());
        ui.screenshot(u"disclaimer-banner"_qs);
        ASSERT_TRUE(ui.click(u"disclaimerAccept"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return !covering(ui); }));
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
    EXPECT_EQ(store.getBool(u"disclaimerAccepted"_qs), std::optional<bool>(true));
    EXPECT_EQ(sqlValue(u"SELECT onboarding_done::text FROM users WHERE id = '%1'"_qs.arg(user.id)), u"true");

    // Another page of the same installation, also for another user: never again.
    m_reported = u"00000000-0000-0000-0000-000000000001"_qs;
    UiHarness ui;
    ASSERT_TRUE(loadBanner(ui)) << ui.errors().join(u'\n').toStdString();
    UiHarness::waitForFrames(ui.window(), 3);
    EXPECT_FALSE(covering(ui));
}
