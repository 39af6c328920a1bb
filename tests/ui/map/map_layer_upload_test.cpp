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
    const auto shows = [&](bool expected) {
        return QTest::qWaitFor([&] { return (ui.window()->grabWindow().pixelColor(centre) == red) == expected; }, 3000);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MapLayer *layer = c.make(map);
        frames(3);
        ASSERT_TRUE(shows(false));
        c.fill(layer, true, map->toLatLng(middle()), 0.0003);
        EXPECT_TRUE(shows(true)) << "first shapes";
        c.fill(layer, false, map->toLatLng(middle()), 0.0003);
        EXPECT_TRUE(shows(false)) << "all gone";
        c.fill(layer, true, map->toLatLng(middle()), 0.0003);
        EXPECT_TRUE(shows(true)) << "back again";
        delete layer;
        frames(2);
    }
}

} // namespace
