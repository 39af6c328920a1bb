// The demo account's way to its garden, as a gardener goes it: the sign-in page, the home
// page, the gardens page and the demo garden's page, at a desktop and a phone width.
#include "journeys/journey_fixture.h"

using hortana::test::Journey;

namespace {

class DemoGardenJourney : public hortana::test::JourneyTest, public ::testing::WithParamInterface<hortana::test::JourneyWidth>
{
};

} // namespace

TEST_P(DemoGardenJourney, SignsInAndOpensTheDemoGardenFromTheGardensPage)
{
    Journey journey(env(), u"demo-garden-%1"_qs.arg(QString::fromLatin1(GetParam().label)), {.size = GetParam().size});
    ASSERT_TRUE(journey.expectPage(u"signInPage"_qs));
    journey.screenshot(u"sign-in"_qs);
    ASSERT_TRUE(journey.signIn(env().demoEmail, env().demoPassword));
    journey.screenshot(u"home"_qs);

    // The home page's first-visit tour lies over it until skipped; the next click must land.
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    EXPECT_TRUE(journey.expectReachableNow(u"Gardens"_qs));
    ASSERT_TRUE(journey.click(u"Gardens"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenPages"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Demo-Waldgarten"_qs));
    journey.screenshot(u"gardens"_qs);

    ASSERT_TRUE(journey.click(u"Demo-Waldgarten"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"gardenDetailTitle"_qs));
    journey.screenshot(u"demo-garden"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Widths, DemoGardenJourney,
                         ::testing::Values(hortana::test::wideWindow, hortana::test::narrowWindow),
                         [](const auto &info) { return std::string(info.param.label); });
