// A broadcast channel over the realtime connection.
#pragma once

#include "infrastructure/cloud/cloud_broadcast_channel.h"
#include "infrastructure/cloud/realtime_client.h"

namespace hortana::infrastructure {

// A channel must not outlive the RealtimeClient (the service) it came from.
class RealtimeBroadcastChannel final : public CloudBroadcastChannel, private RealtimeChannelListener
{
    Q_OBJECT

public:
    RealtimeBroadcastChannel(RealtimeClient &client, const QString &name);
    ~RealtimeBroadcastChannel() override;

private:
    void onFrame(const QString &event, const nlohmann::ordered_json &payload) override;
    void onConnectionError(const QString &error) override;
    void fail(const QString &error);

    RealtimeClient &m_client;
    QString m_topic;
    bool m_joined = false;
    bool m_failed = false;
};

} // namespace hortana::infrastructure
