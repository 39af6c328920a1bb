// The map-services stand-in answers search and elevation as the public services do.
#include "support/map_services_stand_in.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

using hortana::test::MapServicesStandIn;

namespace {

// Fetches an address and waits for the answer, storing the HTTP status if asked to. A body that is
// not JSON gives a null document, whose array and object are empty.
QJsonDocument getJson(const QString &url, int *status = nullptr)
{
    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(QNetworkRequest(QUrl(url)));
    // Waiting this way keeps the event loop running, which the network classes need to deliver the
    // reply; a plain blocking loop would never see it finish.
    EXPECT_TRUE(QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000));
    if (status)
        *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
    reply->deleteLater();
    return doc;
}

} // namespace

TEST(MapServicesStandInTest, AnswersAnAddressSearchLikeNominatim)
{
    MapServicesStandIn server;
    ASSERT_TRUE(server.start());
    const QJsonArray results =
        getJson(server.hosts().nominatim + u"/search?q=Hauptstra%C3%9Fe%201%20Berlin&format=json&limit=5"_qs).array();
    ASSERT_EQ(results.size(), 1);
    const QJsonObject first = results.first().toObject();
    EXPECT_TRUE(first.value(u"display_name"_qs).toString().startsWith(u"Hauptstraße 1 Berlin"));
    // Nominatim gives coordinates as texts.
    EXPECT_TRUE(first.value(u"lat"_qs).isString());
    // A text that is no number converts to 0, so this also proves that the latitude can be parsed.
    EXPECT_GT(first.value(u"lat"_qs).toString().toDouble(), 47.0);
    EXPECT_TRUE(getJson(server.hosts().nominatim + u"/search?q=&format=json"_qs).array().isEmpty());
    EXPECT_EQ(server.requests().first().query.queryItemValue(u"format"_qs), u"json");
}

TEST(MapServicesStandInTest, AnswersElevationLookupsForEachLocation)
{
    MapServicesStandIn server;
    ASSERT_TRUE(server.start());
    const QJsonObject answer =
        getJson(server.hosts().openElevation + u"/api/v1/lookup?locations=50.1,10.2|48.0,11.5"_qs).object();
    const QJsonArray results = answer.value(u"results"_qs).toArray();
    ASSERT_EQ(results.size(), 2);
    EXPECT_DOUBLE_EQ(results[0].toObject().value(u"latitude"_qs).toDouble(), 50.1);
    // Unlike the coordinates of the address search, the elevation is a JSON number.
    EXPECT_TRUE(results[1].toObject().value(u"elevation"_qs).isDouble());
    int status = 0;
    getJson(server.baseUrl() + u"/nowhere"_qs, &status);
    EXPECT_EQ(status, 404);
}

TEST(MapServicesStandInTest, AnswersPostalCodeSearchesAndCountsThemPerCode)
{
    MapServicesStandIn server;
    ASSERT_TRUE(server.start());
    // Both placeholders are filled by one arg call, so the digits of a postal code are not taken
    // for a placeholder.
    const QString search = server.hosts().nominatim + u"/search?format=json&limit=1&postalcode=%1&countrycodes=%2"_qs;
    const QJsonArray berlin = getJson(search.arg(u"10115"_qs, u"de"_qs)).array();
    ASSERT_EQ(berlin.size(), 1);
    EXPECT_EQ(berlin.first().toObject().value(u"lat"_qs).toString().toDouble(), 52.5323);
    EXPECT_EQ(berlin.first().toObject().value(u"lon"_qs).toString().toDouble(), 13.3846);
    // The answer is not needed: the repeat is there to raise the count for this code to 2.
    getJson(search.arg(u"10115"_qs, u"de"_qs));
    // Another country's code of the same digits lies elsewhere, and stays where it is.
    const QJsonArray vienna = getJson(search.arg(u"1010"_qs, u"at"_qs)).array();
    ASSERT_EQ(vienna.size(), 1);
    // Asked for with "AT" while the request said "at": the case of the country does not matter.
    // The point holds the latitude in x.
    const auto point = MapServicesStandIn::postalCodePoint(u"AT"_qs, u"1010"_qs);
    ASSERT_TRUE(point.has_value());
    EXPECT_EQ(vienna.first().toObject().value(u"lat"_qs).toString().toDouble(), point->x());
    EXPECT_NE(MapServicesStandIn::postalCodePoint(u"at"_qs, u"10115"_qs), MapServicesStandIn::postalCodePoint(u"de"_qs, u"10115"_qs));
    // A code without a place gives an empty list, yet its request is counted like the others.
    EXPECT_TRUE(getJson(search.arg(QString::fromLatin1(MapServicesStandIn::unresolvablePostalCode), u"de"_qs)).array().isEmpty());

    EXPECT_EQ(server.postalCodeRequests(u"DE"_qs, u"10115"_qs), 2);
    EXPECT_EQ(server.postalCodeRequests(u"AT"_qs, u"1010"_qs), 1);
    EXPECT_EQ(server.postalCodeRequests(u"AT"_qs, u"10115"_qs), 0);
    // Two requests for 10115, one for 1010 and one for the unresolvable code make 4; the direct
    // calls of postalCodePoint send no request.
    EXPECT_EQ(server.postalCodeRequestTotal(), 4);
    // An address search is no postal-code search.
    getJson(server.hosts().nominatim + u"/search?q=10115&format=json"_qs);
    EXPECT_EQ(server.postalCodeRequestTotal(), 4);
    EXPECT_EQ(server.tileRequestCount(), 0);
}
