// One drain of the outbox at a time, each operation awaited before the next.
#include "services/outbox/outbox_replayer.h"

#include "domain/core/logger.h"
#include "infrastructure/repositories/outbox/outbox_exceptions.h"

#include <QCoroSignal>

#include <QSet>

namespace hortana::services {

using infrastructure::OutboxDropException;
using infrastructure::OutboxItem;
using infrastructure::OutboxRetryException;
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
        co_await qCoro(this, &OutboxReplayer::runFinished);
        const ReplayReport joined = m_lastReport;
        co_return joined;
    }
    m_running = true;
    ReplayReport report;
    try {
        report = co_await runOnce();
    } catch (const std::exception &error) {
        // Reading the queue failed: nothing was executed, a later run tries again.
        logger.error(QStringLiteral("OutboxReplayer: reading the outbox failed"), QString::fromUtf8(error.what()));
        report.readFailed = true;
        emitStatus(SyncStatus::error);
    }
    m_running = false;
    m_lastReport = report;
    Q_EMIT runFinished();
    co_return report;
}

QCoro::Task<ReplayReport> OutboxReplayer::runOnce()
{
    ReplayReport report;
    const std::optional<QString> user = m_sessionUser ? m_sessionUser() : std::nullopt;
    if (!user) {
        // Without a session nothing may replay: every entry belongs to some user.
        report.noUser = true;
        emitStatus(SyncStatus::idle);
        co_return report;
    }
    const QList<OutboxItem> items = co_await m_outbox->getAll(*user);
    if (items.isEmpty()) {
        emitStatus(SyncStatus::idle);
        co_return report;
    }
    emitStatus(SyncStatus::syncing);
    logger.debug(QStringLiteral("OutboxReplayer: draining %1 ops").arg(items.size()));
    if (!online()) {
        const bool reachable = m_connectivity.probe ? co_await m_connectivity.probe() : false;
        if (!reachable) {
            report.offline = true;
            report.skipped = int(items.size());
            emitStatus(SyncStatus::idle);
            co_return report;
        }
    }

    bool failure = false;
    QList<OutboxItem> pending = items;
    QSet<qint64> handled;
    while (!pending.isEmpty()) {
        // A sign-out or another user's sign-in during the run ends it: the rest belongs to `user`.
        if (!online() || !m_sessionUser || m_sessionUser() != user) {
            report.offline = !online();
            report.skipped = int(pending.size());
            break;
        }
        const OutboxItem item = pending.takeFirst();
        handled.insert(item.id);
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
                if (type == QStringLiteral("addGardenPlant")) {
                    // The id swap rewrote later entries that named the temporary id: read them again.
                    const QList<OutboxItem> fresh = co_await m_outbox->getAll(*user);
                    pending.clear();
                    for (const OutboxItem &next : fresh) {
                        if (!handled.contains(next.id))
                            pending.append(next);
                    }
                }
                break;
            case Outcome::dropped:
                co_await m_outbox->remove(item.id);
                ++report.dropped;
                logger.debug(QStringLiteral("OutboxReplayer: 🗑 dropped %1: %2").arg(label, errorText));
                break;
            case Outcome::retry: {
                co_await m_outbox->markAttemptFailed(item.id, errorText);
                const qint64 attempts = item.attemptCount + 1;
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
    emitStatus(failure ? SyncStatus::error : SyncStatus::idle);
    co_return report;
}

} // namespace hortana::services
