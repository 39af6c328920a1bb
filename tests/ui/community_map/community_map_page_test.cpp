// The community map page in a real scene against the map-services stand-in: gardens in
// clusters and entries with coordinates first, then the entries placed by postal code; the
// markers' looks and their dialogs; the public-only switch; the first view and the zoom
// limits; the tiles through the page's own loader (on disk, or in memory without a folder);
// and a failed entries' read that keeps the gardens.
#include "ui/community_map/community_map_fixture.h"

#include "services/geocoding/country_bounds.h"
#include "support/captured_logs.h"

#include <QQuickItem>
#include <QTest>

using namespace hortana;
using test::CommunityMapTest;
using test::UiHarness;

namespace {

class CommunityMapPageTest : public CommunityMapTest
{
protected:
    int markerCount(const QString &prefix)
    {
        int count = 0;
        while (ui().item(prefix + QString::number(count)))
            ++count;
        return count;
    }
    QString shownText(const QString &objectName, QQuickItem *under)
    {
        QQuickItem *found = UiHarness::visualChild(under, objectName);
        return found && found->isVisible() ? found->property("text").toString() : QString();
    }
};

TEST_F(CommunityMapPageTest, GardensAndEntriesWithCoordinatesComeFirstThenThosePlacedByPostalCode)
{
    gardens = {garden(1, east(0), domain::GardenType::herbal), garden(2, east(499)),
               garden(3, east(5000), domain::GardenType::woods), garden(4, east(20000)),
               garden(5, east(5300), std::nullopt, u"private"_qs)};
    entries = {entry(u"own"_qs, 49.9, 8.7, u""_qs, u"DE"_qs),
               entry(u"berlinOffer"_qs, 0.0, 0.0, u"10115"_qs, u"DE"_qs, true),
               entry(u"berlinRequest"_qs, 0.0, 0.0, u"10115"_qs, u"DE"_qs, false),
               entry(u"noCountry"_qs, 0.0, 0.0, u"10115"_qs, u""_qs),
               entry(u"unknown"_qs, 0.0, 0.0, QString::fromLatin1(test::MapServicesStandIn::unresolvablePostalCode),
                     u"DE"_qs)};
    holdPostalCodes = true;
    ASSERT_TRUE(open());

    // First the gardens and the entry with coordinates, while the loading card shows.
    ASSERT_TRUE(UiHarness::waitFor([&] { return model->clusters().size() == 3; }));
    EXPECT_TRUE(model->loading());
    EXPECT_TRUE(ui().item(u"communityMapLoading"_qs)->isVisible());
    ASSERT_EQ(model->markers().size(), 1);
    EXPECT_EQ(model->markers().first().entry.id, u"own"_qs);
    ui().screenshot(u"community-map-loading"_qs);

    QQuickItem *pair = ui().item(u"communityClusterMarker_0"_qs);
    ASSERT_TRUE(pair);
    EXPECT_EQ(shownText(u"communityClusterCount"_qs, pair), u"2"_qs);
    EXPECT_EQ(pair->property("circleColor").value<QColor>(), QColor(u"#2196F3"_qs));
    EXPECT_EQ(pair->width(), 60.0);
    QQuickItem *woods = ui().item(u"communityClusterMarker_1"_qs);
    EXPECT_EQ(woods->property("circleColor").value<QColor>(), QColor(u"#4CAF50"_qs));
    EXPECT_EQ(shownText(u"communityClusterIcon"_qs, woods), u"forest"_qs);
    EXPECT_EQ(shownText(u"communityClusterIcon"_qs, ui().item(u"communityClusterMarker_2"_qs)), u"eco"_qs)
        << "the leaf without a type";

    // Then the entries placed by their postal code: one request for both Berlin entries.
    postalGate.start(0);
    ASSERT_TRUE(waitLoaded());
    EXPECT_FALSE(ui().item(u"communityMapLoading"_qs)->isVisible());
    ASSERT_EQ(markerCount(u"communityMarketMarker_"_qs), 3);
    EXPECT_EQ(service.postalCodeRequests(u"DE"_qs, u"10115"_qs), 1);
    EXPECT_EQ(service.postalCodeRequestTotal(), 2) << "10115 and the unresolvable code; no country asks nothing";
    QQuickItem *offer = ui().item(u"communityMarketMarker_1"_qs);
    QQuickItem *request = ui().item(u"communityMarketMarker_2"_qs);
    EXPECT_EQ(offer->property("circleColor").value<QColor>(), QColor(0xFF, 0xD5, 0x4F));
    EXPECT_EQ(shownText(u"communityMarketIcon"_qs, offer), u"storefront"_qs);
    EXPECT_EQ(request->property("circleColor").value<QColor>(), QColor(0xFF, 0xA0, 0x00));
    EXPECT_EQ(shownText(u"communityMarketIcon"_qs, request), u"search"_qs);
    EXPECT_EQ(offer->width(), 50.0);
    // Market markers lie above the clusters.
    QQuickItem *marketLayer = ui().item(u"communityMarketLayer"_qs);
    const QList<QQuickItem *> layers = marketLayer->parentItem()->childItems();
    EXPECT_GT(layers.indexOf(marketLayer), layers.indexOf(ui().item(u"communityClusterLayer"_qs)));
    EXPECT_EQ(shownText(u"communityMapAttributionText"_qs, ui().item(u"communityMapBody"_qs)),
              u"© OpenStreetMap contributors"_qs);
    EXPECT_TRUE(ui().item(u"communityMapAttribution"_qs)->isVisible());
    EXPECT_EQ(gardenLoads, 1);
    EXPECT_EQ(commentsSeen, 1) << "after the first frame";
    ui().screenshot(u"community-map"_qs);
    EXPECT_TRUE(ui().errors().isEmpty()) << ui().errors().join(u'\n').toStdString();
}

TEST_F(CommunityMapPageTest, AMarkersTapListsWhatLiesThere)
{
    gardens = {garden(1, east(0), domain::GardenType::herbal), garden(2, east(100)), garden(3, east(200))};
    entries = {entry(u"a"_qs, 0.0, 0.0, u"10115"_qs, u"DE"_qs), entry(u"b"_qs, 0.0, 0.0, u"10115"_qs, u"DE"_qs, false),
               entry(u"c"_qs, 0.0, 0.0, u"10115"_qs, u"DE"_qs)};
    userCountry = u"DE"_qs;
    ASSERT_TRUE(open());
    ASSERT_TRUE(waitLoaded());
    ASSERT_EQ(markerCount(u"communityMarketMarker_"_qs), 3);

    // Each of the three markers lists all three entries in the map's order.
    ASSERT_TRUE(ui().click(u"communityMarketMarker_1"_qs));
    ASSERT_TRUE(ui().waitForPopup(u"communityMarketPopup"_qs));
    ASSERT_TRUE(ui().settlePopups());
    EXPECT_TRUE(ui().item(u"marketEntryCard_a"_qs));
    EXPECT_TRUE(ui().item(u"marketEntryCard_b"_qs));
    EXPECT_TRUE(ui().item(u"marketEntryCard_c"_qs));
    ui().screenshot(u"community-map-market-popup"_qs);
    ASSERT_TRUE(ui().click(u"communityMapDialogClose"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return !ui().openPopup(u"communityMarketPopup"_qs); }));

    ASSERT_TRUE(ui().click(u"communityClusterMarker_0"_qs));
    ASSERT_TRUE(ui().waitForPopup(u"communityClusterPopup"_qs));
    ASSERT_TRUE(ui().settlePopups());
    EXPECT_TRUE(ui().item(u"communityGardenCard_1"_qs));
    EXPECT_TRUE(ui().item(u"communityGardenCard_3"_qs));
    ui().screenshot(u"community-map-cluster-popup"_qs);
    EXPECT_TRUE(ui().errors().isEmpty()) << ui().errors().join(u'\n').toStdString();
}

TEST_F(CommunityMapPageTest, ClearingPublicOnlyLetsPrivateGardensJoinButTheDialogListsOnlyTheOthers)
{
    gardens = {garden(1, east(0)), garden(2, east(50), std::nullopt, u"private"_qs), garden(3, east(100)),
               garden(4, east(150), std::nullopt, u"private"_qs), garden(5, east(200)),
               garden(6, east(9000), std::nullopt, u"private"_qs)};
    ASSERT_TRUE(open());
    ASSERT_TRUE(waitLoaded());
    ASSERT_EQ(model->clusters().size(), 1);
    EXPECT_EQ(model->clusters().first().gardens.size(), 3);
    EXPECT_EQ(ui().item(u"communityMapPublicButton"_qs)->property("text").toString(), u"public"_qs);

    ASSERT_TRUE(ui().click(u"communityMapPublicButton"_qs));
    ASSERT_EQ(model->clusters().size(), 2);
    EXPECT_EQ(model->clusters().first().gardens.size(), 5) << "the private gardens raise the number";
    EXPECT_EQ(ui().item(u"communityMapPublicButton"_qs)->property("text").toString(), u"public_off"_qs);
    EXPECT_FALSE(model->hasActiveFilters()) << "the switch is no filter";
    EXPECT_EQ(model->clusterCards(0).size(), 3) << "five with two private: three cards";

    // A cluster of private gardens only says so.
    ASSERT_TRUE(ui().click(u"communityClusterMarker_1"_qs));
    ASSERT_TRUE(ui().waitForPopup(u"communityNoPublicGardensDialog"_qs));
    ASSERT_TRUE(ui().settlePopups());
    EXPECT_EQ(ui().openPopup(u"communityNoPublicGardensDialog"_qs)->property("title").toString(),
              u"No gardens to show"_qs);
    ui().screenshot(u"community-map-no-public-gardens"_qs);
    ASSERT_TRUE(ui().click(u"communityNoPublicGardensOk"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return !ui().openPopup(u"communityNoPublicGardensDialog"_qs); }));
    EXPECT_TRUE(ui().errors().isEmpty()) << ui().errors().join(u'\n').toStdString();
}

TEST_F(CommunityMapPageTest, TheFirstViewFitsTheUsersCountryAndTheZoomStaysWithin3And10)
{
    struct Case
    {
        const char *country;
        const char *boxOf;
    };
    const Case cases[] = {{"AT", "AT"}, {"", "DE"}, {"XX", "DE"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.country);
        userCountry = QString::fromLatin1(c.country);
        ASSERT_TRUE(open({800, 700}));
        ASSERT_TRUE(waitLoaded());
        const domain::LatLngBounds box = services::CountryBounds::get(QString::fromLatin1(c.boxOf));
        const QPointF northWest = map->project(box.north, box.west);
        const QPointF southEast = map->project(box.south, box.east);
        // The box touches the view less 32 px on one axis and lies within it on the other.
        const double left = northWest.x(), top = northWest.y();
        const double right = map->width() - southEast.x(), bottom = map->height() - southEast.y();
        EXPECT_GE(std::min(left, right), 31.0);
        EXPECT_GE(std::min(top, bottom), 31.0);
        EXPECT_TRUE(std::abs(left - 32.0) < 1.5 || std::abs(top - 32.0) < 1.5) << left << " " << top;
    }
    map->setZoom(12);
    EXPECT_EQ(map->zoom(), 10.0);
    map->setZoom(1);
    EXPECT_EQ(map->zoom(), 3.0);
}

TEST_F(CommunityMapPageTest, TilesComeThroughThePagesLoaderWithTheMailboxAndAreCachedForTheNextVisit)
{
    ASSERT_TRUE(open());
    ASSERT_TRUE(waitLoaded());
    auto *tiles = qobject_cast<presentation::TileLayer *>(ui().item(u"communityMapTiles"_qs));
    ASSERT_TRUE(tiles);
    EXPECT_TRUE(tiles->urlTemplate().startsWith(service.hosts().openStreetMapTiles + u"/{z}/{x}/{y}.png"_qs));;
    ASSERT_TRUE(UiHarness::waitFor([&] { return tiles->wantedTileCount() > 0 && tiles->loadedTileCount() == tiles->wantedTileCount(); }));
    EXPECT_TRUE(model->tilesOnDisk());
    ASSERT_GT(service.tileRequestCount(), 0);
    for (const auto &request : service.requests()) {
        if (request.path.startsWith(u"/osm/")) {
            EXPECT_EQ(request.userAgent, "Hortana/1.0 (contact: maps@hortana.test)");
        }
    }
    QSet<QString> fetched;
    for (const auto &request : service.requests())
        fetched.insert(request.path);

    // A second visit asks for no tile the first one fetched.
    service.clearRequests();
    ASSERT_TRUE(open());
    ASSERT_TRUE(waitLoaded());
    tiles = qobject_cast<presentation::TileLayer *>(ui().item(u"communityMapTiles"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return tiles->wantedTileCount() > 0 && tiles->loadedTileCount() == tiles->wantedTileCount(); }));
    for (const auto &request : service.requests())
        EXPECT_FALSE(fetched.contains(request.path)) << request.path.toStdString();
    ui().screenshot(u"community-map-tiles"_qs);
}

TEST_F(CommunityMapPageTest, WithoutATileFolderTheMapStillShowsFromMemory)
{
    tileFolder.clear();
    test::CapturedLogs logs;
    ASSERT_TRUE(open());
    ASSERT_TRUE(waitLoaded());
    EXPECT_FALSE(model->tilesOnDisk());
    auto *tiles = qobject_cast<presentation::TileLayer *>(ui().item(u"communityMapTiles"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return tiles->wantedTileCount() > 0 && tiles->loadedTileCount() == tiles->wantedTileCount(); }));
    EXPECT_GT(service.tileRequestCount(), 0);
}

TEST_F(CommunityMapPageTest, AFailedEntriesReadKeepsTheGardensAndIsLogged)
{
    gardens = {garden(1, east(0)), garden(2, east(3000))};
    entriesFailure = u"market offline"_qs;
    test::CapturedLogs logs;
    ASSERT_TRUE(open());
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(model->clusters().size(), 2);
    EXPECT_TRUE(model->markers().isEmpty());
    EXPECT_TRUE(logs.errors().contains(u"CommunityMap load error"_qs)) << logs.errors().join(u", "_qs).toStdString();
    EXPECT_FALSE(ui().item(u"communityMapLoading"_qs)->isVisible());
}

} // namespace
