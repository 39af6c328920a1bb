// A new garden, made as a gardener makes one: the gardens page's quick dialog, the celebration,
// the garden's page, its menu's "Garden map", which for a garden without a boundary opens the
// boundary editor; four corners set by panning the map, the saved boundary, then its map.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

using hortana::test::Journey;

namespace {

class NewGardenJourney : public hortana::test::JourneyTest
{
};

} // namespace

TEST_F(NewGardenJourney, AQuickGardenGetsItsBoundaryDrawnAndThenOpensOnItsMap)
{
    const OwnAccount account = ownAccount(u"new-garden"_qs);
    Journey journey(env(), u"new-garden"_qs);
    openGardensPage(journey, account.user.email, account.user.password);
    if (HasFatalFailure())
        return;
    createQuickGarden(journey, u"Obstwiese"_qs);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.expectVisible(u"Obstwiese"_qs));

    // A garden without a boundary: the map entry opens the boundary editor.
    ASSERT_TRUE(journey.click(u"gardenPopupMenu"_qs));
    ASSERT_TRUE(journey.click(u"Garden map"_qs));
    ASSERT_TRUE(journey.expectPopup(u"gardenPositionFullscreenPage"_qs));
    journey.screenshot(u"boundary-editor"_qs);
    // The editor starts at the country's view: in to a garden's scale first.
    QQuickItem *map = journey.ui().item(u"gardenBoundaryMapView"_qs);
    ASSERT_NE(map, nullptr);
    for (int step = 0; step < 12; ++step)
        ASSERT_TRUE(journey.click(u"zoomIn"_qs));
    ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] { return map->property("zoom").toDouble() >= 17; },
                                                  Journey::stepTimeoutMs))
        << map->property("zoom").toDouble();
    ASSERT_TRUE(journey.click(u"ringButton"_qs));
    // Each corner is set at the cross-hair in the map's middle; the map is panned from beside it.
    const QPointF grip(map->width() * 0.3, map->height() * 0.3);
    for (const QPointF pan : {QPointF(0, 0), QPointF(-120, 0), QPointF(0, -120), QPointF(120, 0)}) {
        if (!pan.isNull())
            ASSERT_TRUE(journey.drag(u"gardenBoundaryMapView"_qs, pan, grip));
        ASSERT_TRUE(journey.click(u"setPoint"_qs));
    }
    ASSERT_TRUE(journey.click(u"ringButton"_qs));
    journey.screenshot(u"four-corners"_qs);
    ASSERT_TRUE(journey.click(u"finalSave"_qs));
    ASSERT_TRUE(journey.expectVisible(u"savedCheck"_qs, 30000));
    journey.screenshot(u"saved"_qs);

    // With its boundary the garden opens on its map.
    ASSERT_TRUE(journey.click(u"backButton"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    ASSERT_TRUE(journey.click(u"gardenPopupMenu"_qs));
    ASSERT_TRUE(journey.click(u"Garden map"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenMapPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Garden map – Obstwiese"_qs));
    QQuickItem *page = journey.ui().item(u"gardenMapPage"_qs);
    QObject *state = page ? page->property("mapState").value<QObject *>() : nullptr;
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] { return state->property("borderShown").toBool(); }, 60000));
    journey.screenshot(u"map"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
