// The address search against the map-services stand-in: the request and its headers,
// an address with "&", "#" and "ß" as one query value, the answers that find nothing,
// the time limit, the pace shared with the postal-code search, and logs without the address.
#include "services/geocoding/address_geocoder.h"
#include "services/geocoding/postal_code_geocoding_helper.h"

#include "domain/core/logger.h"
#include "support/await_task.h"
#include "support/map_services_stand_in.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <gtest/gtest.h>

using hortana::domain::LatLng;
using hortana::services::AddressGeocoder;
using hortana::services::NominatimPace;
using hortana::test::awaitTask;
using hortana::test::MapServicesStandIn;

namespace {

struct Logs
{
    QStringList lines;
    hortana::domain::LogSink previous = hortana::domain::setLogSink(
        [this](const QString &, const QString &message, const QString &error, const QString &) {
            lines << message + error;
        });
    ~Logs() { hortana::domain::setLogSink(previous); }
};

class SvcAddressGeocoderTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }

    AddressGeocoder geocoder(std::chrono::milliseconds timeout = AddressGeocoder::defaultTimeout)
    {
        return AddressGeocoder(network, QUrl(server.hosts().nominatim), u"https://hortana.example"_qs, pace, timeout);
    }

    MapServicesStandIn server;
    QNetworkAccessManager network;
    NominatimPace pace{std::chrono::milliseconds(0)};
    Logs logs;
};

} // namespace

TEST_F(SvcAddressGeocoderTest, AFoundPlaceIsReadFromItsTextsAndTheRequestNamesTheApp)
{
    AddressGeocoder search = geocoder();
    const std::optional<LatLng> point = awaitTask(search.geocode(QString::fromUtf8(MapServicesStandIn::fixtureAddress)));
    ASSERT_TRUE(point);
    EXPECT_EQ(point->latitude, 48.5);
    EXPECT_EQ(point->longitude, 11.25);
    ASSERT_EQ(server.requests().size(), 1);
    const MapServicesStandIn::Request &request = server.requests().first();
    EXPECT_EQ(request.method, u"GET");
    EXPECT_EQ(request.path, u"/nominatim/search");
    EXPECT_EQ(request.query.queryItemValue(u"format"_qs), u"json");
    EXPECT_EQ(request.query.queryItemValue(u"limit"_qs), u"1");
    EXPECT_EQ(request.userAgent, "Hortana/1.6 (https://hortana.example)");
    EXPECT_EQ(request.acceptLanguage, "de,en;q=0.8");
}

TEST_F(SvcAddressGeocoderTest, AnAddressWithQueryCharactersArrivesAsOneIntactValue)
{
    AddressGeocoder search = geocoder();
    const QString address = u"Weg 3 & Söhne #2, Straße=Nord?x"_qs;
    EXPECT_TRUE(awaitTask(search.geocode(address)));
    ASSERT_EQ(server.requests().size(), 1);
    const QUrlQuery &query = server.requests().first().query;
    EXPECT_EQ(query.queryItemValue(u"q"_qs, QUrl::FullyDecoded), address);
    EXPECT_EQ(query.queryItems().size(), 3);
}

TEST_F(SvcAddressGeocoderTest, AnswersThatFindNothingGiveNoneAndLogNoAddress)
{
    struct Case
    {
        const char *address;
        bool logged;
    };
    // An empty list is an ordinary answer; a refusal is a debug note; the rest are errors.
    const Case cases[] = {{"Bei nowhere 7, Kleinkleckersdorf", false},
                          {"Hof fails 1, Kleinkleckersdorf", false},
                          {"Gasse garbled 2, Kleinkleckersdorf", true}};
    AddressGeocoder search = geocoder();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        logs.lines.clear();
        EXPECT_FALSE(awaitTask(search.geocode(QString::fromUtf8(c.address))));
        EXPECT_EQ(!logs.lines.isEmpty(), c.logged) << logs.lines.join(u'\n').toStdString();
        for (const QString &line : logs.lines)
            EXPECT_FALSE(line.contains(u"Kleinkleckersdorf"_qs)) << line.toStdString();
    }
}

TEST_F(SvcAddressGeocoderTest, AnAnswerAfterTheTimeLimitFindsNothing)
{
    server.setLateMs(1500);
    AddressGeocoder search = geocoder(std::chrono::milliseconds(300));
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(awaitTask(search.geocode(u"Am late Bach 1, Kleinkleckersdorf"_qs)));
    EXPECT_LT(clock.elapsed(), 1400);
    ASSERT_EQ(logs.lines.size(), 1);
    EXPECT_FALSE(logs.lines.first().contains(u"Kleinkleckersdorf"_qs)) << logs.lines.first().toStdString();
}

TEST_F(SvcAddressGeocoderTest, TheAddressAndPostalCodeSearchesKeepOnePace)
{
    NominatimPace shared{std::chrono::milliseconds(300)};
    AddressGeocoder search(network, QUrl(server.hosts().nominatim), u"https://hortana.example"_qs, shared);
    hortana::services::PostalCodeGeocodingHelper postal(network, QUrl(server.hosts().nominatim), shared);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(awaitTask(search.geocode(u"Marktplatz 1, Freising"_qs)));
    awaitTask(postal.resolve(u"DE"_qs, u"85354"_qs));
    EXPECT_TRUE(awaitTask(search.geocode(u"Domberg 2, Freising"_qs)));
    EXPECT_EQ(server.requests().size(), 3);
    // Three requests a pace apart: the third starts two intervals after the first.
    EXPECT_GE(clock.elapsed(), 590);
}
