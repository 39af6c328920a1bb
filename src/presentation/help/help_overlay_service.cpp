// The help tours' done flags.
#include "presentation/help/help_overlay_service.h"

#include "app/startup/app_startup.h"
#include "infrastructure/preferences/key_value_store.h"

namespace hortana::presentation {

namespace {

// Keeps one boolean for each help tour in a key-value store, with the tour's name as the key.
// app() wraps the installed store, else the started app's registered one, else null, in a small
// object that does not own it. Without a store, writes do nothing and no tour is due.
infrastructure::KeyValueStore *&installedHelpStore()
{
    static infrastructure::KeyValueStore *store = nullptr;
    return store;
}

} // namespace

HelpOverlayService HelpOverlayService::app()
{
    if (installedHelpStore())
        return HelpOverlayService(installedHelpStore());
    app::AppStartup *startup = app::AppStartup::instance();
    if (startup && startup->services().isRegistered<infrastructure::KeyValueStore>())
        return HelpOverlayService(startup->services().get<infrastructure::KeyValueStore>().get());
    return HelpOverlayService(nullptr);
}

void HelpOverlayService::install(infrastructure::KeyValueStore *store)
{
    installedHelpStore() = store;
}

bool HelpOverlayService::isDone(HelpOverlayType type) const
{
    // A flag that was never written reads as not done. Without a store this is false as well, so
    // false alone does not mean that the tour will show.
    return m_store && m_store->getBool(helpOverlayName(type)).value_or(false);
}

QCoro::Task<bool> HelpOverlayService::shouldShowOverlay(HelpOverlayType type) const
{
    // Without a store there is nothing to remember a tour by: it does not show.
    if (!m_store)
        co_return false;
    co_return !isDone(type);
}

QCoro::Task<> HelpOverlayService::markOverlayDone(HelpOverlayType type) const
{
    auto task = setDone(type, true);
    co_await std::move(task);
}

// Writing false makes the tour due again at the next check.
QCoro::Task<> HelpOverlayService::setDone(HelpOverlayType type, bool done) const
{
    if (!m_store)
        co_return;
    auto task = m_store->setBoolAsync(helpOverlayName(type), done);
    co_await std::move(task);
}

} // namespace hortana::presentation
