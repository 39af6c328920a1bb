// A garden plant's position panel over the map-services stand-in: the save offered once a
// point is set (single, copies, hedge), a save written over the garden bloc's current copy
// of the plant, a delete that clears the stored position, the device-position fallbacks,
// the zoom range, the satellite and contour tiles, and the full-screen page's map height.
#include "positions_ui_fixture.h"

#include "app/navigation/snack_bar_helper.h"
#include "presentation/garden_plant/garden_plant_handle.h"

#include <QtMath>

using namespace hortana;
using hortana::domain::GardenPlant;
using hortana::test::UiHarness;
namespace gardensui = hortana::test::gardensui;

namespace {

// Runs a plant's position panel against a fake garden bloc and checks what it shows and which edit
// it sends. useGarden() puts a garden into the fixture's `state`, open() hands the panel a copy of
// that plant, clicks go to its buttons or map, and a save passes through PositionStore into
// `sent`, where lastEdit() reads it. The order matters: the panel's plant is read from the state,
// so useGarden() must come before open(). The full-screen test loads the page itself instead and
// passes the same plant copy as a route argument.
class PlantPositionTileTest : public hortana::test::positionsui::PositionsSceneTest
{
protected:
    // Garden 5 with one plant (id 501) of `copies`, a hedge when asked, with `geo`.
    void useGarden(qint64 copies, bool hedge = false, std::optional<domain::Json> geo = std::nullopt,
                   const QString &variant = {})
    {
        // The plant and the garden are rebuilt from edited copies of their fields. A second call
        // replaces the whole list in the state, which is how a test plays a change made elsewhere
        // while a panel is open.
        domain::Garden garden = gardensui::garden(5, u"Obstwiese"_qs, {{copies, domain::PlantStatus::planted}});
        domain::GardenPlant::Fields f = garden.gardenPlants().first().fields();
        f.isHedge = hedge;
        f.geoData = std::move(geo);
        f.variant = variant;
        domain::Garden::Fields g = garden.fields();
        g.gardenPlants = {domain::GardenPlant(f)};
        setState(gardensui::listOf({domain::Garden(g)}));
    }
    // Needs a loaded garden list: std::get throws while the state is still GardenInitial, so
    // useGarden() has to run first.
    [[nodiscard]] const GardenPlant &blocPlant() const
    {
        return std::get<application::GardenListLoaded>(state).gardens.first().gardenPlants().first();
    }
    // The plant as a page got it: the bloc's copy when it was opened.
    [[nodiscard]] QVariantMap plantMap() const
    {
        QVariantMap map = presentation::jsonToVariantMap(blocPlant().toMap());
        // The id is put in explicitly because the onSaved handler in open() passes gardenPlant.id
        // to the store.
        map.insert(u"id"_qs, *blocPlant().id());
        return map;
    }
    // Returns false when the tile could not be created or its map view is not found, so tests wrap
    // it in ASSERT_TRUE before they touch any button.
    bool open(QSize size = {900, 700})
    {
        QQuickItem *tile = place("GardenPlantPositionTile { objectName: 'tile'; width: 640; allowFullscreen: true;"
                                 " onSaved: geoData => PositionStore.storePlantGeoData(gardenPlant.id, geoData) }",
                                 size);
        if (!tile)
            return false;
        // The panel gets a snapshot by value. A later useGarden() changes the bloc's plant but not
        // this map, which is what the save test relies on.
        tile->setProperty("gardenPlant", plantMap());
        frames();
        return find(u"gardenPlantMapView"_qs) != nullptr;
    }
    [[nodiscard]] QObject *logic() const
    {
        return qvariant_cast<QObject *>(find(u"gardenPlantPositionPanel"_qs)->property("editor"));
    }
    [[nodiscard]] QQuickItem *map() const { return find(u"gardenPlantMapView"_qs); }
    // Latitude first, the opposite of the stored coordinates, where index 0 is the longitude.
    [[nodiscard]] std::pair<double, double> mapCentre() const
    {
        return {map()->property("latitude").toDouble(), map()->property("longitude").toDouble()};
    }
    // Null both when nothing was sent and when the last event is of another type. The pointer
    // leads into `sent`, so it must not be kept across a further event.
    [[nodiscard]] const application::EditGardenPlantEvent *lastEdit() const
    {
        return sent.isEmpty() ? nullptr : std::get_if<application::EditGardenPlantEvent>(&sent.last());
    }
    static QString tr(const QString &key) { return app::translated(key); }
};

// Column of the web map tile holding a longitude, counted from 180 degrees west with 2^z columns.
// For longitude 11 at zoom 16: 191 / 360 * 65536 = 34770.49, so column 34770.
int tileX(double longitude, int z)
{
    return int(std::floor((longitude + 180.0) / 360.0 * (1 << z)));
}

// Row of the tile in the Web Mercator projection, counted from the north. The equator gives
// exactly half of 2^z; latitude 48 at zoom 16 gives about 0.34761 * 65536 = 22781.3, so row 22781.
int tileY(double latitude, int z)
{
    const double rad = qDegreesToRadians(latitude);
    return int(std::floor((1.0 - std::asinh(std::tan(rad)) / M_PI) / 2.0 * (1 << z)));
}

} // namespace

TEST_F(PlantPositionTileTest, ASinglePlantOffersTheSaveOnceATapOrTheCrossHairSetAPoint)
{
    for (const bool byTap : {false, true}) {
        SCOPED_TRACE(byTap ? "tap" : "setPoint");
        // A fresh garden and panel for each way of setting the point, so the second round does not
        // start with the first one's pin.
        useGarden(1);
        ASSERT_TRUE(open());
        EXPECT_EQ(text(u"positionHint"_qs), tr(u"setPositionToEnableSave"_qs));
        EXPECT_FALSE(shown(u"finalSave"_qs));
        // A single plant skips the step of confirming a copy; that button belongs to plants with
        // several copies.
        EXPECT_FALSE(shown(u"setPosition"_qs));
        if (byTap)
            ASSERT_TRUE(ui.click(map()));
        else
            ASSERT_TRUE(ui.click(find(u"setPoint"_qs)));
        EXPECT_TRUE(shown(u"finalSave"_qs));
        EXPECT_EQ(text(u"positionHint"_qs), QString());
        EXPECT_EQ(all(u"plantPositionPin"_qs).size(), 1);
        if (!byTap)
            ui.screenshot(u"positions_plant_single_point"_qs);
    }
}

TEST_F(PlantPositionTileTest, ASaveChangesOnlyTheGeoDataOfThePlantAsTheBlocHoldsItNow)
{
    useGarden(1);
    ASSERT_TRUE(open());
    // Another page renamed the variant after this panel opened.
    useGarden(1, false, std::nullopt, u"Roter Boskoop"_qs);
    // The panel still holds the snapshot with the empty variant, while the state already has the
    // new name.
    ASSERT_TRUE(ui.click(find(u"setPoint"_qs)));
    ASSERT_TRUE(ui.click(find(u"finalSave"_qs)));
    ASSERT_NE(lastEdit(), nullptr);
    const domain::GardenPlant::Fields &f = lastEdit()->gardenPlant.fields();
    // Writing back the panel's own copy would have sent the empty variant and undone the rename.
    // The store has to take the bloc's current plant and exchange just the geoData.
    EXPECT_EQ(f.variant, u"Roter Boskoop");
    ASSERT_TRUE(f.geoData);
    EXPECT_EQ((*f.geoData)["type"], "Point");
    // The cross-hair's centre, longitude first, as reals.
    EXPECT_TRUE((*f.geoData)["coordinates"][0].is_number_float());
    EXPECT_NEAR((*f.geoData)["coordinates"][0].get<double>(), mapCentre().second, 1e-6);
    EXPECT_NEAR((*f.geoData)["coordinates"][1].get<double>(), mapCentre().first, 1e-6);
    EXPECT_EQ(snackBarText(), tr(u"tPOSITION_SAVED"_qs));
    EXPECT_EQ(snackBars->current()->durationMs, 2000);
}

TEST_F(PlantPositionTileTest, FourCopiesSaveACopyOnlyOnceAPointIsSet)
{
    useGarden(4);
    ASSERT_TRUE(open());
    ASSERT_TRUE(shown(u"setPosition"_qs));
    // Copies need two steps: setPoint marks a spot, setPosition turns it into a placed copy.
    // Without a marked spot there is nothing to confirm, so the button is there but disabled.
    EXPECT_FALSE(find(u"setPosition"_qs)->isEnabled());
    EXPECT_EQ(text(u"positionHint"_qs), u"4 copies left to place"_qs);
    ASSERT_TRUE(ui.click(find(u"setPoint"_qs)));
    EXPECT_TRUE(find(u"setPosition"_qs)->isEnabled());
    // A marked but unconfirmed spot does not count as a copy yet, so the save stays hidden until
    // setPosition is pressed.
    EXPECT_FALSE(shown(u"finalSave"_qs));
    ASSERT_TRUE(ui.click(find(u"setPosition"_qs)));
    EXPECT_TRUE(shown(u"finalSave"_qs));
    EXPECT_EQ(text(u"positionHint"_qs), u"3 copies left to place"_qs);
    ASSERT_TRUE(ui.click(find(u"finalSave"_qs)));
    ASSERT_NE(lastEdit(), nullptr);
    const domain::Json &geo = *lastEdit()->gardenPlant.fields().geoData;
    // A partly placed plant can be saved: one point is stored, with the total of 4 taken from the
    // plant and 1 as the number placed. The snack bar reports the same pair.
    EXPECT_EQ(geo["points"].size(), 1u);
    EXPECT_EQ(geo["copies_total"], 4);
    EXPECT_EQ(geo["copies_set"], 1);
    EXPECT_EQ(snackBarText(), u"Position saved: 1 of 4 copies placed"_qs);
    ui.screenshot(u"positions_plant_copies"_qs);
}

TEST_F(PlantPositionTileTest, AHedgeButtonStartsALineAndEndsItOnceItHasItsFirstPoint)
{
    useGarden(1, true);
    ASSERT_TRUE(open());
    EXPECT_EQ(text(u"hedgeButton"_qs), tr(u"startHedgePath"_qs));
    ASSERT_TRUE(ui.click(find(u"hedgeButton"_qs)));
    // The first press only changes the hint. The label turns to the ending text once the line has
    // a point, so a line without points cannot be ended from here.
    EXPECT_EQ(text(u"hedgeButton"_qs), tr(u"startHedgePath"_qs));
    EXPECT_EQ(text(u"positionHint"_qs), tr(u"setHedgeStart"_qs));
    ASSERT_TRUE(ui.click(find(u"setPoint"_qs)));
    EXPECT_EQ(text(u"hedgeButton"_qs), tr(u"endHedgePath"_qs));
    // setPoint takes the map's centre, so without this move the second point would fall on the
    // first.
    QMetaObject::invokeMethod(map(), "moveTo", Q_ARG(double, 48.0005), Q_ARG(double, 11.0005), Q_ARG(double, 18.0));
    frames();
    ASSERT_TRUE(ui.click(find(u"setPoint"_qs)));
    ASSERT_TRUE(ui.click(find(u"hedgeButton"_qs)));
    EXPECT_EQ(text(u"hedgeButton"_qs), tr(u"startHedgePath"_qs));
    ASSERT_TRUE(shown(u"finalSave"_qs));
    ui.screenshot(u"positions_plant_hedge"_qs);
    ASSERT_TRUE(ui.click(find(u"finalSave"_qs)));
    ASSERT_NE(lastEdit(), nullptr);
    // Two points set, two stored: a hedge is an open line and gets no closing point, unlike a
    // garden boundary.
    EXPECT_EQ((*lastEdit()->gardenPlant.fields().geoData)["paths"][0].size(), 2u);
}

TEST_F(PlantPositionTileTest, DeleteClearsTheStoredPositionAtOnce)
{
    useGarden(1, false, domain::GeoPoint{48.1, 11.5}.toJson());
    ASSERT_TRUE(open());
    // A plant opened with a stored position offers the save straight away, without a new point.
    EXPECT_TRUE(shown(u"finalSave"_qs));
    ASSERT_TRUE(ui.click(find(u"positionDelete"_qs)));
    // The delete sends its edit by itself, with no press on finalSave in between.
    ASSERT_EQ(sent.size(), 1);
    ASSERT_NE(lastEdit(), nullptr);
    // The field is left without a value, which is different from holding an empty JSON object.
    EXPECT_FALSE(lastEdit()->gardenPlant.fields().geoData.has_value());
    EXPECT_FALSE(shown(u"finalSave"_qs));
    EXPECT_EQ(text(u"positionHint"_qs), tr(u"setPositionToEnableSave"_qs));
}

TEST_F(PlantPositionTileTest, TheDeviceButtonFallsBackOnTheBoundaryThenOnTheDefaultCentre)
{
    domain::GardenGeoData square;
    // Four corners, not closed. The expected centre lies midway between the extremes: (50.0 +
    // 50.002) / 2 = 50.001, and 10.001 likewise.
    square.paths = {{{50.0, 10.0}, {50.0, 10.002}, {50.002, 10.002}, {50.002, 10.0}}};
    struct Case
    {
        const char *name;
        std::optional<domain::GeoPoint> device;
        std::optional<domain::GardenGeoData> boundary;
        double latitude, longitude;
        // Whether the button also sets a point. A device position does; the two fallbacks just
        // move the map, as a garden's middle or the default centre says nothing about where the
        // plant stands.
        bool pointSet;
    };
    const Case cases[] = {
        {"nothing", std::nullopt, std::nullopt, 48.0, 11.0, false},
        {"boundary", std::nullopt, square, 50.001, 10.001, false},
        {"device", domain::GeoPoint{47.3, 8.5}, square, 47.3, 8.5, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's backends read both members when they are called, so they are set before
        // the panel opens and the button is pressed.
        device = c.device;
        boundary = c.boundary;
        useGarden(1);
        ASSERT_TRUE(open());
        // Sends the map far from all three expected centres. Otherwise a button that does nothing
        // could pass whenever the map already stood at the right place.
        QMetaObject::invokeMethod(map(), "moveTo", Q_ARG(double, 30.0), Q_ARG(double, 30.0), Q_ARG(double, 16.0));
        ASSERT_TRUE(ui.click(find(u"useCurrentLocation"_qs)));
        // The position arrives through a coroutine and the map then moves to it, so the latitude
        // is waited for before the longitude and the save are checked.
        ASSERT_TRUE(UiHarness::waitFor([&] { return std::abs(mapCentre().first - c.latitude) < 1e-6; }, 2000));
        EXPECT_NEAR(mapCentre().second, c.longitude, 1e-6);
        EXPECT_EQ(shown(u"finalSave"_qs), c.pointSet);
    }
}

TEST_F(PlantPositionTileTest, TheZoomButtonsStayWithinOneAndNineteen)
{
    useGarden(1);
    ASSERT_TRUE(open());
    // The map opens at zoom 16, as the tile paths in the next test show. In steps of one, three
    // clicks reach 19 and the other two press against the limit.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(ui.click(find(u"zoomIn"_qs)));
    EXPECT_DOUBLE_EQ(map()->property("zoom").toDouble(), 19.0);
    // Set directly to spare the clicks down from 19. The level is written on the map item and read
    // back from the view inside it; three clicks from 2 then run past the lower limit of 1.
    find(u"gardenPlantMap"_qs)->setProperty("zoomLevel", 2.0);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(ui.click(find(u"zoomOut"_qs)));
    EXPECT_DOUBLE_EQ(map()->property("zoom").toDouble(), 1.0);
}

TEST_F(PlantPositionTileTest, SatelliteTilesAskRowBeforeColumnAndContoursCarryTheKey)
{
    useGarden(1);
    ASSERT_TRUE(open());
    ASSERT_TRUE(UiHarness::waitFor([&] { return server.tileRequestCount() > 0; }));
    EXPECT_TRUE(server.requests().first().path.startsWith(u"/osm/16/"));
    // Forgets the street-map requests, so the checks below see just what was asked for after the
    // style changed.
    server.clearRequests();
    ASSERT_TRUE(ui.click(find(u"toggleMapStyle"_qs)));
    // This service wants zoom/row/column, so tileY comes first. For a centre at 48, 11 the path
    // ends in 16/22781/34770; the usual column-first order would ask for a tile somewhere else
    // entirely.
    const QString centreTile = u"/esri/ArcGIS/rest/services/World_Imagery/MapServer/tile/16/%1/%2"_qs.arg(
        tileY(mapCentre().first, 16)).arg(tileX(mapCentre().second, 16));
    ASSERT_TRUE(UiHarness::waitFor([&] {
        return std::any_of(server.requests().cbegin(), server.requests().cend(),
                           [&](const auto &r) { return r.path == centreTile; });
    })) << centreTile.toStdString();
    ASSERT_TRUE(ui.click(find(u"toggleContours"_qs)));
    // The key is the one the fixture gave to PositionMaps::install, and it must arrive as the
    // apikey query item.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        return std::any_of(server.requests().cbegin(), server.requests().cend(), [](const auto &r) {
            return r.path.startsWith(u"/thunderforest/outdoors/16/") && r.query.queryItemValue(u"apikey"_qs) == u"tf-key";
        });
    }));
    // Covers both layers, as the list was last cleared before the satellite style was switched on.
    for (const auto &request : server.requests())
        EXPECT_TRUE(request.userAgent.contains("com.quillmere.hortana")) << request.userAgent.toStdString();
    QStringList attributions;
    for (QQuickItem *label : all(u"positionAttribution"_qs))
        attributions.append(label->property("text").toString());
    // Contours lie over the satellite tiles, so both sources are credited, base layer first. The
    // comparison is ordered, and all() lists items in tree order.
    EXPECT_EQ(attributions, (QStringList{u"© Esri, DigitalGlobe, Earthstar Geographics"_qs,
                                         u"© Thunderforest, © OpenStreetMap contributors"_qs}));
    frames();
    EXPECT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    ui.screenshot(u"positions_plant_satellite_contours"_qs);
}

TEST_F(PlantPositionTileTest, TheFullScreenMapTakesThreeQuartersOfThePageButNeverLessThanThreeHundred)
{
    useGarden(1);
    struct Case
    {
        int height;
        double map;
    };
    // 800 * 0.75 = 600 is taken as it is. 360 * 0.75 = 270 is raised to 300. At 200 the minimum
    // would be taller than the page, so the map ends at the page's own 200.
    for (const Case c : {Case{200, 200.0}, Case{360, 300.0}, Case{800, 600.0}}) {
        SCOPED_TRACE(c.height);
        ASSERT_TRUE(ui.loadPage(u"Hortana.Positions"_qs, u"GardenPlantPositionFullscreenPage"_qs,
                                {{u"routeArgs"_qs, QVariantMap{{u"gardenPlant"_qs, plantMap()}}}}, {480, c.height}));
        frames();
        ASSERT_NE(find(u"gardenPlantMap"_qs), nullptr);
        EXPECT_DOUBLE_EQ(find(u"gardenPlantMap"_qs)->height(), c.map);
        // The page already is the full-screen view, so it must not offer the button that leads to
        // it.
        EXPECT_FALSE(shown(u"gpPositionFullscreen"_qs));
        if (c.height == 800)
            ui.screenshot(u"positions_plant_fullscreen"_qs);
    }
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
