// Reading and writing the two versions of the channel protocol.
#include "realtime/phoenix_serializer.h"

namespace hortana::cloud {

namespace {

using Json = nlohmann::ordered_json;

bool isRef(const Json &value)
{
    return value.is_null() || value.is_string() || value.is_number_integer();
}

// The fields of a binary message: sizes first, then the texts they measure.
class ByteReader
{
public:
    explicit ByteReader(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }
    [[nodiscard]] std::optional<int> size()
    {
        if (m_at >= m_bytes.size())
            return std::nullopt;
        return int(quint8(m_bytes[m_at++]));
    }
    [[nodiscard]] std::optional<QByteArray> take(int count)
    {
        if (m_bytes.size() - m_at < count)
            return std::nullopt;
        const QByteArray part = m_bytes.mid(m_at, count);
        m_at += count;
        return part;
    }
    [[nodiscard]] QByteArray rest() const { return m_bytes.mid(m_at); }

private:
    const QByteArray &m_bytes;
    qsizetype m_at = 0;
};

// The JSON form of a user broadcast, as a text broadcast carries it.
Json broadcastEnvelope(const UserBroadcast &broadcast, const Json &payload)
{
    Json envelope{{"type", "broadcast"}, {"event", broadcast.event.toStdString()}, {"payload", payload}};
    if (!broadcast.metadata.empty())
        envelope["meta"] = broadcast.metadata;
    return envelope;
}

} // namespace

std::optional<PhoenixSerializer> PhoenixSerializer::forVsn(const QString &vsn)
{
    if (vsn.isEmpty() || vsn == u"1.0.0"_qs)
        return PhoenixSerializer(Version::V1);
    if (vsn == u"2.0.0"_qs)
        return PhoenixSerializer(Version::V2);
    return std::nullopt;
}

std::variant<PhoenixFrame, QString> PhoenixSerializer::decodeText(const QByteArray &text) const
{
    if (m_version == Version::V1) {
        if (auto frame = PhoenixFrame::parse(text))
            return *frame;
        return u"malformed message: vsn 1.0.0 expects a JSON object with a text topic and event"_qs;
    }
    const auto json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (!json.is_array() || json.size() != 5)
        return u"malformed message: vsn 2.0.0 expects a JSON array [join_ref, ref, topic, event, payload]"_qs;
    if (!isRef(json[0]) || !isRef(json[1]) || !json[2].is_string() || !json[3].is_string())
        return u"malformed message: refs must be texts or null, topic and event texts"_qs;
    PhoenixFrame frame;
    frame.joinRef = phoenixRefOf(json[0]);
    frame.ref = phoenixRefOf(json[1]);
    frame.topic = QString::fromStdString(json[2].get<std::string>());
    frame.event = QString::fromStdString(json[3].get<std::string>());
    if (json[4].is_object())
        frame.payload = json[4];
    return frame;
}

std::variant<PhoenixFrame, QString> PhoenixSerializer::decodeBinary(const QByteArray &bytes) const
{
    if (m_version == Version::V1)
        return u"binary messages need vsn 2.0.0"_qs;
    ByteReader reader(bytes);
    const auto kind = reader.size();
    if (kind != userBroadcastPushKind)
        return u"unsupported binary message kind %1: only user broadcast pushes (3) are accepted"_qs.arg(
            kind.value_or(-1));
    const auto joinRefSize = reader.size();
    const auto refSize = reader.size();
    const auto topicSize = reader.size();
    const auto eventSize = reader.size();
    const auto metadataSize = reader.size();
    const auto encoding = reader.size();
    const QString truncated = u"malformed user broadcast push: shorter than its header says"_qs;
    if (!encoding)
        return truncated;
    const auto joinRef = reader.take(*joinRefSize);
    const auto ref = reader.take(*refSize);
    const auto topic = reader.take(*topicSize);
    const auto event = reader.take(*eventSize);
    const auto metadata = reader.take(*metadataSize);
    if (!joinRef || !ref || !topic || !event || !metadata)
        return truncated;
    if (*encoding > 1)
        return u"malformed user broadcast push: unknown payload encoding %1"_qs.arg(*encoding);

    UserBroadcast broadcast;
    broadcast.event = QString::fromUtf8(*event);
    broadcast.json = *encoding == 1;
    broadcast.payload = reader.rest();
    if (!metadata->isEmpty()) {
        broadcast.metadata = Json::parse(metadata->begin(), metadata->end(), nullptr, false);
        if (!broadcast.metadata.is_object())
            return u"malformed user broadcast push: its metadata is no JSON object"_qs;
    }
    PhoenixFrame frame;
    frame.topic = QString::fromUtf8(*topic);
    frame.event = u"broadcast"_qs;
    if (!joinRef->isEmpty())
        frame.joinRef = QString::fromUtf8(*joinRef);
    if (!ref->isEmpty())
        frame.ref = QString::fromUtf8(*ref);
    if (broadcast.json) {
        const Json payload = Json::parse(broadcast.payload.begin(), broadcast.payload.end(), nullptr, false);
        if (payload.is_discarded())
            return u"malformed user broadcast push: its payload is marked JSON but is not"_qs;
        frame.payload = broadcastEnvelope(broadcast, payload);
    } else {
        frame.payload = broadcastEnvelope(broadcast, nullptr);
    }
    frame.userBroadcast = std::move(broadcast);
    return frame;
}

std::optional<PhoenixSerializer::Message> PhoenixSerializer::encode(const PhoenixFrame &frame) const
{
    if (m_version == Version::V1) {
        if (frame.userBroadcast && !frame.userBroadcast->json)
            return std::nullopt;
        return Message{frame.serialize(), false};
    }
    if (frame.userBroadcast) {
        const UserBroadcast &broadcast = *frame.userBroadcast;
        const QByteArray topic = frame.topic.toUtf8();
        const QByteArray event = broadcast.event.toUtf8();
        const QByteArray metadata = broadcast.metadata.empty() ? QByteArray()
                                                               : QByteArray::fromStdString(broadcast.metadata.dump());
        // A part re-encoded past a one-byte size goes as a text broadcast instead.
        if (topic.size() > 255 || event.size() > 255 || metadata.size() > 255) {
            if (!broadcast.json)
                return std::nullopt;
            PhoenixFrame text = frame;
            text.userBroadcast.reset();
            return encode(text);
        }
        QByteArray data;
        data.reserve(5 + topic.size() + event.size() + metadata.size() + broadcast.payload.size());
        data.append(char(userBroadcastKind));
        data.append(char(topic.size()));
        data.append(char(event.size()));
        data.append(char(metadata.size()));
        data.append(char(broadcast.json ? 1 : 0));
        data.append(topic).append(event).append(metadata).append(broadcast.payload);
        return Message{data, true};
    }
    const Json array{phoenixRefJson(frame.joinRef), phoenixRefJson(frame.ref), frame.topic.toStdString(),
                     frame.event.toStdString(), frame.payload};
    return Message{QByteArray::fromStdString(array.dump()), false};
}

} // namespace hortana::cloud
