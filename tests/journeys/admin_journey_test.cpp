// The admin tools as an administrator reaches them: the pending reports atop the home page,
// the board at its end, its "Userboard" with the user overview, a user found by the search
// and that user's garden opened from the gardens dialog as someone else's garden, and its
// "Reportboard" with a report's details and its analytics.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

using hortana::test::Journey;
using hortana::test::UiHarness;

namespace {

// Both tests bring each board button into reach with scrollHomeTo before clicking it. The helper
// returns a bool instead of asserting, so the calling test stops at its own line when a button is
// never reached.
class AdminJourney : public hortana::test::JourneyTest
{
protected:
    // Turns the home page down until `control` takes a click.
    static bool scrollHomeTo(Journey &journey, const QString &control)
    {
        // Above the board stand the pending reports of the whole cloud, up to 50 of them.
        for (int turn = 0; turn < 80; ++turn) {
            // Looked at before the first turn, so a control already in reach costs no scrolling.
            // The wheel turns only one way: a control that lies above the present position is not
            // found.
            if (journey.reachable(control))
                return true;
            // A wheel that fails ends the search at once instead of using up the 80 turns.
            if (!journey.wheel(u"homeBody"_qs, -10))
                return false;
            // Gives the page up to 300 ms to bring the control in. The result is ignored on
            // purpose: a timeout only means another turn, and the next pass looks again.
            UiHarness::waitFor([&] { return journey.reachable(control) != nullptr; }, 300);
        }
        // The loop looks before each turn, so what the 80th turn brought into view is still
        // unchecked here.
        return journey.reachable(control) != nullptr;
    }
};

} // namespace

// Everything the pages will show is written to the database first; only then does the app sign in
// and walk from the reports to the analytics, the users and one garden.
TEST_F(AdminJourney, TheBoardLeadsToTheUsersAndTheirGardens)
{
    const OwnAccount admin = ownAccount(u"admin-journey"_qs);
    // Set before the app signs in, so that its session starts with the admin role.
    sql(u"UPDATE users SET role = 'admin' WHERE id = '%1'"_qs.arg(admin.user.id));
    // A user to find, with a private garden of their own.
    const QString tag = u"jrn"_qs + freshTag().toLower().remove(u'-');
    // The gardener signs in on a client of their own, apart from the app, which runs as the
    // administrator.
    auto other = client();
    const hortana::test::TestUser gardener = signedInUser(*other, u"admin-journey-gardener"_qs);
    // The tag stands in both names: typed alone it is the search term, and with "Gärtnerin-"
    // before it, it is the nickname expected on the card found.
    sql(u"UPDATE users SET first_name = '%1', nickname = 'Gärtnerin-%1', allow_personal_logging = true, "
        "last_seen = now() WHERE id = '%2'"_qs.arg(tag, gardener.id));
    // The id is kept because the gardens dialog names its entries by it and the opened page is
    // compared with it.
    const QString gardenId = sqlValue(
        u"INSERT INTO gardens (user_id, name) VALUES ('%1', 'Schattengarten') RETURNING id"_qs.arg(gardener.id));
    // The newest pending report of the cloud: the gardener reported by the administrator.
    const QString reportId = sqlValue(
        u"INSERT INTO usercontent_reports (user_id, target_user_id, content_type, content_id, reason, created_at) "
        "VALUES ('%1', '%2', 'user', '%2', 'Werbung %3', now() + interval '3 days') RETURNING id"_qs
            .arg(admin.user.id, gardener.id, tag));
    // The tag sets this report apart from others with the same wording: with the tag "jrnx" the
    // line reads "Reason: Werbung jrnx". The same text finds the report on the home page and on
    // the report board.
    const QString reason = u"Reason: Werbung "_qs + tag;

    Journey journey(env(), u"admin"_qs);
    ASSERT_TRUE(journey.signIn(admin.user.email, admin.user.password));
    // The first-visit tour takes the taps, so it has to go before anything on the page is clicked.
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"pendingReportsList"_qs));
    ASSERT_TRUE(journey.expectVisible(reason));
    journey.screenshot(u"home-pending"_qs);
    ASSERT_TRUE(scrollHomeTo(journey, u"adminUserboardButton"_qs));
    ASSERT_TRUE(journey.expectVisible(u"ADMINBOARD"_qs));
    journey.screenshot(u"board"_qs);

    ASSERT_TRUE(scrollHomeTo(journey, u"adminReportboardButton"_qs));
    ASSERT_TRUE(journey.click(u"adminReportboardButton"_qs));
    ASSERT_TRUE(journey.expectPage(u"adminDashboardPage"_qs));
    ASSERT_TRUE(journey.expectVisible(reason));
    journey.screenshot(u"reports"_qs);
    ASSERT_TRUE(journey.click(reason));
    ASSERT_TRUE(journey.expectPopup(u"reportDetailsDialog"_qs));
    // The id returned by the insert shows that the dialog belongs to this very report.
    ASSERT_TRUE(journey.expectVisible(u"Report ID: #"_qs + reportId));
    journey.screenshot(u"report-details"_qs);
    ASSERT_TRUE(journey.click(u"reportDetailsClose"_qs));
    ASSERT_TRUE(journey.click(u"adminDashboardBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));

    ASSERT_TRUE(scrollHomeTo(journey, u"adminAnalyticsButton"_qs));
    ASSERT_TRUE(journey.click(u"adminAnalyticsButton"_qs));
    ASSERT_TRUE(journey.expectPage(u"adminAnalyticsPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"analyticsWindow_Letzte 24h"_qs));
    journey.screenshot(u"analytics"_qs);
    ASSERT_TRUE(journey.click(u"analyticsTabRatings"_qs));
    journey.screenshot(u"analytics-ratings"_qs);
    ASSERT_TRUE(journey.click(u"adminAnalyticsBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));
    ASSERT_TRUE(scrollHomeTo(journey, u"adminUserboardButton"_qs));
    ASSERT_TRUE(journey.click(u"adminUserboardButton"_qs));
    ASSERT_TRUE(journey.expectPage(u"adminPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"adminUserStatsChart"_qs));
    ASSERT_TRUE(journey.expectVisible(u"adminUserCard"_qs));
    journey.screenshot(u"users"_qs);

    ASSERT_TRUE(journey.click(u"adminSearchButton"_qs));
    ASSERT_TRUE(journey.type(u"adminSearchField"_qs, tag));
    // Cards were already listed before the search, so the test waits until exactly one is left.
    // That one card could still be anybody's, which the nickname below settles.
    ASSERT_TRUE(UiHarness::waitFor([&] { return journey.ui().items(u"adminUserCard"_qs).size() == 1; },
                                   Journey::stepTimeoutMs));
    ASSERT_TRUE(journey.expectVisible(u"Gärtnerin-"_qs + tag));
    journey.screenshot(u"user-found"_qs);

    ASSERT_TRUE(journey.click(u"adminUserGardens"_qs));
    ASSERT_TRUE(journey.expectPopup(u"adminGardensDialog"_qs));
    ASSERT_TRUE(journey.expectVisible(u"ID: "_qs + gardenId));
    journey.screenshot(u"gardens"_qs);
    ASSERT_TRUE(journey.click(u"adminGarden_"_qs + gardenId));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    QQuickItem *page = journey.ui().item(u"gardenDetailPage"_qs);
    ASSERT_TRUE(page);
    // EXPECT rather than ASSERT here and below, so the screenshot is still taken when a check
    // fails.
    EXPECT_FALSE(page->property("owning").toBool()) << "another user's garden opens as not one's own";
    // Compared as text, since the id came back from SQL as a string.
    EXPECT_EQ(page->property("routeArgs").toMap().value(u"gardenId"_qs).toString(), gardenId);
    journey.screenshot(u"garden"_qs);

}

TEST_F(AdminJourney, TheBoardOpensItsPictureToolsTheAnimalGalleryAndTheFirstTimeTour)
{
    const OwnAccount admin = ownAccount(u"admin-journey-tools"_qs);
    sql(u"UPDATE users SET role = 'admin' WHERE id = '%1'"_qs.arg(admin.user.id));

    Journey journey(env(), u"admin-tools"_qs);
    ASSERT_TRUE(journey.signIn(admin.user.email, admin.user.password));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));
    ASSERT_TRUE(scrollHomeTo(journey, u"adminPreferencesButton"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Fetch Garden Entity"_qs));
    journey.screenshot(u"board-tools"_qs);

    ASSERT_TRUE(scrollHomeTo(journey, u"adminAnimalsButton"_qs));
    ASSERT_TRUE(journey.click(u"adminAnimalsButton"_qs));
    ASSERT_TRUE(journey.expectPage(u"animalGalleryPage"_qs));
    journey.screenshot(u"animal-gallery"_qs);
    ASSERT_TRUE(journey.click(u"animalGalleryBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));

    // One row for each tool that is opened and left in the same way: the board's button, the page
    // it opens, that page's back button and the screenshot's name. A further tool of this kind
    // needs only a row.
    const struct
    {
        const char *button;
        const char *page;
        const char *back;
        const char *shot;
    } tools[] = {
        {"photoSuggestionsOpen", "plantImageReviewPage", "plantImageReviewBack", "photo-review"},
        {"adminPlantPhotosButton", "plantPhotoFetchPage", "plantPhotoFetchBack", "plant-photo-fetch"},
        {"adminAttentionButton", "plantsAttentionPage", "plantsAttentionBack", "plants-attention"},
        {"adminAnimalPhotosButton", "animalPhotoFetchPage", "animalPhotoFetchBack", "animal-photo-fetch"},
    };
    // The first row, for example, clicks "photoSuggestionsOpen", expects "plantImageReviewPage",
    // saves "photo-review" and returns by "plantImageReviewBack". Each pass must end on the home
    // page, where the next one starts scrolling.
    for (const auto &tool : tools) {
        // The button's name is added to the message because the line is the same for every row. A
        // failure ends the whole test, leaving later rows untried.
        ASSERT_TRUE(scrollHomeTo(journey, QString::fromLatin1(tool.button))) << tool.button;
        ASSERT_TRUE(journey.click(QString::fromLatin1(tool.button)));
        ASSERT_TRUE(journey.expectPage(QString::fromLatin1(tool.page)));
        journey.screenshot(QString::fromLatin1(tool.shot));
        ASSERT_TRUE(journey.click(QString::fromLatin1(tool.back)));
        ASSERT_TRUE(journey.expectPage(u"homePage"_qs));
    }

    // Comes last because the test does not return from the tour to the home page.
    ASSERT_TRUE(scrollHomeTo(journey, u"adminIntroTourButton"_qs));
    ASSERT_TRUE(journey.click(u"adminIntroTourButton"_qs));
    ASSERT_TRUE(journey.expectPage(u"firstTimeTourPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"tourPager"_qs));
    journey.screenshot(u"first-time-tour"_qs);
}
