// The two wire forms of the channel protocol: which vsn values choose which,
// 2.0.0's arrays and binary broadcasts both ways, and the messages each
// refuses with a reason instead of guessing.
#include "realtime/phoenix_serializer.h"

#include <gtest/gtest.h>

using namespace hortana::cloud;

namespace {

using Json = nlohmann::ordered_json;

const PhoenixSerializer vsn1(PhoenixSerializer::Version::V1);
const PhoenixSerializer vsn2(PhoenixSerializer::Version::V2);

// A user broadcast push as the official client builds it: kind, five sizes
// and the encoding, then join ref, ref, topic, event, metadata and payload.
QByteArray userBroadcastPush(const QByteArray &joinRef, const QByteArray &ref, const QByteArray &topic,
                             const QByteArray &event, const QByteArray &metadata, char encoding,
                             const QByteArray &payload)
{
    QByteArray bytes;
    bytes.append(char(3)).append(char(joinRef.size())).append(char(ref.size())).append(char(topic.size()));
    bytes.append(char(event.size())).append(char(metadata.size())).append(encoding);
    return bytes + joinRef + ref + topic + event + metadata + payload;
}

PhoenixFrame frameOf(const std::variant<PhoenixFrame, QString> &decoded)
{
    if (const QString *error = std::get_if<QString>(&decoded))
        ADD_FAILURE() << error->toStdString();
    return std::holds_alternative<PhoenixFrame>(decoded) ? std::get<PhoenixFrame>(decoded) : PhoenixFrame{};
}

} // namespace

TEST(PhoenixSerializerTest, VsnChoosesTheVersionAndRefusesOthers)
{
    EXPECT_EQ(PhoenixSerializer::forVsn({})->version(), PhoenixSerializer::Version::V1);
    EXPECT_EQ(PhoenixSerializer::forVsn(u"1.0.0"_qs)->version(), PhoenixSerializer::Version::V1);
    EXPECT_EQ(PhoenixSerializer::forVsn(u"2.0.0"_qs)->version(), PhoenixSerializer::Version::V2);
    for (const QString &vsn : {u"3.0.0"_qs, u"2"_qs, u"2.0.0 "_qs, u"vsn1"_qs})
        EXPECT_FALSE(PhoenixSerializer::forVsn(vsn)) << vsn.toStdString();
}

TEST(PhoenixSerializerTest, VersionTwoReadsAndWritesArrays)
{
    const PhoenixFrame join =
        frameOf(vsn2.decodeText(R"(["3","5","realtime:room","phx_join",{"config":{"private":false}}])"));
    EXPECT_EQ(join.joinRef, u"3"_qs);
    EXPECT_EQ(join.ref, u"5"_qs);
    EXPECT_EQ(join.topic, u"realtime:room"_qs);
    EXPECT_EQ(join.event, u"phx_join"_qs);
    EXPECT_EQ(join.payload["config"]["private"], false);

    const PhoenixFrame heartbeat = frameOf(vsn2.decodeText(R"([null,26,"phoenix","heartbeat",{}])"));
    EXPECT_FALSE(heartbeat.joinRef);
    EXPECT_EQ(heartbeat.ref, u"26"_qs);

    const auto reply = vsn2.encode(PhoenixFrame::reply(heartbeat, u"ok"_qs));
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->binary);
    EXPECT_EQ(Json::parse(reply->data.toStdString()),
              Json::parse(R"([null,"26","phoenix","phx_reply",{"status":"ok","response":{}}])"));

    // The same frame in 1.0.0 is an object, with its refs.
    const auto object = vsn1.encode(PhoenixFrame::reply(join, u"ok"_qs));
    const Json json = Json::parse(object->data.toStdString());
    EXPECT_EQ(json["topic"], "realtime:room");
    EXPECT_EQ(json["ref"], "5");
    EXPECT_EQ(json["join_ref"], "3");
}

TEST(PhoenixSerializerTest, MalformedTextIsRefusedWithAReason)
{
    struct Case
    {
        const PhoenixSerializer &serializer;
        const char *text;
        const char *reasonHolds;
    };
    const Case cases[] = {
        {vsn2, "not json", "JSON array"},
        {vsn2, R"(["1","1","realtime:a","phx_join"])", "JSON array"},
        {vsn2, R"(["1","1","realtime:a","phx_join",{},{}])", "JSON array"},
        {vsn2, R"({"topic":"realtime:a","event":"phx_join","payload":{}})", "JSON array"},
        {vsn2, R"(["1",{},"realtime:a","phx_join",{}])", "refs must be texts"},
        {vsn2, R"(["1","1",7,"phx_join",{}])", "topic and event"},
        {vsn1, "not json", "JSON object"},
        {vsn1, R"(["1","1","realtime:a","phx_join",{}])", "JSON object"},
    };
    for (const Case &c : cases) {
        const auto decoded = c.serializer.decodeText(c.text);
        ASSERT_TRUE(std::holds_alternative<QString>(decoded)) << c.text;
        EXPECT_TRUE(std::get<QString>(decoded).contains(QString::fromUtf8(c.reasonHolds)))
            << c.text << ": " << std::get<QString>(decoded).toStdString();
    }
}

TEST(PhoenixSerializerTest, UserBroadcastPushBecomesABroadcastAndGoesOutAsUserBroadcast)
{
    const QByteArray payload = R"({"text":"hello"})";
    const PhoenixFrame frame = frameOf(vsn2.decodeBinary(
        userBroadcastPush("10", "1", "realtime:chat-room", "user-event", {}, 1, payload)));
    EXPECT_EQ(frame.event, u"broadcast"_qs);
    EXPECT_EQ(frame.topic, u"realtime:chat-room"_qs);
    EXPECT_EQ(frame.joinRef, u"10"_qs);
    EXPECT_EQ(frame.ref, u"1"_qs);
    EXPECT_EQ(frame.payload, Json::parse(R"({"type":"broadcast","event":"user-event","payload":{"text":"hello"}})"));

    // To 2.0.0 it goes as a user broadcast: kind, three sizes, encoding, texts, payload.
    const auto binary = vsn2.encode(frame);
    ASSERT_TRUE(binary);
    EXPECT_TRUE(binary->binary);
    const QByteArray expected = QByteArray("\x04\x12\x0a\x00\x01", 5) + "realtime:chat-room" + "user-event" + payload;
    EXPECT_EQ(binary->data, expected);
    // To 1.0.0 as the text broadcast it stands for.
    const auto text = vsn1.encode(frame);
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->binary);
    EXPECT_EQ(Json::parse(text->data.toStdString())["payload"]["payload"]["text"], "hello");
}

TEST(PhoenixSerializerTest, RawBytesAndMetadataTravelToVersionTwoOnly)
{
    const QByteArray bytes("\x00\x01\xff", 3);
    const PhoenixFrame frame = frameOf(vsn2.decodeBinary(
        userBroadcastPush({}, {}, "realtime:blobs", "blob", R"({"id":"m1"})", 0, bytes)));
    EXPECT_FALSE(frame.ref) << "an empty ref reads as none, so the push gets no reply";
    ASSERT_TRUE(frame.userBroadcast);
    EXPECT_FALSE(frame.userBroadcast->json);
    EXPECT_EQ(frame.userBroadcast->payload, bytes);
    EXPECT_EQ(frame.payload["meta"]["id"], "m1");

    const auto binary = vsn2.encode(frame);
    ASSERT_TRUE(binary);
    EXPECT_EQ(binary->data, QByteArray("\x04\x0e\x04\x0b\x00", 5) + "realtime:blobs" + "blob" + R"({"id":"m1"})" + bytes);
    EXPECT_FALSE(vsn1.encode(frame)) << "1.0.0 has no form for raw bytes";
}

TEST(PhoenixSerializerTest, MalformedBinaryIsRefusedWithAReason)
{
    const QByteArray push = userBroadcastPush("1", "2", "realtime:a", "e", {}, 1, "{}");
    struct Case
    {
        const PhoenixSerializer &serializer;
        QByteArray bytes;
        const char *reasonHolds;
    };
    const Case cases[] = {
        {vsn1, push, "need vsn 2.0.0"},
        {vsn2, {}, "kind -1"},
        {vsn2, QByteArray("\x00\x01\x01", 3), "kind 0"},
        {vsn2, push.left(5), "shorter than its header"},
        {vsn2, push.left(push.size() - 4), "shorter than its header"},
        {vsn2, userBroadcastPush("1", "2", "realtime:a", "e", {}, 7, "{}"), "unknown payload encoding 7"},
        {vsn2, userBroadcastPush("1", "2", "realtime:a", "e", {}, 1, "{nope"), "marked JSON"},
        {vsn2, userBroadcastPush("1", "2", "realtime:a", "e", "[1]", 1, "{}"), "metadata"},
    };
    for (const Case &c : cases) {
        const auto decoded = c.serializer.decodeBinary(c.bytes);
        ASSERT_TRUE(std::holds_alternative<QString>(decoded)) << c.bytes.toHex().toStdString();
        EXPECT_TRUE(std::get<QString>(decoded).contains(QString::fromUtf8(c.reasonHolds)))
            << c.bytes.toHex().toStdString() << ": " << std::get<QString>(decoded).toStdString();
    }
}
