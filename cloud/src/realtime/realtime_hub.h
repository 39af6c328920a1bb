// The realtime endpoint: its WebSocket sessions, the change listener whose
// notices it hands to every session, and the broadcast channels between them.
#pragma once

#include "core/server_config.h"
#include "realtime/phoenix_frame.h"

#include <QObject>
#include <QThreadPool>

#include <memory>

class QWebSocket;

namespace hortana::cloud {

class ChangeListener;
class RealtimeSession;

class RealtimeHub final : public QObject
{
    Q_OBJECT

public:
    // Row re-reads run on `workers`, which outlive the hub.
    RealtimeHub(const ServerConfig &config, QThreadPool &workers, QObject *parent = nullptr);
    ~RealtimeHub() override;

    void start();
    void accept(std::unique_ptr<QWebSocket> socket);

    // Sends `frame` to every session joined to its topic, `sender` only when
    // it asked for its own broadcasts.
    void broadcast(const PhoenixFrame &frame, const RealtimeSession *sender);

    [[nodiscard]] const ServerConfig &config() const { return m_config; }
    [[nodiscard]] QThreadPool &workers() const { return m_workers; }

private:
    const ServerConfig &m_config;
    QThreadPool &m_workers;
    std::unique_ptr<ChangeListener> m_listener;
    QList<RealtimeSession *> m_sessions;
};

} // namespace hortana::cloud
