// Drawn layers on the garden map: a tap opens the layer under it unless a plant (also
// one the layer panel or the page's filter hides) stands near, hidden layers never open, measuring gives way to a
// hit; a new bedGeo or row coupled to a catalogue plant first adds an idea plant sized to
// fill it and waits, on a fake clock, for that very plant; the panel's edit, one layer
// per id after a saved edit, and the names a map snapshot lists.
#include "application/layer/draw_controller.h"
#include "domain/core/db_failure.h"
#include "ui/garden_map/garden_map_scene_fixture.h"
#include "support/await_task.h"
#include "presentation/garden_map/garden_map_page_state.h"
#include "presentation/snapshots/pdf_snapshot_action.h"

#include <QImage>
#include <QSignalSpy>

using namespace hortana::presentation;
using namespace hortana::test::gardenmap;
using hortana::application::AddGardenPlantEvent;
using hortana::application::GardenFailure;
using hortana::application::GardenPlantAddedSuccessfully;
using hortana::domain::DrawModeType;
using hortana::domain::GardenLayer;
using hortana::domain::GardenPlant;
using hortana::domain::GeoPoint;
using hortana::domain::LatLng;
using hortana::domain::LayerCoupling;
using hortana::test::UiHarness;

namespace {

// The time the fake clock gives. It ends up in the coupled plant's addedOn, by which its
// confirmation is recognised.
const QDateTime coupledAddedAt(QDate(2026, 3, 5), QTime(10, 15, 30));

// The geodata is GeoJSON text, which puts longitude before latitude, the other way round from
// LatLng.
GardenLayer drawnLayer(qint64 id, const char *type, const char *geodata, std::optional<QString> subtitle = std::nullopt)
{
    GardenLayer::Fields f;
    f.id = id;
    f.gardenId = 7;
    f.type = QString::fromLatin1(type);
    f.title = u"Layer %1"_qs.arg(id);
    f.subtitle = std::move(subtitle);
    f.geodata = QString::fromLatin1(geodata);
    return GardenLayer(f);
}

// About 14 × 22 m around (50, 10).
constexpr const char *bedGeo =
    R"({"type":"Polygon","coordinates":[[[9.9999,49.9999],[10.0001,49.9999],[10.0001,50.0001],[9.9999,50.0001]]]})";
// Half the bed's width and height around the same centre, about 7 × 11 m, so a point in here lies
// in both zones.
constexpr const char *innerZoneGeo =
    R"({"type":"Polygon","coordinates":[[[9.99995,49.99995],[10.00005,49.99995],[10.00005,50.00005],[9.99995,50.00005]]]})";
// 0.0003° north and east of the centre, well outside the bed, which ends at 0.0001°.
constexpr const char *poiGeo = R"({"type":"Point","coordinates":[10.0003,50.0003]})";

hortana::domain::Plant beanPlant(double width)
{
    hortana::domain::PlantArgs args;
    args.category = u"D1"_qs;
    args.width = width;
    return hortana::domain::Plant(321, u"Bohne"_qs, u"Phaseolus vulgaris"_qs, args);
}

// Changes the id alone. Catalogue plant and addedOn stay as sent, which lets the waiting call
// recognise the plant as its own.
GardenPlant confirmedPlant(const GardenPlant &sent, qint64 id)
{
    GardenPlant::Changes changes;
    changes.id = std::optional<qint64>(id);
    return sent.copyWith(changes);
}

class GardenMapDrawnLayersTest : public GardenMapSceneFixture
{
protected:
    void SetUp() override
    {
        // The base goes first; the backend with the fixed clock is installed after it, so it is in
        // force when a test opens its map.
        GardenMapSceneFixture::SetUp();
        State::Backend b = backend();
        b.now = [] { return coupledAddedAt; };
        State::install(b);
    }

    // A plant inside the bed near its south-west corner, one outside, and the garden's layers.
    void openWith(QList<GardenLayer> gardenLayers)
    {
        // The fixture hands its list over to the map's load, which may leave it empty.
        const qsizetype expected = gardenLayers.size();
        layers = std::move(gardenLayers);
        // Plant 1 stands about 2.2 m north and 1.4 m east of the bed's south-west corner, outside
        // the inner zone. Plant 2 is some 90 m north of the centre, out of reach of the taps on
        // the bed.
        open(garden(7, {gardenPlant({.id = 1, .points = {{49.99992, 9.99992}}, .diameter = 0.5}),
                        gardenPlant({.id = 2, .points = {{50.0008, 10.0008}}})}));
        // The same centre and zoom for all tests, so that a tap's tolerance in metres doesn't
        // depend on how the map happened to open.
        ASSERT_TRUE(map->moveTo(50.0, 10.0, 20.0));
        settle();
        // The layers arrive after opening, so a tap before this wait could find none.
        ASSERT_TRUE(UiHarness::waitFor([this, expected] { return state->layerCount() == expected; }))
            << state->layerCount() << " of " << expected;
    }
    // Empty when no layer is being edited, and also for an edited layer without an id.
    [[nodiscard]] std::optional<qint64> editedId() const
    {
        const auto &editing = state->drawController().editingLayer();
        return editing ? editing->id() : std::nullopt;
    }

    // Starts the coupled plant's wait; the result lands in `coupled` once it ends.
    void startCoupled(const hortana::domain::Plant &plant, const QList<GeoPoint> &points, DrawModeType mode)
    {
        // The lambda captures nothing and takes everything as parameters: those are copied into
        // the coroutine, while captures would be gone with the temporary lambda at the first
        // suspension. The task is kept in a member because it outlives this function.
        coupledTask.emplace([](GardenMapDrawnLayersTest *test, hortana::domain::Plant plant, QList<GeoPoint> points,
                               DrawModeType mode) -> QCoro::Task<> {
            test->coupled = co_await test->state->createCoupledGardenPlant(std::move(plant), std::move(points), mode);
            test->coupledDone = true;
        }(this, plant, points, mode));
        settle();
    }
    // Takes the latest plant sent. Without any, the check fails and a default plant is returned,
    // so the caller doesn't read from an empty list.
    [[nodiscard]] GardenPlant sentPlant() const
    {
        const auto events = sent<AddGardenPlantEvent>();
        EXPECT_FALSE(events.empty());
        return events.empty() ? gardenPlant({}) : events.back().gardenPlant;
    }

    // Empty before the wait ends and also when it ends without a plant; coupledDone tells the two
    // apart.
    std::optional<QCoro::Task<>> coupledTask;
    std::optional<qint64> coupled;
    bool coupledDone = false;
};

// A 10 × 10 m square near (50, 10): 100 m².
QList<GeoPoint> squareOf10m()
{
    // Metres divided by the length of one degree, 111229 m north and 71696 m east at this
    // latitude: 10 m are about 0.00009° and 0.00014°.
    const double dLat = 10.0 / 111229.0;
    const double dLng = 10.0 / 71696.0;
    return {{50.0, 10.0}, {50.0, 10.0 + dLng}, {50.0 + dLat, 10.0 + dLng}, {50.0 + dLat, 10.0}};
}

} // namespace

TEST_F(GardenMapDrawnLayersTest, ATapOpensTheLayerUnderItUnlessAPlantStandsNear)
{
    // Layers 13 and 14 come last and lie on the bed or its centre, yet no case expects them: an
    // unknown kind and a drone image don't open by a tap.
    openWith({drawnLayer(10, "zones", bedGeo), drawnLayer(11, "zones", innerZoneGeo), drawnLayer(12, "pointOfInterest", poiGeo),
              drawnLayer(13, "unknownKind", bedGeo), drawnLayer(14, "drone_image", R"({"type":"Point","coordinates":[10,50]})")});
    struct Case
    {
        const char *name;
        LatLng tap;
        std::optional<qint64> opened;
    };
    // One metre north is written as 1.0 / 111229.0 degrees. The tap just outside the bed is
    // 0.000002° past its edge, about 0.2 m, so the zone's border gives no tolerance.
    const Case cases[] = {
        // Overlapping zones: the later one in the list wins.
        {"inside both zones", {50.00001, 10.00001}, 11},
        {"inside the outer zone only", {50.00008, 10.00008}, 10},
        {"just outside the bed", {50.000102, 10.0}, std::nullopt},
        // The plant of 0.5 m counts 1 m; with the line tolerance taps within about 2.3 m stay with it.
        {"1 m from a small plant inside the bed", {49.99992 + 1.0 / 111229.0, 9.99992}, std::nullopt},
        {"next to the point of interest", {50.0003 + 1.0 / 111229.0, 10.0003}, 12},
        {"far from everything", {50.002, 10.002}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the edit opened by the case before, so that each tap starts with no layer open.
        state->drawController().resetDrawMode();
        state->handleMapTap(c.tap.latitude, c.tap.longitude);
        EXPECT_EQ(editedId(), c.opened);
        EXPECT_EQ(state->drawController().isEditing(), c.opened.has_value());
    }
}

TEST_F(GardenMapDrawnLayersTest, APlantHiddenByTheLayerPanelStillShieldsAndAHiddenLayerNeverOpens)
{
    openWith({drawnLayer(10, "zones", bedGeo), drawnLayer(11, "zones", innerZoneGeo)});
    // Markers and polygons are both switched off, so nothing of the plant is drawn at the spot
    // tapped next.
    state->setLayerVisible(LayerVisibilityKeys::plantMarkers, false);
    state->setLayerVisible(LayerVisibilityKeys::plantPolygons, false);
    state->handleMapTap(49.99992, 9.99992);
    EXPECT_FALSE(state->drawController().isEditing());

    state->setLayerVisible(11, false);
    state->handleMapTap(50.00001, 10.00001);
    // With the inner zone hidden, the same tap falls through to the bed below it.
    EXPECT_EQ(editedId(), 10);

    state->drawController().resetDrawMode();
    state->setLayerVisible(10, false);
    state->handleMapTap(50.00001, 10.00001);
    EXPECT_FALSE(state->drawController().isEditing());
}

TEST_F(GardenMapDrawnLayersTest, APlantThePagesFilterKeepsOffTheMapStillShieldsTheLayerAroundIt)
{
    openWith({drawnLayer(10, "zones", bedGeo)});
    // The small plant inside the bed is a shrub; the page's filter lets only trees onto the map.
    GardenMapPageState page;
    page.setMap(state);
    const hortana::domain::Plant shrub = hortana::test::gardenmap::plant(101, u"Johannisbeere"_qs, {}, "S");
    // The same plants at the same places as in openWith(), except that the first one is now a
    // shrub.
    page.setGarden(garden(7, {gardenPlant({.id = 1, .catalogue = shrub, .points = {{49.99992, 9.99992}}, .diameter = 0.5}),
                              gardenPlant({.id = 2, .points = {{50.0008, 10.0008}}})}));
    page.setFilters({{u"type"_qs, QStringList{u"B"_qs}}});
    // One plant of two is left on the map. The page has to tell the map about the filtered one, or
    // the bed would open under it.
    ASSERT_EQ(state->plantCount(), 1);

    state->handleMapTap(49.99992, 9.99992);
    EXPECT_FALSE(state->drawController().isEditing());
    // Away from the plant the bed opens as before.
    state->handleMapTap(50.00008, 10.00008);
    EXPECT_EQ(editedId(), 10);
}

TEST_F(GardenMapDrawnLayersTest, MeasuringGivesWayToAHitLayerAndDrawingSkipsTheHitTest)
{
    openWith({drawnLayer(10, "zones", bedGeo)});
    state->toggleMeasureMode();
    state->handleMapTap(50.00001, 10.00001);
    EXPECT_EQ(editedId(), 10);
    // The hit layer takes the tap entirely: it doesn't also become the start of a measurement.
    EXPECT_FALSE(state->measureStart().has_value());

    // While drawing a new line, a tap inside the bed is the line's next point.
    state->toggleMeasureMode();
    state->drawController().resetDrawMode();
    state->drawController().toggleDrawMode(DrawModeType::pathes);
    state->handleMapTap(50.00001, 10.00001);
    EXPECT_FALSE(state->drawController().isEditing());
    // One point shows that the tap went into the drawing and not to the bed beneath it.
    EXPECT_EQ(state->drawController().drawPoints().size(), 1);
}

TEST_F(GardenMapDrawnLayersTest, TheCoupledPlantIsAnIdeaSizedToTheShapeAndOnlyItsOwnConfirmationEndsTheWait)
{
    openWith({});
    startCoupled(beanPlant(1.0), squareOf10m(), DrawModeType::zones);
    ASSERT_FALSE(coupledDone);
    const GardenPlant plant = sentPlant();
    const GardenPlant::Fields &f = plant.fields();
    // The id is missing until the bloc confirms the plant, and there is no geoData because the
    // plant's place is that of the drawn shape.
    EXPECT_FALSE(f.id.has_value());
    EXPECT_FALSE(f.geoData.has_value());
    EXPECT_EQ(f.gardenId, 7);
    EXPECT_EQ(f.plant.plantId(), 321);
    EXPECT_EQ(f.plantStatus, hortana::domain::PlantStatus::idea);
    EXPECT_FALSE(f.isPlanted);
    EXPECT_FALSE(f.isHedge);
    EXPECT_FALSE(f.sublayerPossible);
    // One year before the fixed clock's 2026.
    EXPECT_EQ(f.germYear, 2025);
    // Taken from the catalogue plant's width of 1.0, and used below to work out the copies.
    EXPECT_EQ(f.diameter, 1.0);
    EXPECT_EQ(f.addedOn, coupledAddedAt);
    // 100 m² / (π × 0.5²) = 127.3.
    EXPECT_EQ(f.copies, 127);

    // Another plant added meanwhile (a different catalogue plant, or the same one added at
    // another time) leaves the wait running.
    GardenPlant::Fields other = f;
    // This confirmation differs in the catalogue plant and has the right time; the next one has
    // the right plant and a time 60 s earlier. Neither may end the wait, so both values have to
    // match.
    other.id = 90;
    other.plant = hortana::test::gardenmap::plant(5, u"Kohl"_qs);
    emitGardenState(GardenPlantAddedSuccessfully{GardenPlant(other)});
    GardenPlant::Fields earlier = f;
    earlier.id = 91;
    earlier.addedOn = coupledAddedAt.addSecs(-60);
    emitGardenState(GardenPlantAddedSuccessfully{GardenPlant(earlier)});
    settle();
    EXPECT_FALSE(coupledDone);

    emitGardenState(GardenPlantAddedSuccessfully{confirmedPlant(plant, 4711)});
    ASSERT_TRUE(UiHarness::waitFor([this] { return coupledDone; }));
    EXPECT_EQ(coupled, 4711);
    // The time limit passing later changes nothing.
    scheduler.advance(State::coupledPlantWaitMs);
    EXPECT_EQ(coupled, 4711);
}

TEST_F(GardenMapDrawnLayersTest, AFailureOrTwelveQuietSecondsGiveNoPlant)
{
    openWith({});
    startCoupled(beanPlant(0.0), {{50.0, 10.0}, {50.0001, 10.0}}, DrawModeType::row);
    // A failure ends the wait at once, without using up the time limit.
    emitGardenState(GardenFailure{std::make_shared<const hortana::domain::NoInternetFailure>()});
    ASSERT_TRUE(UiHarness::waitFor([this] { return coupledDone; }));
    EXPECT_FALSE(coupled.has_value());

    // Has to be reset before the second run, because the flag would still be true from the first.
    coupledDone = false;
    startCoupled(beanPlant(0.0), {{50.0, 10.0}, {50.0001, 10.0}}, DrawModeType::row);
    // One millisecond short of the limit the wait still runs, and the next one ends it. The
    // scheduler is moved by hand, so no real time passes.
    scheduler.advance(State::coupledPlantWaitMs - 1);
    EXPECT_FALSE(coupledDone);
    scheduler.advance(1);
    ASSERT_TRUE(UiHarness::waitFor([this] { return coupledDone; }));
    EXPECT_FALSE(coupled.has_value());
    // A confirmation after the time is up changes nothing.
    emitGardenState(GardenPlantAddedSuccessfully{confirmedPlant(sentPlant(), 12)});
    settle();
    EXPECT_FALSE(coupled.has_value());
}

TEST_F(GardenMapDrawnLayersTest, ACoupledNewDrawingLinksOnlyAConfirmedCloudPlantAndAnEditCreatesNone)
{
    openWith({drawnLayer(10, "zones", bedGeo)});
    struct Case
    {
        const char *name;
        std::optional<qint64> answer; // none: a failure state
        std::optional<qint64> linked;
    };
    // A negative id stands for a plant stored locally: it is confirmed, but the layer gets no link
    // to it. When the plant is refused, the layer is saved all the same.
    const Case cases[] = {
        {"online", 4711, 4711},
        {"offline, stored locally", -3, std::nullopt},
        {"refused", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        saveCalls.clear();
        gardenEvents.clear();
        LayerCoupling::Fields coupling;
        coupling.newPlant = beanPlant(1.0);
        state->drawController().resetDrawMode();
        state->drawController().toggleDrawMode(DrawModeType::zones);
        state->drawController().setCoupling(LayerCoupling(coupling));
        bool saved = false;
        // The flag goes in as a pointer; `saved` is declared before the task and so outlives it.
        auto task = [](auto *test, bool *done) -> QCoro::Task<> {
            co_await test->state->saveDrawnLayer(squareOf10m(), {});
            *done = true;
        }(this, &saved);
        settle();
        ASSERT_EQ(sent<AddGardenPlantEvent>().size(), 1u);
        // The layer isn't stored until the plant is answered, since the link needs the plant's
        // final id.
        EXPECT_TRUE(saveCalls.isEmpty());
        if (c.answer)
            emitGardenState(GardenPlantAddedSuccessfully{confirmedPlant(sentPlant(), *c.answer)});
        else
            emitGardenState(GardenFailure{std::make_shared<const hortana::domain::NoInternetFailure>()});
        ASSERT_TRUE(UiHarness::waitFor([&saved] { return saved; }));
        ASSERT_EQ(saveCalls.size(), 1);
        EXPECT_EQ(saveCalls.first().settings.linkedGardenplantId, c.linked);
    }

    // Editing the saved bed where no new square covers it, with a coupling: stored again
    // without a new plant.
    saveCalls.clear();
    gardenEvents.clear();
    state->drawController().resetDrawMode();
    // Inside the bed, but south-west of the squares saved above, which begin at (50, 10) and would
    // be hit first. It is also about 5 m from plant 1, beyond the distance at which the plant
    // keeps the tap.
    state->handleMapTap(49.99996, 9.99996);
    ASSERT_EQ(editedId(), 10);
    LayerCoupling::Fields coupling;
    coupling.newPlant = beanPlant(1.0);
    state->drawController().setCoupling(LayerCoupling(coupling));
    // Can be awaited directly: an edit asks for no plant, so there is no confirmation to send in
    // between.
    hortana::test::awaitTask(state->saveDrawnLayer(squareOf10m(), {}));
    EXPECT_TRUE(sent<AddGardenPlantEvent>().empty());
    ASSERT_EQ(saveCalls.size(), 1);
    EXPECT_FALSE(saveCalls.first().settings.linkedGardenplantId.has_value());
}

TEST_F(GardenMapDrawnLayersTest, ASavedEditStandsOnceInItsOldPlace)
{
    openWith({drawnLayer(10, "zones", bedGeo), drawnLayer(11, "pathes", R"({"type":"LineString","coordinates":[[10,50],[10.001,50]]})"),
              drawnLayer(12, "pointOfInterest", poiGeo)});
    // About 9 m north of the line in layer 11, so the bed is the layer hit.
    state->handleMapTap(50.00008, 10.00008);
    ASSERT_EQ(editedId(), 10);
    hortana::test::awaitTask(state->saveDrawnLayer(squareOf10m(), {}));

    QList<qint64> ids;
    for (const GardenLayer &l : state->gardenLayers())
        ids.append(*l.id());
    // The list checks two things at once: id 10 appears a single time, and it keeps its first
    // place.
    EXPECT_EQ(ids, (QList<qint64>{10, 11, 12}));
    EXPECT_EQ(state->gardenLayers().first().points().size(), 4);
    // The changed text shows that the entry holds the new square and not the old bed.
    EXPECT_NE(state->gardenLayers().first().geodata(), std::optional<QString>(QString::fromLatin1(bedGeo)));
}

TEST_F(GardenMapDrawnLayersTest, ThePanelsEditClosesThePanelAndOpensAOnePointPointOfInterest)
{
    openWith({drawnLayer(10, "zones", bedGeo), drawnLayer(12, "pointOfInterest", poiGeo), drawnLayer(13, "unknownKind", bedGeo)});
    state->toggleLayerPanel();
    ASSERT_TRUE(state->showLayerPanel());
    state->editLayerFromPanel(12);
    EXPECT_FALSE(state->showLayerPanel());
    EXPECT_EQ(editedId(), 12);
    EXPECT_EQ(state->drawController().mode(), DrawModeType::pointOfInterest);
    ASSERT_EQ(state->drawController().drawPoints().size(), 1);
    EXPECT_NEAR(state->drawController().drawPoints().first().latitude, 50.0003, 1e-9);

    state->drawController().resetDrawMode();
    // An unknown kind has no draw mode to edit it in, so the call leaves the editor closed.
    state->editLayerFromPanel(13);
    EXPECT_FALSE(state->drawController().isEditing());
}

TEST_F(GardenMapDrawnLayersTest, ASnapshotListsTheShownLayersBySubtitle)
{
    openWith({drawnLayer(10, "zones", bedGeo, u"Gemüsebeet"_qs), drawnLayer(11, "zones", innerZoneGeo), drawnLayer(12, "pointOfInterest", poiGeo, u""_qs)});
    state->setLayerVisible(11, false);
    // The names follow the order of the layers, and the hidden layer 11 is left out.
    EXPECT_EQ(state->visibleLayerNames(), (QStringList{u"Gemüsebeet"_qs, u"Layer"_qs}));
}

TEST_F(GardenMapDrawnLayersTest, TheMapsSnapshotCarriesItsCentreZoomExtentAndShownLayers)
{
    // The handler installed below writes into this list by reference, so it must be taken out
    // again before the test ends.
    QList<hortana::services::MapSnapshotInput> stored;
    PdfSnapshotAction::install(
        [&stored](hortana::services::MapSnapshotInput input)
            -> QCoro::Task<std::expected<hortana::services::GardenMapSnapshot, QString>> {
            stored.append(input);
            // An empty snapshot counts as success; the test looks at the input alone.
            co_return hortana::services::GardenMapSnapshot{};
        },
        [] { return QDate(2026, 3, 5); });
    openWith({drawnLayer(10, "zones", bedGeo, u"Gemüsebeet"_qs), drawnLayer(11, "zones", innerZoneGeo)});
    state->setLayerVisible(11, false);
    ui->screenshot(u"garden_map_snapshot_button"_qs);
    ASSERT_TRUE(ui->click(u"mapSnapshotForPdf"_qs));
    // The dialog doesn't open at once after the click, hence the wait of up to 10 s.
    QObject *dialog = ui->waitForPopup(u"snapshotNameDialog"_qs, 10000);
    ASSERT_TRUE(dialog);
    // The suggested name takes day and month from the installed date, 5 March.
    EXPECT_EQ(dialog->property("contentItem").value<QQuickItem *>()->property("text").toString(), u"Karte 05.03."_qs);
    ASSERT_TRUE(ui->click(UiHarness::visualChild(dialog->property("footer").value<QQuickItem *>(), u"snapshotNameSave"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&stored] { return !stored.isEmpty(); }));
    // Done as soon as the input has arrived and before the checks, so that a failing ASSERT can't
    // leave a handler pointing at a list that is gone.
    PdfSnapshotAction::install({}, {});

    const hortana::services::MapSnapshotInput &input = stored.first();
    EXPECT_EQ(input.gardenId, 7);
    EXPECT_EQ(input.source, hortana::services::SnapshotSource::map);
    EXPECT_EQ(input.zoom, state->currentZoom());
    // Checked before the values are dereferenced below.
    ASSERT_TRUE(input.centerLat && input.centerLng);
    EXPECT_NEAR(*input.centerLat, map->latitude(), 1e-9);
    EXPECT_NEAR(*input.centerLng, map->longitude(), 1e-9);
    ASSERT_TRUE(input.widthMeters && input.heightMeters);
    // 900 × 700 px at zoom 20 near 50° N: about 0.1 m a pixel.
    EXPECT_NEAR(*input.widthMeters, 900 * map->metersPerPixel(), 2.0);
    EXPECT_EQ(input.visibleLayers, QStringList{u"Gemüsebeet"_qs});
    // Twice the 900 × 700 px of the view in each direction, so the picture has four times the
    // pixels.
    EXPECT_EQ(QImage::fromData(input.png, "PNG").size(), QSize(1800, 1400));
}
