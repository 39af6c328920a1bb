// The realtime endpoint's sessions and change fan-out.
#include "realtime/realtime_hub.h"

#include "realtime/change_listener.h"
#include "realtime/realtime_session.h"

#include <QWebSocket>

namespace hortana::cloud {

RealtimeHub::RealtimeHub(const ServerConfig &config, QThreadPool &workers, QObject *parent)
    : QObject(parent)
    , m_config(config)
    , m_workers(workers)
    , m_listener(std::make_unique<ChangeListener>(config.conninfo))
{
    connect(m_listener.get(), &ChangeListener::changed, this, [this](const nlohmann::json &change) {
        for (RealtimeSession *session : std::as_const(m_sessions))
            session->onChange(change);
    });
}

RealtimeHub::~RealtimeHub()
{
    const QList<RealtimeSession *> sessions = std::exchange(m_sessions, {});
    qDeleteAll(sessions);
}

void RealtimeHub::start()
{
    m_listener->start();
}

void RealtimeHub::accept(std::unique_ptr<QWebSocket> socket)
{
    auto *session = new RealtimeSession(*this, std::move(socket));
    m_sessions.append(session);
    connect(session, &RealtimeSession::finished, this, [this, session] {
        m_sessions.removeOne(session);
        session->deleteLater();
    });
}

void RealtimeHub::broadcast(const PhoenixFrame &frame, const RealtimeSession *sender)
{
    for (RealtimeSession *session : std::as_const(m_sessions))
        session->deliverBroadcast(frame, session == sender);
}

} // namespace hortana::cloud
