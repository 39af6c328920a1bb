// Postal-code geocoding against a small local Nominatim-like server: the request
// sent, how answers are read and cached, pacing of many requests, and country boxes.
#include "services/geocoding/country_bounds.h"
#include "services/geocoding/postal_code_geocoding_helper.h"

#include "domain/core/logger.h"
#include "support/await_task.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <functional>

using hortana::domain::LatLng;
using hortana::domain::LatLngBounds;
using hortana::services::CountryBounds;
using hortana::services::PostalCodeGeocodingHelper;
using hortana::test::awaitTask;

namespace {

struct Answer
{
    int status = 200;
    QByteArray body;
};

// Answers every request through `reply`, and records what came in and when.
class NominatimServer final : public QObject
{
public:
    struct Request
    {
        QString path;
        QByteArray rawQuery;
        QUrlQuery query;
        QByteArray userAgent;
        qint64 atMs = 0;
    };

    std::function<Answer(const Request &)> reply = [](const Request &) { return Answer{200, "[]"}; };
    QList<Request> requests;

    NominatimServer()
    {
        m_clock.start();
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
        m_server.listen(QHostAddress::LocalHost);
    }

    [[nodiscard]] QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/nominatim").arg(m_server.serverPort())); }
    void close() { m_server.close(); }
    // Milliseconds on the clock that stamps the requests.
    [[nodiscard]] qint64 nowMs() const { return m_clock.elapsed(); }

private:
    void serve(QTcpSocket *socket)
    {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> lines = buffer->first(end).split('\n');
            const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
            const QByteArray target = requestLine.value(1);
            Request request;
            request.path = QString::fromLatin1(target.split('?').first());
            request.rawQuery = target.contains('?') ? target.mid(target.indexOf('?') + 1) : QByteArray();
            request.query = QUrlQuery(QString::fromLatin1(request.rawQuery));
            for (const QByteArray &line : lines) {
                if (line.toLower().startsWith("user-agent:"))
                    request.userAgent = line.mid(11).trimmed();
            }
            request.atMs = m_clock.elapsed();
            requests << request;
            const Answer answer = reply(request);
            socket->write(QStringLiteral("HTTP/1.1 %1 X\r\nContent-Type: application/json\r\nContent-Length: %2\r\n"
                                         "Connection: close\r\n\r\n")
                              .arg(answer.status)
                              .arg(answer.body.size())
                              .toLatin1() +
                          answer.body);
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer m_server;
    QElapsedTimer m_clock;
};

// Nominatim writes coordinates as texts.
QByteArray place(const char *lat, const char *lon)
{
    return QByteArray("[{\"place_id\":1,\"lat\":\"") + lat + "\",\"lon\":\"" + lon + "\",\"display_name\":\"x\"}]";
}

struct ErrorLog
{
    QStringList messages;
    hortana::domain::LogSink previous = hortana::domain::setLogSink(
        [this](const QString &, const QString &message, const QString &, const QString &) { messages << message; });
    ~ErrorLog() { hortana::domain::setLogSink(previous); }
};

class SvcPostalCodeGeocodingTest : public ::testing::Test
{
protected:
    NominatimServer server;
    QNetworkAccessManager network;
    // A short pacing interval keeps the tests quick; the pacing rule is the same.
    hortana::services::NominatimPace pace{std::chrono::milliseconds(200)};
    PostalCodeGeocodingHelper helper{network, server.base(), pace};
    ErrorLog errors;
};

} // namespace

TEST_F(SvcPostalCodeGeocodingTest, AsksThePostalCodeSearchOnceAndThenAnswersFromTheCache)
{
    server.reply = [](const NominatimServer::Request &) { return Answer{200, place("52.5323", "13.3846")}; };

    const auto first = awaitTask(helper.resolve(u"DE"_qs, u"10115"_qs));
    ASSERT_TRUE(first.has_value());
    EXPECT_DOUBLE_EQ(first->latitude, 52.5323);
    EXPECT_DOUBLE_EQ(first->longitude, 13.3846);

    ASSERT_EQ(server.requests.size(), 1);
    const auto &request = server.requests.first();
    EXPECT_EQ(request.path, u"/nominatim/search"_qs);
    EXPECT_EQ(request.rawQuery, "postalcode=10115&countrycodes=de&format=json&limit=1");
    EXPECT_EQ(request.userAgent, "Hortana-App");

    const auto second = awaitTask(helper.resolve(u"DE"_qs, u"10115"_qs));
    EXPECT_EQ(second, first);
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_EQ(helper.cached(u"DE-10115"_qs), first);
    // The key keeps the country code as given: another spelling is another key.
    EXPECT_FALSE(helper.cached(u"de-10115"_qs).has_value());
    EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(SvcPostalCodeGeocodingTest, ShortPostalCodesSendNoRequest)
{
    for (const QString &code : {u""_qs, u"1"_qs, u"12"_qs})
        EXPECT_FALSE(awaitTask(helper.resolve(u"DE"_qs, code)).has_value()) << code.toStdString();
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(SvcPostalCodeGeocodingTest, FailedAnswersGiveNothingAndAreNotCached)
{
    struct Case
    {
        const char *name;
        Answer answer;
        bool loggedAsError;
    };
    const Case cases[] = {
        {"empty list", {200, "[]"}, false},
        {"server error", {503, place("1", "2")}, false},
        {"coordinates not numbers", {200, place("north", "13.4")}, false},
        {"lat as a number", {200, "[{\"lat\":52.5,\"lon\":\"13.4\"}]"}, true},
        {"lon missing", {200, "[{\"lat\":\"52.5\"}]"}, true},
        {"not a list", {200, "{\"lat\":\"52.5\",\"lon\":\"13.4\"}"}, true},
        {"not JSON", {200, "<html>busy</html>"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.requests.clear();
        errors.messages.clear();
        server.reply = [&c](const NominatimServer::Request &) { return c.answer; };
        EXPECT_FALSE(awaitTask(helper.resolve(u"AT"_qs, u"1010"_qs)).has_value());
        EXPECT_FALSE(awaitTask(helper.resolve(u"AT"_qs, u"1010"_qs)).has_value());
        // Not cached: the second call asked again.
        EXPECT_EQ(server.requests.size(), 2);
        const QStringList expectedErrors =
            c.loggedAsError ? QStringList{u"Geocoding exception"_qs, u"Geocoding exception"_qs} : QStringList{};
        EXPECT_EQ(errors.messages, expectedErrors);
    }
    EXPECT_FALSE(helper.cached(u"AT-1010"_qs).has_value());
}

TEST_F(SvcPostalCodeGeocodingTest, AnUnreachableServiceGivesNothing)
{
    server.close();
    EXPECT_FALSE(awaitTask(helper.resolve(u"DE"_qs, u"10115"_qs)).has_value());
    EXPECT_EQ(errors.messages, QStringList{u"Geocoding exception"_qs});
}

TEST_F(SvcPostalCodeGeocodingTest, QueryValuesAreEncodedAndCannotAddParameters)
{
    server.reply = [](const NominatimServer::Request &) { return Answer{200, place("1.5", "2.5")}; };
    const QString postal = u"12 3&limit=50+#x"_qs;
    ASSERT_TRUE(awaitTask(helper.resolve(u"G&B"_qs, postal)).has_value());
    ASSERT_EQ(server.requests.size(), 1);
    const QUrlQuery &query = server.requests.first().query;
    EXPECT_EQ(query.queryItemValue(u"postalcode"_qs, QUrl::FullyDecoded), postal);
    EXPECT_EQ(query.queryItemValue(u"countrycodes"_qs, QUrl::FullyDecoded), u"g&b"_qs);
    EXPECT_EQ(query.allQueryItemValues(u"limit"_qs), QStringList{u"1"_qs});
    EXPECT_EQ(query.queryItems().size(), 4);
}

TEST_F(SvcPostalCodeGeocodingTest, BatchKeepsTheFoundCodesPacesRequestsAndFillsTheCache)
{
    server.reply = [](const NominatimServer::Request &request) {
        const QString code = request.query.queryItemValue(u"postalcode"_qs);
        if (code == u"99999")
            return Answer{200, "[]"};
        return Answer{200, place(code == u"80331" ? "48.1" : "52.5", "11.5")};
    };
    const QList<QVariantMap> items = {
        {{u"postalCode"_qs, u"10115"_qs}, {u"countryCode"_qs, u"DE"_qs}},
        {{u"postalCode"_qs, u"80331"_qs}, {u"countryCode"_qs, u"DE"_qs}},
        {{u"postalCode"_qs, u"99999"_qs}, {u"countryCode"_qs, u"DE"_qs}},
        {{u"postalCode"_qs, u"10115"_qs}, {u"countryCode"_qs, u"DE"_qs}}, // resolved again, one entry
        {{u"countryCode"_qs, u"DE"_qs}},                                  // no postal code: no request
    };
    const qint64 startedMs = server.nowMs();
    const QMap<QString, LatLng> found = awaitTask(helper.resolveBatch(items));
    EXPECT_EQ(found.keys(), (QStringList{u"DE-10115"_qs, u"DE-80331"_qs}));
    EXPECT_DOUBLE_EQ(found.value(u"DE-80331"_qs).latitude, 48.1);

    // Started together, the four requests went out one interval apart: the
    // n-th cannot reach the server before n intervals have passed (a busy
    // machine delays arrivals, never advances them; 2 ms for clock rounding).
    ASSERT_EQ(server.requests.size(), 4);
    for (qsizetype i = 1; i < server.requests.size(); ++i)
        EXPECT_GE(server.requests[i].atMs - startedMs, 200 * i - 2) << i;

    // The batch filled the cache: no further request.
    EXPECT_TRUE(awaitTask(helper.resolve(u"DE"_qs, u"80331"_qs)).has_value());
    EXPECT_EQ(server.requests.size(), 4);
}

TEST(SvcCountryBoundsTest, BoxesByCodeWithGermanyAsFallback)
{
    const LatLngBounds austria = CountryBounds::get(u"at"_qs);
    EXPECT_EQ(austria, (LatLngBounds{49.02, 46.37, 17.16, 9.53}));
    const LatLngBounds germany{55.1, 47.27, 15.04, 5.87};
    EXPECT_EQ(CountryBounds::get(u"XX"_qs), germany);
    EXPECT_EQ(CountryBounds::get(u""_qs), germany);
    EXPECT_FALSE(CountryBounds::find(u"XX"_qs).has_value());
    // Southern and western boxes keep their signs; the box reaches the date line.
    EXPECT_EQ(CountryBounds::get(u"NZ"_qs), (LatLngBounds{-34.39, -47.29, 178.56, 166.44}));
    EXPECT_EQ(CountryBounds::get(u"RU"_qs).east, 180.0);
    EXPECT_TRUE(CountryBounds::get(u"US"_qs).contains({40.7, -74.0}));
}
