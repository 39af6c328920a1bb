// Counts the seconds in which the user is really active (touched the app in
// the last 90 seconds), turns them into whole minutes every 240 seconds, adds
// them to the device's total and hands them to the owner's callback.
#pragma once

#include "services/rewards/periodic_scheduler.h"

#include <QCoroTask>

#include <QDateTime>

#include <functional>
#include <optional>

namespace hortana::infrastructure {
class KeyValueStore;
}

namespace hortana::services {

// The application's lifecycle states as the owner of the timer sees them.
enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

class UsageTimerService final
{
public:
    static constexpr auto usageTimePreferenceKey = "usage_time";
    static constexpr int tickMs = 1000;
    static constexpr int activeWindowSeconds = 90;
    static constexpr int diagnosticIntervalMs = 120 * 1000;
    static constexpr int flushIntervalMs = 240 * 1000;

    using MinutesCallback = std::function<void(qint64 minutes)>;

    UsageTimerService(infrastructure::KeyValueStore &preferences, PeriodicScheduler &scheduler);
    ~UsageTimerService();
    UsageTimerService(const UsageTimerService &) = delete;
    UsageTimerService &operator=(const UsageTimerService &) = delete;

    void setMinutesCallback(MinutesCallback callback) { m_callback = std::move(callback); }

    void start();
    void pause();
    void notifyInteraction();
    // Reports the whole minutes counted so far; completes when the local total is stored.
    [[nodiscard]] QCoro::Task<> flush();

    // The owner's rules: unknown or resumed starts, inactive pauses, hidden,
    // paused and detached pause and flush.
    void applyLifecycleState(std::optional<AppLifecycleState> state);

    [[nodiscard]] qint64 unreportedSeconds() const { return m_unreportedSeconds; }
    [[nodiscard]] bool isCounting() const { return m_counting; }
    [[nodiscard]] const QDateTime &lastInteraction() const { return m_lastInteraction; }

private:
    void startCounting();
    void tick();

    infrastructure::KeyValueStore &m_preferences;
    PeriodicScheduler &m_scheduler;
    qint64 m_unreportedSeconds = 0;
    std::optional<int> m_tickTimer;
    bool m_counting = false;
    bool m_loopsStarted = false;
    QDateTime m_lastInteraction;
    MinutesCallback m_callback;
    QList<int> m_loopTimers;
    // Flushes started by the lifecycle and not awaited by anyone.
    std::optional<QCoro::Task<>> m_lifecycleFlush;
};

} // namespace hortana::services
