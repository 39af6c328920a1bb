// The map's drawing, drone photo and terrain tools, used as a gardener uses them: the pencil's
// dialogs lead to an area of four tapped points that, saved, joins the layer panel; a drone
// photo comes from a picture file; the contour and wetness buttons say what they show.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

using hortana::test::Journey;

namespace {

class MapToolsJourney : public hortana::test::JourneyTest
{
protected:
    static void openDemoMap(Journey &journey)
    {
        openOwnDemoGarden(journey);
        if (::testing::Test::HasFatalFailure())
            return;
        openMapFromGardenPage(journey, false);
    }
    // The middle of the map page's map (the garden page below has a map of its own), in its
    // own coordinates.
    static QPointF mapCentre(Journey &journey)
    {
        QQuickItem *view = hortana::test::UiHarness::visualChild(journey.ui().item(u"gardenMapPage"_qs),
                                                                  u"gardenMapView"_qs);
        EXPECT_NE(view, nullptr);
        return view ? QPointF(view->width() / 2, view->height() / 2) : QPointF();
    }
};

} // namespace

TEST_F(MapToolsJourney, ThePencilDrawsAnAreaOfFourPointsThatTheLayerPanelLists)
{
    Journey journey(env(), u"map-draw"_qs);
    openDemoMap(journey);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"drawPencil"_qs));
    ASSERT_TRUE(journey.expectPopup(u"drawTypeChoice"_qs));
    journey.screenshot(u"types"_qs);
    ASSERT_TRUE(journey.click(u"drawType_zones"_qs));
    ASSERT_TRUE(journey.expectPopup(u"linkDialog"_qs));
    journey.screenshot(u"link"_qs);
    ASSERT_TRUE(journey.click(u"linkOption_none"_qs));
    ASSERT_TRUE(journey.expectPopup(u"drawChoiceAlert"_qs));
    journey.screenshot(u"method"_qs);
    ASSERT_TRUE(journey.click(u"methodFree"_qs));
    ASSERT_TRUE(journey.expectVisible(u"(0 Points)"_qs));
    ASSERT_TRUE(journey.click(u"panelTapAdd"_qs));
    // Four taps beside the garden, where no marker lies.
    const QPointF centre = mapCentre(journey) + QPointF(200, 0);
    for (const QPointF corner : {QPointF(-50, -50), QPointF(50, -50), QPointF(50, 50), QPointF(-50, 50)})
        ASSERT_TRUE(journey.clickAt(u"gardenMapView"_qs, centre + corner));
    ASSERT_TRUE(journey.expectVisible(u"(4 Points)"_qs));
    journey.screenshot(u"four-points"_qs);
    ASSERT_TRUE(journey.click(u"panelSave"_qs));
    ASSERT_TRUE(journey.expectVisible(u"drawPencil"_qs, 30000)) << "the drawing ends with its save";
    ASSERT_TRUE(journey.click(u"layerPanel"_qs));
    ASSERT_TRUE(journey.expectVisible(u"layerVisibilityPanel"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Zones"_qs));
    journey.screenshot(u"layer-panel"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(MapToolsJourney, ADronePhotoFromAPictureFileIsPlacedByATapAndListed)
{
    Journey journey(env(), u"map-drone"_qs);
    openDemoMap(journey);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"addDronePhoto"_qs));
    ASSERT_TRUE(journey.expectPopup(u"droneImportChoice"_qs));
    journey.screenshot(u"kinds"_qs);
    // A photo without a position: placed by a tap.
    ASSERT_TRUE(journey.click(u"droneChoice_manual"_qs));
    ASSERT_TRUE(journey.chooseFile(QStringLiteral(HORTANA_TEST_DATA_DIR "/drone/garden-from-above.jpg")));
    ASSERT_TRUE(journey.expectVisible(u"droneBanner"_qs, 30000));
    journey.screenshot(u"banner"_qs);
    // Beside the garden: a tap on a plant's marker opens its sheet.
    ASSERT_TRUE(journey.clickAt(u"gardenMapView"_qs, mapCentre(journey) + QPointF(200, 0)));
    ASSERT_TRUE(journey.expectVisible(u"addDronePhoto"_qs, 30000)) << "the import ends with the upload";
    journey.screenshot(u"placed"_qs);
    ASSERT_TRUE(journey.click(u"layerPanel"_qs));
    ASSERT_TRUE(journey.expectVisible(u"droneTitle"_qs));
    journey.screenshot(u"layer-panel"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(MapToolsJourney, TheContourAndWetnessButtonsShowWhatTheySay)
{
    Journey journey(env(), u"map-terrain"_qs);
    openDemoMap(journey);
    if (HasFatalFailure())
        return;
    // Each contour mode says in its pill what it shows, or that there is no elevation data here.
    QObject *state = journey.ui().item(u"gardenMapPage"_qs)->property("mapState").value<QObject *>();
    ASSERT_NE(state, nullptr);
    for (const char *mode : {"contours-fixed-count", "contours-by-zoom"}) {
        ASSERT_TRUE(journey.click(u"toggleContourMode"_qs));
        ASSERT_TRUE(journey.expectVisible(u"contourPillText"_qs));
        QString text;
        EXPECT_TRUE(hortana::test::UiHarness::waitFor([&] {
            QQuickItem *pill = journey.reachable(u"contourPillText"_qs);
            text = pill ? pill->property("text").toString() : QString();
            return !text.isEmpty() && !state->property("contoursLoading").toBool();
        }, 30000)) << text.toStdString();
        journey.screenshot(QString::fromLatin1(mode));
    }
    ASSERT_TRUE(journey.click(u"toggleContourMode"_qs));
    EXPECT_TRUE(hortana::test::UiHarness::waitFor([&] { return !journey.reachable(u"contourPillText"_qs); }));
    journey.screenshot(u"contours-off"_qs);

    // The wetness button shows its picture, or says that it has no elevation data to draw one from.
    ASSERT_TRUE(journey.click(u"toggleWetnessMode"_qs));
    QQuickItem *wetness = hortana::test::UiHarness::visualChild(journey.ui().item(u"gardenMapPage"_qs),
                                                                 u"wetnessLayer"_qs);
    ASSERT_NE(wetness, nullptr);
    QString message;
    EXPECT_TRUE(hortana::test::UiHarness::waitFor([&] {
        QObject *bar = journey.ui().object(u"snackBarText"_qs);
        message = bar && bar->property("visible").toBool() ? bar->property("text").toString() : QString();
        return wetness->isVisible() || message == u"No elevation data here: wet and dry zones cannot be shown";
    }, Journey::stepTimeoutMs)) << message.toStdString();
    journey.screenshot(u"wetness"_qs);
}
