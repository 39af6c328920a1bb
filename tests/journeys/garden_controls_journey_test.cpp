// The controls of a garden's page that only said what they are: future mode from the menu
// shows the page in the future, with the years ahead to choose, and back.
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
