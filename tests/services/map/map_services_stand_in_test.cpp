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

QJsonDocument getJson(const QString &url, int *status = nullptr)
{
    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(QNetworkRequest(QUrl(url)));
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
    EXPECT_TRUE(results[1].toObject().value(u"elevation"_qs).isDouble());
    int status = 0;
    getJson(server.baseUrl() + u"/nowhere"_qs, &status);
    EXPECT_EQ(status, 404);
}
