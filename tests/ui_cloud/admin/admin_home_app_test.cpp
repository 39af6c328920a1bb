// An administrator's home page in the started app on the local cloud: the pending reports
// atop it, the newest one of them this test's.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "support/app_run.h"
#include "support/ui_harness.h"

#include <QQuickItem>
#include <QTemporaryDir>

using hortana::test::UiHarness;

namespace {

// The helpers find items by name over the whole running app, where several may share one name, so
// each of them looks at visible items only.
class AdminHomeAppTest : public hortana::test::CloudClientTest
{
protected:
    // Each comparison adds 0 or 1. An item that is visible but has no width yet is not counted.
    static int shownCount(const UiHarness &ui, const QString &name)
    {
        int n = 0;
        for (QQuickItem *item : ui.items(name))
            n += item->isVisible() && item->width() > 0;
        return n;
    }
    // The first-use tour comes over the home page once; its skip closes it.
    static void skipTour(UiHarness &ui)
    {
        // A tour that does not come within three seconds is no failure; there is then nothing to
        // close.
        if (!UiHarness::waitFor([&] { return shownCount(ui, u"helpTourSkip"_qs) > 0; }, 3000))
            return;
        for (QQuickItem *skip : ui.items(u"helpTourSkip"_qs)) {
            if (skip->isVisible()) {
                // A failed assertion here leaves only this helper, not the test that called it.
                ASSERT_TRUE(ui.click(skip));
            }
        }
        ASSERT_TRUE(UiHarness::waitFor([&] { return shownCount(ui, u"helpTourSkip"_qs) == 0; }, 10000));
    }
    static bool showsReason(const UiHarness &ui, const QString &reason)
    {
        for (QQuickItem *item : ui.items(u"reportReason"_qs)) {
            if (item->isVisible() && item->property("text").toString() == reason)
                return true;
        }
        return false;
    }
};

} // namespace

TEST_F(AdminHomeAppTest, AnAdministratorsHomePageListsThePendingReportsAtItsTop)
{
    const hortana::test::TestUser admin = signedInUser(*client(), u"admin-home"_qs, Json::object());
    // The role is written before the app starts, so the app's own sign-in already meets an
    // administrator.
    sql(u"UPDATE users SET role = 'admin' WHERE id = '%1'"_qs.arg(admin.id));
    // This user goes into the report as user_id, while the administrator is both its target and
    // its content.
    const hortana::test::TestUser reported = signedInUser(*client(), u"admin-home-reported"_qs, Json::object());
    const QString tag = freshTag();
    // Dated ahead so it is the newest pending report of the shared cloud.
    sql(u"INSERT INTO usercontent_reports (user_id, target_user_id, content_type, content_id, reason, created_at) "
        "VALUES ('%1', '%2', 'user', '%2', 'Spam %3', now() + interval '3 days')"_qs.arg(reported.id, admin.id, tag));
    const QString reason = u"Reason: Spam "_qs + tag;

    // Declared before the run and so removed after it: the app keeps its directory until it has
    // ended.
    QTemporaryDir dir;
    const auto run = hortana::test::AppRun::startSignedIn(env(), dir.path(), admin.email, admin.password);
    UiHarness &ui = *run->ui;
    ASSERT_TRUE(run->reaches(u"HomeRoute"_qs)) << run->top().toStdString();
    ASSERT_TRUE(run->settled());
    // The tour lies over the page, so it is closed before the list is looked at.
    skipTour(ui);
    ASSERT_TRUE(UiHarness::waitFor([&] { return shownCount(ui, u"pendingReportsList"_qs) == 1; }, 30000));
    // The tag in the reason tells this report from those other tests left in the shared cloud.
    ASSERT_TRUE(UiHarness::waitFor([&] { return showsReason(ui, reason); }, 30000));
    QQuickItem *list = ui.item(u"pendingReportsList"_qs);
    QQuickItem *body = ui.item(u"homeBody"_qs);
    ASSERT_TRUE(list && body);
    // The position is measured within homeBody, so whatever lies above the body does not shift it.
    EXPECT_LT(list->mapToItem(body, QPointF(0, 0)).y(), 200.0) << "the pending reports open the page";
    ui.screenshot(u"admin/app_home_pending"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
