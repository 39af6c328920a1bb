// A broadcast channel over the realtime connection.
#include "infrastructure/cloud/realtime_broadcast_channel.h"

#include "infrastructure/cloud/realtime_client.h"

namespace hortana::infrastructure {

namespace {

using Json = nlohmann::ordered_json;

Json joinConfig()
{
    Json config = Json::object();
    config["broadcast"] = Json{{"self", false}};
    config["presence"] = Json{{"key", ""}};
    config["postgres_changes"] = Json::array();
    return config;
}

} // namespace

RealtimeBroadcastChannel::RealtimeBroadcastChannel(RealtimeClient &client, const QString &name)
    : m_client(client)
    , m_topic(u"realtime:"_qs + name)
{
    m_client.join(m_topic, joinConfig(), this);
}

RealtimeBroadcastChannel::~RealtimeBroadcastChannel()
{
    if (!m_failed)
        m_client.leave(m_topic);
}

void RealtimeBroadcastChannel::fail(const QString &error)
{
    if (std::exchange(m_failed, true))
        return;
    m_client.leave(m_topic);
    Q_EMIT failed(error);
}

void RealtimeBroadcastChannel::onConnectionError(const QString &error)
{
    fail(error);
}

void RealtimeBroadcastChannel::onFrame(const QString &event, const Json &payload)
{
    if (m_failed)
        return;
    if (event == u"phx_reply"_qs && !m_joined) {
        if (realtimeFrameText(payload, "status") != u"ok"_qs) {
            fail(u"RealtimeSubscribeException(status: channelError, details: %1)"_qs.arg(
                realtimeFrameText(payload.value("response", Json::object()), "reason")));
            return;
        }
        m_joined = true;
        Q_EMIT subscribed();
    } else if (event == u"phx_error"_qs || event == u"phx_close"_qs) {
        fail(u"RealtimeSubscribeException(status: channelError, details: the channel was closed by the server (%1))"_qs
                 .arg(event));
    } else if (event == u"system"_qs && realtimeFrameText(payload, "status") == u"error"_qs) {
        fail(u"RealtimeSubscribeException(status: channelError, details: %1)"_qs.arg(realtimeFrameText(payload, "message")));
    } else if (event == u"broadcast"_qs) {
        Q_EMIT received(realtimeFrameText(payload, "event"), payload.value("payload", Json::object()));
    }
}

} // namespace hortana::infrastructure
