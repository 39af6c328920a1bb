// The message listener against the local cloud: a broadcast on the signed-in
// user's channel raises the unread badge (counted from the messages table),
// and a channel dropped on the wire is joined again after its wait.
#include "integration/cloud_realtime/realtime_fixture.h"

#include "app/messages/badge_aggregator.h"
#include "app/messages/message_listener.h"
#include "app/messages/unread_messages.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <QWebSocket>

using namespace hortana;
using Json = nlohmann::ordered_json;

namespace {

// Sends broadcasts with the service key, as the server side of messaging does.
class BroadcastSender final
{
public:
    BroadcastSender(const QString &cloudUrl, const QString &serviceKey, const QString &topic)
        : m_topic(topic)
    {
        QUrl url(cloudUrl);
        url.setScheme(u"ws"_qs);
        url.setPath(u"/realtime/v1/websocket"_qs);
        url.setQuery(u"apikey=%1&vsn=1.0.0"_qs.arg(serviceKey));
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
            const Json frame = Json::parse(text.toStdString());
            if (frame.value("event", "") == "phx_reply" && frame.value("ref", "") == "1")
                m_joined = frame["payload"].value("status", "") == "ok";
        });
        m_socket.open(url);
        (void)QTest::qWaitFor([this] { return m_socket.state() == QAbstractSocket::ConnectedState; }, 5000);
        send(u"phx_join"_qs, Json{{"config", Json::object()}, {"access_token", serviceKey.toStdString()}});
        (void)QTest::qWaitFor([this] { return m_joined; }, 5000);
    }
    ~BroadcastSender() { m_socket.abort(); }

    [[nodiscard]] bool joined() const { return m_joined; }
    void newMessage()
    {
        send(u"broadcast"_qs, Json{{"type", "broadcast"}, {"event", "new_message"}, {"payload", Json::object()}});
    }

private:
    void send(const QString &event, Json payload)
    {
        const std::string ref = std::to_string(++m_ref);
        m_socket.sendTextMessage(QString::fromStdString(Json{{"topic", m_topic.toStdString()},
                                                             {"event", event.toStdString()},
                                                             {"payload", std::move(payload)},
                                                             {"ref", ref},
                                                             {"join_ref", "1"}}
                                                            .dump()));
    }

    QString m_topic;
    QWebSocket m_socket;
    int m_ref = 0;
    bool m_joined = false;
};

class RecordingBadge final : public app::AppIconBadge
{
public:
    QList<int> counts;
    [[nodiscard]] bool supported() const override { return true; }
    void setCount(int count) override { counts << count; }
};

} // namespace

class MessageListenerCloudTest : public test::RealtimeStreamTest
{
protected:
    static void addMessage(const test::TestUser &from, const test::TestUser &to)
    {
        // The conversation id is the server's own function of the two users.
        sql(u"INSERT INTO public.messages (conversation_id, sender_id, receiver_id, content) "
            u"VALUES (public.conversation_id_of('%1', '%2'), '%1', '%2', 'hello')"_qs.arg(from.id, to.id));
    }
};

TEST_F(MessageListenerCloudTest, AMessageToTheSignedInUserRaisesTheUnreadBadge)
{
    std::shared_ptr<infrastructure::SupabaseCloudService> cloud(client().release());
    const auto me = signedInUser(*cloud, u"listener"_qs);
    auto senderCloud = client();
    const auto sender = signedInUser(*senderCloud, u"sender"_qs);

    auto badge = std::make_shared<RecordingBadge>();
    app::BadgeAggregator::Counts counts;
    counts.messages = [cloud] { return app::unreadMessages(cloud); };
    app::BadgeAggregator aggregator(badge, counts);
    app::MessageListener listener([cloud](const QString &name) { return cloud->channel(name); },
                                  [&aggregator] { aggregator.refreshBadge(); });
    QSignalSpy subscribed(&listener, &app::MessageListener::subscribed);
    listener.start(me.id);
    ASSERT_TRUE(subscribed.wait(10000));

    BroadcastSender server(env().url, env().serviceKey, u"realtime:messages-"_qs + me.id);
    ASSERT_TRUE(server.joined());
    addMessage(sender, me);
    server.newMessage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !badge->counts.isEmpty(); }, 20000));
    EXPECT_EQ(badge->counts.last(), 1);

    addMessage(sender, me);
    addMessage(me, sender);  // sent by me: not unread for me
    server.newMessage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return badge->counts.size() == 2; }, 20000));
    EXPECT_EQ(badge->counts.last(), 2);

    // The other user's channel is not this listener's.
    BroadcastSender other(env().url, env().serviceKey, u"realtime:messages-"_qs + sender.id);
    QSignalSpy heard(&listener, &app::MessageListener::messageReceived);
    other.newMessage();
    // A message on its own channel after it: once that one is heard, the other's had its chance.
    server.newMessage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.isEmpty(); }, 20000));
    QCoreApplication::processEvents();
    EXPECT_EQ(heard.count(), 1) << "only the message of its own channel";
}

TEST_F(MessageListenerCloudTest, ADroppedChannelIsJoinedAgainAfterItsWait)
{
    test::TcpRelay relay(quint16(QUrl(env().url).port()));
    std::shared_ptr<infrastructure::SupabaseCloudService> cloud = std::make_shared<infrastructure::SupabaseCloudService>(
        infrastructure::CloudConfig{QUrl(u"http://127.0.0.1:%1"_qs.arg(relay.port())), env().anonKey},
        std::make_unique<infrastructure::MemorySessionStore>());
    QCoro::waitFor(cloud->initialize());
    const auto me = signedInUser(*cloud, u"dropped"_qs);

    constexpr int msPerSecond = 100;
    int refreshes = 0;
    app::MessageListener listener([cloud](const QString &name) { return cloud->channel(name); },
                                  [&] { ++refreshes; }, nullptr, msPerSecond);
    qint64 now = 0;
    listener.setClock([&now] { return now; });
    QList<int> waits;
    QObject::connect(&listener, &app::MessageListener::reconnectScheduled, [&](int ms) { waits << ms; });
    QSignalSpy subscribed(&listener, &app::MessageListener::subscribed);
    listener.start(me.id);
    ASSERT_TRUE(subscribed.wait(10000));
    now += 10 * msPerSecond; // past the 9-second gap

    relay.cutAll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !waits.isEmpty(); }, 20000));
    EXPECT_EQ(waits.first(), 5 * msPerSecond);
    EXPECT_FALSE(listener.isSubscribed());
    ASSERT_TRUE(subscribed.wait(10000)) << "joined again through the relay";
    EXPECT_EQ(refreshes, 1) << "the badges catch up after the rejoin";

    BroadcastSender server(env().url, env().serviceKey, u"realtime:messages-"_qs + me.id);
    QSignalSpy heard(&listener, &app::MessageListener::messageReceived);
    server.newMessage();
    EXPECT_TRUE(heard.wait(5000)) << "the rejoined channel hears messages";

    // A second drop 3 s after the rejoin attempt: the drops before the rejoin are forgotten
    // (not 10 s), and what is left of the 9-second gap is longer than the first wait's 5 s.
    now += 3 * msPerSecond;
    relay.cutAll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return waits.size() == 2; }, 20000));
    EXPECT_EQ(waits[1], 6 * msPerSecond);
    EXPECT_TRUE(subscribed.wait(10000));
}
