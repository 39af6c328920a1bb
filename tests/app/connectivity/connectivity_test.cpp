// Connectivity: the platform's state, confirmed by probing a real HTTP endpoint.
#include "app/connectivity/connectivity_service.h"

#include <gtest/gtest.h>

#include <QCoroTask>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using namespace hortana::app;

namespace {

// Answers every request with 200, or (when `silent`) accepts and never answers; while it
// hangs up, it ends each connection at once without an answer.
class HealthEndpoint final : public QObject
{
public:
    explicit HealthEndpoint(bool silent = false)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this, silent] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++m_connections;
                if (m_hangingUp) {
                    socket->abort();
                    continue;
                }
                if (silent)
                    continue;
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    socket->readAll();
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
                    socket->disconnectFromHost();
                });
            }
        });
    }
    bool listen(quint16 port = 0) { return m_server.listen(QHostAddress::LocalHost, port); }
    void close() { m_server.close(); }
    void setHangingUp(bool hangingUp) { m_hangingUp = hangingUp; }
    [[nodiscard]] int connections() const { return m_connections; }
    [[nodiscard]] QUrl url() const { return QUrl(u"http://127.0.0.1:%1"_qs.arg(m_server.serverPort())); }
    [[nodiscard]] quint16 port() const { return m_server.serverPort(); }

private:
    QTcpServer m_server;
    bool m_hangingUp = false;
    int m_connections = 0;
};

// The platform's first report reaches the cubit from the event loop (the default source says ethernet).
[[nodiscard]] bool firstReportArrived(const ConnectivityCubit &cubit)
{
    return QTest::qWaitFor([&cubit] { return !cubit.isOffline(); }, 5000);
}

} // namespace

TEST(ConnectivityCubitTest, StartsOfflineThenFollowsThePlatform)
{
    ManualNetworkStatusSource source({ConnectivityResult::wifi, ConnectivityResult::ethernet});
    ConnectivityCubit cubit(&source);
    EXPECT_TRUE(cubit.isOffline());
    QSignalSpy changes(&cubit, &ConnectivityCubit::stateChanged);
    ASSERT_TRUE(changes.wait(1000));
    EXPECT_EQ(cubit.state(), (ConnectivityState{true, ConnectivityResult::wifi}));

    source.set({ConnectivityResult::wifi});
    EXPECT_EQ(changes.count(), 1) << "an equal state is not emitted again";
    source.set({ConnectivityResult::none});
    EXPECT_TRUE(cubit.isOffline());
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(ConnectivityCubit::stateFor({}), (ConnectivityState{false, ConnectivityResult::none}));
}

TEST(ConnectivityServiceTest, ProbeFollowsTheCloudAndReconnectFiresOnce)
{
    HealthEndpoint endpoint;
    ASSERT_TRUE(endpoint.listen());
    const quint16 port = endpoint.port();
    ManualNetworkStatusSource source;
    ConnectivityCubit cubit(&source);
    ASSERT_TRUE(firstReportArrived(cubit));
    ConnectivityService service(&cubit, endpoint.url(), u"anon"_qs);
    QSignalSpy reconnects(&service, &ConnectivityService::reconnected);
    QList<ConnectionStatus> seen;
    service.listenStatus(&service, [&seen](ConnectionStatus s) { seen << s; });

    EXPECT_TRUE(QCoro::waitFor(service.probe()));
    EXPECT_EQ(service.status(), ConnectionStatus::online);

    endpoint.close();
    EXPECT_FALSE(QCoro::waitFor(service.probe()));
    EXPECT_EQ(service.status(), ConnectionStatus::offline);
    EXPECT_EQ(reconnects.count(), 0);

    ASSERT_TRUE(endpoint.listen(port));
    EXPECT_TRUE(QCoro::waitFor(service.probe()));
    EXPECT_TRUE(QCoro::waitFor(service.probe()));
    EXPECT_EQ(reconnects.count(), 1);
    EXPECT_EQ(seen, (QList<ConnectionStatus>{ConnectionStatus::unknown, ConnectionStatus::online,
                                             ConnectionStatus::offline, ConnectionStatus::online}));
}

TEST(ConnectivityServiceTest, NoInterfaceMeansOfflineWithoutAsking)
{
    HealthEndpoint endpoint;
    ASSERT_TRUE(endpoint.listen());
    ManualNetworkStatusSource source({ConnectivityResult::none});
    ConnectivityCubit cubit(&source);
    ConnectivityService service(&cubit, endpoint.url(), {});
    EXPECT_FALSE(QCoro::waitFor(service.probe()));
    EXPECT_EQ(service.status(), ConnectionStatus::offline);
}

TEST(ConnectivityServiceTest, ACloudThatStopsAnsweringIsOfflineAfterTheTimeout)
{
    HealthEndpoint silent(true);
    ASSERT_TRUE(silent.listen());
    ManualNetworkStatusSource source;
    ConnectivityCubit cubit(&source);
    ASSERT_TRUE(firstReportArrived(cubit));
    ConnectivityService service(&cubit, silent.url(), {});
    EXPECT_FALSE(QCoro::waitFor(service.probe()));
    EXPECT_EQ(service.status(), ConnectionStatus::offline);
}

TEST(ConnectivityServiceTest, AProbeWaitingWhenTheServiceGoesEndsAtOnce)
{
    HealthEndpoint silent(true);
    ASSERT_TRUE(silent.listen());
    ManualNetworkStatusSource source;
    ConnectivityCubit cubit(&source);
    ASSERT_TRUE(firstReportArrived(cubit));
    auto service = std::make_unique<ConnectivityService>(&cubit, silent.url(), QString());
    QSignalSpy changes(service.get(), &ConnectivityService::statusChanged);
    auto probe = service->probe();
    // The request is out and waits for an answer that never comes.
    ASSERT_TRUE(QTest::qWaitFor([&silent] { return silent.connections() == 1; }, 5000));
    ASSERT_FALSE(probe.isReady());
    service.reset();
    ASSERT_TRUE(probe.isReady());
    EXPECT_FALSE(QCoro::waitFor(std::move(probe)));
    EXPECT_EQ(changes.count(), 0);
}

TEST(ConnectivityServiceTest, FreshResultIsReusedForThirtySeconds)
{
    HealthEndpoint endpoint;
    ASSERT_TRUE(endpoint.listen());
    ManualNetworkStatusSource source;
    ConnectivityCubit cubit(&source);
    ASSERT_TRUE(firstReportArrived(cubit));
    ConnectivityService service(&cubit, endpoint.url(), {});
    QDateTime now = QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC);
    service.setClock([&now] { return now; });

    EXPECT_TRUE(QCoro::waitFor(service.isOnlineFresh()));
    endpoint.close();
    now = now.addSecs(29);
    EXPECT_TRUE(QCoro::waitFor(service.isOnlineFresh())) << "29 s old: reused";
    now = now.addSecs(2);
    EXPECT_FALSE(QCoro::waitFor(service.isOnlineFresh())) << "31 s old: probed again";
}

// A probe that got no answer although there is a network is repeated, at growing intervals,
// until the cloud answers: one late answer does not leave the app offline.
TEST(ConnectivityServiceTest, AnUnansweredProbeIsRepeatedUntilTheCloudAnswers)
{
    HealthEndpoint endpoint;
    ASSERT_TRUE(endpoint.listen());
    endpoint.setHangingUp(true);
    ManualNetworkStatusSource source;
    ConnectivityCubit cubit(&source);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit.state().internet; }, 20000));
    ConnectivityService service(&cubit, endpoint.url(), {});
    service.setRetryDelays(20, 80);
    QSignalSpy reconnects(&service, &ConnectivityService::reconnected);
    EXPECT_FALSE(QCoro::waitFor(service.probe()));
    EXPECT_EQ(service.status(), ConnectionStatus::offline);
    // Asked again and again, not only once more.
    ASSERT_TRUE(QTest::qWaitFor([&] { return endpoint.connections() >= 4; }, 20000));
    EXPECT_EQ(service.status(), ConnectionStatus::offline);
    EXPECT_EQ(reconnects.count(), 0);

    endpoint.setHangingUp(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.status() == ConnectionStatus::online; }, 20000));
    EXPECT_EQ(reconnects.count(), 1);
}
