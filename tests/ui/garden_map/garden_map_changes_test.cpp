// The garden map takes a new garden state by the plants that changed: what it then
// draws must be exactly what building every layer from scratch draws, the plants'
// picture drawn again only where the changes reached must show what it shows drawn
// whole, and a view that did not move keeps the triangles of the plants that stayed.
#include "presentation/garden_map/garden_map_layers.h"
#include "presentation/garden_map/garden_plant_layer_pieces.h"
#include "presentation/garden_map/garden_plant_markers.h"
#include "presentation/map/map_layer_cache.h"
#include "presentation/map/marker_layer.h"
#include "presentation/map/polygon_layer.h"
#include "presentation/map/polyline_layer.h"
#include "support/image_compare.h"
#include "ui/garden_map/garden_map_scene_fixture.h"

#include <algorithm>
#include <cstring>
#include <random>

using namespace hortana::presentation;
using namespace hortana::test::gardenmap;
using hortana::domain::GardenPlant;
using hortana::domain::LatLng;
using hortana::domain::PlantLayer;
using hortana::domain::PlantStatus;

namespace {

constexpr PlantStatus statuses[] = {PlantStatus::planted, PlantStatus::idea, PlantStatus::inpot, PlantStatus::dead,
                                    PlantStatus::idea_of_removal, PlantStatus::transplanted};
const char *const names[] = {"Apfel", "Haselnuss", "Beinwell", "Thymian", "Walnuss", "Johannisbeere mit langem Namen"};
const char *const growtypes[] = {"B", "S", "K", "PP", "PA"};

// Plants of every status, layer, growth form and shape (one point, copies, a hedge)
// within about 40 m of (50, 10).
GardenPlant randomPlant(std::mt19937 &random, qint64 id)
{
    std::uniform_real_distribution<double> offset(-0.0003, 0.0003);
    const auto point = [&] { return LatLng{50.0 + offset(random), 10.0 + offset(random)}; };
    PlantSpec spec;
    spec.id = id;
    spec.catalogue = plant(100 + int(random() % 6), QString::fromUtf8(names[random() % 6]), {},
                           growtypes[random() % 5], "B1");
    spec.diameter = 0.5 + double(random() % 40) / 10.0;
    spec.status = statuses[random() % 6];
    spec.layer = random() % 7 == 0 ? std::nullopt : std::optional(PlantLayer(int(random() % 10)));
    spec.isPlanted = random() % 3 != 0;
    const int shape = int(random() % 6);
    spec.hedge = shape == 0;
    spec.points = {point()};
    if (shape <= 1)
        spec.points.append(point());
    if (shape == 1)
        spec.points.append(point());
    if (random() % 4 == 0)
        spec.variant = u"Sorte %1"_qs.arg(id);
    return gardenPlant(spec);
}

void expectSamePolygons(const QList<MapPolygon> &shown, const QList<MapPolygon> &rebuilt, const char *layer)
{
    ASSERT_EQ(shown.size(), rebuilt.size()) << layer;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(std::string(layer) + " polygon " + std::to_string(i));
        EXPECT_EQ(shown[i].points, rebuilt[i].points);
        EXPECT_EQ(shown[i].fillColor, rebuilt[i].fillColor);
        EXPECT_EQ(shown[i].borderColor, rebuilt[i].borderColor);
        EXPECT_EQ(shown[i].borderWidth, rebuilt[i].borderWidth);
        EXPECT_EQ(shown[i].dashPattern, rebuilt[i].dashPattern);
    }
}

void expectSameMarkers(const QList<MapMarker> &shown, const QList<MapMarker> &rebuilt, const char *layer)
{
    ASSERT_EQ(shown.size(), rebuilt.size()) << layer;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(std::string(layer) + " marker " + std::to_string(i));
        const MapMarker &a = shown[i], &b = rebuilt[i];
        EXPECT_EQ(a.position, b.position);
        EXPECT_EQ(a.size, b.size);
        EXPECT_EQ(a.anchor, b.anchor);
        EXPECT_EQ(a.shape, b.shape);
        EXPECT_EQ(a.iconSource, b.iconSource);
        EXPECT_EQ(a.spriteKey, b.spriteKey);
        EXPECT_EQ(a.key, b.key);
        EXPECT_EQ(a.label, b.label);
        EXPECT_EQ(a.maxTexturePixels, b.maxTexturePixels);
        EXPECT_EQ(bool(a.paint), bool(b.paint));
    }
}

class GardenMapChangesTest : public GardenMapSceneFixture
{
protected:
    template <class Layer>
    Layer *layer(const char *name)
    {
        auto *found = qobject_cast<Layer *>(ui->item(QString::fromLatin1(name)));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Every plant layer against the one-pass builders run on the same plants.
    void expectLayersOf(QList<GardenPlant> plants)
    {
        const QList<MapPolygon> crowns = GardenMapLayers::buildGardenPlantCircles(plants);
        const QList<MapPolygon> outlines = GardenMapLayers::buildGardenPlantCirclesOutline(plants);
        const QList<MapPolyline> hedges = GardenMapLayers::buildGardenPlantPolylines(plants);
        const auto sets = GardenPlantMarkers::buildSets(plants, state->labelMode(), map, {}, state->season(),
                                                        state->currentZoom(), 2026);
        ASSERT_TRUE(sets.has_value());
        const GardenPlantMapMarkers markers = GardenPlantMarkers::mapMarkers(*sets);
        expectSamePolygons(layer<PolygonLayer>("crownLayer")->polygons(), crowns, "crowns");
        expectSamePolygons(layer<PolygonLayer>("outlineLayer")->polygons(), outlines, "outlines");
        const QList<MapPolyline> shownHedges = layer<PolylineLayer>("hedgeLayer")->polylines();
        ASSERT_EQ(shownHedges.size(), hedges.size());
        for (qsizetype i = 0; i < hedges.size(); ++i)
            EXPECT_EQ(shownHedges[i].points, hedges[i].points) << "hedge " << i;
        expectSameMarkers(layer<MarkerLayer>("shadowLayer")->markers(), markers.shadows, "shadows");
        expectSameMarkers(layer<MarkerLayer>("iconLayer")->markers(), markers.icons, "icons");
        expectSameMarkers(layer<MarkerLayer>("tapLayer")->markers(), markers.taps, "taps");
        expectSameMarkers(layer<MarkerLayer>("labelLayer")->markers(), markers.labels, "labels");
        ASSERT_EQ(state->tapMarkers().size(), sets->taps.size());
        for (qsizetype i = 0; i < sets->taps.size(); ++i) {
            EXPECT_EQ(state->tapMarkers()[i].plantIndex, sets->taps[i].plantIndex) << "tap " << i;
            EXPECT_EQ(state->tapMarkers()[i].point, sets->taps[i].point) << "tap " << i;
        }
        const QVariantMap counts = state->markerCounts();
        EXPECT_EQ(counts[u"shadows"_qs].toInt(), sets->shadows.size());
        EXPECT_EQ(counts[u"icons"_qs].toInt(), sets->icons.size());
        EXPECT_EQ(counts[u"labels"_qs].toInt(), sets->labels.size());
        EXPECT_EQ(counts[u"crowns"_qs].toInt(), crowns.size());
        EXPECT_EQ(counts[u"outlines"_qs].toInt(), outlines.size());
        EXPECT_EQ(counts[u"hedges"_qs].toInt(), hedges.size());
    }

    // What a marker layer draws after the changes so far, against a build of all its
    // markers from nothing (a declutter switched off and on again decides every label anew).
    void expectMarkersDrawnAsWhole(const char *name)
    {
        auto *markers = layer<MarkerLayer>(name);
        settle();
        const auto quads = markers->builtQuads();
        const std::vector<QRectF> boxes = markers->builtBoxes();
        const int labels = markers->builtLabelCount();
        markers->setDeclutter(!markers->declutter());
        settle();
        markers->setDeclutter(!markers->declutter());
        settle();
        EXPECT_EQ(markers->builtBoxes(), boxes) << name;
        EXPECT_EQ(markers->builtLabelCount(), labels) << name;
        // Switched off, the declutter draws every label: their pictures may take an atlas
        // page more, which the build after draws nothing from.
        const auto &rebuilt = markers->builtQuads();
        static const std::vector<QSGGeometry::TexturedPoint2D> none;
        for (size_t page = 0; page < std::max(rebuilt.size(), quads.size()); ++page) {
            const auto &whole = page < rebuilt.size() ? rebuilt[page] : none;
            const auto &kept = page < quads.size() ? quads[page] : none;
            ASSERT_EQ(whole.size(), kept.size()) << name << " page " << page;
            EXPECT_EQ(std::memcmp(whole.data(), kept.data(), whole.size() * sizeof(whole[0])), 0)
                << name << " page " << page;
        }
    }

    // How many times a tile of the plants' picture was drawn again only where a change reached.
    int patchedTiles()
    {
        auto *cache = qobject_cast<MapLayerCache *>(ui->item(u"plantLayerCache"_qs));
        int patches = 0;
        for (int t = 0; cache && t < cache->tileCount(); ++t)
            patches += cache->tilePatches(t);
        return patches;
    }

    // The plants' picture after the changes so far, drawn again only where each change
    // reached, against a picture of the same tiles drawn whole: the same pixels.
    void expectPictureDrawnAsWhole()
    {
        auto *cache = qobject_cast<MapLayerCache *>(ui->item(u"plantLayerCache"_qs));
        ASSERT_NE(cache, nullptr);
        settle();
        const QImage patched = ui->window()->grabWindow();
        // Drawn into the window for a frame, the group then makes its picture anew.
        cache->setCached(false);
        settle();
        cache->setCached(true);
        settle();
        const QImage whole = ui->window()->grabWindow();
        EXPECT_EQ(hortana::test::differingPixels(patched, whole), 0);
    }

    // What a polygon layer draws after the changes so far, against its polygons built
    // with nothing shared with the builds before: the same triangles in the same order.
    void expectDrawnAsWhole(const char *name)
    {
        auto *polygons = layer<PolygonLayer>(name);
        settle();
        const ColoredMesh drawn = polygons->builtMesh();
        const ColoredMesh drawnHairlines = polygons->builtHairlines();
        QList<MapPolygon> copies = polygons->polygons();
        for (MapPolygon &polygon : copies)
            polygon.points = QList<LatLng>(polygon.points.cbegin(), polygon.points.cend());
        polygons->setPolygons(copies);
        settle();
        EXPECT_EQ(polygons->keptPolygons(), 0) << name;
        EXPECT_TRUE(polygons->builtMesh() == drawn) << name;
        EXPECT_TRUE(polygons->builtHairlines() == drawnHairlines) << name;
    }
};

} // namespace

TEST_F(GardenMapChangesTest, AStreamOfAddsMovesChangesAndDeletesDrawsWhatAFullRebuildDraws)
{
    std::mt19937 random(20261221);
    QList<GardenPlant> plants;
    qint64 nextId = 1;
    for (; nextId <= 80; ++nextId)
        plants.append(randomPlant(random, nextId));
    open(garden(7, plants));
    const int patchesBefore = patchedTiles();
    std::uniform_real_distribution<double> nudge(-0.00002, 0.00002);
    const auto changeOne = [&](qsizetype at) {
        GardenPlant::Changes change;
        change.plantStatus = statuses[random() % 6];
        change.diameter = 0.5 + double(random() % 40) / 10.0;
        plants[at] = plants[at].copyWith(change);
    };
    for (int step = 0; step < 200; ++step) {
        const qsizetype at = plants.isEmpty() ? 0 : qsizetype(random() % plants.size());
        switch (plants.isEmpty() ? 0 : random() % 8) {
        case 0: plants.insert(at, randomPlant(random, nextId++)); break;
        case 1: {
            // Moved: every point of the plant, as a drag on the map writes it.
            QList<hortana::domain::GeoPoint> points = plants[at].geoLatLngPoints();
            if (points.isEmpty())
                break;
            GardenPlant::Changes move;
            move.geoData = pointJson(points.first().latitude + nudge(random), points.first().longitude + nudge(random));
            plants[at] = plants[at].copyWith(move);
            break;
        }
        case 2: changeOne(at); break;
        case 3: {
            // Into another layer: the plant moves to another place of the drawing order.
            GardenPlant::Changes layer;
            layer.layer = PlantLayer(int(random() % 10));
            plants[at] = plants[at].copyWith(layer);
            break;
        }
        case 4:
            // A sync that changed plants far apart, and one that came with it.
            changeOne(at);
            changeOne(plants.size() - 1 - at);
            plants.append(randomPlant(random, nextId++));
            break;
        case 5:
            // The host's list in another order: the drawing order of equal layers follows it.
            std::rotate(plants.begin(), plants.begin() + at, plants.end());
            break;
        default: plants.removeAt(at); break;
        }
        state->setGarden(garden(7, plants));
        // Every other change is built on its own, as one that the next frame shows.
        if (step % 2 == 1)
            (void)QQuickTest::qWaitForPolish(ui->window());
        // Now and then every plant's markers are built anew, and the changes after go on from those.
        if (step % 50 == 20)
            state->selectLabelMode(int(step % 100 == 20 ? MarkerLabelMode::latin : MarkerLabelMode::common));
        if (step % 50 == 45)
            state->selectSeason(int(step % 100 == 45 ? MapSeason::winterSolstice : MapSeason::none));
        if (step == 97) {
            // Layers that join later get the whole lists.
            auto *labels = layer<MarkerLayer>("labelLayer");
            auto *crowns = layer<PolygonLayer>("crownLayer");
            state->setLabelLayer(nullptr);
            state->setCrownLayer(nullptr);
            labels->setMarkers({});
            crowns->setPolygons({});
            if (!plants.isEmpty()) {
                plants.removeAt(0);
                state->setGarden(garden(7, plants));
            }
            state->setLabelLayer(labels);
            state->setCrownLayer(crowns);
            SCOPED_TRACE("layers attached again");
            expectLayersOf(plants);
        }
        if (step % 25 == 24) {
            SCOPED_TRACE("after step " + std::to_string(step));
            expectLayersOf(plants);
            expectDrawnAsWhole("crownLayer");
            expectDrawnAsWhole("outlineLayer");
            for (const char *markers : {"shadowLayer", "iconLayer", "tapLayer", "labelLayer"})
                expectMarkersDrawnAsWhole(markers);
            expectPictureDrawnAsWhole();
        }
    }
    expectLayersOf(plants);
    // The pictures compared were mostly drawn again only where the changes reached.
    EXPECT_GT(patchedTiles() - patchesBefore, 100);
}

TEST_F(GardenMapChangesTest, OnePlantChangedInAnUnmovedViewKeepsTheOthersTrianglesExactly)
{
    std::mt19937 random(7);
    QList<GardenPlant> plants;
    for (qint64 id = 1; id <= 40; ++id)
        plants.append(randomPlant(random, id));
    open(garden(7, plants));
    // One more to make sure the view is the one the layers were last built for.
    GardenPlant::Changes grow;
    grow.diameter = 5.0;
    plants[3] = plants[3].copyWith(grow);
    state->setGarden(garden(7, plants));
    settle();
    auto *crowns = layer<PolygonLayer>("crownLayer");
    plants[10] = plants[10].copyWith(grow);
    state->setGarden(garden(7, plants));
    settle();
    // Only the changed plant's crowns were worked out again.
    EXPECT_GE(crowns->keptPolygons(), crowns->count() - 3);
    EXPECT_GT(crowns->keptPolygons(), 0);

    EXPECT_FALSE(crowns->builtMesh().isEmpty());
    expectDrawnAsWhole("crownLayer");
    expectDrawnAsWhole("outlineLayer");
}

TEST_F(GardenMapChangesTest, TheGardenPlantPiecesKeepOnlyWhatTheListStillHolds)
{
    FixedCamera camera;
    GardenPlantLayerPieces pieces;
    const GardenPlantLayerPieces::MarkerContext context{MarkerLabelMode::common, MapSeason::none, 20.0, 2026};
    std::mt19937 random(3);
    QList<GardenPlant> plants;
    for (qint64 id = 1; id <= 30; ++id)
        plants.append(randomPlant(random, id));
    (void)pieces.shapes(plants);
    ASSERT_TRUE(pieces.markers(plants, context, &camera).has_value());
    EXPECT_EQ(pieces.lastShapeBuilds(), 30);
    EXPECT_EQ(pieces.lastMarkerBuilds(), 30);

    // The same records again: nothing is built.
    (void)pieces.shapes(plants);
    ASSERT_TRUE(pieces.markers(plants, context, &camera).has_value());
    EXPECT_EQ(pieces.lastShapeBuilds(), 0);
    EXPECT_EQ(pieces.lastMarkerBuilds(), 0);

    // An equal plant read anew is another record: built again, the old one dropped.
    plants[5] = GardenPlant(plants[5].fields());
    (void)pieces.shapes(plants);
    EXPECT_EQ(pieces.lastShapeBuilds(), 1);

    // Another zoom rebuilds every plant's markers, not their shapes.
    const auto zoomed = pieces.markers(plants, {MarkerLabelMode::common, MapSeason::none, 18.0, 2026}, &camera);
    ASSERT_TRUE(zoomed.has_value());
    EXPECT_EQ(pieces.lastMarkerBuilds(), 30);

    // Display codes number the whole garden: a new plant can renumber the others.
    (void)pieces.markers(plants, {MarkerLabelMode::displayCode, MapSeason::none, 18.0, 2026}, &camera);
    plants.append(randomPlant(random, 31));
    (void)pieces.shapes(plants);
    (void)pieces.markers(plants, {MarkerLabelMode::displayCode, MapSeason::none, 18.0, 2026}, &camera);
    EXPECT_EQ(pieces.lastMarkerBuilds(), 31);

    // Without a laid-out map there are no markers, and saying so keeps the shapes.
    camera.value.reset();
    EXPECT_FALSE(pieces.markers(plants, context, &camera).has_value());
}
