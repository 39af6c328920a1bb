// The realtime endpoint: its WebSocket sessions, the change listener whose
// notices it hands to every session, and the broadcast channels between them.
#pragma once

#include "core/server_config.h"
#include "realtime/change_filter.h"
#include "realtime/phoenix_frame.h"

#include <QObject>
#include <QSet>
#include <QThreadPool>

#include <deque>
#include <memory>

class QWebSocket;

namespace hortana::cloud {

class ChangeListener;
class RealtimeSession;

class RealtimeHub final : public QObject
{
    Q_OBJECT

public:
    explicit RealtimeHub(const ServerConfig &config, QObject *parent = nullptr);
    ~RealtimeHub() override;

    void start();
    void accept(std::unique_ptr<QWebSocket> socket);
    // Sends `frame` to every session joined to its topic, `sender` only when
    // it asked for its own broadcasts.
    void broadcast(const PhoenixFrame &frame, const RealtimeSession *sender);

    [[nodiscard]] const ServerConfig &config() const { return m_config; }
    // Subscription checks and row re-reads: a pool of the hub's own, so that
    // changes keep flowing while every request worker is busy.
    [[nodiscard]] QThreadPool &workers() const { return m_workers; }

    // Threads of the hub's pool, each with its own database connection.
    static constexpr int workerThreads = 4;
    // Notices checked against the subscribers' filters in one read.
    static constexpr qsizetype maxMatchedAtOnce = 200;

private:
    void onNotice(const nlohmann::json &change);
    void dispatchNext();
    [[nodiscard]] QList<ChangeFilter> filtersReached(const nlohmann::json &change, QSet<QString> &seen) const;

    const ServerConfig &m_config;
    mutable QThreadPool m_workers;
    std::unique_ptr<ChangeListener> m_listener;
    QList<RealtimeSession *> m_sessions;
    // Notices in commit order; the front one waits for its filter check while
    // `m_matching` is set.
    std::deque<nlohmann::json> m_notices;
    bool m_matching = false;
};

} // namespace hortana::cloud
