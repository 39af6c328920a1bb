// The realtime endpoint's sessions and change fan-out.
#include "realtime/realtime_hub.h"

#include "core/future_result.h"
#include "realtime/change_listener.h"
#include "realtime/realtime_rows.h"
#include "realtime/realtime_session.h"

#include <QHash>
#include <QWebSocket>
#include <QtConcurrent>

namespace hortana::cloud {

RealtimeHub::RealtimeHub(const ServerConfig &config, QObject *parent)
    : QObject(parent)
    , m_config(config)
    , m_listener(std::make_unique<ChangeListener>(config.conninfo))
{
    m_workers.setMaxThreadCount(workerThreads);
    // The threads keep their database connections for the hub's life.
    m_workers.setExpiryTimeout(-1);
    connect(m_listener.get(), &ChangeListener::changed, this, &RealtimeHub::onNotice);
}

RealtimeHub::~RealtimeHub()
{
    const QList<RealtimeSession *> sessions = std::exchange(m_sessions, {});
    qDeleteAll(sessions);
    m_workers.waitForDone();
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

void RealtimeHub::onNotice(const nlohmann::json &change)
{
    m_notices.push_back(change);
    dispatchNext();
}

// The filters of every session's subscriptions that `change` reaches, each once.
QList<ChangeFilter> RealtimeHub::filtersReached(const nlohmann::json &change, QSet<QString> &seen) const
{
    QList<ChangeFilter> filters;
    if (change.value("type", std::string()) == "DELETE")
        return filters;
    for (RealtimeSession *session : std::as_const(m_sessions)) {
        for (const ChangeFilter &filter : session->filtersFor(change)) {
            const QString key = RealtimeRows::filterKey(filter);
            if (!seen.contains(key)) {
                seen.insert(key);
                filters << filter;
            }
        }
    }
    return filters;
}

// Hands the notices to the sessions in commit order. Where sessions follow
// the changed table through filters, the changed rows are checked against
// all of their filters in one read for a run of notices first, so that a
// subscriber whose filter a row does not pass costs no re-read of its own.
void RealtimeHub::dispatchNext()
{
    while (!m_matching && !m_notices.empty()) {
        QSet<QString> seen;
        QList<ChangeFilter> filters = filtersReached(m_notices.front(), seen);
        if (filters.isEmpty()) {
            const nlohmann::json change = m_notices.front();
            m_notices.pop_front();
            for (RealtimeSession *session : std::as_const(m_sessions))
                session->onChange(change, {});
            continue;
        }
        const std::string table = m_notices.front().value("table", std::string());
        QList<nlohmann::json> keys{m_notices.front().value("key", nlohmann::json())};
        while (keys.size() < qsizetype(m_notices.size()) && keys.size() < maxMatchedAtOnce) {
            const nlohmann::json &next = m_notices[size_t(keys.size())];
            if (next.value("table", std::string()) != table || next.value("type", std::string()) == "DELETE")
                break;
            filters << filtersReached(next, seen);
            keys << next.value("key", nlohmann::json());
        }
        m_matching = true;
        auto matching = QtConcurrent::run(&m_workers, [conninfo = m_config.conninfo,
                                                       table = QString::fromStdString(table), keys, filters] {
            try {
                return RealtimeRows::matchFilters(conninfo, table, keys, filters);
            } catch (const PgError &e) {
                qWarning().noquote() << "realtime: checking changes against the filters failed:" << e.message();
                return QList<std::optional<QList<bool>>>(keys.size());
            }
        });
        onResult(this, std::move(matching), [this, filters](const QList<std::optional<QList<bool>>> &matches) {
            for (const std::optional<QList<bool>> &match : matches) {
                // Without an answer (the row is gone, or the check failed) every
                // session decides by its own re-read, as without filters.
                QHash<QString, bool> passed;
                if (match && match->size() == filters.size()) {
                    for (qsizetype i = 0; i < filters.size(); ++i)
                        passed.insert(RealtimeRows::filterKey(filters[i]), match->at(i));
                }
                const nlohmann::json change = m_notices.front();
                m_notices.pop_front();
                for (RealtimeSession *session : std::as_const(m_sessions))
                    session->onChange(change, passed);
            }
            m_matching = false;
            dispatchNext();
        });
    }
}

} // namespace hortana::cloud
