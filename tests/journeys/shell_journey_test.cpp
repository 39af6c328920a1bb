// The shell around every page, as a gardener meets it: the menu behind the avatar (its
// settings and sign-out entries, the update check, the two views with the current one
// ticked), the rail of the garden area and the first-visit tours.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

#include <algorithm>

using hortana::test::Journey;
using hortana::test::UiHarness;

namespace {

class ShellJourney : public hortana::test::JourneyTest
{
protected:
    // Signed in with an own account (the journey signs it out), the home page's tour skipped.
    static void openHome(Journey &journey, const OwnAccount &account)
    {
        ASSERT_TRUE(journey.signIn(account.user.email, account.user.password));
        ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
        ASSERT_TRUE(journey.expectVisible(u"homeGardenQuickOverview"_qs));
    }
    // Waits until `nameOrText` cannot be seen any more.
    static ::testing::AssertionResult expectGone(const Journey &journey, const QString &nameOrText)
    {
        if (UiHarness::waitFor([&] { return journey.reachable(nameOrText) == nullptr; }, Journey::stepTimeoutMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << '"' << nameOrText.toStdString() << "\" still shows";
    }
};

} // namespace

TEST_F(ShellJourney, TheAvatarMenuTicksTheViewOffersANewerReleaseAndSignsOut)
{
    const OwnAccount account = ownAccount(u"shell-menu"_qs);
    Journey journey(env(), u"shell-avatar-menu"_qs);
    openHome(journey, account);
    if (HasFatalFailure())
        return;

    // The settings the first-visit tour points to, and a way out.
    ASSERT_TRUE(journey.click(u"dropMenuButton"_qs));
    ASSERT_TRUE(journey.expectPopup(u"dropMenu"_qs));
    EXPECT_TRUE(journey.expectVisible(u"Storage settings"_qs));
    EXPECT_TRUE(journey.expectVisible(u"Sign out"_qs));
    // The app starts in the simple view, and the menu says so.
    EXPECT_TRUE(journey.expectVisible(u"menuUiSimpleTick"_qs));
    EXPECT_EQ(journey.reachable(u"menuUiProfessionalTick"_qs), nullptr);
    journey.screenshot(u"menu"_qs);

    // The cloud's release feed offers a newer release: its page, and nothing downloaded.
    ASSERT_TRUE(journey.click(u"Updates"_qs));
    ASSERT_TRUE(journey.expectPopup(u"updateAvailableDialog"_qs));
    EXPECT_TRUE(journey.expectVisible(u"Hortana 0.2.0 is available; you have 0.1.0."_qs));
    EXPECT_TRUE(journey.expectVisible(u"updateOpenDownload"_qs));
    journey.screenshot(u"updates"_qs);
    ASSERT_TRUE(journey.click(u"updateLater"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));

    // The list view drops the garden's quick overview from the home page and is ticked next time.
    ASSERT_TRUE(journey.click(u"dropMenuButton"_qs));
    ASSERT_TRUE(journey.click(u"List view"_qs));
    EXPECT_TRUE(journey.expectSnackBar(u"List view is on: pages show their fuller forms"_qs));
    EXPECT_TRUE(expectGone(journey, u"homeGardenQuickOverview"_qs));
    journey.screenshot(u"list-view"_qs);
    ASSERT_TRUE(journey.click(u"dropMenuButton"_qs));
    EXPECT_TRUE(journey.expectVisible(u"menuUiProfessionalTick"_qs));
    EXPECT_EQ(journey.reachable(u"menuUiSimpleTick"_qs), nullptr);
    ASSERT_TRUE(journey.click(u"Simple view"_qs));
    EXPECT_TRUE(journey.expectSnackBar(u"Simple view is on: pages show their simpler forms"_qs));
    EXPECT_TRUE(journey.expectVisible(u"homeGardenQuickOverview"_qs));

    ASSERT_TRUE(journey.click(u"dropMenuButton"_qs));
    ASSERT_TRUE(journey.click(u"Sign out"_qs));
    ASSERT_TRUE(journey.expectPage(u"signInPage"_qs));
    journey.screenshot(u"signed-out"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(ShellJourney, TheRailListsGardensOnceInTheGardenArea)
{
    Journey journey(env(), u"shell-rail"_qs);
    openGardensPage(journey, env().demoEmail, env().demoPassword);
    if (HasFatalFailure())
        return;
    // The garden area's own "Gardens" entry leads where the main one does: only the main one shows,
    // selected, with the area's other entries below the divider.
    ASSERT_TRUE(journey.expectVisible(u"railSection1"_qs));
    EXPECT_TRUE(journey.expectVisible(u"Notes"_qs));
    EXPECT_TRUE(journey.expectVisible(u"railDivider"_qs));
    EXPECT_EQ(journey.reachable(u"railSection0"_qs), nullptr);
    EXPECT_TRUE(journey.ui().item(u"railMain2"_qs)->property("selected").toBool());
    journey.screenshot(u"gardens"_qs);

    // Inside a garden, the rail names the garden, selected, under the main "Gardens".
    ASSERT_TRUE(journey.click(u"Demo-Waldgarten"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"railSection0"_qs));
    EXPECT_TRUE(journey.ui().item(u"railSection0"_qs)->property("selected").toBool());
    journey.screenshot(u"garden"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(ShellJourney, AFirstVisitTourSkipsBesideItsButtonsAndOnlyOneComesAVisit)
{
    Journey journey(env(), u"shell-tours"_qs);
    ASSERT_TRUE(journey.signIn(env().demoEmail, env().demoPassword));
    // The home page's tour: its SKIP lies beside its own buttons, clear of the garden's arrow.
    ASSERT_TRUE(journey.expectVisible(u"helpTourSkip"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return journey.ui().item(u"quickOverviewForward"_qs) != nullptr; }));
    const auto sceneRect = [&](const QString &name) {
        QQuickItem *item = journey.ui().item(name);
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    EXPECT_FALSE(sceneRect(u"helpTourSkip"_qs).intersects(sceneRect(u"quickOverviewForward"_qs)));
    EXPECT_TRUE(sceneRect(u"helpTourSkip"_qs).intersects(QRectF(0, sceneRect(u"helpTourNext"_qs).top(), 1280, 1)))
        << "in the row of the tour's buttons";
    journey.screenshot(u"home-tour"_qs);
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    EXPECT_TRUE(journey.expectReachableNow(u"quickOverviewForward"_qs));

    // The search page has two tours due, its own and its results': the first to come shows, and
    // once skipped the other waits for the next visit.
    ASSERT_TRUE(journey.click(u"Search"_qs));
    ASSERT_TRUE(journey.expectPage(u"searchPage"_qs, 90000));
    const auto allAnswered = [&] {
        const QList<QQuickItem *> wrappers = journey.ui().items(u"helpOverlayWrapper"_qs);
        return wrappers.size() >= 2 && std::all_of(wrappers.cbegin(), wrappers.cend(), [](const QQuickItem *wrapper) {
                   return !wrapper->isVisible() || wrapper->property("answered").toBool();
               });
    };
    const auto toursShowing = [&] {
        int showing = 0;
        for (const QQuickItem *wrapper : journey.ui().items(u"helpOverlayWrapper"_qs))
            showing += wrapper->property("showing").toBool();
        return showing;
    };
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return allAnswered() && toursShowing() == 0; }, Journey::stepTimeoutMs))
        << toursShowing() << " tours showing";
    EXPECT_TRUE(journey.expectReachableNow(u"plantNameField"_qs));
    journey.screenshot(u"search-one-tour"_qs);

    ASSERT_TRUE(journey.click(u"Start"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));
    ASSERT_TRUE(journey.click(u"Search"_qs));
    ASSERT_TRUE(journey.expectPage(u"searchPage"_qs, 90000));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs)) << "the other tour, on the next visit";
    ASSERT_TRUE(UiHarness::waitFor([&] { return allAnswered() && toursShowing() == 0; }, Journey::stepTimeoutMs));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
