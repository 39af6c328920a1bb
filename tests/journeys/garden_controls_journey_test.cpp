// The controls of a garden's page that only said what they are: future mode from the menu
// shows the page in the future, with the years ahead to choose, and back; "Show awards"
// opens the sixteen awards (it stayed greyed: the notes it counts were never read); a new
// garden's "what you can do next" leads into the garden; the vision board's tile offers the
// vision questionnaire; an admin's "Plan garden" opens the canvas planner of the garden.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

using hortana::test::Journey;
using hortana::test::UiHarness;

namespace {

class GardenControlsJourney : public hortana::test::JourneyTest
{
};

} // namespace

TEST_F(GardenControlsJourney, FutureModeFromTheMenuShowsItsYearsOnThePageAndGoesAgain)
{
    Journey journey(env(), u"garden-controls"_qs);
    openOwnDemoGarden(journey);
    if (HasFatalFailure())
        return;
    QQuickItem *toolbar = journey.ui().item(u"futureModeToolbar"_qs);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->height(), 0.0) << "no room taken while future mode is off";

    ASSERT_TRUE(journey.click(u"gardenPopupMenu"_qs));
    ASSERT_TRUE(journey.expectPopup(u"gardenPopupMenuList"_qs));
    ASSERT_TRUE(journey.click(u"Future mode off"_qs));
    ASSERT_TRUE(journey.expectWhole(u"futureToolbarYears"_qs));
    EXPECT_EQ(journey.ui().item(u"futureToolbarYears"_qs)->property("text").toString(), u"10 years"_qs);
    // The years ahead follow the stepper.
    ASSERT_TRUE(journey.click(u"futureToolbarPlus"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] {
        return journey.ui().item(u"futureToolbarYears"_qs)->property("text").toString() != u"10 years"_qs;
    }));
    journey.screenshot(u"future"_qs);

    // The menu says it is on; its entry turns it off and the toolbar goes.
    ASSERT_TRUE(journey.click(u"gardenPopupMenu"_qs));
    ASSERT_TRUE(journey.expectPopup(u"gardenPopupMenuList"_qs));
    ASSERT_TRUE(journey.click(u"Future mode on"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return toolbar->height() == 0.0; }));
    journey.screenshot(u"now"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(GardenControlsJourney, ShowAwardsOpensTheSixteenAwards)
{
    Journey journey(env(), u"garden-awards"_qs);
    openOwnDemoGarden(journey);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"showAwardsButton"_qs));
    ASSERT_TRUE(journey.expectPopup(u"awardsDialog"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return journey.ui().items(u"awardTile"_qs).size() == 16; }))
        << journey.ui().items(u"awardTile"_qs).size();
    journey.screenshot(u"awards"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(GardenControlsJourney, ANewGardensNextStepsLeadIntoTheGarden)
{
    const OwnAccount account = ownAccount(u"next-steps"_qs);
    Journey journey(env(), u"next-steps"_qs);
    openGardensPage(journey, account.user.email, account.user.password);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"footerAddGarden"_qs));
    ASSERT_TRUE(journey.type(u"quickCreateName"_qs, u"Streuobst"_qs));
    ASSERT_TRUE(journey.click(u"quickCreateCreate"_qs));
    ASSERT_TRUE(journey.expectVisible(u"celebrationContinue"_qs));
    journey.screenshot(u"celebration"_qs);
    ASSERT_TRUE(journey.click(u"Add plants"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    EXPECT_EQ(journey.ui().item(u"gardenDetailTitle"_qs)->property("text").toString(), u"Streuobst"_qs);
    EXPECT_TRUE(journey.ui().openPopupNames().isEmpty()) << journey.ui().openPopupNames().join(u", "_qs).toStdString();
    journey.screenshot(u"garden"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(GardenControlsJourney, TheVisionBoardOffersTheVisionQuestionnaire)
{
    Journey journey(env(), u"vision-board"_qs);
    openOwnDemoGarden(journey);
    if (HasFatalFailure())
        return;
    // Down the dashboard, as a hand scrolls the page, until the control takes a click (the page
    // still grows while its notes and photos arrive, which moves what it shows).
    const auto scrollToAndClick = [&journey](const QString &control) {
        return UiHarness::waitFor([&] {
            if (journey.reachable(control))
                return bool(journey.click(control, 3000));
            (void)journey.drag(u"gardenDetailScroll"_qs, {0, -250});
            return false;
        }, Journey::stepTimeoutMs);
    };
    ASSERT_TRUE(scrollToAndClick(u"visionBoardTile"_qs));
    journey.screenshot(u"tile"_qs);
    ASSERT_TRUE(scrollToAndClick(u"visionBoardStart"_qs));
    ASSERT_TRUE(journey.expectPage(u"routePlaceholder"_qs));
    EXPECT_EQ(journey.ui().item(u"routePlaceholder"_qs)->property("routeName").toString(), u"DragonDreamingRoute"_qs);
    EXPECT_TRUE(hortana::test::placeholderRoutes().contains(u"DragonDreamingRoute"_qs));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(GardenControlsJourney, AnAdminsPlanGardenOpensTheCanvasPlannerOfTheGarden)
{
    Journey journey(env(), u"garden-planner"_qs);
    const OwnAccount account = ownAccount(journey.name());
    sql(u"UPDATE public.users SET role = 'admin' WHERE id = '%1'"_qs.arg(account.user.id));
    openGardensPage(journey, account.user.email, account.user.password);
    if (HasFatalFailure())
        return;
    openDemoGardenPage(journey);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"gardenPopupMenu"_qs));
    ASSERT_TRUE(journey.expectPopup(u"gardenPopupMenuList"_qs));
    ASSERT_TRUE(journey.click(u"Plan garden"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenPlanningPage"_qs));
    ASSERT_TRUE(journey.expectWhole(u"Garden planning – Demo-Waldgarten"_qs));
    QQuickItem *page = journey.ui().item(u"gardenPlanningPage"_qs);
    QObject *state = page->property("pageState").value<QObject *>();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->property("gardenPlants").toList().size(), 7) << "the garden's plants reach the palette";
    EXPECT_EQ(journey.ui().item(u"gardenCanvas"_qs)->property("canvasWidth").toDouble(), 3000.0);
    journey.screenshot(u"planner"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
