// A tiled layer picture: after any stream of changes it shows what fresh tiles
// of the same items show, pixel for pixel, and what one picture of them shows, and a change inside one
// tile hands only that tile's shares to the scene graph again and draws only the pixels it reaches there.
#include "support/image_compare.h"
#include "support/ui_harness.h"

#include "presentation/map/map_layer_cache.h"
#include "presentation/map/map_layer_tile.h"
#include "presentation/map/map_view.h"
#include "presentation/map/marker_layer.h"
#include "presentation/map/polygon_layer.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QQmlComponent>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <random>

using hortana::domain::LatLng;
using hortana::presentation::MapLayerCache;
using hortana::presentation::MapLayerTile;
using hortana::presentation::MapMarker;
using hortana::presentation::MapPolygon;
using hortana::presentation::MapView;
using hortana::presentation::MarkerLayer;
using hortana::presentation::PolygonLayer;
using hortana::test::differingPixels;
using hortana::test::UiHarness;

namespace {

// A plant as the garden map draws it: a crown ring, an icon and a label, placed in screen pixels
// of the scene's starting camera.
struct Plant
{
    QPointF at;
    double radius;
    QString name;
};

const char *const scene = R"(
import QtQuick
import Hortana.Map
Window {
    width: 800; height: 600; visible: true
    property int tiles: 4
    MapView {
        objectName: "map"
        anchors.fill: parent
        backgroundColor: "#E0E0E0"
        latitude: 50; longitude: 10; zoom: 19
        MapLayerCache {
            id: cache
            objectName: "cache"
            tileColumns: tiles
            tileRows: tiles
            layer.enabled: cache.cached && !cache.tiled
            layer.smooth: true
            PolygonLayer { objectName: "crowns" }
            MarkerLayer { objectName: "icons"; upright: true }
            MarkerLayer { objectName: "labels"; upright: true; declutter: true }
        }
    }
}
)";

struct Scene
{
    // `tiles` 0: the group draws one picture of all its items.
    explicit Scene(QQmlEngine &engine, int tiles = 4)
        : tiles(tiles)
    {
        QQmlComponent component(&engine);
        component.setData(scene, QUrl(u"qrc:/test/MapLayerCacheTiles.qml"_qs));
        root.reset(component.createWithInitialProperties({{u"tiles"_qs, tiles}}));
        if (!root)
            ADD_FAILURE() << component.errorString().toStdString();
        window = qobject_cast<QQuickWindow *>(root.get());
        if (!window)
            return;
        map = window->findChild<MapView *>(u"map"_qs);
        cache = window->findChild<MapLayerCache *>(u"cache"_qs);
        crowns = window->findChild<PolygonLayer *>(u"crowns"_qs);
        icons = window->findChild<MarkerLayer *>(u"icons"_qs);
        labels = window->findChild<MarkerLayer *>(u"labels"_qs);
    }

    [[nodiscard]] bool ready() const
    {
        return window && QTest::qWaitForWindowExposed(window) && map && cache && crowns && icons && labels &&
               UiHarness::waitFor([this] { return map->isReady() && cache->tileItems().size() == tiles * tiles; });
    }

    void show(const std::vector<Plant> &plants)
    {
        QList<MapPolygon> rings;
        QList<MapMarker> iconMarkers, labelMarkers;
        QHash<QString, MapPolygon> kept;
        for (const Plant &p : plants) {
            // An unchanged plant keeps its ring's points, as the garden map's plants do.
            const QString key = u"%1|%2|%3|%4"_qs.arg(p.name).arg(p.at.x()).arg(p.at.y()).arg(p.radius);
            MapPolygon ring = m_rings.value(key);
            if (ring.points.isEmpty()) {
                for (int k = 0; k < 24; ++k) {
                    const double a = 2 * std::numbers::pi * k / 24;
                    ring.points.append(map->toLatLng(p.at + QPointF(std::cos(a), std::sin(a)) * p.radius));
                }
                ring.fillColor = QColor(46, 125, 50, 150);
                ring.borderColor = QColor(27, 94, 32);
                ring.borderWidth = 3;
            }
            kept.insert(key, ring);
            rings.append(ring);
            MapMarker icon;
            icon.position = map->toLatLng(p.at);
            icon.size = QSizeF(14, 14);
            icon.fillColor = QColor(0x6D, 0x4C, 0x41);
            icon.borderColor = Qt::white;
            icon.borderWidth = 2;
            iconMarkers.append(icon);
            MapMarker label = icon;
            label.shape = MapMarker::Shape::None;
            label.size = QSizeF(14, 14);
            label.label = p.name;
            labelMarkers.append(label);
        }
        m_rings = kept;
        crowns->setPolygons(rings);
        icons->setMarkers(iconMarkers);
        labels->setMarkers(labelMarkers);
    }

    // The frame after every layer built and handed over what it was given.
    [[nodiscard]] QImage picture() const
    {
        UiHarness::waitForFrames(window, 3);
        return window->grabWindow();
    }

    int tiles;
    std::unique_ptr<QObject> root;
    QQuickWindow *window = nullptr;
    MapView *map = nullptr;
    MapLayerCache *cache = nullptr;
    PolygonLayer *crowns = nullptr;
    MarkerLayer *icons = nullptr;
    MarkerLayer *labels = nullptr;
    QHash<QString, MapPolygon> m_rings;
};

// The tiles' edges on screen, as the scene's picture lies at rest.
std::vector<double> screenEdges(const MapLayerCache &cache, bool columns)
{
    std::vector<double> edges = columns ? cache.tileColumnEdges() : cache.tileRowEdges();
    for (double &e : edges)
        e -= cache.margin();
    return edges;
}

} // namespace

TEST(MapLayerCacheTilesTest, AStreamOfMovesAcrossTileEdgesAddsAndDeletesShowsWhatAFreshDrawShows)
{
    UiHarness ui;
    Scene tiled(ui.engine());
    ASSERT_TRUE(tiled.ready());
    const std::vector<double> xs = screenEdges(*tiled.cache, true), ys = screenEdges(*tiled.cache, false);
    ASSERT_EQ(xs.size(), 5u);
    std::mt19937 random(136);
    // Near an inner edge of the tiles, on either side, so crowns, icons and labels reach into two or four tiles.
    const auto nearAnEdge = [&] {
        std::uniform_int_distribution<int> column(1, 3), row(1, 3);
        std::uniform_real_distribution<double> off(-40.0, 40.0);
        double x = xs[size_t(column(random))] + off(random), y = ys[size_t(row(random))] + off(random);
        return QPointF(std::clamp(x, 20.0, 780.0), std::clamp(y, 20.0, 580.0));
    };
    std::uniform_real_distribution<double> radius(6.0, 45.0);
    std::vector<Plant> plants;
    int named = 0;
    const auto newPlant = [&] { return Plant{nearAnEdge(), radius(random), u"Plant %1"_qs.arg(++named)}; };
    for (int i = 0; i < 40; ++i)
        plants.push_back(newPlant());
    tiled.show(plants);
    (void)tiled.picture();
    const auto drawnTiles = [&](bool patches) {
        int count = 0;
        for (int t = 0; t < 16; ++t)
            count += patches ? tiled.cache->tilePatches(t) : tiled.cache->tilePasses(t);
        return count;
    };
    const int wholeBefore = drawnTiles(false), patchesBefore = drawnTiles(true);

    for (int change = 1; change <= 48; ++change) {
        const int kind = change % 3;
        std::uniform_int_distribution<size_t> anyPlant(0, plants.size() - 1);
        if (kind == 0) {
            plants[anyPlant(random)].at = nearAnEdge();
        } else if (kind == 1) {
            plants.insert(plants.begin() + qsizetype(anyPlant(random)), newPlant());
        } else {
            plants.erase(plants.begin() + qsizetype(anyPlant(random)));
        }
        tiled.show(plants);
        // Every other change is drawn on its own; the others join the next one's frame.
        if (change % 2 == 1)
            UiHarness::waitForFrames(tiled.window, 1);
        if (change % 6 != 0)
            continue;
        SCOPED_TRACE(change);
        const QImage shown = tiled.picture();
        // Tiles drawn anew for these items alone, and the items drawn as one picture: the
        // tiles' own offsets round a vertex a little differently, which on a sub-pixel tie
        // colours an edge pixel or two the other way; an item left stale differs by hundreds.
        const struct
        {
            int tiles;
            int differingAtMost;
        } fresh[] = {{4, 0}, {0, 16}};
        for (const auto &f : fresh) {
            Scene other(ui.engine(), f.tiles);
            ASSERT_TRUE(other.ready());
            other.show(plants);
            const QImage expected = other.picture();
            const int differing = differingPixels(shown, expected);
            EXPECT_LE(differing, f.differingAtMost) << f.tiles << " tiles";
            if (differing > f.differingAtMost) {
                const QString dir = qEnvironmentVariable("HORTANA_SCREENSHOT_DIR");
                shown.save(dir + u"/map_tiles_stream_shown.png"_qs);
                expected.save(dir + u"/map_tiles_stream_expected_%1.png"_qs.arg(f.tiles));
                return;
            }
        }
    }
    // What the comparisons checked is mostly tiles drawn again only where a change reached.
    const int whole = drawnTiles(false) - wholeBefore, patches = drawnTiles(true) - patchesBefore;
    EXPECT_GT(patches, 2 * whole) << patches << " patches, " << whole << " tiles drawn whole";
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST(MapLayerCacheTilesTest, AChangeInsideOneTileHandsOnlyThatTilesSharesOver)
{
    // Each change lies inside the tile of column 2, row 1, far from its edges. A name
    // not drawn before adds its label's picture to the atlas page the other tiles'
    // labels are drawn from, which they keep showing as they were.
    const struct
    {
        const char *change;
        std::function<void(std::vector<Plant> &)> apply;
        // The plant whose icon is then looked for.
        size_t changed;
    } cases[] = {
        {"a plant moves a few pixels", [](std::vector<Plant> &plants) { plants[1].at += QPointF(6, 4); }, 1},
        {"a plant of a name not drawn before joins",
         [](std::vector<Plant> &plants) { plants.push_back({plants[1].at + QPointF(-45, -35), 8.0, u"Quince"_qs}); }, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change);
        UiHarness ui;
        Scene tiled(ui.engine());
        ASSERT_TRUE(tiled.ready());
        const std::vector<double> xs = screenEdges(*tiled.cache, true), ys = screenEdges(*tiled.cache, false);
        // One plant in the middle of each inner tile, far from its edges.
        std::vector<Plant> plants;
        for (int row = 1; row <= 2; ++row)
            for (int column = 1; column <= 2; ++column)
                plants.push_back({QPointF((xs[size_t(column)] + xs[size_t(column) + 1]) / 2,
                                          (ys[size_t(row)] + ys[size_t(row) + 1]) / 2),
                                  20.0, u"Plant %1%2"_qs.arg(row).arg(column)});
        tiled.show(plants);
        (void)tiled.picture();
        const auto uploads = [&] {
            std::vector<int> counts;
            for (auto *layer : {static_cast<hortana::presentation::MapLayer *>(tiled.crowns),
                                static_cast<hortana::presentation::MapLayer *>(tiled.icons),
                                static_cast<hortana::presentation::MapLayer *>(tiled.labels)})
                for (int t = 0; t < 16; ++t)
                    counts.push_back(static_cast<MapLayerTile *>(tiled.cache->tileShare(layer, t))->uploads());
            return counts;
        };
        const auto passes = [&](bool patches) {
            std::vector<int> counts;
            for (int t = 0; t < 16; ++t)
                counts.push_back(patches ? tiled.cache->tilePatches(t) : tiled.cache->tilePasses(t));
            return counts;
        };
        const std::vector<int> before = uploads(), passesBefore = passes(false), patchesBefore = passes(true);

        c.apply(plants);
        tiled.show(plants);
        const QImage shown = tiled.picture();
        const std::vector<int> after = uploads(), passesAfter = passes(false), patchesAfter = passes(true);
        const int changedTile = 1 * 4 + 2;
        for (int layer = 0; layer < 3; ++layer) {
            for (int t = 0; t < 16; ++t) {
                const size_t i = size_t(layer * 16 + t);
                if (t == changedTile)
                    EXPECT_GT(after[i], before[i]) << "layer " << layer << ", the changed plant's tile";
                else
                    EXPECT_EQ(after[i], before[i]) << "layer " << layer << ", tile " << t;
            }
        }
        // Every tile was drawn into the picture whole once at the start; then only the pixels
        // the changed plant reaches in its tile.
        for (int t = 0; t < 16; ++t) {
            EXPECT_GE(passesBefore[size_t(t)], 1) << "tile " << t;
            EXPECT_EQ(passesAfter[size_t(t)], passesBefore[size_t(t)]) << "tile " << t;
            EXPECT_EQ(patchesAfter[size_t(t)] - patchesBefore[size_t(t)], t == changedTile ? 1 : 0) << "tile " << t;
        }
        EXPECT_EQ(shown.pixelColor(plants[c.changed].at.toPoint()), QColor(0x6D, 0x4C, 0x41));
        // Every tile shows what tiles drawn afresh for these plants show.
        Scene fresh(ui.engine());
        ASSERT_TRUE(fresh.ready());
        fresh.show(plants);
        EXPECT_EQ(differingPixels(shown, fresh.picture()), 0);
    }
}

TEST(MapLayerCacheTilesTest, UncachedATiledGroupDrawsItsTilesInTheWindowAndCachedAgainItsPicture)
{
    UiHarness ui;
    Scene tiled(ui.engine());
    ASSERT_TRUE(tiled.ready());
    const std::vector<double> xs = screenEdges(*tiled.cache, true), ys = screenEdges(*tiled.cache, false);
    // Plants across inner tile edges, so each is drawn from more than one tile.
    std::vector<Plant> plants;
    for (size_t i = 1; i <= 3; ++i)
        plants.push_back({QPointF(xs[i] + 3.0 * double(i), ys[i] - 2.0 * double(i)), 12.0 + 8.0 * double(i),
                          u"Plant %1"_qs.arg(i)});
    tiled.show(plants);
    const QImage cached = tiled.picture();

    tiled.cache->setCached(false);
    // The tiles' items drawn as they are, clipped to their tiles, blend straight into the
    // window, a unit or two off a picture's rounding, and show the ties one picture shows.
    EXPECT_LE(differingPixels(tiled.picture(), cached, 2), 16);

    tiled.cache->setCached(true);
    EXPECT_EQ(differingPixels(tiled.picture(), cached), 0);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
