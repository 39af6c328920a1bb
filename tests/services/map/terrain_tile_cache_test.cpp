// The terrain tile cache against the map-services stand-in: the request it
// sends, one download for concurrent gets, the recency limit, failures that
// leave no trace, the 30-day disk files, disk faults, the cache folder and
// logs without the access key.
#include "services/map/terrain_tile_cache.h"
#include "support/await_task.h"
#include "support/captured_logs.h"
#include "support/map_services_stand_in.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace hortana;
using hortana::test::awaitTask;
using hortana::test::CapturedLogs;
using hortana::test::MapServicesStandIn;
using services::TerrainTileCache;

namespace {

constexpr auto token = "pk.secret-terrain-token";

class TerrainTileCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The cache's info lines, which a run shows only when asked for, are what some tests read.
        QLoggingCategory::setFilterRules(u"hortana.terrain.info=true"_qs);
        ASSERT_TRUE(server.start());
        // Flat tiles are quick to make: many tests fetch hundreds.
        server.setTerrainGround(MapServicesStandIn::TerrainGround::flat(250.0));
        cache = std::make_unique<TerrainTileCache>(server.hosts().mapbox, dir.filePath(u"terrain"_qs));
    }
    void TearDown() override { QLoggingCategory::setFilterRules(QString()); }

    std::optional<QByteArray> get(int z, int x, int y)
    {
        return awaitTask(cache->get(z, x, y, QString::fromLatin1(token)));
    }
    [[nodiscard]] QString file(const QString &key) const { return dir.filePath(u"terrain/"_qs + key + u".png"_qs); }
    static void writeFile(const QString &path, const QByteArray &bytes, const QDateTime &modified)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Written out first: a flush at closing would stamp the file anew.
        ASSERT_TRUE(f.flush());
        ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    MapServicesStandIn server;
    std::unique_ptr<TerrainTileCache> cache;
};

} // namespace

TEST_F(TerrainTileCacheTest, AsksTheTerrainPathWithTheTokenAsItsOnlyParameter)
{
    const auto bytes = get(15, 17157, 11135);
    ASSERT_TRUE(bytes.has_value());
    ASSERT_EQ(server.requests().size(), 1);
    const auto &seen = server.requests().first();
    EXPECT_EQ(seen.path, u"/mapbox/v4/mapbox.terrain-rgb/15/17157/11135.pngraw"_qs);
    EXPECT_EQ(seen.query.queryItems(), (QList<std::pair<QString, QString>>{{u"access_token"_qs, QString::fromLatin1(token)}}));
    // The bytes are kept exactly as they came.
    EXPECT_EQ(*bytes, get(15, 17157, 11135));
    EXPECT_EQ(server.terrainRequests(u"15_17157_11135"_qs), 1);
}

TEST_F(TerrainTileCacheTest, TwoConcurrentGetsShareOneDownload)
{
    server.setDelayMs(200);
    std::optional<QByteArray> first, second;
    auto both = [&]() -> QCoro::Task<> {
        auto a = cache->get(14, 8578, 5567, QString::fromLatin1(token));
        auto b = cache->get(14, 8578, 5567, QString::fromLatin1(token));
        EXPECT_EQ(cache->inFlight(), 1);
        first = co_await std::move(a);
        second = co_await std::move(b);
    };
    QCoro::waitFor(both());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, *second);
    EXPECT_EQ(server.terrainRequests(u"14_8578_5567"_qs), 1);
    EXPECT_EQ(cache->inFlight(), 0);
}

TEST_F(TerrainTileCacheTest, TheTileAfterTheLimitEvictsTheLeastRecentlyUsedNotTheOldestFetched)
{
    for (int x = 0; x < TerrainTileCache::memoryTiles; ++x)
        ASSERT_TRUE(get(10, x, 3)) << x;
    ASSERT_EQ(cache->recency().size(), 256);
    // The oldest fetched is read again: it becomes the most recent.
    ASSERT_TRUE(get(10, 0, 3));
    EXPECT_EQ(cache->recency().last(), u"10_0_3"_qs);
    EXPECT_EQ(server.terrainRequests(u"10_0_3"_qs), 1);
    ASSERT_TRUE(get(10, 300, 3));
    EXPECT_EQ(cache->recency().size(), 256);
    EXPECT_TRUE(cache->holds(u"10_0_3"_qs));
    EXPECT_FALSE(cache->holds(u"10_1_3"_qs));
    EXPECT_TRUE(cache->holds(u"10_300_3"_qs));
}

TEST_F(TerrainTileCacheTest, FailedTilesAreNotRememberedAndAskedAgain)
{
    struct Case
    {
        const char *name;
        QString key;
        QString token;
    };
    server.setMissingTerrainTiles({u"12_5_5"_qs});
    const Case cases[] = {{"404", u"12_5_5"_qs, QString::fromLatin1(token)}, {"401 without a key", u"12_6_5"_qs, {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList parts = c.key.split(u'_');
        for (int attempt = 1; attempt <= 2; ++attempt) {
            EXPECT_FALSE(awaitTask(cache->get(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), c.token)));
            EXPECT_EQ(server.terrainRequests(c.key), attempt);
        }
        EXPECT_FALSE(cache->holds(c.key));
        EXPECT_FALSE(QFile::exists(file(c.key)));
    }
}

TEST_F(TerrainTileCacheTest, DiskFilesAreTrustedUnderThirtyDaysAndRefetchedAndOverwrittenFromThen)
{
    struct Case
    {
        const char *name;
        qint64 ageMs;
        bool fetched;
    };
    const qint64 day = 24ll * 60 * 60 * 1000;
    const Case cases[] = {{"a day old", day, false},
                          {"an hour short of 30 days", TerrainTileCache::trustedForMs - 60 * 60 * 1000, false},
                          {"exactly 30 days", TerrainTileCache::trustedForMs, true},
                          {"a year old", 365 * day, true}};
    int x = 40;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = u"13_%1_9"_qs.arg(++x);
        const QByteArray stored = "stored tile " + key.toLatin1();
        writeFile(file(key), stored, QDateTime::currentDateTime().addMSecs(-c.ageMs));
        const auto bytes = get(13, x, 9);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(server.terrainRequests(key), c.fetched ? 1 : 0);
        if (!c.fetched) {
            EXPECT_EQ(*bytes, stored);
            continue;
        }
        EXPECT_TRUE(bytes->startsWith("\x89PNG"));
        // Written without being waited for: the file follows.
        EXPECT_TRUE(QTest::qWaitFor([&] { return read(file(key)) == *bytes; }, 10000));
    }
}

TEST_F(TerrainTileCacheTest, AFreshTileIsReadFromDiskByTheNextRun)
{
    const auto bytes = get(11, 1072, 695);
    ASSERT_TRUE(bytes.has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return read(file(u"11_1072_695"_qs)) == *bytes; }, 10000));
    TerrainTileCache nextRun(server.hosts().mapbox, dir.filePath(u"terrain"_qs));
    EXPECT_EQ(awaitTask(nextRun.get(11, 1072, 695, QString::fromLatin1(token))), bytes);
    EXPECT_EQ(server.terrainRequests(u"11_1072_695"_qs), 1);
}

TEST_F(TerrainTileCacheTest, ADiskThatCannotBeUsedOnlyLogsAndTheTileStillComes)
{
    // The cache folder's place is taken by a file.
    QFile blocker(dir.filePath(u"blocked"_qs));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TerrainTileCache broken(server.hosts().mapbox, dir.filePath(u"blocked/terrain"_qs));
    const CapturedLogs logs;
    const auto bytes = awaitTask(broken.get(9, 268, 174, QString::fromLatin1(token)));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_TRUE(logs.anyContains(u"Terrain cache: disk read failed for 9_268_174"_qs));
    EXPECT_TRUE(logs.anyContains(u"Terrain cache: disk write failed for 9_268_174"_qs));
    // Below error level: nothing reaches the output or the analytics.
    EXPECT_TRUE(logs.errors().isEmpty());
}

TEST_F(TerrainTileCacheTest, TheDiskCacheLivesInTheAppsCacheFolderNotTheSharedTemporaryOne)
{
    // A cache home and a temporary folder of the test's own, side by side, so
    // the check holds wherever the checkout lies (also under the temporary
    // folder, where the build tree's cache home is inside it).
    const QString cacheHome = dir.filePath(u"cache-home"_qs);
    const QString temporary = dir.filePath(u"temporary"_qs);
    ASSERT_TRUE(QDir().mkpath(cacheHome) && QDir().mkpath(temporary));
    const QByteArray oldCacheHome = qgetenv("XDG_CACHE_HOME");
    const QByteArray oldTemporary = qgetenv("TMPDIR");
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_CACHE_HOME", oldCacheHome);
        if (oldTemporary.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTemporary);
    });
    qputenv("XDG_CACHE_HOME", cacheHome.toLocal8Bit());
    qputenv("TMPDIR", temporary.toLocal8Bit());
    ASSERT_EQ(QDir::tempPath(), temporary);

    const QString folder = TerrainTileCache::defaultCacheDirectory();
    EXPECT_EQ(folder, cacheHome + u"/hortana/terrain_rgb_cache"_qs);
    EXPECT_FALSE(folder.startsWith(QDir::tempPath())) << folder.toStdString();
    EXPECT_EQ(TerrainTileCache::instance().cacheDirectory(), folder);
}

TEST_F(TerrainTileCacheTest, NoLogLineHoldsTheToken)
{
    const CapturedLogs logs;
    server.setMissingTerrainTiles({u"8_1_1"_qs});
    EXPECT_FALSE(get(8, 1, 1));
    // A host that does not answer: the transport error names the request.
    TerrainTileCache unreachable(u"http://127.0.0.1:1"_qs, dir.filePath(u"other"_qs));
    EXPECT_FALSE(awaitTask(unreachable.get(8, 2, 2, QString::fromLatin1(token))));
    EXPECT_TRUE(logs.anyContains(u"Terrain tile 8_1_1 → HTTP 404"_qs));
    EXPECT_TRUE(logs.anyContains(u"Terrain tile fetch failed for 8_2_2"_qs));
    EXPECT_FALSE(logs.anyContains(QString::fromLatin1(token)));
    // An error text that quotes the whole address keeps only its path.
    const QUrl url = cache->tileUrl(8, 3, 3, QString::fromLatin1(token));
    const QString quoted = u"Error transferring %1 - server replied: Bad Gateway"_qs.arg(url.toString());
    const QString cleaned = services::withoutQuery(quoted, url, QString::fromLatin1(token));
    EXPECT_FALSE(cleaned.contains(QString::fromLatin1(token)));
    EXPECT_FALSE(cleaned.contains(u"access_token"_qs));
    EXPECT_TRUE(cleaned.contains(u"/v4/mapbox.terrain-rgb/8/3/3.pngraw - server replied"_qs));
}
