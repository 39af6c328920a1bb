// The garden session coordinator's evaluations, watchdog and bounded sync wait.
#include "app/navigation/garden_session_coordinator.h"

#include "domain/core/logger.h"

#include <QPointer>

namespace hortana::app {

QCoro::Task<> awaitSessionSync(QPointer<GardenSessionCoordinator> self, int flow)
{
    std::function<QCoro::Task<bool>()> sync = self->m_deps.initialSync;
    try {
        if (sync) {
            // The task is named and co_await stays out of the condition: g++ 12
            // miscompiles a co_await inside a short-circuit expression.
            QCoro::Task<bool> syncing = sync();
            const bool synced = co_await std::move(syncing);
            // Given up, the flow is left to its watchdog, as the sync's owners may be going.
            if (!synced)
                co_return;
        }
    } catch (const std::exception &error) {
        domain::logger.error(u"GardenSession: initialSync errored"_qs, QString::fromUtf8(error.what()));
    } catch (...) {
        domain::logger.error(u"GardenSession: initialSync errored"_qs);
    }
    if (self)
        self->finishFlow(flow);
}

GardenSessionCoordinator::GardenSessionCoordinator(Dependencies dependencies, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(dependencies))
{
    if (!m_deps.scheduler)
        m_deps.scheduler = std::make_shared<QtScheduler>();
    if (m_deps.listenUser)
        m_deps.listenUser(this, [this](const QString &id) { evaluate(id, u"bloc-listener"_qs); });
}

GardenSessionCoordinator::~GardenSessionCoordinator()
{
    dispose();
}

void GardenSessionCoordinator::start()
{
    if (m_disposed || m_started)
        return;
    m_started = true;
    m_ticksLeft = watchdogTicks;
    m_watchdog = m_deps.scheduler->schedule(watchdogPeriodMs, [this] { tick(); });
    QPointer<GardenSessionCoordinator> self(this);
    m_deps.scheduler->schedule(0, [self] {
        if (self && !self->m_disposed)
            self->evaluate(self->m_deps.currentUserId ? self->m_deps.currentUserId() : QString(), u"post-frame"_qs);
    });
}

void GardenSessionCoordinator::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    stopWatchdog();
    for (const auto &[flow, ticket] : m_pendingFlows)
        m_deps.scheduler->cancel(ticket);
    m_pendingFlows.clear();
}

void GardenSessionCoordinator::tick()
{
    m_watchdog = 0;
    if (m_disposed)
        return;
    if (--m_ticksLeft <= 0)
        return;
    if (!m_lastUserId || m_lastUserId->isEmpty()) {
        // Scheduled before evaluating: a started flow stops it again.
        m_watchdog = m_deps.scheduler->schedule(watchdogPeriodMs, [this] { tick(); });
        evaluate(m_deps.currentUserId ? m_deps.currentUserId() : QString(), u"watchdog"_qs);
    }
}

void GardenSessionCoordinator::stopWatchdog()
{
    if (m_watchdog)
        m_deps.scheduler->cancel(m_watchdog);
    m_watchdog = 0;
}

void GardenSessionCoordinator::evaluate(const QString &userId, const QString &source)
{
    if (m_disposed)
        return;
    if (userId.isEmpty()) {
        if (m_lastUserId && m_lastUserId->isEmpty())
            return;
        domain::logger.debug(u"GardenSession ["_qs + source + u"]: no user → reset"_qs);
        if (const auto gardens = m_deps.gardens ? m_deps.gardens() : std::nullopt) {
            try {
                gardens->reset();
            } catch (const std::exception &error) {
                domain::logger.error(u"GardenSession: reset failed"_qs, QString::fromUtf8(error.what()));
            }
        }
        m_lastUserId = QString();
        return;
    }
    if (m_lastUserId == userId)
        return;
    m_lastUserId = userId;
    domain::logger.debug(u"GardenSession ["_qs + source + u"]: user "_qs + userId + u" active → start flow"_qs);
    stopWatchdog();
    const auto gardens = m_deps.gardens ? m_deps.gardens() : std::nullopt;
    if (!gardens) {
        domain::logger.error(u"GardenSession: GardenBloc not available"_qs);
        m_lastUserId.reset();
        return;
    }
    gardens->reset();
    const int flow = ++m_flows;
    m_pendingFlows[flow] = m_deps.scheduler->schedule(initialSyncWaitMs, [this, flow] { finishFlow(flow); });
    (void)awaitSessionSync(QPointer<GardenSessionCoordinator>(this), flow);
}

void GardenSessionCoordinator::finishFlow(int flow)
{
    const auto it = m_pendingFlows.find(flow);
    if (it == m_pendingFlows.end())
        return;
    m_deps.scheduler->cancel(it->second);
    m_pendingFlows.erase(it);
    if (m_disposed)
        return;
    if (const auto gardens = m_deps.gardens ? m_deps.gardens() : std::nullopt)
        gardens->watchOwn();
}

} // namespace hortana::app
