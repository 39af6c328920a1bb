// One WebSocket client of the realtime endpoint: its protocol version, its
// joined channels, their change subscriptions and tokens, heartbeats, and the
// ordered delivery of row changes re-read under the channel's caller.
#pragma once

#include "auth/caller.h"
#include "realtime/change_filter.h"
#include "realtime/phoenix_frame.h"
#include "realtime/phoenix_serializer.h"

#include <QHash>
#include <QSet>
#include <QObject>
#include <QTimer>
#include <QWebSocketProtocol>

#include <deque>
#include <memory>
#include <optional>
#include <variant>

class QWebSocket;

namespace hortana::cloud {

class RealtimeHub;

class RealtimeSession final : public QObject
{
    Q_OBJECT

public:
    // A client that sends nothing (not even a heartbeat) for this long is dropped.
    static constexpr int idleTimeoutMs = 60000;
    static constexpr quint64 maxMessageBytes = 1024 * 1024;

    RealtimeSession(RealtimeHub &hub, std::unique_ptr<QWebSocket> socket);
    ~RealtimeSession() override;

    // The filters of this session's subscriptions that `change` reaches.
    [[nodiscard]] QList<ChangeFilter> filtersFor(const nlohmann::json &change) const;
    // A committed change notice of the listener. `passed` tells, by filter
    // key, whether the changed row passes a filter; a subscription whose
    // filter it does not pass skips the change unless the row was in its view.
    void onChange(const nlohmann::json &change, const QHash<QString, bool> &passed);
    // A broadcast on some topic; delivered when this session joined it.
    void deliverBroadcast(const PhoenixFrame &frame, bool isSender);

Q_SIGNALS:
    void finished();

private:
    struct Subscription
    {
        qint64 id = 0;
        QString event; // "*", "INSERT", "UPDATE" or "DELETE"
        QString table;
        std::optional<ChangeFilter> filter;
        nlohmann::ordered_json echo; // as the client sent it, for the join reply
        // The table's columns as change messages describe them, read at the join.
        std::shared_ptr<nlohmann::ordered_json> columns = std::make_shared<nlohmann::ordered_json>();
        // Keys of the rows this subscriber sees now: only their deletes (or
        // their leaving its view) reach it.
        std::shared_ptr<QSet<QString>> visible = std::make_shared<QSet<QString>>();
    };
    struct Channel
    {
        std::optional<QString> joinRef;
        Caller caller;
        std::vector<Subscription> subscriptions;
        bool broadcastSelf = false;
        std::unique_ptr<QTimer> expiry;
    };
    // One change for one subscription, delivered in notice order.
    struct Delivery
    {
        QString topic;
        std::optional<QString> joinRef;
        Subscription subscription;
        nlohmann::json change;
    };

    void onText(const QString &text);
    void onBinary(const QByteArray &bytes);
    void handle(const PhoenixFrame &frame);
    // Ends the connection with `code` and `reason` (a client sees both).
    void refuse(QWebSocketProtocol::CloseCode code, const QString &reason);
    void join(const PhoenixFrame &frame);
    void leave(const PhoenixFrame &frame);
    void updateToken(const PhoenixFrame &frame);
    void send(const PhoenixFrame &frame);
    void closeChannel(const QString &topic, bool tell);
    // The verified caller of `token`, else the reply's reason.
    [[nodiscard]] std::variant<Caller, QString> callerOf(const QByteArray &token) const;
    void armExpiry(const QString &topic, Channel &channel);
    void deliverNext();
    // Whether the changed row is in the subscription's view, or a delivery
    // still on its way may put it there.
    [[nodiscard]] bool mayHaveSeen(const Subscription &subscription, const nlohmann::json &change) const;
    void finishDelivery(const Delivery &delivery, const std::optional<nlohmann::ordered_json> &row);

    RealtimeHub &m_hub;
    std::unique_ptr<QWebSocket> m_socket;
    QByteArray m_apiKey;
    // nullopt when the client asked for a version this server does not speak.
    std::optional<PhoenixSerializer> m_serializer;
    QHash<QString, std::shared_ptr<Channel>> m_channels;
    std::deque<Delivery> m_deliveries;
    bool m_delivering = false;
    QTimer m_idle;
    bool m_finished = false;
};

} // namespace hortana::cloud
