// Follows the app's lifecycle: in the foreground the usage timer runs, the
// session is refreshed and the message channel joined again; in the
// background the timer pauses, reports its minutes and the analytics queue
// is sent.
#pragma once

#include "app/lifecycle/usage_timer.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::app {

class AppLifecycleHandler final : public QObject
{
    Q_OBJECT

public:
    enum class State { unknown, resumed, inactive, hidden, paused, detached };

    struct Hooks
    {
        std::function<QCoro::Task<>()> refreshSession;
        std::function<void()> reconnectMessages;
        std::function<QCoro::Task<>()> flushAnalytics;
        // The signed-in user's id, empty when signed out.
        std::function<QString()> userId;
        // Adds minutes of use to the user's record ("increment_usage_time"); may throw.
        std::function<QCoro::Task<>(QString userId, int minutes)> addUsageMinutes;
        std::function<void()> refreshUser;
    };

    AppLifecycleHandler(std::shared_ptr<UsageTimer> timer, Hooks hooks, QObject *parent = nullptr);

    // Starts the timer when the app starts in the foreground (or its state is unknown).
    void startUp(State initial);
    [[nodiscard]] QCoro::Task<> onStateChanged(State state);
    // Follows QGuiApplication's application state.
    void followApplicationState();

    [[nodiscard]] static State fromApplicationState(Qt::ApplicationState state);

private:
    QCoro::Task<> onMinutes(int minutes);

    std::shared_ptr<UsageTimer> m_timer;
    Hooks m_hooks;
};

} // namespace hortana::app
