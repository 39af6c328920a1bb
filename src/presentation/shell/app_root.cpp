// The UI root's view of the app.
#include "presentation/shell/app_root.h"

#include "app/errors/global_error_handler.h"
#include "app/startup/app_startup.h"
#include "app/startup/navigation_wiring.h"
#include "app/theme/app_theme.h"
#include "presentation/core/navigation_destinations.h"

#include <QClipboard>
#include <QGuiApplication>

namespace hortana::presentation {

// Either pointer may be null: the constructor then skips its connection, and the getters fall back
// to false or an empty string. Both phase and crash changes are passed on as this object's own
// signals.
AppRoot::AppRoot(app::AppStartup *startup, app::GlobalErrorHandler *errors, QObject *parent)
    : QObject(parent)
    , m_startup(startup)
    , m_errors(errors)
{
    if (m_startup)
        connect(m_startup, &app::AppStartup::phaseChanged, this, &AppRoot::phaseChanged);
    if (m_errors)
        connect(m_errors, &app::GlobalErrorHandler::crashedChanged, this, &AppRoot::crashedChanged);
}

AppRoot *AppRoot::create(QQmlEngine *, QJSEngine *)
{
    // The object has no parent; the QML engine takes ownership of a singleton that its factory
    // returns.
    return new AppRoot(app::AppStartup::instance(), app::GlobalErrorHandler::instance());
}

bool AppRoot::starting() const
{
    return m_startup && m_startup->phase() == app::AppStartup::Phase::starting;
}

bool AppRoot::failed() const
{
    return m_startup && m_startup->phase() == app::AppStartup::Phase::failed;
}

QString AppRoot::failedLabel() const
{
    return m_startup ? m_startup->failedLabel() : QString();
}

bool AppRoot::crashed() const
{
    return m_errors && m_errors->crashed();
}

QString AppRoot::crashLine() const
{
    return m_errors ? m_errors->crashLine() : QString();
}

QObject *AppRoot::router() const
{
    return NavigationDestinations::router();
}

QObject *AppRoot::theme() const
{
    return &app::AppTheme::instance();
}

void AppRoot::restart()
{
    // The crash is cleared before generationChanged goes out, so whatever rebuilds on that signal
    // reads the state after clearing.
    if (m_errors)
        m_errors->clearCrash();
    ++m_generation;
    emit generationChanged();
}

void AppRoot::copyCrashDetails() const
{
    if (m_errors && QGuiApplication::clipboard())
        QGuiApplication::clipboard()->setText(m_errors->crashDetails());
}

void AppRoot::startSession() const
{
    // A call before the ready phase does nothing and is not remembered, so the caller has to call
    // again once start-up is ready.
    if (m_startup && m_startup->phase() == app::AppStartup::Phase::ready)
        app::startGardenSession(m_startup->services());
}

} // namespace hortana::presentation
