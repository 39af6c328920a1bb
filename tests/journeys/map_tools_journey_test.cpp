// The map's drawing, drone photo and terrain tools, used as a gardener uses them: the pencil's
// dialogs lead to an area of four tapped points that, saved, joins the layer panel; a drone
// photo comes from a picture file; the contour and wetness buttons say what they show.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

#include <memory>

using hortana::test::Journey;
using hortana::test::JourneyWidth;

namespace {

class MapToolsJourney : public hortana::test::JourneyTest, public ::testing::WithParamInterface<JourneyWidth>
{
protected:
    // The journey `name` at the test's width, on its own demo garden's map (a narrow window
    // reaches it through the garden's bottom bar).
    static std::unique_ptr<Journey> openDemoMap(const QString &name)
    {
        const JourneyWidth width = GetParam();
        auto journey = std::make_unique<Journey>(env(), name + u'-' + QString::fromLatin1(width.label),
                                                 Journey::Options{.size = width.size});
        openOwnDemoGarden(*journey);
        if (!::testing::Test::HasFatalFailure())
            openMapFromGardenPage(*journey, width.narrow());
        return journey;
    }
    // A point of the map beside the garden, where no marker lies: to its right in a wide
    // window, above it in a narrow one (whose right edge holds the map's buttons and whose
    // bottom the drawing's panel).
    static QPointF besideTheGarden(Journey &journey)
    {
        return mapCentre(journey) + (GetParam().narrow() ? QPointF(0, -200) : QPointF(200, 0));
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
    // The text of the snack bar that shows now; empty when none does.
    static QString shownMessage(Journey &journey)
    {
        QObject *bar = journey.ui().object(u"snackBarText"_qs);
        return bar && bar->property("visible").toBool() ? bar->property("text").toString() : QString();
    }
    // The layer panel, slid in, holds its close button inside its box.
    static void expectLayerPanelWhole(Journey &journey)
    {
        QQuickItem *panel = journey.ui().item(u"layerVisibilityPanel"_qs);
        QQuickItem *close = journey.ui().item(u"layerPanelClose"_qs);
        ASSERT_TRUE(panel && close);
        const auto rectOf = [](QQuickItem *item) { return item->mapRectToScene(item->boundingRect()); };
        EXPECT_TRUE(hortana::test::UiHarness::waitFor([&] { return rectOf(panel).contains(rectOf(close)); }))
            << "the close button at y " << rectOf(close).top() << " to " << rectOf(close).bottom()
            << " lies outside the panel's box, y " << rectOf(panel).top() << " to " << rectOf(panel).bottom();
    }
};

} // namespace

TEST_P(MapToolsJourney, ThePencilDrawsAnAreaOfFourPointsThatTheLayerPanelLists)
{
    const std::unique_ptr<Journey> opened = openDemoMap(u"map-draw"_qs);
    if (HasFatalFailure())
        return;
    Journey &journey = *opened;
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
    const QPointF centre = besideTheGarden(journey);
    for (const QPointF corner : {QPointF(-50, -50), QPointF(50, -50), QPointF(50, 50), QPointF(-50, 50)})
        ASSERT_TRUE(journey.clickAt(u"gardenMapView"_qs, centre + corner));
    ASSERT_TRUE(journey.expectVisible(u"(4 Points)"_qs));
    journey.screenshot(u"four-points"_qs);
    ASSERT_TRUE(journey.click(u"panelSave"_qs));
    ASSERT_TRUE(journey.expectVisible(u"drawPencil"_qs, 30000)) << "the drawing ends with its save";
    ASSERT_TRUE(journey.click(u"layerPanel"_qs));
    ASSERT_TRUE(journey.expectVisible(u"layerVisibilityPanel"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Zones"_qs));
    expectLayerPanelWhole(journey);
    journey.screenshot(u"layer-panel"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_P(MapToolsJourney, ADronePhotoFromAPictureFileIsPlacedByATapAndListed)
{
    const std::unique_ptr<Journey> opened = openDemoMap(u"map-drone"_qs);
    if (HasFatalFailure())
        return;
    Journey &journey = *opened;
    ASSERT_TRUE(journey.click(u"addDronePhoto"_qs));
    ASSERT_TRUE(journey.expectPopup(u"droneImportChoice"_qs));
    journey.screenshot(u"kinds"_qs);
    // A photo without a position: placed by a tap.
    ASSERT_TRUE(journey.click(u"droneChoice_manual"_qs));
    ASSERT_TRUE(journey.chooseFile(QStringLiteral(HORTANA_TEST_DATA_DIR "/drone/garden-from-above.jpg")));
    ASSERT_TRUE(journey.expectVisible(u"droneBanner"_qs, 30000));
    // Each step's message gives way to the next one's as the step ends.
    EXPECT_NE(shownMessage(journey), u"Choose a photo…"_qs);
    EXPECT_NE(shownMessage(journey), u"Compressing the photo…"_qs);
    journey.screenshot(u"banner"_qs);
    // Beside the garden: a tap on a plant's marker opens its sheet.
    ASSERT_TRUE(journey.clickAt(u"gardenMapView"_qs, besideTheGarden(journey)));
    ASSERT_TRUE(journey.expectVisible(u"addDronePhoto"_qs, 30000)) << "the import ends with the upload";
    journey.screenshot(u"placed"_qs);
    ASSERT_TRUE(journey.click(u"layerPanel"_qs));
    ASSERT_TRUE(journey.expectVisible(u"droneTitle"_qs));
    EXPECT_NE(shownMessage(journey), u"Compressing the photo…"_qs);
    expectLayerPanelWhole(journey);
    journey.screenshot(u"layer-panel"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_P(MapToolsJourney, TheContourAndWetnessButtonsShowWhatTheySay)
{
    const std::unique_ptr<Journey> opened = openDemoMap(u"map-terrain"_qs);
    if (HasFatalFailure())
        return;
    Journey &journey = *opened;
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
        }, Journey::stepTimeoutMs)) << text.toStdString();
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

INSTANTIATE_TEST_SUITE_P(Widths, MapToolsJourney,
                         ::testing::Values(hortana::test::wideWindow, hortana::test::narrowWindow),
                         [](const auto &info) { return std::string(info.param.label); });
