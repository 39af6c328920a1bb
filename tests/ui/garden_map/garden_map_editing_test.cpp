// Editing on the garden map as a user does it: moving a plant's point, the plant
// sheet's texts, delete and picture, and dragging the boundary's corners with the
// banner's save and cancel, each stored through the garden bloc.
#include "domain/core/db_failure.h"
#include "domain/geometry/geometry_utils.h"
#include "presentation/garden_map/garden_plant_sheet_model.h"
#include "ui/garden_map/garden_map_scene_fixture.h"

#include <QQuickItem>
#include <QSignalSpy>

using namespace hortana::presentation;
using namespace hortana::test::gardenmap;
using hortana::domain::GardenPlant;
using hortana::domain::Json;
using hortana::domain::LatLng;
using hortana::test::UiHarness;
namespace application = hortana::application;

namespace {

// A hedge of two paths of two points each.
GardenPlant twoPathHedge(qint64 id = 3)
{
    // The one point given here is a placeholder: gardenPlant() makes a single path of it, and the
    // geoData set below replaces that. The fixture sets copies to 1 for a hedge, however many
    // points it has.
    GardenPlant::Fields f = gardenPlant({.id = id, .catalogue = plant(id, u"Hainbuche"_qs, {}, "S", "D1"),
                                         .points = {{49.9999, 9.9998}}, .hedge = true})
                                .fields();
    // Point indices run on through the paths: 0 and 1 lie in the first, 2 and 3 in the second.
    // Index 2 is therefore 10.0001, the first point of the second path.
    f.geoData = Json{{"paths", Json::array({ring({{49.9999, 9.9998}, {49.9999, 9.9999}}),
                                           ring({{49.9999, 10.0001}, {49.9999, 10.0002}})})}};
    return GardenPlant(f);
}

// Several points without the hedge flag give geoData with "points" and copies = 3. The points
// share one latitude and lie 0.0001° apart, about 7 m, so a tapped longitude picks out exactly one
// of them.
GardenPlant threeCopies(qint64 id = 2)
{
    return gardenPlant({.id = id, .catalogue = plant(id, u"Haselnuss"_qs, {}, "S", "C1"),
                        .points = {{50.00005, 10.0001}, {50.00005, 10.0002}, {50.00005, 10.0003}},
                        .diameter = 3, .layer = hortana::domain::PlantLayer::C});
}

// One point is stored as a bare point object without a "points" list. A move replaces that object
// as a whole, and deleting its point leaves an empty object.
GardenPlant single(qint64 id = 1)
{
    return gardenPlant({.id = id, .catalogue = plant(id, u"Apfel"_qs), .points = {{50.0, 10.0}}, .diameter = 6});
}

// The helpers work on the map opened by openWith(), which also creates the spy. A test that calls
// shown() has to open a garden first, because shown() dereferences the spy.
class GardenMapEditingTest : public GardenMapSceneFixture
{
protected:
    // Without a second argument the garden gets the square boundary; std::nullopt gives a garden
    // with none. The spy is attached after opening, so messages sent while the map opens don't
    // reach shown().
    void openWith(QList<GardenPlant> plants, std::optional<Json> geo = squareBoundary())
    {
        open(garden(7, std::move(plants), std::move(geo)));
        spy = std::make_unique<QSignalSpy>(state, &State::message);
    }
    // Collects the first argument of each message signal, the text key. Order and repeats are
    // kept, so comparing the result with a whole list also checks that nothing else was shown.
    [[nodiscard]] QStringList shown() const
    {
        QStringList keys;
        for (const QList<QVariant> &call : *spy)
            keys.append(call.at(0).toString());
        return keys;
    }
    // The tap key of the plant's marker at `point`.
    [[nodiscard]] QString tapKey(int plantIndex, const LatLng &point) const
    {
        // The key is the marker's position in tapMarkers() written as text, so it holds just as
        // long as that list stays the same. The tests look it up again right before a tap.
        const auto &taps = state->tapMarkers();
        for (qsizetype i = 0; i < taps.size(); ++i) {
            // The tolerance of 1e-9° is about 0.1 mm, enough for rounding in the last digits and
            // far below the 0.0001° between the copies. The plant index is compared too, since two
            // plants may stand on the same point.
            if (taps[i].plantIndex == plantIndex && std::abs(taps[i].point.latitude - point.latitude) < 1e-9
                && std::abs(taps[i].point.longitude - point.longitude) < 1e-9)
                return QString::number(i);
        }
        // An empty key means that no marker matched.
        return {};
    }
    // toScreen() answers in the map item's own coordinates and mapToScene() turns them into the
    // window's, which QTest needs. The result depends on the camera at the time of the call.
    [[nodiscard]] QPoint windowPoint(const LatLng &p) const { return map->mapToScene(map->toScreen(p)).toPoint(); }
    // `by` is in window pixels with y pointing down, so {-40, 30} pulls a corner left and towards
    // the lower edge. The handle has to be on screen at `from`, so boundary editing must be on
    // already.
    void dragHandle(const LatLng &from, QPointF by)
    {
        const QPoint start = windowPoint(from);
        QTest::mousePress(ui->window(), Qt::LeftButton, Qt::NoModifier, start);
        // Eight small moves stand for a hand dragging, where a single jump could be missed as a
        // drag. For {-40, 30} the first step lands at (-5, 4) and the last one at the full offset.
        for (int i = 1; i <= 8; ++i)
            QTest::mouseMove(ui->window(), start + (by * (i / 8.0)).toPoint(), 20);
        // The release comes at the point of the last move, after a pause of 150 ms. settle() then
        // lets the scene catch up before the test reads the rings.
        QTest::mouseRelease(ui->window(), Qt::LeftButton, Qt::NoModifier, start + by.toPoint(), 150);
        settle();
    }

    std::unique_ptr<QSignalSpy> spy;
};

} // namespace

// Runs the same steps for the three shapes geoData can have: start the move, see the banner, tap,
// then compare the event sent, the message and the plant held by the map. The cases share one
// opened garden but use plants of different ids, so an earlier move doesn't change a later case's
// plant.
TEST_F(GardenMapEditingTest, AMapTapStoresTheMovedPointInThePlantsShape)
{
    struct Case
    {
        const char *name;
        GardenPlant plant;
        // Index of the point to move, counted through all paths of a hedge.
        int index;
        // The whole geoData after the move, so the comparison also catches a neighbour that was
        // lost or put in another order.
        Json expected;
    };
    const LatLng to{50.0001, 10.00015};
    const Json moved = pointJson(to.latitude, to.longitude);
    // The hedge goes in with two paths of two points and is expected back as one path of four: a
    // rewrite joins the paths in their order. Its index 2 becomes the third entry of that joined
    // list.
    const std::vector<Case> cases = {
        {"single", single(), 0, moved},
        {"three copies", threeCopies(), 1,
         Json{{"points", Json::array({pointJson(50.00005, 10.0001), moved, pointJson(50.00005, 10.0003)})}}},
        {"hedge of two paths", twoPathHedge(), 2,
         Json{{"paths", Json::array({Json::array({pointJson(49.9999, 9.9998), pointJson(49.9999, 9.9999), moved,
                                                  pointJson(49.9999, 10.0002)})})}}},
    };
    openWith({single(), threeCopies(), twoPathHedge()});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Events and messages of the previous case would otherwise be counted again, and the
        // checks for exactly one would fail from the second case on.
        gardenEvents.clear();
        spy->clear();
        state->startPendingPlantMove(c.plant, c.index);
        settle();
        EXPECT_EQ(UiHarness::visualChild(ui->item(u"moveBanner"_qs), u"bannerText"_qs)->property("text").toString(),
                  u"Tap the map to move "_qs + c.plant.plant().name_common());
        state->handleMapTap(to.latitude, to.longitude);
        const auto edits = sent<application::EditGardenPlantEvent>();
        // An ASSERT, because edits[0] is read right after it.
        ASSERT_EQ(edits.size(), 1u);
        EXPECT_EQ(*edits[0].gardenPlant.fields().geoData, c.expected);
        EXPECT_FALSE(state->hasPendingMove());
        ASSERT_EQ(spy->count(), 1);
        EXPECT_EQ(spy->at(0).at(0).toString(), u"tPOINT_MOVED");
        EXPECT_EQ(spy->at(0).at(1).toInt(), 1000);
        // The map's own list must carry the new shape as well, without waiting for an answer from
        // the bloc, as the test sends none. The plant is looked up by id, so its place in the list
        // doesn't matter.
        const auto held = std::find_if(state->gardenPlants().begin(), state->gardenPlants().end(),
                                       [&](const GardenPlant &p) { return p.id() == c.plant.id(); });
        ASSERT_NE(held, state->gardenPlants().end());
        EXPECT_EQ(*held->fields().geoData, c.expected);
    }
}

// The point to move, index 0, is readable itself; the refusal comes from its neighbour, whose
// coordinates hold one number instead of two. The plant must then stay as it is, on the map and in
// storage.
TEST_F(GardenMapEditingTest, AMoveOnGeoDataThatCannotBeReadInFullIsRefused)
{
    GardenPlant::Fields f = threeCopies().fields();
    // The second entry is no point: a rewrite would drop it and the third.
    f.geoData = Json{{"points", Json::array({pointJson(50.0, 10.0), Json{{"type", "Point"}, {"coordinates", {11}}},
                                            pointJson(50.0, 10.0002)})}};
    const GardenPlant broken(f);
    openWith({broken});
    // Created after opening, so it counts just the error lines of the move itself.
    LogRecorder log;
    state->startPendingPlantMove(broken, 0);
    state->handleMapTap(50.0001, 10.0001);
    EXPECT_TRUE(sent<application::EditGardenPlantEvent>().empty());
    EXPECT_FALSE(shown().contains(u"tPOINT_MOVED"_qs));
    // A refused move is over too: the next tap on the map isn't taken for its target.
    EXPECT_FALSE(state->hasPendingMove());
    // The recorder joins message and error text, so the line is matched by its beginning.
    EXPECT_EQ(log.count(u"Failed to parse geoData for plant move: "_qs), 1);
    EXPECT_EQ(state->gardenPlants().first().fields().geoData, f.geoData);
}

TEST_F(GardenMapEditingTest, AMarkerTapPlacesAWaitingMoveAndOpensTheSheetOtherwise)
{
    openWith({single(), threeCopies()});
    QSignalSpy sheets(state, &State::plantTapped);
    const LatLng copy{50.00005, 10.0002};
    // A waiting move goes onto the tapped marker; no sheet opens.
    state->startPendingPlantMove(single(), 0);
    // Checked first, so that a missing marker shows up here and not as a tap with an empty key.
    ASSERT_FALSE(tapKey(1, copy).isEmpty());
    state->handlePlantTap(tapKey(1, copy));
    EXPECT_EQ(sheets.count(), 0);
    ASSERT_EQ(sent<application::EditGardenPlantEvent>().size(), 1u);
    // The plant lands on the marker's exact coordinates.
    EXPECT_EQ(*sent<application::EditGardenPlantEvent>()[0].gardenPlant.fields().geoData,
              pointJson(copy.latitude, copy.longitude));
    EXPECT_TRUE(tracked.isEmpty());
    // After a cancelled move the next marker tap opens the sheet and is recorded.
    state->startPendingPlantMove(single(), 0);
    state->cancelPendingPlantMove();
    // Plant 0 was moved onto this very point above, so it now shares it with the copy. The plant
    // index given to tapKey() keeps the two markers apart.
    state->handlePlantTap(tapKey(1, copy));
    ASSERT_EQ(sheets.count(), 1);
    // The signal carries the plant's position in the list, here 1, and not its id, which is 2.
    EXPECT_EQ(sheets.at(0).at(0).toInt(), 1);
    ASSERT_EQ(tracked.size(), 1);
    EXPECT_EQ(tracked[0].first, u"plant_marker_tapped");
    // Compared as text, so the order of the keys is fixed along with their values. Both plant ids
    // are 2, because threeCopies() uses its id for the catalogue plant as well.
    EXPECT_EQ(tracked[0].second.dump(), R"({"gardenId":7,"gardenPlantId":2,"plantId":2,"layer":"C"})");
    ASSERT_TRUE(ui->settlePopups());
    auto *sheet = ui->openPopup(u"gardenPlantBottomSheet"_qs);
    ASSERT_NE(sheet, nullptr);
    ui->screenshot(u"garden_map_plant_sheet"_qs);
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

// textsOf() is called without a map or an opened garden: plant, tapped point and year are all
// passed in. With 2026 given as the year, the texts don't depend on the day the test runs.
TEST_F(GardenMapEditingTest, TheSheetNamesCopiesAgeWidthLayerAndPoint)
{
    struct Case
    {
        const char *name;
        GardenPlant plant;
        // Several copies add their number, as in "3x"; for one copy the title ends with the blank
        // after the sprout.
        const char *title;
        // Null leaves the age line unchecked for that case.
        const char *ageLine;
        const char *layerKey;
    };
    GardenPlant::Fields bare = single(5).fields();
    bare.diameter.reset();
    bare.layer.reset();
    // With the layer cleared, the expected key tL_F matches the F of the category F2 and not the
    // growth type B. The cleared diameter is expected to read as 1.
    bare.plant = plant(5, u"Quitte"_qs, {}, "B", "F2");
    const std::vector<Case> cases = {
        {"three copies", threeCopies(), "Haselnuss 🌱 3x", nullptr, "tL_C"},
        {"one copy", single(), "Apfel 🌱 ", nullptr, "tL_B"},
        {"no diameter, no layer", GardenPlant(bare), "Quitte 🌱 ", "Ø: 1 /", "tL_F"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto texts = GardenPlantSheetModel::textsOf(c.plant, {48.1, 11.5}, 2026);
        EXPECT_EQ(texts.title, QString::fromUtf8(c.title));
        if (c.ageLine) {
            // The age line comes in pieces, which are joined first so that the searched text may
            // run across two of them.
            EXPECT_TRUE(texts.ageLine.join(QString()).contains(QString::fromUtf8(c.ageLine)))
                << texts.ageLine.join(QString()).toStdString();
        }
        EXPECT_EQ(texts.layerLine.first(), QString::fromLatin1(c.layerKey));
        EXPECT_EQ(texts.latitudeText, u"Lat: 48.100000, ");
        EXPECT_EQ(texts.longitudeText, u"Lng: 11.500000");
    }
}

TEST_F(GardenMapEditingTest, DeletingAPointStoresTheRestThroughTheGardenBloc)
{
    struct Case
    {
        const char *name;
        int plantIndex;
        LatLng tapped;
        Json expected;
    };
    // Deleting the last point leaves an empty object, not a missing geoData. The hedge loses index
    // 1, and its other three points come back joined in one path.
    const std::vector<Case> cases = {
        {"the only point of a single plant", 0, {50.0, 10.0}, Json::object()},
        {"one point of a hedge of two paths", 1, {49.9999, 9.9999},
         Json{{"paths", Json::array({Json::array({pointJson(49.9999, 9.9998), pointJson(49.9999, 10.0001),
                                                  pointJson(49.9999, 10.0002)})})}}},
    };
    openWith({single(), twoPathHedge()});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        gardenEvents.clear();
        spy->clear();
        // A new sheet model for each case, so no tapped point is left over from the plant before.
        GardenPlantSheetModel sheet;
        sheet.setMapState(state);
        sheet.setPlantIndex(c.plantIndex);
        sheet.setTappedLatitude(c.tapped.latitude);
        sheet.setTappedLongitude(c.tapped.longitude);
        const int before = sheet.pointCount();
        ASSERT_TRUE(sheet.deletePoint());
        EXPECT_EQ(sheet.pointCount(), before - 1);
        const auto edits = sent<application::EditGardenPlantEvent>();
        ASSERT_EQ(edits.size(), 1u);
        EXPECT_EQ(*edits[0].gardenPlant.fields().geoData, c.expected);
        // A plant without points stays in the list, so index 0 still names the single plant and
        // index 1 the hedge.
        EXPECT_EQ(*state->gardenPlants()[c.plantIndex].fields().geoData, c.expected);
        EXPECT_EQ(shown(), QStringList{u"tPOINT_DELETED"_qs});
    }
}

TEST_F(GardenMapEditingTest, TheSheetMovesOnlyAPointOfThePlant)
{
    openWith({threeCopies()});
    GardenPlantSheetModel sheet;
    sheet.setMapState(state);
    sheet.setPlantIndex(0);
    // The longitude fits the second copy but the latitude fits none, so the pair matches no point
    // and the sheet must refuse.
    sheet.setTappedLatitude(40.0);
    sheet.setTappedLongitude(10.0002);
    EXPECT_FALSE(sheet.requestMove());
    EXPECT_FALSE(state->hasPendingMove());
    sheet.setTappedLatitude(50.00005);
    EXPECT_TRUE(sheet.requestMove());
    // Once the latitude fits too, longitude 10.0002 is the second of 10.0001, 10.0002 and 10.0003,
    // hence index 1.
    EXPECT_EQ(state->pendingMovePointIndex(), 1);
}

TEST_F(GardenMapEditingTest, TheSheetPictureIsTheNewestNotePhotoOnceNotesAreLoaded)
{
    openWith({single()});
    GardenPlantSheetModel sheet;
    sheet.setMapState(state);
    sheet.setPlantIndex(0);
    QSignalSpy photo(&sheet, &GardenPlantSheetModel::notePhotoChanged);
    EXPECT_EQ(sheet.notePhotoPath(), QString());
    // A loading state brings no photos, so the path stays empty until the notes have arrived.
    emitNoteState(application::NoteLoading{});
    EXPECT_EQ(sheet.notePhotoPath(), QString());
    application::NotesLoadSuccess loaded;
    // The map is keyed by the garden plant's id. The entry for 2 belongs to another plant and must
    // not appear for plant 1.
    loaded.latestPhotoByGardenPlant = {{1, u"u1/garden7/apfel.jpg"_qs}, {2, u"u1/other.jpg"_qs}};
    emitNoteState(loaded);
    EXPECT_GE(photo.count(), 1);
    EXPECT_EQ(sheet.notePhotoPath(), u"u1/garden7/apfel.jpg");
}

TEST_F(GardenMapEditingTest, InFutureModeOnlyTheStoredPlantsGeoDataChanges)
{
    // The map shows the plant grown ahead; the host holds it as stored.
    const GardenPlant stored = single();
    // copyWith() replaces just the fields set here. The id stays 1, so the shown plant and the
    // stored one can be matched.
    GardenPlant::Changes grown;
    grown.diameter = 11.0;
    const GardenPlant shownPlant = stored.copyWith(grown);
    openWith({shownPlant});
    // The callback holds its own copy and gives the same garden at every call, also after the move
    // below. The stored diameter is 6, the shown one 11.
    state->setStoredGarden([stored] { return std::optional(garden(7, {stored}, squareBoundary())); });

    state->startPendingPlantMove(shownPlant, 0);
    state->handleMapTap(50.0001, 10.0001);
    GardenPlantSheetModel sheet;
    sheet.setMapState(state);
    sheet.setPlantIndex(0);
    sheet.setTappedLatitude(50.0001);
    sheet.setTappedLongitude(10.0001);
    ASSERT_TRUE(sheet.deletePoint());
    const auto edits = sent<application::EditGardenPlantEvent>();
    ASSERT_EQ(edits.size(), 2u);
    // A diameter of 11 in either event would mean that the grown plant had been written over the
    // stored one.
    for (const auto &edit : edits)
        EXPECT_EQ(edit.gardenPlant.fields().diameter, 6.0);
    EXPECT_EQ(*edits[0].gardenPlant.fields().geoData, pointJson(50.0001, 10.0001));
    // The map goes on showing the grown plant.
    EXPECT_EQ(state->gardenPlants().first().fields().diameter, 11.0);
    // No parent is passed, so the test owns the handle and the unique_ptr deletes it.
    std::unique_ptr<QObject> handle(sheet.storedPlantHandle(nullptr));
    ASSERT_NE(handle, nullptr);
}

TEST_F(GardenMapEditingTest, WithoutABoundaryEditingStaysOff)
{
    openWith({single()}, std::nullopt);
    state->toggleBorderEditing();
    EXPECT_FALSE(state->editingBorder());
    EXPECT_EQ(shown(), QStringList{u"tNO_GARDEN_BORDER_SET"_qs});
}

TEST_F(GardenMapEditingTest, DraggedCornersSaveAsPathsWithTheAreaAndCancelRestores)
{
    openWith({single()});
    // A copy, not a reference: the comparisons below need the rings as they were before any drag.
    const auto stored = state->borderRings();
    state->toggleBorderEditing();
    ASSERT_TRUE(state->editingBorder());
    settle();
    EXPECT_FALSE(ui->item(u"borderLayer"_qs)->isVisible());
    EXPECT_TRUE(ui->item(u"borderBanner"_qs)->isVisible());
    // One handle for each corner of the square, with none for a repeated closing point.
    ASSERT_EQ(state->borderHandles().size(), 4);
    ui->screenshot(u"garden_map_border_editing"_qs);

    // Indices outside the rings change nothing.
    EXPECT_FALSE(state->replaceBorderVertex(1, 0, {50.1, 10.1}));
    // There is one ring with vertices 0 to 3, so ring 1, vertex 4 and ring -1 all lie outside.
    EXPECT_FALSE(state->replaceBorderVertex(0, 4, {50.1, 10.1}));
    EXPECT_FALSE(state->replaceBorderVertex(-1, 0, {50.1, 10.1}));
    EXPECT_EQ(state->borderRings(), stored);

    // Two corners dragged, then cancelled: the boundary as stored.
    dragHandle(stored[0][0], {-40, 30});
    // The first drag moved corner 0 alone, so corner 2 is still found at its stored place.
    dragHandle(stored[0][2], {30, -20});
    EXPECT_NE(state->borderRings(), stored);
    // Taps do nothing while editing, also with measuring on.
    state->toggleMeasureMode();
    state->handleMapTap(50.0, 10.0);
    EXPECT_FALSE(state->measureStart());
    // Measuring is switched off again so that it doesn't reach into the save part below.
    state->toggleMeasureMode();
    ASSERT_TRUE(ui->click(UiHarness::visualChild(ui->item(u"borderBanner"_qs), u"bannerClose"_qs)));
    EXPECT_FALSE(state->editingBorder());
    EXPECT_EQ(state->borderRings(), stored);
    // Cancelling is local: nothing goes to the bloc.
    EXPECT_TRUE(sent<application::EditGardenEvent>().empty());

    // Dragged and saved: "paths" only, the size the rounded area.
    state->toggleBorderEditing();
    dragHandle(stored[0][1], {50, 0});
    const auto edited = state->borderRings();
    // Makes sure the drag took hold; otherwise the save would be tested with an unchanged
    // boundary.
    ASSERT_NE(edited, stored);
    ASSERT_TRUE(ui->click(UiHarness::visualChild(ui->item(u"borderBanner"_qs), u"borderSave"_qs)));
    const auto saves = sent<application::EditGardenEvent>();
    ASSERT_EQ(saves.size(), 1u);
    const Json &geo = *saves[0].garden.fields().geoData;
    EXPECT_EQ(geo.size(), 1u);
    ASSERT_TRUE(geo.contains("paths"));
    // The expected size is worked out from the rings as dragged, because the corner's exact place
    // depends on pixels and zoom.
    QList<hortana::domain::GeoPoint> corners;
    for (const LatLng &p : edited[0])
        corners.append({p.latitude, p.longitude});
    EXPECT_EQ(saves[0].garden.fields().size,
              hortana::domain::GeometryUtils::roundHalfAwayFromZero(
                  hortana::domain::GeometryUtils::calculatePolygonArea(corners)));
    // Saving closes the editor at once, before the bloc has answered, and the edited rings stay on
    // the map.
    EXPECT_FALSE(state->editingBorder());
    EXPECT_EQ(state->borderRings(), edited);
    EXPECT_TRUE(shown().contains(u"tPOSITION_SAVED"_qs));
}

TEST_F(GardenMapEditingTest, TwoRingsSaveAsTwoListsAndTwoPointsKeepTheSize)
{
    struct Case
    {
        const char *name;
        Json geo;
        // Without a value here the check falls back to the area of the single triangle.
        std::optional<long long> expectedSize;
        size_t rings;
    };
    const Json twoRings{{"paths", Json::array({ring({{50.0, 10.0}, {50.0, 10.001}, {50.001, 10.001}}),
                                               ring({{50.002, 10.0}, {50.002, 10.001}, {50.003, 10.0}})})}};
    // All six points in ring order, taken as one polygon: the expected size is the area of that
    // one list, not the sum of two areas.
    QList<hortana::domain::GeoPoint> all = {{50.0, 10.0},   {50.0, 10.001},   {50.001, 10.001},
                                            {50.002, 10.0}, {50.002, 10.001}, {50.003, 10.0}};
    const long long area =
        hortana::domain::GeometryUtils::roundHalfAwayFromZero(hortana::domain::GeometryUtils::calculatePolygonArea(all));
    // Two points in all: the garden's size stays.
    const Json twoPoints{{"paths", Json::array({ring({{50.0, 10.0}, {50.0, 10.001}, {50.001, 10.001}})})}};
    const std::vector<Case> cases = {{"two rings", twoRings, area, 2}, {"one triangle", twoPoints, std::nullopt, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hortana::domain::Garden::Fields f = garden(7, {single()}, c.geo).fields();
        // A start value unlike the computed areas, so a size that was not worked out anew would be
        // noticed.
        f.size = 1234;
        // Opened directly because openWith() can't set a size. The spy is made again for the state
        // of the newly opened map.
        open(hortana::domain::Garden(f));
        spy = std::make_unique<QSignalSpy>(state, &State::message);
        gardenEvents.clear();
        // Saved without any change: an untouched edit still sends one event with size and paths.
        state->startBorderEdit();
        state->saveBorderEdit();
        const auto saves = sent<application::EditGardenEvent>();
        ASSERT_EQ(saves.size(), 1u);
        EXPECT_EQ(saves[0].garden.fields().geoData->at("paths").size(), c.rings);
        EXPECT_EQ(saves[0].garden.fields().size, c.expectedSize.value_or(
            hortana::domain::GeometryUtils::roundHalfAwayFromZero(hortana::domain::GeometryUtils::calculatePolygonArea(
                {{50.0, 10.0}, {50.0, 10.001}, {50.001, 10.001}}))));
    }
    // Fewer than three vertices in all keep the stored size.
    hortana::domain::GardenBorderEdit edit;
    // The edit object is used here without a map. Its one ring has two vertices, below the three
    // an area needs, so the 1234 passed to save() comes back.
    edit.setStoredRings({{{50.0, 10.0}, {50.0, 10.001}}});
    edit.start();
    EXPECT_EQ(edit.save(1234)->size, 1234);
}

TEST_F(GardenMapEditingTest, OfflineOrRefusedTheEditStaysWithItsRings)
{
    openWith({single()});
    const auto stored = state->borderRings();
    state->startBorderEdit();
    dragHandle(stored[0][0], {-40, 30});
    const auto edited = state->borderRings();
    ASSERT_NE(edited, stored);

    // Offline the save stops before any event is sent, and the editor stays open with the dragged
    // rings.
    online = false;
    state->saveBorderEdit();
    EXPECT_TRUE(state->editingBorder());
    EXPECT_EQ(state->borderRings(), edited);
    EXPECT_TRUE(sent<application::EditGardenEvent>().empty());
    EXPECT_EQ(shown(), QStringList{u"tOFFLINE_GENERIC"_qs});

    // Online, the bloc refuses the garden: the failure shows, editing resumes with the edit.
    online = true;
    spy->clear();
    state->saveBorderEdit();
    ASSERT_EQ(sent<application::EditGardenEvent>().size(), 1u);
    // The save has closed the editor ahead of the answer; the failure below has to open it again.
    EXPECT_FALSE(state->editingBorder());
    emitGardenState(application::NewGardenLoading{});
    emitGardenState(application::GardenFailure{std::make_shared<const hortana::domain::NoInternetFailure>()});
    EXPECT_TRUE(state->editingBorder());
    EXPECT_EQ(state->borderRings(), edited);
    // Both messages appear in this order, since success is shown when the event goes out and the
    // failure when the answer arrives.
    EXPECT_EQ(shown(), (QStringList{u"tPOSITION_SAVED"_qs, u"tOFFLINE_GENERIC"_qs}));
    // The shown garden is the stored one again: a cancel returns to it.
    state->cancelBorderEdit();
    EXPECT_EQ(state->borderRings(), stored);
}
