// The durable queue of operations waiting for the cloud, one pending_ops entry each,
// kept per user: entries replay only for the user who queued them, and an entry that
// cannot be read back is set aside instead of stopping the queue.
#pragma once

#include "infrastructure/db/local_drift_database.h"
#include "infrastructure/repositories/outbox/outbox_item.h"

#include <QCoroTask>

#include <QDateTime>
#include <QList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace hortana::infrastructure {

class OutboxRepository
{
public:
    // The signed-in user's id, read on the UI thread when an entry is queued.
    using CurrentUser = std::function<std::optional<QString>()>;

    OutboxRepository(db::LocalDriftDatabase &database, CurrentUser currentUser);

    // Queues the operation for the signed-in user, or replaces that user's entry of the
    // same merge key (keeping its place, its attempt count starting again at 0). Gives
    // the entry's id. Throws when no user is signed in or the database fails.
    [[nodiscard]] QCoro::Task<qint64> enqueue(std::shared_ptr<const PendingOperation> operation);
    // Queues inside a caller's own transaction, so that an operation commits together with
    // the local rows it describes. Made on the UI thread for the signed-in user (throws
    // when none is), used on the database thread, handed back to finishQueued afterwards.
    class Queue
    {
    public:
        // As enqueue; gives the entry's id.
        qint64 enqueue(db::DbSession &session, const PendingOperation &operation);

        // An entry that could not be read back, marked and to be logged.
        struct SetAside
        {
            qint64 id;
            QString type;
            QString error;
        };

    private:
        friend class OutboxRepository;
        Queue(db::PendingOpsTable table, QString userId, std::optional<qint64> replaying);
        qint64 enqueueMatching(db::DbSession &session, const PendingOperation &operation,
                               const std::optional<std::pair<QString, QString>> &match);
        void setAside(db::DbSession &session, const db::PendingOp &row, const QString &error);

        db::PendingOpsTable m_table;
        QString m_userId;
        QDateTime m_now;
        std::optional<qint64> m_replaying;
        std::vector<SetAside> m_setAside;
        bool m_intoReplayed = false;
    };
    [[nodiscard]] Queue openQueue(const QString &operationType) const;
    // Logs what the queue set aside and notes an operation folded into the replayed entry.
    void finishQueued(const Queue &queue);
    // Queues the operations in one transaction, each as enqueue would.
    [[nodiscard]] QCoro::Task<> enqueueAll(std::vector<std::shared_ptr<const PendingOperation>> operations);
    // As enqueue, for an operation without merge key that still stands for one thing: it
    // replaces the user's first entry of its type whose payload holds `value` under `key`.
    [[nodiscard]] QCoro::Task<qint64> enqueueReplacing(std::shared_ptr<const PendingOperation> operation, QString key,
                                                       QString value);
    // Removes the signed-in user's entries of `type` whose payload holds each value
    // under its key (compared as text).
    [[nodiscard]] QCoro::Task<> removeMatching(QString type, QList<std::pair<QString, QString>> payloadValues);

    // The user's entries, oldest first (ties by id). Entries that cannot be decoded are
    // set aside (kept, marked, logged) and left out.
    [[nodiscard]] QCoro::Task<QList<OutboxItem>> getAll(QString userId);
    // Entry `id` as it is stored now, or none when it is gone or cannot be read (then set aside).
    [[nodiscard]] QCoro::Task<std::optional<OutboxItem>> reread(qint64 id);
    [[nodiscard]] QCoro::Task<> remove(qint64 id);
    // Removes the entries in one transaction.
    [[nodiscard]] QCoro::Task<> removeAll(QList<qint64> ids);
    // The entries as they are stored now, in the order of `ids`; those gone or unreadable are left out.
    [[nodiscard]] QCoro::Task<QList<OutboxItem>> rereadAll(QList<qint64> ids);
    [[nodiscard]] QCoro::Task<> markAttemptFailed(qint64 id, QString error);
    // Removes the signed-in user's entries; another user's stay.
    [[nodiscard]] QCoro::Task<> clear();
    // Every user's entries: what removing the local database would lose.
    [[nodiscard]] QCoro::Task<qint64> countAllUsers();
    // The signed-in user's number of entries now and after every change of the queue.
    [[nodiscard]] std::unique_ptr<db::WatchedQuery<qint64>> watchPendingCount(std::function<void(qint64)> listener);

    // While the replayer runs entry `id`, an enqueue that would fold into that entry
    // means the operation could not reach the cloud: the entry takes the new payload but
    // is reported as queued again by endReplay, so the replayer keeps it.
    void beginReplay(qint64 id);
    [[nodiscard]] bool endReplay();

    // Inside a caller's transaction: queued operations and notes' payloads that name
    // garden plant `from` (a temporary id) now name `to` (its server id).
    static void moveGardenPlantId(db::DbSession &session, const db::PendingOpsTable &table, qint64 from, qint64 to);
    // Inside a caller's transaction: queued group operations that name group `from` now name `to`.
    static void moveGroupId(db::DbSession &session, const db::PendingOpsTable &table, qint64 from, qint64 to);

private:
    [[nodiscard]] QCoro::Task<qint64> enqueueMatching(std::shared_ptr<const PendingOperation> operation,
                                                      std::optional<std::pair<QString, QString>> match);

    db::LocalDriftDatabase &m_database;
    CurrentUser m_currentUser;
    std::optional<qint64> m_replaying;
    bool m_requeued = false;
};

} // namespace hortana::infrastructure
