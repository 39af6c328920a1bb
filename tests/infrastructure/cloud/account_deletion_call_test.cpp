// The direct account-deletion call: one POST with the bearer token and nothing
// else, its status handed back as it came. A tiny socket server stands in for
// the functions endpoint, which the local cloud does not serve yet.
#include "infrastructure/cloud/memory_session_store.h"
#include "infrastructure/cloud/supabase_cloud_service.h"
#include "support/await_task.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

using hortana::infrastructure::CloudConfig;
using hortana::infrastructure::CloudSession;
using hortana::infrastructure::MemorySessionStore;
using hortana::infrastructure::SupabaseAuth;
using hortana::infrastructure::SupabaseCloudService;
using hortana::test::awaitTask;

namespace {

// Answers every request with `status` and keeps the raw request it got.
class RecordingServer final
{
public:
    explicit RecordingServer(int status)
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this, status] {
            QTcpSocket *socket = m_server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, status] {
                m_request += socket->readAll();
                if (!m_request.contains("\r\n\r\n"))
                    return;
                socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
            });
        });
    }
    [[nodiscard]] QUrl url() const { return QUrl(u"http://127.0.0.1:%1"_qs.arg(m_server.serverPort())); }
    [[nodiscard]] const QByteArray &request() const { return m_request; }
    [[nodiscard]] QByteArray header(const QByteArray &name) const
    {
        for (const QByteArray &line : m_request.split('\n')) {
            if (line.toLower().startsWith(name.toLower() + ':'))
                return line.mid(name.size() + 1).trimmed();
        }
        return {};
    }

private:
    QTcpServer m_server;
    QByteArray m_request;
};

} // namespace

TEST(AccountDeletionCallTest, PostsWithTheBearerTokenAndGivesTheStatus)
{
    for (const int status : {200, 204, 201, 401}) {
        RecordingServer server(status);
        auto store = std::make_unique<MemorySessionStore>();
        MemorySessionStore &stored = *store;
        CloudSession session;
        session.accessToken = u"header.payload.sig"_qs;
        session.refreshToken = u"r"_qs;
        session.expiresAt = QDateTime::currentSecsSinceEpoch() + 3600;
        session.user.id = u"u1"_qs;
        SupabaseCloudService cloud(CloudConfig{server.url(), u"anon-key"_qs}, std::move(store));
        awaitTask(stored.write(u"cloud-session:127.0.0.1:%1"_qs.arg(server.url().port()),
                               QString::fromStdString(session.toJson().dump())));
        awaitTask(cloud.initialize());
        ASSERT_TRUE(cloud.auth().currentSession());
        // Reading the token leaves it in the session (a co_return once moved it out).
        EXPECT_EQ(awaitTask(cloud.auth().accessToken()), session.accessToken);
        EXPECT_EQ(awaitTask(cloud.auth().accessToken()), session.accessToken);

        EXPECT_EQ(awaitTask(cloud.callDeleteUserAccount()), status);
        EXPECT_TRUE(server.request().startsWith("POST /functions/v1/delete_user_account HTTP/1.1\r\n"))
            << server.request().constData();
        EXPECT_EQ(server.header("Authorization"), "Bearer header.payload.sig");
        EXPECT_EQ(server.header("apikey"), "");
        EXPECT_TRUE(server.request().endsWith("\r\n\r\n")) << "no body";
    }
}

TEST(AccountDeletionCallTest, WithoutSessionTheCallStillGoesOutAndIsRefused)
{
    RecordingServer server(401);
    SupabaseCloudService cloud(CloudConfig{server.url(), u"anon-key"_qs}, std::make_unique<MemorySessionStore>());
    awaitTask(cloud.initialize());
    EXPECT_EQ(awaitTask(cloud.callDeleteUserAccount()), 401);
    EXPECT_TRUE(server.request().startsWith("POST /functions/v1/delete_user_account"));
    EXPECT_FALSE(server.header("Authorization").contains("anon-key"));
}
