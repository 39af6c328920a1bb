// The realtime endpoint over the wire, as any channel-protocol client speaks
// to it in either protocol version: heartbeats, refused joins, private
// message channels and broadcasts, complete change messages, and malformed
// frames and versions refused with a reason.
#include "integration/cloud_realtime/realtime_fixture.h"

#include <QTest>
#include <QUuid>

#include <map>
#include <QUrlQuery>
#include <QWebSocket>

namespace {

using Json = nlohmann::ordered_json;

// A bare protocol client of either version that keeps every frame it
// receives in the 1.0.0 object form, binary broadcasts included.
class WireClient final : public QObject
{
public:
    explicit WireClient(const QString &cloudUrl, const QString &apiKey, const QString &vsn = u"1.0.0"_qs)
        : m_v2(vsn == u"2.0.0"_qs)
    {
        QUrl url(cloudUrl);
        url.setScheme(u"ws"_qs);
        url.setPath(u"/realtime/v1/websocket"_qs);
        url.setQuery(u"apikey=%1&vsn=%2"_qs.arg(apiKey, vsn));
        connect(&socket, &QWebSocket::textMessageReceived, this, [this](const QString &text) {
            const Json json = Json::parse(text.toStdString());
            if (!m_v2) {
                frames.push_back(json);
                return;
            }
            EXPECT_TRUE(json.is_array() && json.size() == 5) << text.toStdString();
            frames.push_back(Json{{"topic", json[2]}, {"event", json[3]}, {"payload", json[4]},
                                  {"ref", json[1]}, {"join_ref", json[0]}});
        });
        connect(&socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray &bytes) {
            // A user broadcast: kind 4, topic, event and metadata sizes, encoding, then the texts.
            EXPECT_TRUE(m_v2 && bytes.size() >= 5 && bytes[0] == 4) << bytes.toHex().toStdString();
            if (bytes.size() < 5)
                return;
            const int topicSize = quint8(bytes[1]), eventSize = quint8(bytes[2]), metaSize = quint8(bytes[3]);
            const QByteArray topic = bytes.mid(5, topicSize);
            const QByteArray event = bytes.mid(5 + topicSize, eventSize);
            const QByteArray payload = bytes.mid(5 + topicSize + eventSize + metaSize);
            frames.push_back(Json{{"topic", topic.toStdString()},
                                  {"event", "broadcast"},
                                  {"payload", {{"type", "broadcast"},
                                               {"event", event.toStdString()},
                                               {"payload", Json::parse(payload.toStdString())}}},
                                  {"ref", nullptr},
                                  {"join_ref", nullptr},
                                  {"binary", true}});
        });
        connect(&socket, &QWebSocket::disconnected, this, [this] { closed = true; });
        socket.open(url);
        (void)QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000);
    }
    ~WireClient() override { socket.abort(); }

    void send(const QString &topic, const QString &event, Json payload, const QString &ref)
    {
        sendText(m_v2 ? Json::array({ref.toStdString(), ref.toStdString(), topic.toStdString(), event.toStdString(),
                                     std::move(payload)})
                           .dump()
                      : Json{{"topic", topic.toStdString()}, {"event", event.toStdString()},
                             {"payload", std::move(payload)}, {"ref", ref.toStdString()},
                             {"join_ref", ref.toStdString()}}
                            .dump());
    }
    void sendText(const std::string &text) { socket.sendTextMessage(QString::fromStdString(text)); }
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
    // Waits for the server to end the connection.
    [[nodiscard]] bool awaitClose(int timeoutMs = 5000)
    {
        return QTest::qWaitFor([this] { return closed; }, timeoutMs);
    }
    // The data of every postgres_changes frame so far.
    [[nodiscard]] std::vector<Json> changes() const
    {
        std::vector<Json> data;
        for (const Json &frame : frames) {
            if (frame["event"] == "postgres_changes")
                data.push_back(frame["payload"]["data"]);
        }
        return data;
    }

    QWebSocket socket;
    std::vector<Json> frames;
    bool closed = false;

private:
    bool m_v2 = false;
    int m_ref = 100;
};

// A subscription to every change of the test notes of one topic.
Json notesOfTopic(const QString &topic, const char *table = "realtime_test_notes")
{
    return Json{{"postgres_changes", Json::array({Json{{"event", "*"},
                                                       {"schema", "public"},
                                                       {"table", table},
                                                       {"filter", "topic=eq." + topic.toStdString()}}})}};
}

std::string statusOf(const std::optional<Json> &reply)
{
    return reply ? reply->at("payload").value("status", std::string()) : std::string("no reply");
}

std::string reasonOf(const std::optional<Json> &reply)
{
    return reply ? reply->at("payload").value("response", Json::object()).value("reason", std::string()) : std::string();
}

} // namespace

// Each case runs in both protocol versions.
class RealtimeEndpointWireTest : public hortana::test::RealtimeStreamTest,
                                 public ::testing::WithParamInterface<const char *>
{
protected:
    [[nodiscard]] static QString vsn() { return QString::fromLatin1(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(BothVersions, RealtimeEndpointWireTest, ::testing::Values("1.0.0", "2.0.0"),
                         [](const auto &info) { return info.param[0] == '1' ? "Vsn1" : "Vsn2"; });

TEST_P(RealtimeEndpointWireTest, HeartbeatsAnswerAndStrayTopicsAreRefused)
{
    WireClient wire(env().url, env().anonKey, vsn());
    wire.send(u"phoenix"_qs, u"heartbeat"_qs, Json::object(), u"7"_qs);
    EXPECT_EQ(statusOf(wire.await(u"phoenix"_qs, u"phx_reply"_qs, u"7"_qs)), "ok");
    wire.send(u"realtime:nowhere"_qs, u"broadcast"_qs, Json::object(), u"8"_qs);
    const auto stray = wire.await(u"realtime:nowhere"_qs, u"phx_reply"_qs, u"8"_qs);
    EXPECT_EQ(statusOf(stray), "error");
    EXPECT_EQ(reasonOf(stray), "unmatched topic");
}

TEST_P(RealtimeEndpointWireTest, JoinsWithBadTokensOrSubscriptionsAreRefused)
{
    WireClient wire(env().url, env().anonKey, vsn());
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

TEST_P(RealtimeEndpointWireTest, MessageChannelCarriesBroadcastsToItsUserOnly)
{
    const QString userId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString topic = u"realtime:messages-"_qs + userId;
    WireClient owner(env().url, env().anonKey, vsn());
    WireClient server(env().url, env().anonKey, vsn());
    ASSERT_EQ(statusOf(owner.join(topic, tokenFor(userId, 60))), "ok");
    ASSERT_EQ(statusOf(server.join(topic, env().serviceKey)), "ok");

    server.send(topic, u"broadcast"_qs,
                Json{{"type", "broadcast"}, {"event", "new_message"}, {"payload", {{"text", "hello"}}}}, u"9"_qs);
    const auto delivered = owner.await(topic, u"broadcast"_qs);
    ASSERT_TRUE(delivered);
    EXPECT_EQ(delivered->at("payload")["payload"]["text"], "hello");
    EXPECT_FALSE(server.await(topic, u"broadcast"_qs, {}, 300)) << "the sender heard its own broadcast";
}

TEST_P(RealtimeEndpointWireTest, ShortLivedTokenEndsTheChannelWithTokenExpired)
{
    WireClient wire(env().url, env().anonKey, vsn());
    const QString topic = u"realtime:expiring-"_qs + freshTopic();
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

TEST_P(RealtimeEndpointWireTest, FilteredSubscriberHearsNothingOfRowsItNeverSaw)
{
    WireClient wire(env().url, env().anonKey, vsn());
    const QString author = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString mine = freshTopic();
    const QString other = freshTopic();
    const QString topic = u"realtime:filtered-"_qs + freshTopic();
    const Json config = notesOfTopic(mine);
    ASSERT_EQ(statusOf(wire.join(topic, tokenFor(author, 60), config)), "ok");

    // Another topic's row comes, changes and goes; then one of the watched topic.
    const QString insert = u"INSERT INTO public.realtime_test_notes (user_id, topic, body, shared) "
                           u"VALUES ('%1', '%2', '%3', true)"_qs;
    sql(insert.arg(author, other, u"theirs"_qs));
    sql(u"UPDATE public.realtime_test_notes SET body = 'theirs again' WHERE topic = '%1'"_qs.arg(other));
    sql(u"DELETE FROM public.realtime_test_notes WHERE topic = '%1'"_qs.arg(other));
    sql(insert.arg(author, mine, u"mine"_qs));

    // A second row of the watched topic is the barrier: what the subscriber was sent of the
    // rows before it came before it.
    sql(insert.arg(author, mine, u"mine too"_qs));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const std::vector<Json> changes = wire.changes();
        return !changes.empty() && changes.back()["record"]["body"] == "mine too";
    }, 15000));
    const std::vector<Json> changes = wire.changes();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0]["type"], "INSERT");
    EXPECT_EQ(changes[0]["record"]["body"], "mine");
}

TEST_P(RealtimeEndpointWireTest, FilteredSubscribersOfOneTableEachFollowTheirOwnRowsThroughABurst)
{
    const QString author = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString first = freshTopic();
    const QString second = freshTopic();
    WireClient firstWire(env().url, env().anonKey, vsn());
    WireClient secondWire(env().url, env().anonKey, vsn());
    const QString firstChannel = u"realtime:burst-"_qs + freshTopic();
    const QString secondChannel = u"realtime:burst-"_qs + freshTopic();
    ASSERT_EQ(statusOf(firstWire.join(firstChannel, tokenFor(author, 60), notesOfTopic(first))), "ok");
    ASSERT_EQ(statusOf(secondWire.join(secondChannel, tokenFor(author, 60), notesOfTopic(second))), "ok");

    // One transaction, so its notices arrive together and are checked against
    // both filters in one read: 30 rows of each topic, then 5 rows move from
    // the first topic to the second, and 3 rows of the second are deleted.
    sql(u"INSERT INTO public.realtime_test_notes (user_id, topic, body, shared) "
        u"SELECT '%1', CASE WHEN i % 2 = 0 THEN '%2' ELSE '%3' END, 'row ' || i, true FROM generate_series(1, 60) i;"
        u"UPDATE public.realtime_test_notes SET topic = '%3', body = 'moved' WHERE id IN "
        u"(SELECT id FROM public.realtime_test_notes WHERE topic = '%2' ORDER BY id LIMIT 5);"
        u"DELETE FROM public.realtime_test_notes WHERE id IN "
        u"(SELECT id FROM public.realtime_test_notes WHERE topic = '%3' AND body <> 'moved' ORDER BY id LIMIT 3)"_qs
            .arg(author, first, second));

    const auto counts = [](const std::vector<Json> &changes) {
        std::map<std::string, int> byType;
        for (const Json &change : changes)
            ++byType[change["type"].get<std::string>()];
        return byType;
    };
    // Every change is delivered as its row is after the transaction: the moved
    // rows never reach the first subscriber and reach the second as inserts
    // and updates; the deleted rows reach nobody, having been seen by nobody.
    const std::map<std::string, int> firstExpected{{"INSERT", 25}};
    const std::map<std::string, int> secondExpected{{"INSERT", 32}, {"UPDATE", 5}};
    EXPECT_TRUE(QTest::qWaitFor([&] { return counts(firstWire.changes()) == firstExpected &&
                                             counts(secondWire.changes()) == secondExpected; }, 15000))
        << "first: " << Json(counts(firstWire.changes())).dump() << ", second: "
        << Json(counts(secondWire.changes())).dump();
    // One more row of each topic is the barrier: a change of the burst sent twice or late
    // would come before it.
    const std::size_t firstSeen = firstWire.changes().size();
    const std::size_t secondSeen = secondWire.changes().size();
    sql(u"INSERT INTO public.realtime_test_notes (user_id, topic, body, shared) VALUES "
        u"('%1', '%2', 'last', true), ('%1', '%3', 'last', true)"_qs.arg(author, first, second));
    const auto lastCame = [](const std::vector<Json> &changes) {
        return !changes.empty() && changes.back()["record"]["body"] == "last";
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastCame(firstWire.changes()) && lastCame(secondWire.changes()); }, 15000));
    EXPECT_EQ(firstWire.changes().size(), firstSeen + 1) << "a change reached the first subscriber twice or late";
    EXPECT_EQ(secondWire.changes().size(), secondSeen + 1);
    for (const Json &change : secondWire.changes())
        EXPECT_EQ(change["record"]["topic"], second.toStdString()) << change.dump();
    for (const Json &change : firstWire.changes())
        EXPECT_EQ(change["record"]["topic"], first.toStdString()) << change.dump();
}

TEST_P(RealtimeEndpointWireTest, ChangesCarryColumnsTypedRecordsAndOldRecords)
{
    WireClient wire(env().url, env().anonKey, vsn());
    const QString author = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString watched = freshTopic();
    const QString topic = u"realtime:complete-"_qs + freshTopic();
    const Json config = notesOfTopic(watched);
    const auto joined = wire.join(topic, tokenFor(author, 60), config);
    ASSERT_EQ(statusOf(joined), "ok");
    const Json subscriptionId = joined->at("payload")["response"]["postgres_changes"][0]["id"];

    // Each change is re-read when it is delivered: the next one waits, so the
    // row still holds what this one wrote.
    const QString writes[] = {
        u"INSERT INTO public.realtime_test_notes (user_id, topic, body, shared) VALUES ('%1', '%2', 'first', false)"_qs
            .arg(author, watched),
        u"UPDATE public.realtime_test_notes SET body = 'second', shared = true WHERE topic = '%1'"_qs.arg(watched),
        u"DELETE FROM public.realtime_test_notes WHERE topic = '%1'"_qs.arg(watched)};
    for (size_t i = 0; i < 3; ++i) {
        sql(writes[i]);
        ASSERT_TRUE(QTest::qWaitFor([&] { return wire.changes().size() > i; }, 20000)) << Json(wire.frames).dump();
    }
    const std::vector<Json> changes = wire.changes();
    ASSERT_EQ(changes.size(), 3u);

    const Json columns = Json::parse(R"([{"name":"id","type":"int8"},{"name":"user_id","type":"uuid"},
        {"name":"topic","type":"text"},{"name":"body","type":"text"},{"name":"shared","type":"bool"}])");
    const Json id = changes[0]["record"]["id"];
    ASSERT_TRUE(id.is_number_integer()) << changes[0].dump();
    const char *types[] = {"INSERT", "UPDATE", "DELETE"};
    for (size_t i = 0; i < 3; ++i) {
        const Json &data = changes[i];
        EXPECT_EQ(data["type"], types[i]);
        EXPECT_EQ(data["schema"], "public");
        EXPECT_EQ(data["table"], "realtime_test_notes");
        EXPECT_EQ(data["columns"], columns) << data.dump();
        EXPECT_TRUE(data.contains("errors") && data["errors"].is_null()) << data.dump();
        EXPECT_EQ(data["commit_timestamp"].get<std::string>().size(), std::string("2025-11-19T00:22:40.877123Z").size());
    }
    for (const Json &frame : wire.frames) {
        if (frame["event"] == "postgres_changes") {
            EXPECT_EQ(frame["payload"]["ids"], Json::array({subscriptionId}));
        }
    }
    EXPECT_EQ(changes[0]["record"]["shared"], false);
    EXPECT_EQ(changes[0]["record"]["user_id"], author.toStdString());
    EXPECT_FALSE(changes[0].contains("old_record")) << "an insert has no old row";
    EXPECT_EQ(changes[1]["record"]["body"], "second");
    EXPECT_EQ(changes[1]["record"]["shared"], true);
    EXPECT_EQ(changes[1]["old_record"], Json({{"id", id}})) << "the default replica identity is the primary key";
    EXPECT_FALSE(changes[2].contains("record")) << "a delete has no new row";
    EXPECT_EQ(changes[2]["old_record"], Json({{"id", id}}));
}

TEST_P(RealtimeEndpointWireTest, FullReplicaIdentitySendsTheOldRowOnUpdateButOnlyTheKeyOnDelete)
{
    // The twin table has replica identity full (realtime_tables.sql).
    WireClient wire(env().url, env().anonKey, vsn());
    const QString author = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString watched = freshTopic();
    const QString topic = u"realtime:full-"_qs + freshTopic();
    const Json config = notesOfTopic(watched, "realtime_test_full_notes");
    ASSERT_EQ(statusOf(wire.join(topic, tokenFor(author, 60), config)), "ok");
    const QString writes[] = {
        u"INSERT INTO public.realtime_test_full_notes (user_id, topic, body) VALUES ('%1', '%2', 'before')"_qs.arg(author, watched),
        u"UPDATE public.realtime_test_full_notes SET body = 'after' WHERE topic = '%1'"_qs.arg(watched),
        u"DELETE FROM public.realtime_test_full_notes WHERE topic = '%1'"_qs.arg(watched)};
    for (size_t i = 0; i < 3; ++i) {
        sql(writes[i]);
        ASSERT_TRUE(QTest::qWaitFor([&] { return wire.changes().size() > i; }, 20000)) << Json(wire.frames).dump();
    }
    const std::vector<Json> changes = wire.changes();
    EXPECT_EQ(changes[1]["old_record"]["body"], "before") << changes[1].dump();
    EXPECT_EQ(changes[1]["record"]["body"], "after");
    // The table has row-level security: a deleted row shows only its key.
    EXPECT_EQ(changes[2]["old_record"], Json({{"id", changes[0]["record"]["id"]}})) << changes[2].dump();
}

TEST_P(RealtimeEndpointWireTest, MalformedFramesEndOnlyTheirOwnConnectionWithAReason)
{
    WireClient bystander(env().url, env().anonKey, vsn());
    const bool v2 = vsn() == u"2.0.0"_qs;
    struct Case
    {
        const char *name;
        std::string text;
        QWebSocketProtocol::CloseCode code;
        const char *reasonHolds;
    };
    const std::string bigPayload = (v2 ? R"(["1","1","realtime:big","phx_join",{"x":")"
                                       : R"({"topic":"realtime:big","event":"phx_join","ref":"1","payload":{"x":")") +
                                   std::string(1024 * 1024, 'a') + (v2 ? R"("}])" : R"("}})");
    const Case cases[] = {
        {"not JSON", "this is no frame", QWebSocketProtocol::CloseCodeWrongDatatype, "malformed message"},
        {"wrong shape", v2 ? R"(["1","1","realtime:a","phx_join"])" : R"(["1","1","realtime:a","phx_join",{}])",
         QWebSocketProtocol::CloseCodeWrongDatatype, "malformed message"},
        {"a 1 MB payload", bigPayload, QWebSocketProtocol::CloseCodeTooMuchData, "too big"},
    };
    for (const Case &c : cases) {
        WireClient wire(env().url, env().anonKey, vsn());
        wire.sendText(c.text);
        ASSERT_TRUE(wire.awaitClose()) << c.name;
        EXPECT_EQ(wire.socket.closeCode(), c.code) << c.name;
        EXPECT_TRUE(wire.socket.closeReason().contains(QString::fromLatin1(c.reasonHolds))) << c.name << ": "
                                                                                           << wire.socket.closeReason().toStdString();
    }
    if (!v2) {
        WireClient wire(env().url, env().anonKey, vsn());
        wire.socket.sendBinaryMessage(QByteArray("\x03\x00\x00", 3));
        ASSERT_TRUE(wire.awaitClose());
        EXPECT_EQ(wire.socket.closeCode(), QWebSocketProtocol::CloseCodeDatatypeNotSupported);
        EXPECT_TRUE(wire.socket.closeReason().contains(u"vsn 2.0.0"_qs)) << wire.socket.closeReason().toStdString();
    }

    // An unknown event on a joined channel is answered, and the connection stays.
    const QString topic = u"realtime:strange-"_qs + freshTopic();
    ASSERT_EQ(statusOf(bystander.join(topic, env().anonKey)), "ok");
    bystander.send(topic, u"no_such_event"_qs, Json::object(), u"41"_qs);
    const auto unknown = bystander.await(topic, u"phx_reply"_qs, u"41"_qs);
    EXPECT_EQ(statusOf(unknown), "error");
    EXPECT_EQ(reasonOf(unknown), "unsupported event no_such_event");
    bystander.send(u"phoenix"_qs, u"heartbeat"_qs, Json::object(), u"42"_qs);
    EXPECT_EQ(statusOf(bystander.await(u"phoenix"_qs, u"phx_reply"_qs, u"42"_qs)), "ok");
    EXPECT_FALSE(bystander.closed);
}

TEST_P(RealtimeEndpointWireTest, AccessTokenPushIsAnswered)
{
    WireClient wire(env().url, env().anonKey, vsn());
    const QString userId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString topic = u"realtime:token-"_qs + freshTopic();
    ASSERT_EQ(statusOf(wire.join(topic, tokenFor(userId, 60))), "ok");
    wire.send(topic, u"access_token"_qs, Json{{"access_token", tokenFor(userId, 120).toStdString()}}, u"51"_qs);
    EXPECT_EQ(statusOf(wire.await(topic, u"phx_reply"_qs, u"51"_qs)), "ok");
    wire.send(topic, u"phx_leave"_qs, Json::object(), u"52"_qs);
    EXPECT_EQ(statusOf(wire.await(topic, u"phx_reply"_qs, u"52"_qs)), "ok");
    EXPECT_TRUE(wire.await(topic, u"phx_close"_qs));
}

class RealtimeEndpointVersionTest : public hortana::test::RealtimeStreamTest
{
};

TEST_F(RealtimeEndpointVersionTest, UnknownVsnIsRefusedWithAReason)
{
    WireClient wire(env().url, env().anonKey, u"3.0.0"_qs);
    ASSERT_TRUE(wire.awaitClose());
    EXPECT_EQ(wire.socket.closeCode(), QWebSocketProtocol::CloseCodeProtocolError);
    EXPECT_TRUE(wire.socket.closeReason().contains(u"unsupported protocol version \"3.0.0\""_qs))
        << wire.socket.closeReason().toStdString();
}

TEST_F(RealtimeEndpointVersionTest, BinaryBroadcastReachesBothVersionsInTheirOwnForm)
{
    const QString topic = u"realtime:mixed-"_qs + freshTopic();
    WireClient sender(env().url, env().anonKey, u"2.0.0"_qs);
    WireClient newer(env().url, env().anonKey, u"2.0.0"_qs);
    WireClient older(env().url, env().anonKey, u"1.0.0"_qs);
    for (WireClient *client : {&sender, &newer, &older})
        ASSERT_EQ(statusOf(client->join(topic, env().anonKey)), "ok");

    // A user broadcast push, as the official client sends one.
    const QByteArray topicBytes = topic.toUtf8();
    QByteArray push;
    push.append(char(3)).append(char(3)).append(char(2)).append(char(topicBytes.size())).append(char(4));
    push.append(char(0)).append(char(1));
    push.append("101").append("77").append(topicBytes).append("wave").append(R"({"hand":"left"})");
    sender.socket.sendBinaryMessage(push);

    EXPECT_EQ(statusOf(sender.await(topic, u"phx_reply"_qs, u"77"_qs)), "ok");
    const auto binary = newer.await(topic, u"broadcast"_qs);
    ASSERT_TRUE(binary);
    EXPECT_TRUE(binary->value("binary", false)) << "a 2.0.0 receiver gets the binary user broadcast";
    EXPECT_EQ(binary->at("payload")["event"], "wave");
    EXPECT_EQ(binary->at("payload")["payload"]["hand"], "left");
    const auto text = older.await(topic, u"broadcast"_qs);
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->value("binary", false));
    EXPECT_EQ(text->at("payload"), Json::parse(R"({"type":"broadcast","event":"wave","payload":{"hand":"left"}})"));
    EXPECT_FALSE(sender.await(topic, u"broadcast"_qs, {}, 200)) << "the sender did not ask for its own broadcasts";
}
