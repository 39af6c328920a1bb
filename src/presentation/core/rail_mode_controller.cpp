// The rail mode: read lazily, toggled in memory first.
#include "presentation/core/rail_mode_controller.h"
#include "presentation/shared/shared_singleton.h"

#include "app/startup/app_startup.h"
#include "app/theme/app_theme.h"
#include "application/preferences/user_preferences.h"
#include "domain/core/logger.h"

#include <QCoroTask>

namespace hortana::presentation {

namespace {

// Keeps one app-wide value for whether the rail is extended. The first read loads the stored flag
// and caches it; a toggle flips the cache, signals, and then writes the flag in a coroutine that
// nobody awaits. Swapping the preferences drops the cache, so the next read asks the new store.
QCoro::Task<> storeFlag(std::shared_ptr<application::UserPreferences> preferences, bool value)
{
    const QString key = QString::fromLatin1(RailModeController::preferenceKey);
    try {
        co_await preferences->setBool(key, value);
    } catch (const std::exception &error) {
        domain::logger.debug(u"Rail mode not stored: "_qs + QString::fromUtf8(error.what()));
    }
}

} // namespace

RailModeController &RailModeController::instance()
{
    // Never deleted, so it stays valid while other statics are destroyed at exit.
    static auto *controller = new RailModeController();
    return *controller;
}

RailModeController *RailModeController::create(QQmlEngine *, QJSEngine *engine)
{
    return sharedSingleton<RailModeController>(engine);
}

std::shared_ptr<application::UserPreferences> RailModeController::preferences() const
{
    if (m_installed)
        return m_installed;
    app::AppStartup *startup = app::AppStartup::instance();
    if (!startup || !startup->services().isRegistered<application::UserPreferences>())
        return nullptr;
    return startup->services().get<application::UserPreferences>();
}

bool RailModeController::extended() const
{
    if (!m_extended) {
        // Set before the read, so true remains when the store is missing or throws. That answer is
        // cached too: the store is not asked again until usePreferences resets it.
        m_extended = true;
        // Preferences that are missing or not initialised leave the rail extended.
        try {
            if (const auto prefs = preferences())
                m_extended = prefs->getBool(QString::fromLatin1(preferenceKey)).value_or(true);
        } catch (const std::exception &) {
        }
    }
    return *m_extended;
}

void RailModeController::toggle()
{
    // Goes through extended() because the flag may not be loaded yet: a stored false must turn
    // into true on the first toggle.
    const bool next = !extended();
    m_extended = next;
    emit extendedChanged();
    // Without an initialised store the new mode lasts only as long as the cached value.
    if (const auto prefs = preferences(); prefs && prefs->isInitialized())
        (void)storeFlag(prefs, next);
}

int RailModeController::formFactor(qreal logicalWidth)
{
    return app::AppTheme::instance().formFactor(logicalWidth);
}

void RailModeController::usePreferences(std::shared_ptr<application::UserPreferences> preferences)
{
    auto &controller = instance();
    controller.m_installed = std::move(preferences);
    // Reset before the signal, or a slot reading extended() would still get the old store's value.
    controller.m_extended.reset();
    emit controller.extendedChanged();
}

} // namespace hortana::presentation
