// Ties the app's garden state to the signed-in user: each new user clears the
// garden bloc, waits a bounded time for the first full pull, then starts the
// watch of the user's own gardens; a sign-out clears the bloc once.
#pragma once

#include "app/navigation/scheduler.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::app {

class GardenSessionCoordinator final : public QObject
{
    Q_OBJECT

public:
    static constexpr int watchdogPeriodMs = 1000;
    static constexpr int watchdogTicks = 10;
    static constexpr int initialSyncWaitMs = 6000;

    // The garden bloc's two events; absent while the bloc is not available.
    struct Gardens
    {
        std::function<void()> reset;
        std::function<void()> watchOwn;
    };

    struct Dependencies
    {
        // The user cubit's current id ("" when nobody is signed in) and its changes.
        std::function<QString()> currentUserId;
        std::function<void(QObject *context, std::function<void(const QString &)>)> listenUser;
        std::function<std::optional<Gardens>()> gardens;
        // The repository's first full pull after sign-in: false when the wait was given up.
        std::function<QCoro::Task<bool>()> initialSync;
        std::shared_ptr<Scheduler> scheduler;
    };

    explicit GardenSessionCoordinator(Dependencies dependencies, QObject *parent = nullptr);
    ~GardenSessionCoordinator() override;

    // Starts the watchdog and, on the next turn, the first evaluation.
    void start();
    // Stops every timer; a flow still waiting for the sync starts no watch.
    void dispose();

    // Absent before the first evaluation and after a failed start; "" after a sign-out.
    [[nodiscard]] std::optional<QString> lastUserId() const { return m_lastUserId; }
    [[nodiscard]] bool watchdogRunning() const { return m_watchdog != 0; }

    void evaluate(const QString &userId, const QString &source);

private:
    void tick();
    void stopWatchdog();
    void finishFlow(int flow);
    friend QCoro::Task<> awaitSessionSync(QPointer<GardenSessionCoordinator> self, int flow);

    Dependencies m_deps;
    std::optional<QString> m_lastUserId;
    int m_watchdog = 0;
    int m_ticksLeft = watchdogTicks;
    bool m_disposed = false;
    bool m_started = false;
    // Each started flow ends once: by its sync or its time-out.
    int m_flows = 0;
    std::map<int, int> m_pendingFlows; // flow -> its time-out ticket
};

} // namespace hortana::app
