// The usage timer.
#include "services/rewards/usage_timer_service.h"

#include "domain/core/logger.h"
#include "infrastructure/preferences/key_value_store.h"

namespace hortana::services {

UsageTimerService::UsageTimerService(infrastructure::KeyValueStore &preferences, PeriodicScheduler &scheduler)
    : m_preferences(preferences)
    , m_scheduler(scheduler)
    , m_lastInteraction(scheduler.now())
{
}

UsageTimerService::~UsageTimerService()
{
    // The timer callbacks capture this object, so they must be cancelled before it goes. The
    // scheduler therefore has to outlive the service.
    if (m_tickTimer)
        m_scheduler.cancel(*m_tickTimer);
    for (const int id : m_loopTimers)
        m_scheduler.cancel(id);
}

void UsageTimerService::start()
{
    // Starting counts as an interaction, so the 90 second window begins anew on each resume.
    m_lastInteraction = m_scheduler.now();
    startCounting();
    // The two loops are set up once and keep running through pause(). Without this guard each
    // resume would add another pair.
    if (m_loopsStarted)
        return;
    m_loopsStarted = true;
    m_loopTimers.append(m_scheduler.startPeriodic(diagnosticIntervalMs, [this] {
        domain::logger.debug(u"Usage timer: %1 unreported minutes"_qs.arg(m_unreportedSeconds / 60));
    }));
    m_loopTimers.append(m_scheduler.startPeriodic(flushIntervalMs, [this] { m_lifecycleFlush.emplace(flush()); }));
}

void UsageTimerService::startCounting()
{
    if (m_counting)
        return;
    m_counting = true;
    if (m_tickTimer)
        m_scheduler.cancel(*m_tickTimer);
    m_tickTimer = m_scheduler.startPeriodic(tickMs, [this] { tick(); });
}

void UsageTimerService::tick()
{
    // Each tick adds one second while the last interaction is less than 90 seconds old: at 89,999
    // ms it still counts, at 90,000 ms it does not.
    if (m_lastInteraction.msecsTo(m_scheduler.now()) < activeWindowSeconds * 1000)
        ++m_unreportedSeconds;
}

void UsageTimerService::pause()
{
    if (!m_counting)
        return;
    m_counting = false;
    if (m_tickTimer)
        m_scheduler.cancel(*m_tickTimer);
    // Emptying the id keeps startCounting() and the destructor from cancelling a timer that is
    // already gone.
    m_tickTimer.reset();
}

void UsageTimerService::notifyInteraction()
{
    m_lastInteraction = m_scheduler.now();
}

QCoro::Task<> UsageTimerService::flush()
{
    // Integer division leaves the rest for the next flush: 150 seconds report 2 minutes and keep
    // 30 seconds. Below 60 seconds nothing is stored or reported.
    const qint64 minutes = m_unreportedSeconds / 60;
    if (minutes == 0)
        co_return;
    // The minutes leave the count before the first wait: a flush that overlaps
    // this one (the lifecycle's and the timer's) finds only what is left.
    m_unreportedSeconds -= minutes * 60;
    const qint64 total = m_preferences.getInt(QString::fromLatin1(usageTimePreferenceKey)).value_or(0) + minutes;
    // A failed write is logged but does not stop the flush. The minutes have already left the
    // count, so the callback below is still told about them.
    if (!m_preferences.setInt(QString::fromLatin1(usageTimePreferenceKey), total))
        domain::logger.debug(u"Usage timer: the total is kept in memory only"_qs);
    if (m_callback)
        m_callback(minutes);
}

void UsageTimerService::applyLifecycleState(std::optional<AppLifecycleState> state)
{
    if (!state || *state == AppLifecycleState::resumed) {
        start();
        return;
    }
    pause();
    // Counting stops before the flush. For inactive no flush is started here, and the seconds stay
    // counted until the next one.
    if (*state != AppLifecycleState::inactive)
        m_lifecycleFlush.emplace(flush());
}

} // namespace hortana::services
