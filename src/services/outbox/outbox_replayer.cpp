// One drain of the outbox at a time, each operation awaited before the next; consecutive
// plant adds go to the cloud together when it takes them.
#include "services/outbox/outbox_replayer.h"

#include "domain/core/logger.h"
#include "infrastructure/repositories/outbox/outbox_exceptions.h"
#include "infrastructure/repositories/outbox/pending_operation.h"

#include <QCoroSignal>

#include <QPointer>

namespace hortana::services {

using infrastructure::OutboxDropException;
using infrastructure::OutboxItem;
using infrastructure::OutboxRetryException;
using infrastructure::PendingAddGardenPlantOperation;
using domain::logger;

OutboxReplayer::OutboxReplayer(std::shared_ptr<infrastructure::OutboxRepository> outbox,
                               ReplayConnectivity connectivity, infrastructure::OutboxTargets targets,
                               SessionUser sessionUser, QObject *parent)
    : QObject(parent), m_outbox(std::move(outbox)), m_connectivity(std::move(connectivity)),
      m_targets(std::move(targets)), m_sessionUser(std::move(sessionUser))
{
}

void OutboxReplayer::start()
{
    if (m_started || !m_connectivity.listen)
        return;
    m_started = true;
    m_connectivity.listen(this, [this](bool isOnline) {
        if (isOnline)
            processQueue();
    });
}

QMetaObject::Connection OutboxReplayer::listenStatus(QObject *context, std::function<void(SyncStatus)> listener)
{
    listener(m_status);
    return connect(this, &OutboxReplayer::statusChanged, context, std::move(listener));
}

void OutboxReplayer::emitStatus(SyncStatus status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged(status);
}

QCoro::Task<ReplayReport> OutboxReplayer::processQueue()
{
    if (m_running) {
        // Resumes only while the replayer lives: the signal is delivered to it queued.
        co_await qCoro(this, &OutboxReplayer::runFinished);
        const ReplayReport joined = m_lastReport;
        co_return joined;
    }
    const QPointer<OutboxReplayer> self(this);
    m_running = true;
    ReplayReport report;
    try {
        report = co_await runOnce();
    } catch (const std::exception &error) {
        // Reading the queue failed: nothing was executed, a later run tries again.
        logger.error(QStringLiteral("OutboxReplayer: reading the outbox failed"), QString::fromUtf8(error.what()));
        report.readFailed = true;
        if (self)
            emitStatus(SyncStatus::error);
    }
    if (!self)
        co_return report;
    m_running = false;
    m_lastReport = report;
    Q_EMIT runFinished();
    co_return report;
}

qsizetype OutboxReplayer::endOfPlantAdds(const QList<OutboxItem> &items, qsizetype from)
{
    qsizetype end = from;
    while (end < items.size() && dynamic_cast<const PendingAddGardenPlantOperation *>(items[end].operation.get()))
        ++end;
    return end;
}

QCoro::Task<int> OutboxReplayer::replayPlantAdds(QList<OutboxItem> items)
{
    const QPointer<OutboxReplayer> self(this);
    try {
        // An earlier replay of this run may have rewritten or removed some of them.
        QList<qint64> ids;
        for (const OutboxItem &item : items)
            ids.append(item.id);
        const QList<OutboxItem> current = co_await m_outbox->rereadAll(ids);
        if (!self)
            co_return 0;
        QList<std::pair<domain::GardenPlant, QString>> adds;
        QList<qint64> entries;
        for (const OutboxItem &item : current) {
            const auto *add = dynamic_cast<const PendingAddGardenPlantOperation *>(item.operation.get());
            if (!add)
                co_return 0;
            adds.append({add->gardenPlant(), add->clientKey()});
            entries.append(item.id);
        }
        if (adds.isEmpty())
            co_return 0;
        const auto repository = m_targets.gardenRepository();
        const domain::UnitResult replayed = co_await repository->replayGardenPlantAdds(std::move(adds));
        if (!replayed || !self)
            co_return 0;
        co_await m_outbox->removeAll(entries);
        logger.debug(QStringLiteral("OutboxReplayer: ✅ %1 addGardenPlant at once").arg(entries.size()));
        co_return int(entries.size());
    } catch (const std::exception &error) {
        // Each entry then replays alone, as if no bulk replay had been tried.
        logger.error(QStringLiteral("OutboxReplayer: the bulk replay of plant adds failed"),
                     QString::fromUtf8(error.what()));
        co_return 0;
    }
}

QCoro::Task<ReplayReport> OutboxReplayer::runOnce()
{
    // The replayer can go while the run waits for the outbox or the cloud (the session or
    // the app ends): from then on the run touches none of it, and what is left stays
    // queued for the next one.
    const QPointer<OutboxReplayer> self(this);
    ReplayReport report;
    const std::optional<QString> user = m_sessionUser ? m_sessionUser() : std::nullopt;
    if (!user) {
        // Without a session nothing may replay: every entry belongs to some user.
        report.noUser = true;
        emitStatus(SyncStatus::idle);
        co_return report;
    }
    const QList<OutboxItem> items = co_await m_outbox->getAll(*user);
    if (!self) {
        report.skipped = int(items.size());
        co_return report;
    }
    if (items.isEmpty()) {
        emitStatus(SyncStatus::idle);
        co_return report;
    }
    emitStatus(SyncStatus::syncing);
    logger.debug(QStringLiteral("OutboxReplayer: draining %1 ops").arg(items.size()));
    if (!online()) {
        // co_await stays out of conditional expressions: g++ 12 miscompiles it there.
        bool reachable = false;
        if (m_connectivity.probe) {
            QCoro::Task<bool> probing = m_connectivity.probe();
            reachable = co_await std::move(probing);
        }
        if (!self) {
            report.skipped = int(items.size());
            co_return report;
        }
        if (!reachable) {
            report.offline = true;
            report.skipped = int(items.size());
            emitStatus(SyncStatus::idle);
            co_return report;
        }
    }

    bool failure = false;
    // The end of the run of consecutive plant adds that was offered to the bulk replay; the
    // entries before it that the bulk replay could not take go one by one.
    qsizetype bulkTriedUntil = 0;
    for (qsizetype index = 0; index < items.size(); ++index) {
        const auto abandon = [&] {
            report.skipped = int(items.size() - index);
            return report;
        };
        if (!self)
            co_return abandon();
        // A sign-out or another user's sign-in during the run ends it: the rest belongs to `user`.
        if (!online() || !m_sessionUser || m_sessionUser() != user) {
            report.offline = !online();
            report.skipped = int(items.size() - index);
            break;
        }
        if (index >= bulkTriedUntil) {
            const qsizetype end = endOfPlantAdds(items, index);
            bulkTriedUntil = end;
            if (end - index > 1) {
                const int replayed = co_await replayPlantAdds(items.mid(index, end - index));
                if (replayed > 0) {
                    report.done += replayed;
                    index = end - 1;
                    continue;
                }
            }
        }
        // An earlier replay of this run may have rewritten the entry (a temporary id swapped
        // for the cloud's) or removed it.
        const std::optional<OutboxItem> current = co_await m_outbox->reread(items[index].id);
        if (!self)
            co_return abandon();
        if (!current)
            continue;
        const OutboxItem &item = *current;
        const QString type = item.operation->type();
        const QString label = QStringLiteral("%1 (id=%2)").arg(type).arg(item.id);
        enum class Outcome { done, dropped, retry, unexpected } outcome = Outcome::done;
        QString errorText;
        QString stack;
        m_outbox->beginReplay(item.id);
        try {
            co_await item.operation->execute(m_targets);
        } catch (const OutboxDropException &drop) {
            outcome = Outcome::dropped;
            errorText = drop.text();
        } catch (const OutboxRetryException &retry) {
            outcome = Outcome::retry;
            errorText = QStringLiteral("OutboxRetryException: ") + retry.message();
        } catch (const std::exception &error) {
            outcome = Outcome::unexpected;
            errorText = QString::fromUtf8(error.what());
        }
        if (!self)
            co_return abandon();
        // An operation that queued itself again did not reach the cloud.
        if (m_outbox->endReplay() && outcome == Outcome::done) {
            outcome = Outcome::retry;
            errorText = QStringLiteral("OutboxRetryException: %1 queued again during replay").arg(type);
        }

        try {
            switch (outcome) {
            case Outcome::done:
                co_await m_outbox->remove(item.id);
                ++report.done;
                logger.debug(QStringLiteral("OutboxReplayer: ✅ ") + label);
                break;
            case Outcome::dropped:
                co_await m_outbox->remove(item.id);
                ++report.dropped;
                logger.debug(QStringLiteral("OutboxReplayer: 🗑 dropped %1: %2").arg(label, errorText));
                break;
            case Outcome::retry: {
                co_await m_outbox->markAttemptFailed(item.id, errorText);
                const qint64 attempts = item.attemptCount + 1;
                if (!self)
                    co_return abandon();
                if (attempts < maxAttempts) {
                    logger.debug(QStringLiteral("OutboxReplayer: ⏸ retry %1 attempt %2/%3")
                                     .arg(label)
                                     .arg(attempts)
                                     .arg(maxAttempts));
                } else {
                    co_await m_outbox->remove(item.id);
                    logger.error(QStringLiteral("OutboxReplayer: ❌ giving up on %1 after %2 attempts: %3")
                                     .arg(label)
                                     .arg(maxAttempts)
                                     .arg(errorText));
                }
                ++report.failed;
                failure = true;
                break;
            }
            case Outcome::unexpected:
                co_await m_outbox->markAttemptFailed(item.id, errorText);
                logger.error(QStringLiteral("OutboxReplayer: unexpected ") + errorText, errorText);
                ++report.failed;
                failure = true;
                break;
            }
        } catch (const std::exception &error) {
            // The outcome could not be stored; the entry stays as it was for the next run.
            logger.error(QStringLiteral("OutboxReplayer: recording %1 failed").arg(label),
                         QString::fromUtf8(error.what()));
            ++report.failed;
            failure = true;
        }
    }
    if (self)
        emitStatus(failure ? SyncStatus::error : SyncStatus::idle);
    co_return report;
}

} // namespace hortana::services
