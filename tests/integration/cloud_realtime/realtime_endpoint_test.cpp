// The realtime endpoint over the wire, as any channel-protocol client speaks
// to it: heartbeats, refused joins, private message channels and broadcasts.
#include "integration/cloud_realtime/realtime_fixture.h"

#include <QTest>
#include <QUuid>
#include <QUrlQuery>
#include <QWebSocket>

namespace {

using Json = nlohmann::ordered_json;

// A bare protocol client that keeps every frame it receives.
class WireClient final : public QObject
{
public:
    explicit WireClient(const QString &cloudUrl, const QString &apiKey)
    {
        QUrl url(cloudUrl);
        url.setScheme(u"ws"_qs);
        url.setPath(u"/realtime/v1/websocket"_qs);
        url.setQuery(u"apikey=%1&vsn=1.0.0"_qs.arg(apiKey));
        connect(&socket, &QWebSocket::textMessageReceived, this,
                [this](const QString &text) { frames.push_back(Json::parse(text.toStdString())); });
        socket.open(url);
        (void)QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000);
    }
    ~WireClient() override { socket.abort(); }

    void send(const QString &topic, const QString &event, Json payload, const QString &ref)
    {
        socket.sendTextMessage(QString::fromStdString(
            Json{{"topic", topic.toStdString()}, {"event", event.toStdString()}, {"payload", std::move(payload)},
                 {"ref", ref.toStdString()}, {"join_ref", ref.toStdString()}}
                .dump()));
    }
    // The first frame of `event` on `topic` (a reply: with `ref`), waiting for it.
    [[nodiscard]] std::optional<Json> await(const QString &topic, const QString &event, const QString &ref = {},
                                            int timeoutMs = 5000)
    {
        std::optional<Json> found;
        (void)QTest::qWaitFor([&] {
            for (const Json &frame : frames) {
                if (frame["topic"] == topic.toStdString() && frame["event"] == event.toStdString() &&
                    (ref.isEmpty() || frame["ref"] == ref.toStdString())) {
                    found = frame;
                    return true;
                }
            }
            return false;
        }, timeoutMs);
        return found;
    }
    // Joins `topic` with `config` and `token`; gives the reply.
    [[nodiscard]] std::optional<Json> join(const QString &topic, const QString &token, Json config = Json::object())
    {
        const QString ref = QString::number(++m_ref);
        send(topic, u"phx_join"_qs, Json{{"config", std::move(config)}, {"access_token", token.toStdString()}}, ref);
        return await(topic, u"phx_reply"_qs, ref);
    }

    QWebSocket socket;
    std::vector<Json> frames;

private:
    int m_ref = 100;
};

std::string statusOf(const std::optional<Json> &reply)
{
    return reply ? reply->at("payload").value("status", std::string()) : std::string("no reply");
}

std::string reasonOf(const std::optional<Json> &reply)
{
    return reply ? reply->at("payload").value("response", Json::object()).value("reason", std::string()) : std::string();
}

} // namespace

class RealtimeEndpointWireTest : public hortana::test::RealtimeStreamTest
{
};

TEST_F(RealtimeEndpointWireTest, HeartbeatsAnswerAndStrayTopicsAreRefused)
{
    WireClient wire(env().url, env().anonKey);
    wire.send(u"phoenix"_qs, u"heartbeat"_qs, Json::object(), u"7"_qs);
    EXPECT_EQ(statusOf(wire.await(u"phoenix"_qs, u"phx_reply"_qs, u"7"_qs)), "ok");
    wire.send(u"realtime:nowhere"_qs, u"broadcast"_qs, Json::object(), u"8"_qs);
    const auto stray = wire.await(u"realtime:nowhere"_qs, u"phx_reply"_qs, u"8"_qs);
    EXPECT_EQ(statusOf(stray), "error");
    EXPECT_EQ(reasonOf(stray), "unmatched topic");
}

TEST_F(RealtimeEndpointWireTest, JoinsWithBadTokensOrSubscriptionsAreRefused)
{
    WireClient wire(env().url, env().anonKey);
    const QString userId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const auto changes = [](const char *table, const char *filter) {
        Json change{{"event", "*"}, {"schema", "public"}, {"table", table}};
        if (filter)
            change["filter"] = filter;
        return Json{{"postgres_changes", Json::array({change})}};
    };
    struct Case
    {
        const char *name;
        QString token;
        Json config;
        const char *reasonHolds;
    };
    const Case cases[] = {
        {"expired token", tokenFor(userId, -30), changes("realtime_test_notes", nullptr), "Token has expired"},
        {"forged token", tokenFor(userId, 60) + u"x"_qs, changes("realtime_test_notes", nullptr), "InvalidJWTToken"},
        {"unknown table", tokenFor(userId, 60), changes("no_such_table", nullptr), "Unable to subscribe"},
        {"unknown filter column", tokenFor(userId, 60), changes("realtime_test_notes", "nope=eq.1"),
         "Unable to subscribe"},
        {"unsupported operator", tokenFor(userId, 60), changes("realtime_test_notes", "id=gt.1"),
         "Invalid subscription"},
        {"another user's messages", tokenFor(userId, 60), Json::object(), "Unauthorized"},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString topic = c.reasonHolds == std::string("Unauthorized")
                                  ? u"realtime:messages-%1"_qs.arg(QUuid::createUuid().toString(QUuid::WithoutBraces))
                                  : u"realtime:refused-%1"_qs.arg(++n);
        const auto reply = wire.join(topic, c.token, c.config);
        EXPECT_EQ(statusOf(reply), "error") << c.name;
        EXPECT_NE(reasonOf(reply).find(c.reasonHolds), std::string::npos) << c.name << ": " << reasonOf(reply);
    }
}

TEST_F(RealtimeEndpointWireTest, MessageChannelCarriesBroadcastsToItsUserOnly)
{
    const QString userId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString topic = u"realtime:messages-"_qs + userId;
    WireClient owner(env().url, env().anonKey);
    WireClient server(env().url, env().anonKey);
    ASSERT_EQ(statusOf(owner.join(topic, tokenFor(userId, 60))), "ok");
    ASSERT_EQ(statusOf(server.join(topic, env().serviceKey)), "ok");

    server.send(topic, u"broadcast"_qs,
                Json{{"type", "broadcast"}, {"event", "new_message"}, {"payload", {{"text", "hello"}}}}, u"9"_qs);
    const auto delivered = owner.await(topic, u"broadcast"_qs);
    ASSERT_TRUE(delivered);
    EXPECT_EQ(delivered->at("payload")["payload"]["text"], "hello");
    EXPECT_FALSE(server.await(topic, u"broadcast"_qs, {}, 300)) << "the sender heard its own broadcast";
}

TEST_F(RealtimeEndpointWireTest, ShortLivedTokenEndsTheChannelWithTokenExpired)
{
    WireClient wire(env().url, env().anonKey);
    const QString topic = u"realtime:expiring"_qs;
    const Json config{{"postgres_changes", Json::array({Json{{"event", "*"}, {"schema", "public"},
                                                             {"table", "realtime_test_notes"}}})}};
    ASSERT_EQ(statusOf(wire.join(topic, tokenFor(QUuid::createUuid().toString(QUuid::WithoutBraces), 1), config)), "ok");
    const auto system = wire.await(topic, u"system"_qs, {}, 5000);
    ASSERT_TRUE(system);
    EXPECT_EQ(system->at("payload")["status"], "ok") << "the first system message confirms the subscription";
    std::optional<Json> expired;
    (void)QTest::qWaitFor([&] {
        for (const Json &frame : wire.frames) {
            if (frame["event"] == "system" && frame["payload"]["status"] == "error")
                expired = frame;
        }
        return expired.has_value();
    }, 5000);
    ASSERT_TRUE(expired);
    EXPECT_NE(expired->at("payload")["message"].get<std::string>().find("Token has expired"), std::string::npos);
    EXPECT_TRUE(wire.await(topic, u"phx_close"_qs));
}

TEST_F(RealtimeEndpointWireTest, FilteredSubscriberHearsNothingOfRowsItNeverSaw)
{
    WireClient wire(env().url, env().anonKey);
    const QString author = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString mine = freshTopic();
    const QString other = freshTopic();
    const QString topic = u"realtime:filtered"_qs;
    const Json config{{"postgres_changes", Json::array({Json{{"event", "*"},
                                                             {"schema", "public"},
                                                             {"table", "realtime_test_notes"},
                                                             {"filter", "topic=eq." + mine.toStdString()}}})}};
    ASSERT_EQ(statusOf(wire.join(topic, tokenFor(author, 60), config)), "ok");

    // Another topic's row comes, changes and goes; then one of the watched topic.
    const QString insert = u"INSERT INTO public.realtime_test_notes (user_id, topic, body, shared) "
                           u"VALUES ('%1', '%2', '%3', true)"_qs;
    sql(insert.arg(author, other, u"theirs"_qs));
    sql(u"UPDATE public.realtime_test_notes SET body = 'theirs again' WHERE topic = '%1'"_qs.arg(other));
    sql(u"DELETE FROM public.realtime_test_notes WHERE topic = '%1'"_qs.arg(other));
    sql(insert.arg(author, mine, u"mine"_qs));

    ASSERT_TRUE(wire.await(topic, u"postgres_changes"_qs));
    QTest::qWait(300);
    std::vector<Json> changes;
    for (const Json &frame : wire.frames) {
        if (frame["event"] == "postgres_changes")
            changes.push_back(frame["payload"]["data"]);
    }
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0]["type"], "INSERT");
    EXPECT_EQ(changes[0]["record"]["body"], "mine");
}
