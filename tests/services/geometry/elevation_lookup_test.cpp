// The elevation lookup against a small HTTP stand-in: the request it sends and how it reads answers.
#include "services/geometry/elevation_lookup.h"

#include "domain/core/logger.h"
#include "services/map/map_service_settings.h"
#include "support/map_services_stand_in.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using hortana::domain::GeoPoint;
using hortana::domain::MapServiceHosts;
using hortana::services::ElevationLookup;

namespace {

// Forces answers the map-services stand-in never gives: one fixed status and body for every request.
class StandIn final : public QObject
{
public:
    StandIn(int status, QByteArray body)
        : m_status(status)
        , m_body(std::move(body))
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
        m_server.listen(QHostAddress::LocalHost);
    }

    [[nodiscard]] MapServiceHosts hosts() const
    {
        MapServiceHosts hosts;
        hosts.openElevation = QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
        return hosts;
    }
    void close() { m_server.close(); }

private:
    void serve(QTcpSocket *socket)
    {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            m_buffer += socket->readAll();
            if (!m_buffer.contains("\r\n\r\n"))
                return;
            m_buffer.clear();
            socket->write(QStringLiteral("HTTP/1.1 %1 X\r\nContent-Type: application/json\r\nContent-Length: %2\r\n"
                                         "Connection: close\r\n\r\n")
                              .arg(m_status)
                              .arg(m_body.size())
                              .toLatin1()
                          + m_body);
            socket->disconnectFromHost();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer m_server;
    int m_status;
    QByteArray m_body;
    QByteArray m_buffer;
};

struct ErrorLog
{
    QStringList messages;
    hortana::domain::LogSink previous = hortana::domain::setLogSink(
        [this](const QString &, const QString &message, const QString &, const QString &) { messages << message; });
    ~ErrorLog() { hortana::domain::setLogSink(previous); }
};

} // namespace

TEST(ElevationLookupTest, AsksTheMapServicesForTheLocationAndReadsTheFirstResult)
{
    hortana::test::MapServicesStandIn standIn;
    ASSERT_TRUE(standIn.start());
    QNetworkAccessManager network;
    ElevationLookup lookup(network, standIn.hosts());
    ErrorLog log;
    const auto elevation = QCoro::waitFor(lookup.getElevation({50.1, 8.625}));
    ASSERT_TRUE(elevation);
    EXPECT_GT(*elevation, 0.0);
    ASSERT_EQ(standIn.requests().size(), 1);
    const auto &request = standIn.requests()[0];
    EXPECT_EQ(request.method, u"GET");
    EXPECT_EQ(request.path, u"/elevation/api/v1/lookup");
    EXPECT_EQ(request.query.queryItemValue(QStringLiteral("locations")), u"50.1,8.625");
    EXPECT_EQ(request.userAgent, hortana::services::MapServiceSettings::userAgent());
    EXPECT_TRUE(log.messages.isEmpty());

    // Another point of the same terrain answers another height.
    EXPECT_NE(QCoro::waitFor(lookup.getElevation({50.6, 9.4})), elevation);
}

TEST(ElevationLookupTest, EveryFailureGivesNoneAndAnErrorLog)
{
    struct Case
    {
        const char *what;
        int status;
        QByteArray body;
    };
    const Case cases[] = {
        {"not found", 404, R"({"results":[{"elevation":1}]})"},
        {"server error", 500, ""},
        {"bad JSON", 200, "{results"},
        {"no results", 200, R"({"results":[]})"},
        {"results not a list", 200, R"({"results":{"elevation":1}})"},
        {"elevation not a number", 200, R"({"results":[{"elevation":"high"}]})"},
        {"elevation missing", 200, R"({"results":[{"latitude":1}]})"},
    };
    QNetworkAccessManager network;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        StandIn standIn(c.status, c.body);
        ElevationLookup lookup(network, standIn.hosts());
        ErrorLog log;
        EXPECT_EQ(QCoro::waitFor(lookup.getElevation({50.0, 8.0})), std::nullopt);
        ASSERT_EQ(log.messages.size(), 1);
        EXPECT_TRUE(log.messages[0].startsWith(u"❌ Error fetching elevation: "));
    }

    // Nobody listening.
    StandIn gone(200, "");
    const MapServiceHosts hosts = gone.hosts();
    gone.close();
    ElevationLookup lookup(network, hosts);
    ErrorLog log;
    EXPECT_EQ(QCoro::waitFor(lookup.getElevation({50.0, 8.0})), std::nullopt);
    EXPECT_EQ(log.messages.size(), 1);
}

TEST(ElevationLookupTest, BaseUrlWithAPathKeepsIt)
{
    QNetworkAccessManager network;
    MapServiceHosts hosts;
    hosts.openElevation = QStringLiteral("http://maps.local/elevation/");
    const ElevationLookup lookup(network, hosts);
    EXPECT_EQ(lookup.lookupUrl({-12.5, 130.25}).toString(),
              u"http://maps.local/elevation/api/v1/lookup?locations=-12.5,130.25");
}
