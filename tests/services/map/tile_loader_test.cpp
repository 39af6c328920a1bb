// Tile downloads against the local map-services stand-in: templates as the
// services see them, the User-Agent, the disk cache, refusals and cancellation.
#include "domain/map/map_layers_helper.h"
#include "services/map/map_service_settings.h"
#include "services/map/tile_loader.h"
#include "support/map_services_stand_in.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace hortana;
using hortana::test::MapServicesStandIn;

namespace {

// Takes the template by value, so the replacements edit a copy and the layer's own urlTemplate
// stays as it was. A template ending in {z}/{x}/{y} filled with 5, 17, 11 ends in 5/17/11.
QString filled(QString urlTemplate, int z, int x, int y)
{
    return urlTemplate.replace(u"{z}"_qs, QString::number(z))
        .replace(u"{x}"_qs, QString::number(x))
        .replace(u"{y}"_qs, QString::number(y));
}

class TileLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(cacheDir.isValid());
    }

    // Loads `url` and waits for its answer; true when it loaded.
    bool load(services::TileLoader &loader, const QString &url)
    {
        // Both spies are connected before the request goes out, so an answer emitted while
        // request() is still running is counted too. They count signals for whatever tile the
        // loader answers, so load() needs a loader with nothing else in flight.
        QSignalSpy loaded(&loader, &services::TileLoader::tileLoaded);
        QSignalSpy failed(&loader, &services::TileLoader::tileFailed);
        loader.request(url, &owner);
        // EXPECT, since a fatal assertion cannot be used in a function that returns a value. After
        // 5 s without an answer the test is marked failed and load() returns false.
        EXPECT_TRUE(QTest::qWaitFor([&] { return loaded.count() + failed.count() > 0; }, 5000));
        // The signal alone is not enough: the loader must also hold the image under the same URL.
        return loaded.count() == 1 && loader.cached(url) != nullptr;
    }

    MapServicesStandIn server;
    QTemporaryDir cacheDir;
    QObject owner;
    const domain::MapKeys keys{u"mb-key"_qs, u"tf-key"_qs};
};

} // namespace

TEST_F(TileLoaderTest, EachStyleReachesItsServiceWithPathKeyAndUserAgent)
{
    struct Case
    {
        domain::MapStyle style;
        const char *path;
        // Null means the request must carry no query at all; otherwise this parameter must hold
        // `key`.
        const char *queryKey;
        const char *key;
        int imageSize;
    };
    const Case cases[] = {
        {domain::MapStyle::standard, "/osm/5/17/11.png", nullptr, nullptr, 256},
        {domain::MapStyle::satellite, "/mapbox/styles/v1/mapbox/satellite-v9/tiles/256/5/17/11@2x", "access_token",
         "mb-key", 512},
        {domain::MapStyle::contour, "/thunderforest/outdoors/5/17/11.png", "apikey", "tf-key", 256},
    };
    services::TileLoader loader(cacheDir.path());
    for (const auto &c : cases) {
        SCOPED_TRACE(domain::mapStyleName(c.style).toStdString());
        // Empties the log of the previous style, so that the count of 1 and first() below refer to
        // this one.
        server.clearRequests();
        const auto layers = domain::MapLayersHelper::getTileLayers(c.style, keys, server.hosts());
        ASSERT_TRUE(layers.has_value());
        const QString url = filled(layers->first().urlTemplate, 5, 17, 11);
        ASSERT_TRUE(load(loader, url));
        ASSERT_EQ(server.requests().size(), 1);
        const auto &seen = server.requests().first();
        EXPECT_EQ(seen.path, QString::fromLatin1(c.path));
        if (c.queryKey)
            EXPECT_EQ(seen.query.queryItemValue(QString::fromLatin1(c.queryKey)), QString::fromLatin1(c.key));
        else
            EXPECT_TRUE(seen.query.isEmpty());
        EXPECT_TRUE(seen.userAgent.contains(domain::MapLayersHelper::userAgentPackageName)) << seen.userAgent.data();
        EXPECT_EQ(seen.userAgent, services::MapServiceSettings::userAgent());
        EXPECT_EQ(loader.cached(url)->width(), c.imageSize);
    }
}

TEST_F(TileLoaderTest, ATileFromTheDiskCacheNeedsNoSecondDownload)
{
    const QString url = server.baseUrl() + u"/osm/3/4/2.png"_qs;
    {
        // The inner block destroys this loader and its memory, leaving the folder as the one thing
        // the next loader shares with it.
        services::TileLoader loader(cacheDir.path());
        ASSERT_TRUE(load(loader, url));
    }
    EXPECT_EQ(server.tileRequestCount(), 1);
    // A fresh loader (a new run) over the same cache folder.
    services::TileLoader again(cacheDir.path());
    ASSERT_TRUE(load(again, url));
    EXPECT_EQ(server.tileRequestCount(), 1);
    // The memory LRU answers without the network at all.
    again.clearMemory();
    // With the memory emptied just before, this load is left with the disk or the server; a count
    // still at 1 rules out the server.
    ASSERT_TRUE(load(again, url));
    EXPECT_EQ(server.tileRequestCount(), 1);
}

TEST_F(TileLoaderTest, ARefusedKeyBlanksThatTileAndIsNotAskedAgainAtOnce)
{
    const auto layers =
        domain::MapLayersHelper::getTileLayers(domain::MapStyle::satellite, domain::MapKeys{}, server.hosts());
    ASSERT_TRUE(layers.has_value());
    const QString url = filled(layers->first().urlTemplate, 2, 1, 1);
    services::TileLoader loader(cacheDir.path());
    QSignalSpy failed(&loader, &services::TileLoader::tileFailed);
    EXPECT_FALSE(load(loader, url));
    // Shows that load() returned false because of a failure signal and not because its wait ran
    // out.
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(loader.cached(url), nullptr);
    // A request that goes out is pending at once; a tile loaded after it shows the server saw nothing more.
    loader.request(url, &owner);
    EXPECT_EQ(loader.pendingCount(), 0);
    ASSERT_TRUE(load(loader, server.baseUrl() + u"/osm/2/1/1.png"_qs));
    // The refused tile and the one just loaded. Asking again for the refused tile would have made
    // it 3.
    EXPECT_EQ(server.tileRequestCount(), 2);
    EXPECT_EQ(server.requests().last().path, u"/osm/2/1/1.png"_qs);
}

TEST_F(TileLoaderTest, TilesNoLongerWantedAreCancelled)
{
    // Holds the answers back for 400 ms, so the pending counts and the cancellation are checked
    // while the downloads are still in flight.
    server.setDelayMs(400);
    services::TileLoader loader(cacheDir.path());
    QSignalSpy loaded(&loader, &services::TileLoader::tileLoaded);
    QObject other;
    const QString shared = server.baseUrl() + u"/osm/4/1/1.png"_qs;
    const QString mine = server.baseUrl() + u"/osm/4/2/2.png"_qs;
    loader.request(shared, &owner);
    loader.request(shared, &other);
    loader.request(mine, &owner);
    // Three requests but two URLs: the second asker for `shared` joins the download already
    // pending.
    EXPECT_EQ(loader.pendingCount(), 2);
    // `owner` moves away: its own tile goes, the one `other` still wants stays.
    loader.retain(&owner, {});
    EXPECT_EQ(loader.pendingCount(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.count() == 1; }, 5000));
    EXPECT_EQ(loaded.first().first().toString(), shared);
    // A tile asked for now is answered a full delay after `mine` would have been.
    const QString later = server.baseUrl() + u"/osm/4/3/3.png"_qs;
    loader.request(later, &other);
    // At least two, not exactly two: a stray `mine` would be the second signal and end the wait
    // early, and the check on last() would then find it in place of `later`. The count and the
    // last URL together show that `mine` was dropped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.count() >= 2; }, 5000));
    EXPECT_EQ(loaded.count(), 2);
    EXPECT_EQ(loaded.last().first().toString(), later);
    EXPECT_EQ(loader.cached(mine), nullptr);
}

TEST(MapServiceSettingsTest, HostsDefaultToThePublicServicesAndFollowSettingsThenEnvironment)
{
    // No settings file and an explicitly empty environment, so variables set on the machine
    // running the tests cannot shift the defaults.
    const domain::MapServiceHosts defaults = services::MapServiceSettings::loadHosts({}, QProcessEnvironment());
    EXPECT_EQ(defaults.openStreetMapTiles, u"https://tile.openstreetmap.org");
    EXPECT_EQ(defaults.nominatim, u"https://nominatim.openstreetmap.org");
    EXPECT_EQ(defaults.openElevation, u"https://api.open-elevation.com");
    EXPECT_EQ(defaults.openTopoMap, u"https://tile.opentopomap.org");

    QTemporaryDir dir;
    const QString ini = dir.filePath(u"hortana.ini"_qs);
    {
        // The block closes the file, which flushes the text to disk before loadHosts() reads it.
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[map]\nosm_tile_url=http://tiles.example.test\nnominatim_url=http://search.example.test\n"
                   "opentopomap_url=http://topo.example.test\n");
    }
    QProcessEnvironment env;
    env.insert(u"HORTANA_NOMINATIM_URL"_qs, u"http://127.0.0.1:1/nominatim"_qs);
    const domain::MapServiceHosts hosts = services::MapServiceSettings::loadHosts(ini, env);
    EXPECT_EQ(hosts.openStreetMapTiles, u"http://tiles.example.test");
    // Set in both places: the environment wins over the file.
    EXPECT_EQ(hosts.nominatim, u"http://127.0.0.1:1/nominatim");
    // Set in neither place, so the default remains while other hosts change.
    EXPECT_EQ(hosts.mapbox, u"https://api.mapbox.com");
    EXPECT_EQ(hosts.openTopoMap, u"http://topo.example.test");
    env.insert(u"HORTANA_OPENTOPOMAP_URL"_qs, u"http://127.0.0.1:1/opentopomap"_qs);
    EXPECT_EQ(services::MapServiceSettings::loadHosts(ini, env).openTopoMap, u"http://127.0.0.1:1/opentopomap");
}
