// A garden's position on its page: the map of its boundary, what its buttons do where no
// positioning source exists, and where the garden's plants stand on it.
#include "journeys/journey_fixture.h"
#include "support/map_services_stand_in.h"

#include <QQuickItem>

#include <algorithm>
#include <cmath>

using hortana::test::Journey;
using hortana::test::UiHarness;

namespace {

class GardenPositionJourney : public hortana::test::JourneyTest
{
protected:
    // The address search asks the local cloud's map-services stand-in, as an installation's
    // setting names its geocoder.
    void SetUp() override
    {
        JourneyTest::SetUp();
        useStandInGeocoder();
    }
    void TearDown() override
    {
        useOwnGeocoder();
        JourneyTest::TearDown();
    }

    // The items named `name` drawn inside the boundary map.
    static int shownCount(Journey &journey, const QString &name)
    {
        QQuickItem *map = journey.ui().item(u"gardenBoundaryMap"_qs);
        if (!map)
            return 0;
        int count = 0;
        for (QQuickItem *item : journey.ui().items(name)) {
            const QPointF centre = item->mapToItem(map, QPointF(item->width() / 2, item->height() / 2));
            count += item->isVisible() && QRectF(0, 0, map->width(), map->height()).contains(centre) ? 1 : 0;
        }
        return count;
    }
};

} // namespace

// The demo garden's boundary (four corners) and its plants' eleven points (three currants,
// three points of the hornbeam hedge, five single plants) on the position's map; "locate" says
// that no position can be found here; an address search moves the map and the boundary and the
// plants stay drawn, as they are where the map comes back to them.
TEST_F(GardenPositionJourney, LocateSaysWhyItCannotAndTheBoundaryAndPlantsStayDrawnAfterAnAddressSearch)
{
    Journey journey(env(), u"garden-position"_qs);
    openOwnDemoGarden(journey);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"Garden planning"_qs));
    ASSERT_TRUE(journey.click(u"Summary"_qs));
    ASSERT_TRUE(scrollGardenPageTo(journey, u"positionTile"_qs));
    ASSERT_TRUE(journey.click(u"positionTile"_qs));
    // The saved boundary's check below the map: the map above it shows whole.
    ASSERT_TRUE(scrollGardenPageTo(journey, u"savedCheck"_qs));
    ASSERT_TRUE(journey.expectWhole(u"gardenBoundaryMap"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return shownCount(journey, u"plantPin"_qs) == 11; }))
        << shownCount(journey, u"plantPin"_qs) << " plant dots";
    EXPECT_EQ(shownCount(journey, u"boundaryPin"_qs), 4);
    QObject *lines = journey.ui().object(u"boundaryLines"_qs);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->property("count").toInt(), 1);
    // The garden fills the map (300 pixels high): its 36 m from west to east are more than 150
    // pixels (at zoom 16 some 25), so its plants stand apart from its corners.
    double west = 1e9, east = -1e9;
    for (QQuickItem *pin : journey.ui().items(u"boundaryPin"_qs)) {
        const double x = pin->mapToScene(QPointF(pin->width() / 2, 0)).x();
        west = std::min(west, x);
        east = std::max(east, x);
    }
    EXPECT_GT(east - west, 150.0) << "the boundary is " << east - west << " pixels wide";
    journey.screenshot(u"boundary-and-plants"_qs);

    ASSERT_TRUE(journey.click(u"centerLocation"_qs));
    EXPECT_TRUE(journey.expectSnackBar(u"No position can be found here: the map stays where it is."_qs));
    journey.screenshot(u"locate"_qs);

    QObject *map = journey.ui().object(u"gardenBoundaryMapView"_qs);
    ASSERT_NE(map, nullptr);
    const double latitude = map->property("latitude").toDouble();
    ASSERT_TRUE(journey.click(u"centerOnAddress"_qs));
    ASSERT_TRUE(journey.expectPopup(u"addressSearchDialog"_qs));
    ASSERT_TRUE(journey.type(u"addressField"_qs,
                             QString::fromUtf8(hortana::test::MapServicesStandIn::demoGardenAddress)));
    ASSERT_TRUE(journey.click(u"addressSearch"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] {
        return std::abs(map->property("latitude").toDouble()
                        - hortana::test::MapServicesStandIn::demoGardenAddressLatitude) < 1e-6;
    })) << "the map stays at " << latitude;
    journey.screenshot(u"address"_qs);
    EXPECT_EQ(lines->property("count").toInt(), 1) << "the boundary is still drawn";
    EXPECT_EQ(shownCount(journey, u"boundaryPin"_qs), 4);
    EXPECT_EQ(shownCount(journey, u"plantPin"_qs), 11);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
