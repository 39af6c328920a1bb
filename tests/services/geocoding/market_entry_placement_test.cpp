// Where the community map places market entries: own coordinates directly, the others by
// their postal code through the geocoder on the map-services stand-in (one request per
// code), and which entries a tap at a place lists.
#include "services/geocoding/market_entry_placement.h"

#include "domain/geometry/geometry_utils.h"
#include "services/geocoding/postal_code_geocoding_helper.h"
#include "support/await_task.h"
#include "support/map_services_stand_in.h"

#include <QNetworkAccessManager>
#include <gtest/gtest.h>

#include <cmath>

using namespace hortana;
using domain::GeoPoint;
using domain::MarketEntryWithUser;
using services::MarketEntryPlacement;
using test::MapServicesStandIn;

namespace {

MarketEntryWithUser entry(const QString &id, double lat, double lng, const QString &postal, const QString &country,
                          bool isOffer = true)
{
    MarketEntryWithUser made;
    made.id = id;
    made.isOffer = isOffer;
    made.latitude = lat;
    made.longitude = lng;
    made.postalCode = postal;
    made.countryCode = country;
    return made;
}

QStringList ids(const QList<MarketEntryWithUser> &entries)
{
    QStringList all;
    for (const auto &e : entries)
        all << e.id;
    return all;
}

class MarketEntryPlacementTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(started); }

    // Both steps of the map's load: own coordinates, then the postal codes.
    QHash<QString, GeoPoint> place(const QList<MarketEntryWithUser> &entries)
    {
        QHash<QString, GeoPoint> positions;
        const QList<QVariantMap> requests = MarketEntryPlacement::placeByCoordinates(entries, positions);
        if (!requests.isEmpty())
            MarketEntryPlacement::placeByPostalCode(entries, test::awaitTask(geocoder.resolveBatch(requests)),
                                                    positions);
        return positions;
    }

    MapServicesStandIn service;
    // Listening before the geocoder takes its address.
    bool started = service.start();
    QNetworkAccessManager network;
    services::NominatimPace pace{std::chrono::milliseconds(1)};
    services::PostalCodeGeocodingHelper geocoder{network, QUrl(service.hosts().nominatim), pace};
};

} // namespace

TEST_F(MarketEntryPlacementTest, EntriesArePlacedByTheirCoordinatesOrOnceByPostalCode)
{
    const QList<MarketEntryWithUser> entries{
        entry(u"equator"_qs, 0.0, 12.5, u"10115"_qs, u"DE"_qs),
        entry(u"meridian"_qs, 48.1, 0.0, u""_qs, u""_qs),
        entry(u"berlin1"_qs, 0.0, 0.0, u"10115"_qs, u"DE"_qs),
        entry(u"berlin2"_qs, 0.0, 0.0, u"10115"_qs, u"DE"_qs, false),
        entry(u"noCountry"_qs, 0.0, 0.0, u"10115"_qs, u""_qs),
        entry(u"noCode"_qs, 0.0, 0.0, u""_qs, u"DE"_qs),
        entry(u"unknown"_qs, 0.0, 0.0, QString::fromLatin1(MapServicesStandIn::unresolvablePostalCode), u"DE"_qs),
        entry(u"broken"_qs, std::nan(""), 8.0, u"1010"_qs, u"AT"_qs),
    };
    const QHash<QString, GeoPoint> positions = place(entries);

    EXPECT_EQ(positions.value(u"equator"_qs), (GeoPoint{0.0, 12.5})) << "placed without geocoding";
    EXPECT_EQ(positions.value(u"meridian"_qs), (GeoPoint{48.1, 0.0}));
    const GeoPoint berlin{52.5323, 13.3846};
    EXPECT_EQ(positions.value(u"berlin1"_qs), berlin);
    EXPECT_EQ(positions.value(u"berlin2"_qs), berlin) << "one postal code, one point";
    EXPECT_FALSE(positions.contains(u"noCountry"_qs));
    EXPECT_FALSE(positions.contains(u"noCode"_qs));
    EXPECT_FALSE(positions.contains(u"unknown"_qs)) << "an unresolvable code only leaves its entry off";
    const auto vienna = MapServicesStandIn::postalCodePoint(u"AT"_qs, u"1010"_qs);
    EXPECT_EQ(positions.value(u"broken"_qs), (GeoPoint{vienna->x(), vienna->y()}))
        << "coordinates that are no numbers are no place";
    EXPECT_EQ(positions.size(), 5);

    EXPECT_EQ(service.postalCodeRequests(u"DE"_qs, u"10115"_qs), 1) << "the two Berlin entries share one request";
    EXPECT_EQ(service.postalCodeRequestTotal(), 3);

    // The geocoder keeps what it found: placing again asks only for what it could not resolve.
    service.clearRequests();
    EXPECT_EQ(place(entries), positions);
    EXPECT_EQ(service.postalCodeRequestTotal(), 1);
    EXPECT_EQ(service.postalCodeRequests(u"DE"_qs, QString::fromLatin1(MapServicesStandIn::unresolvablePostalCode)), 1);
}

TEST_F(MarketEntryPlacementTest, MarkersFollowTheFiltersAndATapListsTheEntriesWithin50Metres)
{
    const GeoPoint here{52.5323, 13.3846};
    const GeoPoint near = domain::GeometryUtils::offset(here, 49.0, 30.0);
    const GeoPoint away = domain::GeometryUtils::offset(here, 50.0, 210.0);
    const QList<MarketEntryWithUser> entries{
        entry(u"a"_qs, 0.0, 0.0, u"10115"_qs, u"DE"_qs),
        entry(u"b"_qs, near.latitude, near.longitude, u""_qs, u"DE"_qs, false),
        entry(u"c"_qs, away.latitude, away.longitude, u""_qs, u"DE"_qs),
        entry(u"d"_qs, 0.0, 0.0, u"10115"_qs, u"DE"_qs, false),
        entry(u"lost"_qs, 0.0, 0.0, QString::fromLatin1(MapServicesStandIn::unresolvablePostalCode), u"DE"_qs),
    };
    const QHash<QString, GeoPoint> positions = place(entries);

    struct Case
    {
        const char *name;
        domain::CommunityMapFilters filters;
        QStringList shown;
    };
    const Case cases[] = {
        {"defaults", {}, {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs}},
        {"requests only", {true, true, false, true, {}}, {u"b"_qs, u"d"_qs}},
        {"neither kind", {true, true, false, false, {}}, {}},
        {"markets off", {true, false, true, true, {}}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList shown;
        for (const services::MarketMarker &m : MarketEntryPlacement::markers(entries, positions, c.filters))
            shown << m.entry.id;
        EXPECT_EQ(shown, c.shown);
    }

    const QList<services::MarketMarker> markers = MarketEntryPlacement::markers(entries, positions, {});
    EXPECT_EQ(ids(MarketEntryPlacement::entriesAt(markers, here)), (QStringList{u"a"_qs, u"b"_qs, u"d"_qs}));
    EXPECT_EQ(ids(MarketEntryPlacement::entriesAt(markers, away)), (QStringList{u"c"_qs}));
    EXPECT_TRUE(MarketEntryPlacement::entriesAt(markers, GeoPoint{0.0, 0.0}).isEmpty());
}
