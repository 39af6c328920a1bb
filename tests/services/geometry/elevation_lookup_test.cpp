// The elevation lookup against a small HTTP stand-in: the request it sends and how it reads answers.
#include "services/geometry/elevation_lookup.h"

#include "domain/core/logger.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using hortana::domain::GeoPoint;
using hortana::services::ElevationLookup;

namespace {

// Answers every request with one fixed status and body and keeps the request targets.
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

    [[nodiscard]] QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }
    [[nodiscard]] const QStringList &targets() const { return m_targets; }
    void close() { m_server.close(); }

private:
    void serve(QTcpSocket *socket)
    {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            m_buffer += socket->readAll();
            if (!m_buffer.contains("\r\n\r\n"))
                return;
            m_targets << QString::fromLatin1(m_buffer.split(' ').value(1));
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
    QStringList m_targets;
};

struct ErrorLog
{
    QStringList messages;
    hortana::domain::LogSink previous = hortana::domain::setLogSink(
        [this](const QString &, const QString &message, const QString &, const QString &) { messages << message; });
    ~ErrorLog() { hortana::domain::setLogSink(previous); }
};

} // namespace

TEST(ElevationLookupTest, AsksForTheLocationAndReadsTheFirstResult)
{
    StandIn standIn(200, R"({"results":[{"latitude":50.1,"longitude":8.6,"elevation":112.5}]})");
    QNetworkAccessManager network;
    ElevationLookup lookup(network, standIn.url());
    ErrorLog log;
    EXPECT_EQ(QCoro::waitFor(lookup.getElevation({50.1, 8.625})), 112.5);
    ASSERT_EQ(standIn.targets().size(), 1);
    EXPECT_EQ(standIn.targets()[0], u"/api/v1/lookup?locations=50.1,8.625");
    EXPECT_TRUE(log.messages.isEmpty());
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
        ElevationLookup lookup(network, standIn.url());
        ErrorLog log;
        EXPECT_EQ(QCoro::waitFor(lookup.getElevation({50.0, 8.0})), std::nullopt);
        ASSERT_EQ(log.messages.size(), 1);
        EXPECT_TRUE(log.messages[0].startsWith(u"❌ Error fetching elevation: "));
    }

    // Nobody listening.
    StandIn gone(200, "");
    const QUrl url = gone.url();
    gone.close();
    ElevationLookup lookup(network, url);
    ErrorLog log;
    EXPECT_EQ(QCoro::waitFor(lookup.getElevation({50.0, 8.0})), std::nullopt);
    EXPECT_EQ(log.messages.size(), 1);
}

TEST(ElevationLookupTest, BaseUrlWithAPathKeepsIt)
{
    QNetworkAccessManager network;
    const ElevationLookup lookup(network, QUrl(QStringLiteral("http://maps.local/elevation/")));
    EXPECT_EQ(lookup.lookupUrl({-12.5, 130.25}).toString(),
              u"http://maps.local/elevation/api/v1/lookup?locations=-12.5,130.25");
}
