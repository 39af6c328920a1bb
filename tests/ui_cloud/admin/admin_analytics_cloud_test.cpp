// The administrators' analytics against a local cloud of its own (the windows count every
// error the cloud holds): the errors of the last day grouped by kind, a new fetch for each
// chosen window down to one without errors, and the feature, screen and ratings tabs.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "presentation/admin/admin_cloud.h"
#include "support/ui_harness.h"

#include <QQuickItem>

using namespace hortana;
using test::UiHarness;

namespace {

// One user owns every row this fixture seeds, and each figure the test expects is worked out from
// those rows. The page is loaded by the test body, after SetUp, so its first fetch already finds
// them.
class AdminAnalyticsCloudTest : public test::OwnCloudTest
{
protected:
    void SetUp() override
    {
        OwnCloudTest::SetUp();
        cloud = client();
        const test::TestUser admin = signedInUser(*cloud, u"analytics-admin"_qs);
        // The id is known only after the sign-in, and an UPDATE changes nothing unless the row is
        // already there.
        sql(u"UPDATE users SET role = 'admin', nickname = 'Admina' WHERE id = '%1'"_qs.arg(admin.id));
        std::shared_ptr<infrastructure::CloudService> shared = cloud;
        // The lambda holds its own shared pointer, so the client stays alive for as long as this
        // provider is installed.
        presentation::installAdminCloud([shared] { return shared; });
        // Two kinds of error three hours ago, a fatal one two days ago, actions and screens.
        sql(u"INSERT INTO user_events (user_id, event, metadata, created_at) SELECT '%1', 'log_error', "
            "jsonb_build_object('message', 'Upload failed', 'error', 'HTTP ' || (500 + i % 2), 'device', 'Linux', "
            "'app_version', '2.4'), now() - interval '3 hours' - i * interval '1 minute' FROM generate_series(1, 4) AS i"_qs.arg(admin.id));
        // Neither row carries an error text, a device or a version. The fatal one is 48 hours old,
        // so it falls outside the last day and shows only in the unlimited window.
        sql(u"INSERT INTO user_events (user_id, event, metadata, created_at) VALUES "
            "('%1', 'log_error', '{\"message\": \"Map tiles missing\"}', now() - interval '3 hours'), "
            "('%1', 'log_fatal', '{\"message\": \"Database closed\"}', now() - interval '2 days')"_qs.arg(admin.id));
        sql(u"INSERT INTO user_events (user_id, event, screen, seconds) VALUES "
            "('%1', 'plant_marker_tapped', NULL, NULL), ('%1', 'plant_marker_tapped', NULL, NULL), "
            "('%1', 'screen_view', 'home', 120), ('%1', 'screen_view', 'garden', 600)"_qs.arg(admin.id));
        sql(u"INSERT INTO app_feedback (user_id, stars, comment, platform) VALUES "
            "('%1', 5, 'Wunderbar', 'linux'), ('%1', 2, '', 'android')"_qs.arg(admin.id));
    }
    // Takes back the provider of SetUp, whose capture shares ownership of this test's client.
    void TearDown() override { presentation::installAdminCloud(std::nullopt); }

    QObject *analytics() const { return ui.object(u"adminAnalyticsModel"_qs); }
    // A missing model counts as not loaded, so this can be polled from the start. messages() has
    // no such check and may be called only once this has held.
    bool loaded(const char *tab) const
    {
        return analytics() && analytics()->property(tab).toString() == u"loaded"_qs;
    }
    QStringList messages() const
    {
        QStringList shown;
        for (const QVariant &group : analytics()->property("errorGroups").toList())
            shown << group.toMap().value(u"message"_qs).toString();
        return shown;
    }

    std::shared_ptr<infrastructure::SupabaseCloudService> cloud;
    // Declared last and so destroyed first: the page goes while the client still exists.
    UiHarness ui;
};

} // namespace

TEST_F(AdminAnalyticsCloudTest, ErrorsOfAWindowGroupAndEveryTabShowsItsRows)
{
    ASSERT_TRUE(ui.loadPage(u"Hortana.Admin"_qs, u"AdminAnalyticsPage"_qs, {}, {900, 800}))
        << ui.errors().join(u'\n').toStdString();
    ASSERT_TRUE(UiHarness::waitFor([this] { return loaded("errorsState"); }));
    // The single map error is a minute newer than the latest upload error, yet the group of four
    // rows stands before it.
    EXPECT_EQ(messages(), (QStringList{u"Upload failed"_qs, u"Map tiles missing"_qs})) << "the last 24 hours";
    const QVariantMap upload = analytics()->property("errorGroups").toList().first().toMap();
    EXPECT_EQ(upload.value(u"count"_qs).toInt(), 4);
    // The seeded rows 1 to 4 give 501, 500, 501, 500, and row 1 is the latest. Each text is listed
    // once, beginning with that of the latest row.
    EXPECT_EQ(upload.value(u"errors"_qs).toStringList(), (QStringList{u"HTTP 501"_qs, u"HTTP 500"_qs}));
    EXPECT_EQ(upload.value(u"details"_qs).toString(), u"v 2.4  ·  Linux"_qs);
    ASSERT_TRUE(ui.waitForItem(u"analyticsErrorCard"_qs));
    ui.screenshot(u"admin/analytics_errors"_qs);

    ASSERT_TRUE(ui.click(u"analyticsWindow_Alle"_qs));
    // The state may still read loaded from the window before, so the wait also asks for the new
    // number of groups.
    ASSERT_TRUE(UiHarness::waitFor([this] { return loaded("errorsState") && messages().size() == 3; }));
    EXPECT_EQ(messages().first(), u"Database closed"_qs) << "fatal first";
    // The youngest seeded error is three hours old, so this window must come back empty.
    ASSERT_TRUE(ui.click(u"analyticsWindow_Letzte Stunde"_qs));
    ASSERT_TRUE(UiHarness::waitFor([this] { return loaded("errorsState") && messages().isEmpty(); }));
    QQuickItem *none = nullptr;
    // More than one item can bear this name, so the visible one is picked out.
    for (QQuickItem *text : ui.items(u"analyticsStatusText"_qs))
        if (text->isVisible())
            none = text;
    ASSERT_TRUE(none);
    EXPECT_EQ(none->property("text").toString(), u"✅ Keine Fehler in diesem Zeitraum"_qs);

    // Checked before any of these tabs is clicked: their rows must not depend on the tab being
    // opened.
    ASSERT_TRUE(loaded("featuresState") && loaded("screensState") && loaded("feedbackState"));
    const QVariantMap tapped = analytics()->property("features").toList().first().toMap();
    EXPECT_EQ(tapped.value(u"event"_qs).toString(), u"plant_marker_tapped"_qs);
    EXPECT_EQ(tapped.value(u"uses"_qs).toString(), u"2"_qs);
    ASSERT_TRUE(ui.click(u"analyticsTabFeatures"_qs));
    ui.screenshot(u"admin/analytics_features"_qs);

    ASSERT_TRUE(ui.click(u"analyticsTabScreens"_qs));
    EXPECT_EQ(analytics()->property("screens").toList().first().toStringList().first(), u"garden"_qs)
        << "the most minutes first";
    ASSERT_TRUE(ui.click(u"analyticsScreenHeader_Screen"_qs));
    // Sorted by name, garden still precedes home. Its 600 seconds are 10.0 minutes, and with a
    // single view both minute figures are equal.
    EXPECT_EQ(analytics()->property("screens").toList().first().toStringList(),
              (QStringList{u"garden"_qs, u"1"_qs, u"1"_qs, u"10.0"_qs, u"10.0"_qs}));
    ui.screenshot(u"admin/analytics_screens"_qs);

    ASSERT_TRUE(ui.click(u"analyticsTabRatings"_qs));
    // The stars 5 and 2 average (5 + 2) / 2 = 3.50.
    EXPECT_EQ(analytics()->property("feedbackSummary").toString(), u"Ø 3.50 aus 2 Bewertungen"_qs);
    ui.screenshot(u"admin/analytics_ratings"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
