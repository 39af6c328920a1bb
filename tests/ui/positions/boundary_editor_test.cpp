// The garden boundary editor over the map-services stand-in: drawing a ring corner by
// corner, the ring button, perimeter and area, the final save stored over the garden
// bloc's current garden, the offline save that keeps the drawing, a failed edit told, a
// delete that keeps the stored boundary, the address search, the zoom range and start
// views, the contour tiles up to zoom 22, and the full-screen page the garden map opens.
#include "positions_ui_fixture.h"

#include "app/navigation/snack_bar_helper.h"
#include "domain/core/db_failure.h"
#include "domain/geometry/geometry_utils.h"
#include "domain/map/country_map_view.h"

using namespace hortana;
using hortana::test::UiHarness;
namespace gardensui = hortana::test::gardensui;

namespace {

// Places a GardenPositionTile in the scene and works it through its buttons, found by object name.
// The garden it edits lives in state, what it stores arrives in sent, and its network requests go
// to server. A test calls open() first, since map(), logic() and camera() reach into the placed
// tile. To try another stored boundary, call useGarden() before open(), which reads it once.
class BoundaryEditorTest : public hortana::test::positionsui::PositionsSceneTest
{
protected:
    void SetUp() override
    {
        // The base fixture has to be set up before setState() is used. Each test then starts with
        // a garden that has no boundary.
        PositionsSceneTest::SetUp();
        useGarden(std::nullopt);
    }
    // Garden 8 with the given geo data.
    void useGarden(std::optional<domain::Json> geo)
    {
        setState(gardensui::listOf({gardensui::garden(8, u"Obstwiese"_qs, {{1, domain::PlantStatus::planted}},
                                                      [&](domain::Garden::Fields &f) { f.geoData = geo; })}));
    }
    [[nodiscard]] QVariant storedGeo() const
    {
        // std::get throws unless state holds a loaded list, so open() can't follow a setState()
        // with a failure. A garden without geo data is passed on as JSON null.
        const auto &garden = std::get<application::GardenListLoaded>(state).gardens.first();
        return presentation::geoDataToVariant(garden.fields().geoData.value_or(nullptr));
    }
    // The dashboard's way: asks whether it can store, stores into garden 8.
    bool open(const QByteArray &extra = {},
              const QByteArray &onSaved = "onSaved: result => PositionStore.storeBoundary(8, result)")
    {
        // extra is pasted into the QML as it stands, so it has to be whole property assignments,
        // separated by semicolons.
        QQuickItem *tile = place("GardenPositionTile { objectName: 'tile'; width: 640; height: 560;"
                                 " canSave: () => PositionStore.canStoreBoundary(); " + onSaved + "; " + extra + " }");
        if (!tile)
            return false;
        // Set once as a plain value, not bound to state: a later useGarden() or setState() doesn't
        // change this property on a tile already placed.
        tile->setProperty("gardenGeoData", storedGeo());
        frames();
        return map() != nullptr;
    }
    [[nodiscard]] QQuickItem *map() const { return find(u"gardenBoundaryMapView"_qs); }
    [[nodiscard]] QObject *logic() const { return qvariant_cast<QObject *>(find(u"tile"_qs)->property("editor")); }
    // Latitude, longitude, zoom, in that order; std::get<2> in the tests is therefore the zoom.
    [[nodiscard]] std::tuple<double, double, double> camera() const
    {
        return {map()->property("latitude").toDouble(), map()->property("longitude").toDouble(),
                map()->property("zoom").toDouble()};
    }
    void moveMap(double latitude, double longitude, double zoom = 18.0)
    {
        // moveTo is called by name with three doubles. The frames afterwards let the map take the
        // new view before a click on setPoint uses its centre.
        QMetaObject::invokeMethod(map(), "moveTo", Q_ARG(double, latitude), Q_ARG(double, longitude),
                                  Q_ARG(double, zoom));
        frames();
    }
    // Starts a ring and sets its corners at the cross-hair.
    void drawCorners(const QList<domain::GeoPoint> &corners)
    {
        // Leaves the ring open: the caller clicks ringButton once more to close it. An ASSERT here
        // only returns from this helper, so the test itself runs on after a failure.
        ASSERT_TRUE(ui.click(find(u"ringButton"_qs)));
        for (const domain::GeoPoint &p : corners) {
            moveMap(p.latitude, p.longitude);
            ASSERT_TRUE(ui.click(find(u"setPoint"_qs)));
        }
    }
    // Counts the closing point too: the four corners of square give 5 once the ring is closed.
    [[nodiscard]] int mapPointCount() const { return logic()->property("mapPoints").toList().size(); }
    static QString tr(const QString &key) { return app::translated(key); }

    // Runs round from the south-west corner, about 72 m east-west by 111 m north-south. The first
    // corner is not repeated at the end, so code that needs a closed ring appends it.
    const QList<domain::GeoPoint> square{{50.0, 10.0}, {50.0, 10.001}, {50.001, 10.001}, {50.001, 10.0}};
};

} // namespace

TEST_F(BoundaryEditorTest, ARingIsDrawnCornerByCornerAndItsFinalSaveStoresPathsAndSize)
{
    ASSERT_TRUE(open());
    EXPECT_EQ(text(u"positionHint"_qs), tr(u"setPolygonToEnableSave"_qs));
    EXPECT_EQ(text(u"ringButton"_qs), tr(u"startPolygonPath"_qs));
    EXPECT_FALSE(shown(u"setPoint"_qs));
    ASSERT_TRUE(ui.click(find(u"ringButton"_qs)));
    for (int corner = 0; corner < 3; ++corner) {
        // Checked with 0, 1 and 2 corners set: from the start of a ring until its third corner
        // there is no button to end it.
        EXPECT_FALSE(shown(u"ringButton"_qs)) << corner;
        moveMap(square[corner].latitude, square[corner].longitude);
        ASSERT_TRUE(ui.click(find(u"setPoint"_qs)));
        // The perimeter reads zero as well, although these two corners lie about 72 m apart.
        if (corner == 1) {
            // Two corners enclose nothing.
            EXPECT_EQ(text(u"boundaryFigures"_qs), u"Perimeter: 0.00 m  •  Area: 0 m²"_qs);
        }
    }
    ASSERT_TRUE(shown(u"ringButton"_qs));
    EXPECT_EQ(text(u"ringButton"_qs), tr(u"endPolygonPath"_qs));
    // Three corners are the least a ring needs, not the most: a fourth is still taken while the
    // end button is on offer.
    moveMap(square[3].latitude, square[3].longitude);
    ASSERT_TRUE(ui.click(find(u"setPoint"_qs)));
    ASSERT_TRUE(ui.click(find(u"ringButton"_qs)));
    // Closing the ring stores nothing yet. It only brings up the final save and its reminder, and
    // the edit goes out with the click below.
    EXPECT_TRUE(shown(u"finalSave"_qs));
    EXPECT_TRUE(shown(u"saveReminder"_qs));
    EXPECT_FALSE(shown(u"savedCheck"_qs));
    EXPECT_FALSE(shown(u"ringButton"_qs));
    ui.screenshot(u"positions_boundary_before_save"_qs);

    ASSERT_TRUE(ui.click(find(u"finalSave"_qs)));
    ASSERT_EQ(sent.size(), 1);
    const auto *edit = std::get_if<application::EditGardenEvent>(&sent.first());
    ASSERT_NE(edit, nullptr);
    const domain::Garden::Fields &f = edit->garden.fields();
    // The edit carries the whole garden, so the name has to come through unchanged beside the new
    // geo data and size.
    EXPECT_EQ(f.name, u"Obstwiese");
    ASSERT_TRUE(f.geoData);
    // Only the paths key belongs in the geo data; the area goes into the garden's own size field.
    EXPECT_EQ(f.geoData->size(), 1u);
    const domain::Json &ring = (*f.geoData)["paths"][0];
    // Four corners plus the first one again make five points, which is why ring[0] equals ring[4].
    ASSERT_EQ(ring.size(), 5u);
    EXPECT_EQ(ring[0], ring[4]);
    // Longitude comes first in coordinates: corner 1 is latitude 50.0, longitude 10.001, so index
    // 0 holds 10.001. It has to be a JSON floating-point number, not a string.
    EXPECT_TRUE(ring[1]["coordinates"][0].is_number_float());
    EXPECT_NEAR(ring[1]["coordinates"][0].get<double>(), 10.001, 1e-9);
    // The expected size is worked out from the same closed five points that were stored, then
    // rounded to a whole number.
    QList<domain::GeoPoint> closed = square;
    closed.append(square.first());
    EXPECT_EQ(f.size, domain::GeometryUtils::roundHalfAwayFromZero(domain::GeometryUtils::calculatePolygonArea(closed)));
    EXPECT_EQ(snackBarText(), tr(u"tPOSITION_SAVED"_qs));
    EXPECT_FALSE(shown(u"finalSave"_qs));
    EXPECT_FALSE(shown(u"saveReminder"_qs));
    EXPECT_TRUE(shown(u"savedCheck"_qs));
    EXPECT_TRUE(text(u"boundaryFigures"_qs).startsWith(tr(u"tPERIMETER"_qs) + u": "_qs));
    ui.screenshot(u"positions_boundary_saved"_qs);
}

TEST_F(BoundaryEditorTest, OfflineTheFinalSaveSaysSoStoresNothingAndKeepsTheRings)
{
    online = false;
    ASSERT_TRUE(open());
    drawCorners(square);
    ASSERT_TRUE(ui.click(find(u"ringButton"_qs)));
    ASSERT_TRUE(ui.click(find(u"finalSave"_qs)));
    EXPECT_EQ(snackBarText(), tr(u"tOFFLINE_GENERIC"_qs));
    EXPECT_TRUE(sent.isEmpty());
    // The refused save leaves the ring closed and complete, with its four corners and the closing
    // point.
    EXPECT_EQ(mapPointCount(), 5);
    EXPECT_TRUE(shown(u"finalSave"_qs));
    EXPECT_FALSE(shown(u"savedCheck"_qs));
    ui.screenshot(u"positions_boundary_offline"_qs);
    // Back online the same drawing is stored.
    online = true;
    // canSave is a function that asks the store again on each call, so changing online is enough
    // and the tile needn't be opened again.
    ASSERT_TRUE(ui.click(find(u"finalSave"_qs)));
    EXPECT_EQ(sent.size(), 1);
}

TEST_F(BoundaryEditorTest, AFailedGardenEditIsTold)
{
    ASSERT_TRUE(open());
    drawCorners(square);
    ASSERT_TRUE(ui.click(find(u"ringButton"_qs)));
    ASSERT_TRUE(ui.click(find(u"finalSave"_qs)));
    // The edit must be on its way before the failure is set, because only a failure that answers
    // an edit is told.
    ASSERT_EQ(sent.size(), 1);
    setState(application::GardenFailure{domain::DBFailure::unexpectedWithMessage(u"garden refused"_qs)});
    ASSERT_EQ(errorsShown.size(), 1);
    // The user sees the general message, not the text inside the failure.
    EXPECT_EQ(errorsShown.first(), tr(u"tGENERIC_ERROR"_qs));
    // Only the answer to this edit is told.
    setState(application::GardenFailure{domain::DBFailure::unexpectedWithMessage(u"later"_qs)});
    // The first failure has used up the pending edit, so the second one adds no message and the
    // count stays at 1.
    EXPECT_EQ(errorsShown.size(), 1);
}

TEST_F(BoundaryEditorTest, DeleteEmptiesTheEditorButKeepsTheStoredBoundary)
{
    // Built in the form a save stores: paths is a list of rings, each a list of points that ends
    // with its first point again.
    domain::Json rings = domain::Json::array();
    domain::Json ring = domain::Json::array();
    for (const domain::GeoPoint &p : square)
        ring.push_back(p.toJson());
    ring.push_back(square.first().toJson());
    rings.push_back(ring);
    useGarden(domain::Json{{"paths", rings}});
    ASSERT_TRUE(open());
    EXPECT_TRUE(shown(u"savedCheck"_qs));
    EXPECT_FALSE(shown(u"ringButton"_qs));
    ASSERT_TRUE(ui.click(find(u"positionDelete"_qs)));
    // Delete sends no edit, so state still holds the boundary and the next open() reads it again.
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(mapPointCount(), 0);
    EXPECT_FALSE(shown(u"boundaryFigures"_qs));
    EXPECT_TRUE(shown(u"ringButton"_qs));

    // Opened again, the stored boundary shows saved; undo takes its ring back.
    ASSERT_TRUE(open());
    EXPECT_TRUE(shown(u"savedCheck"_qs));
    EXPECT_EQ(mapPointCount(), 5);
    // Undo on a closed ring removes the whole ring rather than its last corner, so the button
    // offers to start a new one.
    ASSERT_TRUE(ui.click(find(u"positionUndo"_qs)));
    EXPECT_TRUE(shown(u"ringButton"_qs));
    EXPECT_EQ(text(u"ringButton"_qs), tr(u"startPolygonPath"_qs));
}

TEST_F(BoundaryEditorTest, TheAddressSearchCentresOnAFoundPlaceAndLeavesTheViewOtherwise)
{
    // An answer held back for 1500 ms comes well after the app's limit of 300 ms, so the late
    // address ends as not found.
    server.setLateMs(1500);
    geocodeTimeout = std::chrono::milliseconds(300);
    // requests is how many searches must reach the server; found tells whether the map is expected
    // to move.
    struct Case
    {
        const char *typed;
        bool cancel;
        int requests;
        bool found;
    };
    const Case cases[] = {
        {"Marienplatz 1", true, 0, false},
        {"   ", false, 0, false},
        {"Im nowhere 4", false, 1, false},
        {"Am late Bach 1", false, 1, false},
        {hortana::test::MapServicesStandIn::fixtureAddress, false, 1, true},
    };
    ASSERT_TRUE(open());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // A message left from the case before would end the wait below too early and spoil the
        // check for an empty snack bar.
        snackBars->hideCurrent(true);
        server.clearRequests();
        // Zoom 12 differs from the 16 a found place is shown at, so reaching 16 proves that this
        // search moved the map.
        moveMap(52.0, 13.0, 12.0);
        ASSERT_TRUE(ui.click(find(u"centerOnAddress"_qs)));
        ASSERT_TRUE(ui.settlePopups());
        ASSERT_TRUE(ui.type(find(u"addressField"_qs), QString::fromUtf8(c.typed)));
        ASSERT_TRUE(ui.click(find(c.cancel ? u"addressCancel"_qs : u"addressSearch"_qs)));
        ui.settlePopups();
        // Counts by path because map tiles can be requested from the same server.
        const auto searches = [&] {
            return std::count_if(server.requests().cbegin(), server.requests().cend(),
                                 [](const auto &r) { return r.path == u"/nominatim/search"; });
        };
        // The stand-in reads its requests on this thread: one the app gave up on after its
        // 300 ms may be read only after the app's answer is shown.
        if (c.requests > 0)
            ASSERT_TRUE(UiHarness::waitFor([&] {
                return searches() == c.requests && (!snackBarText().isEmpty() || std::get<2>(camera()) == 16.0);
            })) << searches() << " searches";
        else
            // A search the app should not make would reach the stand-in over a socket on a
            // later turn: no later event of the app's tells when it had its chance.
            UiHarness::waitFor([] { return false; }, 200);
        EXPECT_EQ(searches(), c.requests);
        if (c.found) {
            const auto [lat, lng, zoom] = camera();
            EXPECT_DOUBLE_EQ(lat, 48.5);
            EXPECT_DOUBLE_EQ(lng, 11.25);
            EXPECT_DOUBLE_EQ(zoom, 16.0);
            for (const auto &r : server.requests()) {
                if (r.path != u"/nominatim/search")
                    continue;
                EXPECT_EQ(r.acceptLanguage, "de,en;q=0.8");
                EXPECT_TRUE(r.userAgent.startsWith("Hortana/1.6 ("));
            }
        } else {
            const auto [lat, lng, zoom] = camera();
            EXPECT_NEAR(lat, 52.0, 1e-9);
            EXPECT_NEAR(lng, 13.0, 1e-9);
            // A cancelled or blank search says nothing; one that was sent and found no place, or
            // ran out of time, says so.
            EXPECT_EQ(snackBarText(), c.requests > 0 ? tr(u"tAddressNotFound"_qs) : QString());
        }
    }
}

TEST_F(BoundaryEditorTest, AnAddressWithQueryCharactersArrivesAsOneSearchText)
{
    ASSERT_TRUE(open());
    ASSERT_TRUE(ui.click(find(u"centerOnAddress"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    ui.screenshot(u"positions_address_dialog"_qs);
    // Sent unescaped, the & would end the q value and the # would cut off the rest, leaving only
    // "Weg 3 " of the address.
    const QString address = u"Weg 3 & Söhne #2, Großstraße"_qs;
    ASSERT_TRUE(ui.type(find(u"addressField"_qs), address));
    ASSERT_TRUE(ui.click(find(u"addressSearch"_qs)));
    const auto search = [&]() -> const hortana::test::MapServicesStandIn::Request * {
        for (const auto &r : server.requests())
            if (r.path == u"/nominatim/search")
                return &r;
        return nullptr;
    };
    ASSERT_TRUE(UiHarness::waitFor([&] { return search() != nullptr; }));
    EXPECT_EQ(search()->query.queryItemValue(u"q"_qs, QUrl::FullyDecoded), address);
}

TEST_F(BoundaryEditorTest, TheZoomButtonsStopAtOneAndTwentyThreeAndContoursAreFetchedUpToTwentyTwo)
{
    ASSERT_TRUE(open());
    ASSERT_TRUE(ui.click(find(u"toggleContours"_qs)));
    // Section 0 of the path is the empty text before the first slash, so in
    // /thunderforest/outdoors/22/... section 3 is the level, 22.
    const auto contourLevels = [&] {
        QSet<int> levels;
        for (const auto &r : server.requests())
            if (r.path.startsWith(u"/thunderforest/outdoors/"))
                levels.insert(r.path.section(u'/', 3, 3).toInt());
        return levels;
    };
    moveMap(48.0, 11.0, 22.0);
    // Zooming past the contours' last level drops their pending tiles, so the
    // level-22 requests have to reach the server before the zoom goes on.
    ASSERT_TRUE(UiHarness::waitFor([&] { return contourLevels().contains(22); }));
    ASSERT_TRUE(ui.click(find(u"zoomIn"_qs)));
    EXPECT_DOUBLE_EQ(std::get<2>(camera()), 23.0);
    // The first click goes from 22 to 23; this one has to leave the zoom at 23.
    ASSERT_TRUE(ui.click(find(u"zoomIn"_qs)));
    EXPECT_DOUBLE_EQ(std::get<2>(camera()), 23.0);
    frames();
    // A level-23 request the layer should not make would reach the stand-in over a socket on a
    // later turn, and no later request is sure to come after it: a pause gives it the chance.
    UiHarness::waitFor([] { return false; }, 100);
    EXPECT_FALSE(contourLevels().contains(23));
    moveMap(48.0, 11.0, 1.0);
    ASSERT_TRUE(ui.click(find(u"zoomOut"_qs)));
    EXPECT_DOUBLE_EQ(std::get<2>(camera()), 1.0);
}

TEST_F(BoundaryEditorTest, WithoutBoundaryTheMapStartsAtTheGivenCentreOrAt48And11)
{
    const auto expectCamera = [&](double latitude, double longitude, double zoom) {
        const auto [lat, lng, z] = camera();
        EXPECT_NEAR(lat, latitude, 1e-9);
        EXPECT_NEAR(lng, longitude, 1e-9);
        EXPECT_NEAR(z, zoom, 1e-9);
    };
    ASSERT_TRUE(open());
    expectCamera(48.0, 11.0, 16.0);
    // The second open() places a new tile. The garden has no boundary, so the given centre and
    // zoom decide the view.
    ASSERT_TRUE(open("initialCenter: ({latitude: 46.8, longitude: 8.2}); initialZoom: 7"));
    expectCamera(46.8, 8.2, 7.0);
}

TEST_F(BoundaryEditorTest, TheGardenMapsOpeningShowsTheHintCardAtTheCountrysViewAndStoresTheBoundary)
{
    const domain::CountryMapView view = domain::CountryMapView::forCountry(u"DE"_qs);
    // No onSaved handler is given here: with storesBoundary set, the page itself has to send the
    // edit for garden 8.
    ASSERT_TRUE(ui.loadPopup(u"Hortana.Positions"_qs, u"GardenPositionFullscreenPage"_qs,
                             {{u"gardenId"_qs, 8},
                              {u"gardenName"_qs, u"Obstwiese"_qs},
                              {u"storesBoundary"_qs, true},
                              {u"showDrawFirstHint"_qs, true},
                              {u"initialCenter"_qs, QVariantMap{{u"latitude"_qs, view.center.latitude},
                                                               {u"longitude"_qs, view.center.longitude}}},
                              {u"initialZoom"_qs, view.zoom}},
                             {900, 760}));
    QObject *page = ui.object(u"gardenPositionFullscreenPage"_qs);
    ASSERT_NE(page, nullptr);
    QMetaObject::invokeMethod(page, "open");
    ASSERT_TRUE(ui.settlePopups());
    frames();
    ASSERT_TRUE(shown(u"drawBoundaryFirstCard"_qs));
    EXPECT_NEAR(std::get<0>(camera()), view.center.latitude, 1e-9);
    EXPECT_NEAR(std::get<1>(camera()), view.center.longitude, 1e-9);
    EXPECT_NEAR(std::get<2>(camera()), view.zoom, 1e-9);
    // The page already fills the screen, so the button that leads to it is hidden.
    EXPECT_FALSE(shown(u"positionFullscreen"_qs));
    ui.screenshot(u"positions_boundary_fullscreen_hint"_qs);
    ASSERT_TRUE(ui.click(find(u"ringButton"_qs)));
    for (const domain::GeoPoint &p : square) {
        moveMap(p.latitude, p.longitude);
        ASSERT_TRUE(ui.click(find(u"setPoint"_qs)));
    }
    ASSERT_TRUE(ui.click(find(u"ringButton"_qs)));
    ASSERT_TRUE(ui.click(find(u"finalSave"_qs)));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_NE(std::get_if<application::EditGardenEvent>(&sent.first()), nullptr);
    // The page stays open after a save.
    EXPECT_TRUE(page->property("visible").toBool());
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(BoundaryEditorTest, AnOwnerThatHandsTheStoredBoundaryBackFromTheSaveShowsItSaved)
{
    // As the garden bloc does: the save comes back at once as the garden's new boundary.
    ASSERT_TRUE(open({}, "onSaved: result => { if (result) gardenGeoData = ({paths: result.paths}) }"));
    drawCorners(square);
    ASSERT_TRUE(ui.click(find(u"ringButton"_qs)));
    ASSERT_TRUE(ui.click(find(u"finalSave"_qs)));
    EXPECT_EQ(snackBarText(), tr(u"tPOSITION_SAVED"_qs));
    EXPECT_TRUE(shown(u"savedCheck"_qs));
    // Still 5 and not 10: the boundary handed back replaces the drawn ring instead of being added
    // to it.
    EXPECT_EQ(mapPointCount(), 5);
    ASSERT_TRUE(ui.click(find(u"positionUndo"_qs)));
    EXPECT_EQ(mapPointCount(), 0);
}
