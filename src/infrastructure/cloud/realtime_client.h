// The realtime connection of one cloud project: a WebSocket speaking the
// channel protocol (vsn 1.0.0), opened on the first join, with heartbeats,
// replies routed to their channel, and the session's new access token sent
// to every joined channel when it refreshes.
#pragma once

#include "infrastructure/cloud/cloud_config.h"

#include <nlohmann/json.hpp>

#include <QHash>
#include <QObject>
#include <QTimer>
#include <QWebSocket>

#include <functional>

namespace hortana::infrastructure {

class CloudAuth;

// A frame field as text: strings as they are, anything else as its JSON; empty
// when the field is missing.
[[nodiscard]] QString realtimeFrameText(const nlohmann::ordered_json &payload, const char *key);

// What a joined channel hears: its frames, and the end of the connection.
class RealtimeChannelListener
{
public:
    virtual ~RealtimeChannelListener() = default;
    // event, payload and ref of a frame on the channel's topic.
    virtual void onFrame(const QString &event, const nlohmann::ordered_json &payload) = 0;
    // The connection failed or dropped; `error` is the text callers search.
    virtual void onConnectionError(const QString &error) = 0;
};

class RealtimeClient final : public QObject
{
    Q_OBJECT

public:
    static constexpr int defaultHeartbeatMs = 25000;

    RealtimeClient(CloudConfig config, CloudAuth &auth, QObject *parent = nullptr);
    ~RealtimeClient() override;

    // Joins `topic` with `config` (the "config" of the join payload), opening
    // the connection when needed. One listener per topic.
    void join(const QString &topic, const nlohmann::ordered_json &config, RealtimeChannelListener *listener);
    // Leaves `topic`; its listener hears nothing more.
    void leave(const QString &topic);

    // A new topic name no other channel of this client uses.
    [[nodiscard]] QString uniqueTopic(const QString &name);
    void setHeartbeatInterval(int ms);

private:
    struct Joined
    {
        RealtimeChannelListener *listener = nullptr;
        nlohmann::ordered_json config;
        QString joinRef;
        bool sent = false;
    };

    void open();
    void sendJoin(const QString &topic, Joined &joined);
    void sendFrame(const QString &topic, const QString &event, const nlohmann::ordered_json &payload,
                   const QString &joinRef = {});
    void onText(const QString &text);
    void onDisconnected();
    void heartbeat();
    void sendAccessToken();
    // Fails every channel with `error` and closes the connection.
    void failAll(const QString &error);
    [[nodiscard]] QString accessToken() const;
    [[nodiscard]] QUrl socketUrl() const;

    CloudConfig m_config;
    CloudAuth &m_auth;
    QWebSocket m_socket;
    QHash<QString, Joined> m_channels;
    QTimer m_heartbeat;
    QString m_pendingHeartbeat;
    qint64 m_nextRef = 1;
    qint64 m_nextTopic = 1;
    bool m_wasConnected = false;
};

} // namespace hortana::infrastructure
