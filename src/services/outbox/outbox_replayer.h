// Sends the queued operations of the signed-in user to the cloud, oldest first, when the
// connection is confirmed and when the user asks for a sync; publishes a sync status.
#pragma once

#include "infrastructure/repositories/outbox/outbox_repository.h"
#include "infrastructure/repositories/outbox/outbox_targets.h"

#include <QCoroTask>

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::services {

enum class SyncStatus { idle, syncing, error };

// What the replayer knows of the connection: the connectivity service as the app wires it.
struct ReplayConnectivity
{
    std::function<bool()> isOnline;
    // A new probe of the cloud, which also updates the status.
    std::function<QCoro::Task<bool>()> probe;
    // Calls the listener with whether the status is online, now and after every change,
    // while the context lives.
    std::function<QMetaObject::Connection(QObject *, std::function<void(bool)>)> listen;
};

// How one run ended; a manual sync reports success only when `complete()`.
struct ReplayReport
{
    int done = 0;
    int dropped = 0;
    int failed = 0;
    // Entries left queued untouched because the connection or the session went away.
    int skipped = 0;
    bool offline = false;
    bool readFailed = false;
    bool noUser = false;

    [[nodiscard]] bool complete() const { return !offline && !readFailed && !noUser && failed == 0 && skipped == 0; }
};

class OutboxReplayer final : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxAttempts = 5;
    // The signed-in user's id, from the cloud client's current session.
    using SessionUser = std::function<std::optional<QString>()>;

    OutboxReplayer(std::shared_ptr<infrastructure::OutboxRepository> outbox, ReplayConnectivity connectivity,
                   infrastructure::OutboxTargets targets, SessionUser sessionUser, QObject *parent = nullptr);

    // Replays on every report of the connection being online; a second call does nothing.
    void start();
    // Runs the queue once; during a run, joins it. Never throws.
    QCoro::Task<ReplayReport> processQueue();

    [[nodiscard]] SyncStatus status() const { return m_status; }
    // Calls the listener with the current status now and with every change after.
    QMetaObject::Connection listenStatus(QObject *context, std::function<void(SyncStatus)> listener);

Q_SIGNALS:
    void statusChanged(hortana::services::SyncStatus status);
    void runFinished();

private:
    QCoro::Task<ReplayReport> runOnce();
    // Where the consecutive plant adds that start at `from` end.
    [[nodiscard]] static qsizetype endOfPlantAdds(const QList<infrastructure::OutboxItem> &items, qsizetype from);
    // Replays plant adds in one go; gives how many entries it completed and removed, or 0
    // when it did not complete them (then each replays alone).
    QCoro::Task<int> replayPlantAdds(QList<infrastructure::OutboxItem> items);
    void emitStatus(SyncStatus status);
    [[nodiscard]] bool online() const { return m_connectivity.isOnline && m_connectivity.isOnline(); }

    std::shared_ptr<infrastructure::OutboxRepository> m_outbox;
    ReplayConnectivity m_connectivity;
    infrastructure::OutboxTargets m_targets;
    SessionUser m_sessionUser;
    SyncStatus m_status = SyncStatus::idle;
    bool m_started = false;
    bool m_running = false;
    ReplayReport m_lastReport;
};

} // namespace hortana::services
