// The app's lifecycle.
#include "app/lifecycle/app_lifecycle_handler.h"

#include "domain/core/logger.h"

#include <QGuiApplication>
#include <QPointer>

namespace hortana::app {

namespace {
QCoro::Task<> follow(QPointer<AppLifecycleHandler> self, AppLifecycleHandler::State state)
{
    if (self)
        co_await self->onStateChanged(state);
}
} // namespace

AppLifecycleHandler::AppLifecycleHandler(std::shared_ptr<UsageTimer> timer, Hooks hooks, QObject *parent)
    : QObject(parent)
    , m_timer(std::move(timer))
    , m_hooks(std::move(hooks))
{
    if (m_timer) {
        QPointer<AppLifecycleHandler> self(this);
        m_timer->setMinutesCallback([self](int minutes) {
            if (self)
                self->onMinutes(minutes);
        });
    }
}

AppLifecycleHandler::State AppLifecycleHandler::fromApplicationState(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive: return State::resumed;
    case Qt::ApplicationInactive: return State::inactive;
    case Qt::ApplicationHidden: return State::hidden;
    case Qt::ApplicationSuspended: return State::paused;
    }
    return State::unknown;
}

void AppLifecycleHandler::startUp(State initial)
{
    if (m_timer && (initial == State::unknown || initial == State::resumed))
        m_timer->start();
}

void AppLifecycleHandler::followApplicationState()
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        follow(QPointer<AppLifecycleHandler>(this), fromApplicationState(state));
    });
}

QCoro::Task<> AppLifecycleHandler::onStateChanged(State state)
{
    QPointer<AppLifecycleHandler> self(this);
    const Hooks hooks = m_hooks;
    const auto timer = m_timer;
    try {
        switch (state) {
        case State::resumed:
            if (timer)
                timer->start();
            if (hooks.reconnectMessages)
                hooks.reconnectMessages();
            if (hooks.refreshSession)
                co_await hooks.refreshSession();
            break;
        case State::inactive:
            if (timer)
                timer->pause();
            break;
        case State::hidden:
        case State::paused:
        case State::detached:
            if (timer) {
                timer->pause();
                co_await timer->flush();
            }
            if (hooks.flushAnalytics)
                co_await hooks.flushAnalytics();
            break;
        case State::unknown:
            break;
        }
    } catch (const std::exception &e) {
        domain::logger.error(u"Lifecycle step failed"_qs, QString::fromUtf8(e.what()));
    }
}

QCoro::Task<> AppLifecycleHandler::onMinutes(int minutes)
{
    const Hooks hooks = m_hooks;
    const QString userId = hooks.userId ? hooks.userId() : QString();
    if (userId.isEmpty() || minutes <= 0 || !hooks.addUsageMinutes)
        co_return;
    try {
        co_await hooks.addUsageMinutes(userId, minutes);
    } catch (const std::exception &e) {
        domain::logger.error(u"Failed to update user activity via RPC"_qs, QString::fromUtf8(e.what()));
    }
    if (hooks.refreshUser) {
        try {
            hooks.refreshUser();
        } catch (...) {
        }
    }
}

} // namespace hortana::app
