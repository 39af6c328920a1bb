// The two wire forms of the channel protocol, chosen by a connection's `vsn`
// query value: 1.0.0 sends JSON objects in text messages; 2.0.0 sends JSON
// arrays [join_ref, ref, topic, event, payload] in text messages and
// broadcasts in binary messages (a client's user broadcast push, kind 3, and
// the server's user broadcast, kind 4).
#pragma once

#include "realtime/phoenix_frame.h"

#include <optional>
#include <variant>

namespace hortana::cloud {

class PhoenixSerializer final
{
public:
    enum class Version { V1, V2 };

    // One WebSocket message to send.
    struct Message
    {
        QByteArray data;
        bool binary = false;
    };

    static constexpr int userBroadcastPushKind = 3;
    static constexpr int userBroadcastKind = 4;

    // The serializer of a `vsn` value: "1.0.0" (also when absent) or "2.0.0";
    // nullopt for any other.
    [[nodiscard]] static std::optional<PhoenixSerializer> forVsn(const QString &vsn);
    explicit PhoenixSerializer(Version version)
        : m_version(version)
    {
    }

    [[nodiscard]] Version version() const { return m_version; }

    // A client's text message, else why it cannot be read.
    [[nodiscard]] std::variant<PhoenixFrame, QString> decodeText(const QByteArray &text) const;
    // A client's binary message (only 2.0.0 has them), else why it cannot be read.
    [[nodiscard]] std::variant<PhoenixFrame, QString> decodeBinary(const QByteArray &bytes) const;
    // `frame` in this version's form; nullopt for a broadcast of raw bytes,
    // which 1.0.0 cannot carry.
    [[nodiscard]] std::optional<Message> encode(const PhoenixFrame &frame) const;

private:
    Version m_version;
};

} // namespace hortana::cloud
