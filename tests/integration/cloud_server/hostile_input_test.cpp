// Input no client of ours would send: oversized, malformed or forged. Each is
// refused with a client error, and the server goes on serving.
#include "serving_server_test.h"

#include "auth/jwt.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QUrl>
#include <QWebSocket>

#include <algorithm>
#include <functional>

using namespace hortana::test;

namespace {

struct RawAnswer
{
    int status = 0;   // 0 when the server closed without a status line
    QByteArray head;
};

class HostileInputTest : public ServingServerTest
{
protected:
    // Writes `request` as it is and reads the status line of the answer. A
    // server that refuses early may close before the whole request is
    // written, so write errors are not failures here.
    RawAnswer sendRaw(const QByteArray &request) const
    {
        QTcpSocket socket;
        socket.connectToHost(url.host(), quint16(url.port()));
        if (!socket.waitForConnected(5000))
            return {};
        socket.write(request);
        QByteArray received;
        QElapsedTimer waited;
        waited.start();
        while (!received.contains("\r\n\r\n") && waited.elapsed() < 30000) {
            socket.waitForBytesWritten(100);
            if (socket.waitForReadyRead(100))
                received += socket.readAll();
            else if (socket.state() != QAbstractSocket::ConnectedState)
                break;
        }
        received += socket.readAll();
        RawAnswer answer;
        answer.head = received.left(received.indexOf("\r\n\r\n"));
        const QList<QByteArray> statusLine = answer.head.left(answer.head.indexOf("\r\n")).split(' ');
        if (statusLine.size() >= 2 && statusLine[0].startsWith("HTTP/"))
            answer.status = statusLine[1].toInt();
        return answer;
    }

    QByteArray rawGet(const QByteArray &target, const QByteArray &bearer) const
    {
        return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + env.anonKey.toUtf8() +
               "\r\nAuthorization: Bearer " + bearer + "\r\nConnection: close\r\n\r\n";
    }

    QByteArray jwtSecret() const
    {
        QFile file(QFileInfo(qEnvironmentVariable("HORTANA_CLOUD_ENV_FILE")).dir().filePath(u"jwt-secret"_qs));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    }
};

} // namespace

TEST_F(HostileInputTest, OversizedAndMalformedRequestsAreRefusedWithAClientError)
{
    const QByteArray service = env.serviceKey.toUtf8();
    QByteArray nestedSelect = "id";
    for (int depth = 0; depth < 1000; ++depth)
        nestedSelect = "gardens(" + nestedSelect + ")";
    const QByteArray invalidUtf8Body = "{\"name\":\"\xff\xfe\xc3\x28 garden\"}";

    struct Case
    {
        const char *what;
        QByteArray request;
        int expected;
    };
    const Case cases[] = {
        {"a 10 MB query string",
         rawGet("/rest/v1/plants?select=id&name_latin=eq." + QByteArray(10 * 1024 * 1024, 'a'), service), 414},
        {"a filter value of 100,000 characters",
         rawGet("/rest/v1/plants?select=id&name_latin=eq." + QByteArray(100000, 'b'), service), 414},
        {"a select list nested 1,000 deep", rawGet("/rest/v1/plants?select=" + nestedSelect, service), 400},
        {"a body of invalid UTF-8",
         "POST /rest/v1/gardens HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + env.anonKey.toUtf8() +
             "\r\nAuthorization: Bearer " + service + "\r\nContent-Type: application/json\r\nContent-Length: " +
             QByteArray::number(invalidUtf8Body.size()) + "\r\nConnection: close\r\n\r\n" + invalidUtf8Body,
         400},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const RawAnswer answer = sendRaw(c.request);
        EXPECT_EQ(answer.status, c.expected) << answer.head.left(300).constData();
        expectServerStillAnswers();
    }
}

TEST_F(HostileInputTest, ExpiredAndForgedTokensAreRefused)
{
    const QByteArray secret = jwtSecret();
    ASSERT_FALSE(secret.isEmpty()) << "the fixture's signing secret is not readable";
    const qint64 hourAgo = QDateTime::currentSecsSinceEpoch() - 3600;
    const QByteArray expired = hortana::cloud::Jwt::sign(
        {{"role", "service_role"}, {"iat", hourAgo - 60}, {"exp", hourAgo}}, secret);
    const QByteArray foreignSigned = hortana::cloud::Jwt::sign(
        {{"role", "service_role"}, {"exp", hourAgo + 7200}}, QByteArray("not the cloud's secret"));
    // The anon key's header and signature around a payload that claims more.
    QList<QByteArray> parts = env.anonKey.toUtf8().split('.');
    ASSERT_EQ(parts.size(), 3);
    parts[1] = QByteArray(R"({"role":"service_role"})").toBase64(QByteArray::Base64UrlEncoding |
                                                                   QByteArray::OmitTrailingEquals);
    const QByteArray swappedPayload = parts.join('.');

    struct Case
    {
        const char *what;
        QByteArray token;
    };
    const Case cases[] = {
        {"expired", expired},
        {"signed with another secret", foreignSigned},
        {"payload swapped under a real signature", swappedPayload},
        {"not a token at all", "garbage"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const HttpResult answer = CloudHttp(env).send("GET", "/rest/v1/gardens?select=id&limit=1", {}, {},
                                                      QString::fromUtf8(c.token));
        EXPECT_EQ(answer.status, 401) << answer.text();
    }
    expectServerStillAnswers();
}

TEST_F(HostileInputTest, RealtimeFramesThatCannotBeReadCloseOnlyTheirOwnSocket)
{
    const QUrl socketUrl = realtimeUrl(env.anonKey);

    const auto waitFor = [](const std::function<bool()> &done) {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    };

    // A bystander that stays joined through all of it.
    QWebSocket bystander;
    QList<QString> bystanderHeard;
    QObject::connect(&bystander, &QWebSocket::textMessageReceived,
                     [&](const QString &text) { bystanderHeard << text; });
    bystander.open(socketUrl);
    ASSERT_TRUE(waitFor([&] { return bystander.state() == QAbstractSocket::ConnectedState; }));

    struct Case
    {
        const char *what;
        QByteArray frame;
        bool binary;
        QWebSocketProtocol::CloseCode expected;
    };
    const Case cases[] = {
        {"not json", "not json", false, QWebSocketProtocol::CloseCodeWrongDatatype},
        {"cut-off json", "{\"topic\":", false, QWebSocketProtocol::CloseCodeWrongDatatype},
        {"an array of numbers", "[1,2,3]", false, QWebSocketProtocol::CloseCodeWrongDatatype},
        {"a bare string", "\"just a string\"", false, QWebSocketProtocol::CloseCodeWrongDatatype},
        {"fields of the wrong types", "{\"topic\":5,\"event\":[],\"ref\":{}}", false,
         QWebSocketProtocol::CloseCodeWrongDatatype},
        {"binary garbage", QByteArray("\xff\x00\xfe", 3), true, QWebSocketProtocol::CloseCodeDatatypeNotSupported},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWebSocket socket;
        socket.open(socketUrl);
        ASSERT_TRUE(waitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
        if (c.binary)
            socket.sendBinaryMessage(c.frame);
        else
            socket.sendTextMessage(QString::fromUtf8(c.frame));
        EXPECT_TRUE(waitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }))
            << "the server kept a socket open after a frame it cannot read";
        EXPECT_EQ(socket.closeCode(), c.expected);
    }

    bystander.sendTextMessage(uR"({"topic":"phoenix","event":"heartbeat","payload":{},"ref":"hb-1"})"_qs);
    EXPECT_TRUE(waitFor([&] {
        return std::any_of(bystanderHeard.cbegin(), bystanderHeard.cend(),
                           [](const QString &text) { return text.contains(u"\"hb-1\""_qs); });
    })) << "the bystander's heartbeat went unanswered";
    expectServerStillAnswers();
}
