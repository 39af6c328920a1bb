// Clients that hang up before their answer is ready: the server drops the
// answer and goes on serving everyone else.
#include "serving_server_test.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>
#include <QWebSocket>

using namespace hortana::test;

namespace {

class HungUpClientsTest : public ServingServerTest
{
};

} // namespace

TEST_F(HungUpClientsTest, RequestsWhoseClientsHangUpAtOnceLeaveTheServerServing)
{
    const QByteArray request = "GET /rest/v1/plants?select=*&limit=300 HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " +
                               env.serviceKey.toUtf8() + "\r\nAuthorization: Bearer " + env.serviceKey.toUtf8() +
                               "\r\n\r\n";
    // The worker's answer and the hang-up race each other: vary the delay so
    // some clients leave before and some while the worker runs.
    for (int i = 0; i < 800; ++i) {
        QTcpSocket socket;
        socket.connectToHost(url.host(), quint16(url.port()));
        ASSERT_TRUE(socket.waitForConnected(5000)) << "connection " << i << " refused: the server is gone";
        socket.write(request);
        ASSERT_TRUE(socket.waitForBytesWritten(5000));
        if (i % 3)
            QThread::usleep(unsigned(200 * (i % 11)));
        socket.abort();
    }
    expectServerStillAnswers();
}

TEST_F(HungUpClientsTest, RealtimeClientsThatLeaveDuringTheirJoinLeaveTheServerServing)
{
    const QUrl socketUrl = realtimeUrl(env.serviceKey);
    const QString join =
        uR"({"topic":"realtime:hangup","event":"phx_join","ref":"1","join_ref":"1","payload":{"config":{"postgres_changes":[{"event":"*","schema":"public","table":"plants"}]}}})"_qs;
    for (int i = 0; i < 60; ++i) {
        QWebSocket socket;
        bool open = false;
        QObject::connect(&socket, &QWebSocket::connected, [&] { open = true; });
        socket.open(socketUrl);
        QElapsedTimer waited;
        waited.start();
        while (!open && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_TRUE(open) << "websocket " << i << " did not open: the server is gone";
        socket.sendTextMessage(join);
        socket.flush();
        socket.abort();
    }
    expectServerStillAnswers();
}
