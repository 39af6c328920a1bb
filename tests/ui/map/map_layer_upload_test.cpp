// A map layer that was drawn with nothing (first, or after all its shapes went)
// shows what it gets next at once, without anything else on screen changing.
#include "map_scene_fixture.h"

#include "presentation/map/marker_layer.h"
#include "presentation/map/polygon_layer.h"

#include <QQuickWindow>

#include <functional>

using hortana::presentation::MapLayer;
using hortana::presentation::MapMarker;
using hortana::presentation::MapPolygon;
using hortana::presentation::MarkerLayer;
using hortana::presentation::PolygonLayer;

namespace {

// Two tests that judge map layers by the pixels of the grabbed window. The first takes a fresh
// layer of each kind through empty, filled, empty and filled again, watching one pixel in the
// middle of the map. The second changes one polygon layer step by step, then compares its picture
// and built geometry with those of a new layer given the same final list. Frames are drawn between
// the steps, because the outcome depends on what the layer has already rendered.
class MapLayerUploadTest : public hortana::test::MapSceneFixture
{
};

TEST_F(MapLayerUploadTest, ALayerDrawnEmptyShowsItsNextShapesAtOnce)
{
    struct Case
    {
        const char *name;
        std::function<MapLayer *(MapView *)> make;
        // Puts one shape of `red` over `centre`, or (`shown` false) none.
        std::function<void(MapLayer *, bool shown, hortana::domain::LatLng centre, double degrees)> fill;
    };
    const Case cases[] = {
        {"a polygon's fill", [](MapView *map) { return new PolygonLayer(map); },
         [](MapLayer *layer, bool shown, hortana::domain::LatLng c, double d) {
             MapPolygon square;
             square.points = {{c.latitude - d, c.longitude - d}, {c.latitude - d, c.longitude + d},
                              {c.latitude + d, c.longitude + d}, {c.latitude + d, c.longitude - d}};
             square.fillColor = QColor(0xC6, 0x28, 0x28);
             // The cast holds because a case's fill only ever gets the layer that its own make
             // returned.
             static_cast<PolygonLayer *>(layer)->setPolygons(shown ? QList<MapPolygon>{square} : QList<MapPolygon>{});
         }},
        {"a round marker", [](MapView *map) { return new MarkerLayer(map); },
         [](MapLayer *layer, bool shown, hortana::domain::LatLng c, double) {
             MapMarker marker;
             marker.position = c;
             marker.size = QSizeF(60, 60);
             marker.fillColor = QColor(0xC6, 0x28, 0x28);
             static_cast<MarkerLayer *>(layer)->setMarkers(shown ? QList<MapMarker>{marker} : QList<MapMarker>{});
         }},
    };
    const QColor red(0xC6, 0x28, 0x28);
    openMap();
    const QPoint centre = at(middle());
    // Polls until the centre pixel's being exactly red agrees with `expected`, for up to 3
    // seconds. The comparison is exact, so the shapes are filled with the same opaque colour.
    const auto shows = [&](bool expected) {
        return QTest::qWaitFor([&] { return (ui.window()->grabWindow().pixelColor(centre) == red) == expected; }, 3000);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MapLayer *layer = c.make(map);
        // The layer has to be rendered while it still has no shapes, or the first fill would not
        // test a layer drawn empty.
        frames(3);
        ASSERT_TRUE(shows(false));
        c.fill(layer, true, map->toLatLng(middle()), 0.0003);
        EXPECT_TRUE(shows(true)) << "first shapes";
        c.fill(layer, false, map->toLatLng(middle()), 0.0003);
        EXPECT_TRUE(shows(false)) << "all gone";
        c.fill(layer, true, map->toLatLng(middle()), 0.0003);
        EXPECT_TRUE(shows(true)) << "back again";
        // The last fill left red over the centre, so the layer must go before the next case
        // expects that pixel not to be red.
        delete layer;
        frames(2);
    }
}

TEST_F(MapLayerUploadTest, AnUntiledPolygonLayerChangedInPlaceDrawsWhatAFreshLayerDraws)
{
    openMap();
    const hortana::domain::LatLng c = map->toLatLng(middle());
    // Overlapping squares in many colours, some outlined: the order they are drawn in shows.
    const auto square = [&](int i, double grow) {
        MapPolygon polygon;
        // Columns run from -4 to 3 and, for i below 40, rows from -2 to 2, both in steps of 0.0001
        // degrees. With a half side of 0.00012 each square overlaps its neighbours: i = 10 is
        // column -2, row -1, so x is c.longitude - 0.0002 and y is c.latitude - 0.0001.
        const double x = c.longitude + 0.0004 * ((i % 8) - 4) / 4.0, y = c.latitude + 0.0003 * ((i / 8) - 2) / 3.0;
        const double d = 0.00012 + grow;
        polygon.points = {{y - d, x - d}, {y - d, x + d}, {y + d, x + d}, {y + d, x - d}};
        polygon.fillColor = QColor::fromHsv((i * 37) % 360, 200, 220, 200);
        if (i % 3 == 0) {
            polygon.borderColor = QColor(20, 20, 20);
            polygon.borderWidth = i % 2 ? 1.0 : 3.0;
        }
        return polygon;
    };
    QList<MapPolygon> polygons;
    for (int i = 0; i < 40; ++i)
        polygons.append(square(i, 0.0));
    auto *layer = new PolygonLayer(map);
    layer->setPolygons(polygons);
    frames(3);
    // One change at a time, each drawn before the next, as a garden's plants change.
    const std::function<void(QList<MapPolygon> &)> changes[] = {
        [&](QList<MapPolygon> &list) { list[5] = square(5, 0.00008); },
        [&](QList<MapPolygon> &list) { list.removeAt(17); },
        [&](QList<MapPolygon> &list) { list.insert(3, square(41, 0.00005)); },
        [&](QList<MapPolygon> &list) { list[30].fillColor = QColor(0, 0, 0, 255); },
        [&](QList<MapPolygon> &list) { list.append(square(42, 0.0002)); },
    };
    for (const auto &change : changes) {
        // The changes add up in one list, whose size goes 40, 39, 40, 41. Removing at 17 and
        // inserting at 3 cancel out for index 30, so the fourth change blackens the original
        // square 30.
        change(polygons);
        layer->setPolygons(polygons);
        frames(3);
    }
    // The last change only appended a square, so of the 41 polygons the 40 before it must count as
    // kept.
    EXPECT_GE(layer->keptPolygons(), int(polygons.size()) - 1);
    const QImage changed = ui.window()->grabWindow();
    // Hidden, not deleted: its translucent squares must not show beneath the fresh ones, yet its
    // mesh and hairlines are still compared below.
    layer->setVisible(false);
    auto *fresh = new PolygonLayer(map);
    QList<MapPolygon> copies = polygons;
    // Copying a QList shares its data, so the points are rebuilt from iterators to give each copy
    // storage of its own, with equal values.
    for (MapPolygon &polygon : copies)
        polygon.points = QList<hortana::domain::LatLng>(polygon.points.cbegin(), polygon.points.cend());
    fresh->setPolygons(copies);
    frames(3);
    EXPECT_EQ(fresh->keptPolygons(), 0);
    EXPECT_TRUE(ui.window()->grabWindow() == changed);
    EXPECT_TRUE(fresh->builtMesh() == layer->builtMesh());
    EXPECT_TRUE(fresh->builtHairlines() == layer->builtHairlines());
    delete fresh;
    delete layer;
}

} // namespace
