// Base tiles over the local map-services stand-in: tiles in view, parents while
// loading, over-zoom, a style without key left blank, requests off view dropped.
#include "map_scene_fixture.h"

#include "domain/map/map_layers_helper.h"
#include "presentation/map/tile_layer.h"
#include "services/map/tile_loader.h"
#include "support/map_services_stand_in.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace hortana;
using hortana::presentation::TileLayer;

class MapTilesTest : public hortana::test::MapSceneFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        openMap({800, 600}, 50.0, 10.0, 12.0);
        loader = std::make_unique<services::TileLoader>(cacheDir.path());
        tiles = new TileLayer(map);
        tiles->setLoader(loader.get());
    }

    void TearDown() override
    {
        // The layer goes with the window, before its loader.
        delete tiles;
    }

    void useStyle(domain::MapStyle style, const domain::MapKeys &keys)
    {
        const auto layers = domain::MapLayersHelper::getTileLayers(style, keys, server.hosts());
        ASSERT_TRUE(layers.has_value());
        tiles->setUrlTemplate(layers->first().urlTemplate);
        tiles->setMaxZoom(layers->first().maxZoom);
    }

    // Zoom levels of the tiles the stand-in was asked for.
    [[nodiscard]] QSet<int> requestedLevels() const
    {
        QSet<int> levels;
        for (const auto &request : server.requests())
            levels.insert(request.path.section(u'/', -3, -3).toInt());
        return levels;
    }

    [[nodiscard]] bool allShown() const
    {
        return tiles->wantedTileCount() > 0 && tiles->loadedTileCount() == tiles->wantedTileCount();
    }

    test::MapServicesStandIn server;
    QTemporaryDir cacheDir;
    std::unique_ptr<services::TileLoader> loader;
    TileLayer *tiles = nullptr;
    const domain::MapKeys keys{u"mb"_qs, u"tf"_qs};
};

TEST_F(MapTilesTest, TheTilesInViewAreFetchedAndDrawn)
{
    useStyle(domain::MapStyle::standard, keys);
    ASSERT_TRUE(QTest::qWaitFor([this] { return allShown(); }, 5000));
    // 800 × 600 at a whole zoom covers 4 × 3 tiles, 5 × 4 when not aligned.
    EXPECT_GE(tiles->wantedTileCount(), 12);
    EXPECT_LE(tiles->wantedTileCount(), 20);
    EXPECT_EQ(requestedLevels(), QSet<int>{12});
    frames();
    const QImage shot = ui.window()->grabWindow();
    // The stand-in's tiles, not the grey background, fill the view.
    EXPECT_NE(shot.pixelColor(400, 300), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_FALSE(ui.screenshot(u"map_tiles_standard"_qs).isEmpty());
}

TEST_F(MapTilesTest, ParentTilesStandInWhileTheChildrenLoad)
{
    useStyle(domain::MapStyle::standard, keys);
    ASSERT_TRUE(QTest::qWaitFor([this] { return allShown(); }, 5000));
    server.setDelayMs(1000);
    QElapsedTimer sinceMove;
    sinceMove.start();
    ASSERT_TRUE(map->moveTo(map->latitude(), map->longitude(), 13.0));
    frames();
    const int loadedEarly = tiles->loadedTileCount();
    const bool childrenStillOnTheirWay = sinceMove.elapsed() < 1000;
    // Nothing of zoom 13 is there yet, yet every place has a (parent) tile.
    EXPECT_GT(tiles->shownTileCount(), 0);
    EXPECT_GE(tiles->shownTileCount(), tiles->wantedTileCount());
    const QImage shot = ui.window()->grabWindow();
    EXPECT_NE(shot.pixelColor(100, 100), QColor(0xE0, 0xE0, 0xE0));
    // They do not count as loaded: a wait for the whole view goes on until the children come.
    if (childrenStillOnTheirWay) {
        EXPECT_EQ(loadedEarly, 0);
    }
    ASSERT_TRUE(QTest::qWaitFor([this] { return allShown(); }, 10000));
    EXPECT_TRUE(requestedLevels().contains(13));
}

TEST_F(MapTilesTest, PastTheNativeMaximumTheDeepestTilesAreEnlarged)
{
    useStyle(domain::MapStyle::standard, keys);
    tiles->setMaxNativeZoom(19);
    ASSERT_TRUE(map->moveTo(50.0, 10.0, 21.4));
    ASSERT_TRUE(QTest::qWaitFor([this] { return allShown(); }, 5000));
    EXPECT_EQ(requestedLevels(), QSet<int>{19});
    // At 21.4 one zoom-19 tile spans about 1,350 px, so 1 to 4 of them fill the view.
    EXPECT_LE(tiles->wantedTileCount(), 4);
    // Past the layer's own maximum it shows nothing.
    tiles->setMaxZoom(22);
    ASSERT_TRUE(map->moveTo(50.0, 10.0, 23.0));
    frames();
    EXPECT_EQ(tiles->wantedTileCount(), 0);
}

TEST_F(MapTilesTest, AStyleWithoutItsKeyShowsNoTilesAndOthersStillDo)
{
    useStyle(domain::MapStyle::contour, domain::MapKeys{u"mb"_qs, {}});
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.tileRequestCount() >= tiles->wantedTileCount(); }, 5000));
    // Every refusal has come back.
    ASSERT_TRUE(QTest::qWaitFor([this] { return loader->pendingCount() == 0; }, 5000));
    frames();
    EXPECT_EQ(tiles->shownTileCount(), 0);
    EXPECT_EQ(ui.window()->grabWindow().pixelColor(400, 300), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_TRUE(server.requests().first().query.hasQueryItem(u"apikey"_qs));

    useStyle(domain::MapStyle::satellite, domain::MapKeys{u"mb"_qs, {}});
    ASSERT_TRUE(QTest::qWaitFor([this] { return allShown(); }, 5000));
    EXPECT_TRUE(server.requests().last().path.endsWith(u"@2x"_qs));
}

TEST_F(MapTilesTest, RequestsForTilesOutOfViewAreDropped)
{
    // The first view's answers are held back for longer than the test runs, so
    // that none of them ends however slowly the test goes and frees a place on
    // the wire for one that waits.
    server.setDelayMs(60000);
    useStyle(domain::MapStyle::standard, keys);
    // A few downloads are on the wire, the rest wait their turn. Qt's network
    // manager keeps six requests per host on the wire; the view needs twelve
    // tiles or more.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.requests().size() >= 6; }, 3000));
    const int firstWanted = tiles->wantedTileCount();
    QStringList onTheWire;
    for (const auto &request : server.requests())
        onTheWire.append(server.baseUrl() + request.path);
    ASSERT_LT(onTheWire.size(), firstWanted);
    server.setDelayMs(0);
    // Far away: none of the first tiles is wanted any more.
    ASSERT_TRUE(map->moveTo(40.0, -3.0, 12.0));
    frames();
    // Nothing of the first view is pending any more; the new view's answers
    // come at once, so some of its tiles may have arrived already.
    EXPECT_LE(loader->pendingCount(), tiles->wantedTileCount());
    ASSERT_TRUE(QTest::qWaitFor([this] { return allShown() && loader->pendingCount() == 0; }, 8000));
    // Those on the wire were aborted, the waiting ones never sent: of the first
    // view's tiles (east of 5° E at zoom 12) the stand-in saw no more than the
    // network manager keeps on the wire, and every tile of the new view once.
    // More may have reached it than the early count saw, as they were already
    // sent.
    for (const QString &url : onTheWire)
        EXPECT_EQ(loader->cached(url), nullptr) << url.toStdString();
    constexpr int firstViewMinX = (5 + 180) * 4096 / 360;
    QStringList firstView;
    QSet<QString> newView;
    int newViewRequests = 0;
    for (const auto &request : server.requests()) {
        if (request.path.section(u'/', -2, -2).toInt() >= firstViewMinX) {
            firstView.append(request.path);
        } else {
            newView.insert(request.path);
            ++newViewRequests;
        }
    }
    EXPECT_LE(firstView.size(), 6) << firstView.join(u", "_qs).toStdString();
    EXPECT_EQ(newView.size(), tiles->wantedTileCount());
    EXPECT_EQ(newViewRequests, newView.size());
}
