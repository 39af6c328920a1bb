// The display preference.
#include "presentation/help/display_preferences.h"

#include "application/preferences/user_preferences.h"
#include "presentation/core/app_state_access.h"

namespace hortana::presentation {

namespace {

// Serves the Latin-name choice from the installed preferences, or else from the app's service once
// that is initialized. The lookup runs anew on each call, so preferences that become ready later
// are found without any reset. With neither at hand, reading and writing both return false. The
// installed pointer is not owned: it must stay valid until install() replaces it.
application::UserPreferences *&installedDisplayPreferences()
{
    static application::UserPreferences *preferences = nullptr;
    return preferences;
}

application::UserPreferences *displayPreferences()
{
    if (installedDisplayPreferences())
        return installedDisplayPreferences();
    // A service that is registered but not yet initialized counts as none.
    const auto preferences = appService<application::UserPreferences>();
    // The container keeps it for the process.
    return preferences && preferences->isInitialized() ? preferences.get() : nullptr;
}

} // namespace

void DisplayPreferences::install(application::UserPreferences *preferences)
{
    installedDisplayPreferences() = preferences;
}

bool DisplayPreferences::preferLatinName()
{
    const application::UserPreferences *preferences = displayPreferences();
    return preferences && preferences->getPreferLatinName();
}

bool DisplayPreferences::setPreferLatinName(bool prefer)
{
    application::UserPreferences *preferences = displayPreferences();
    if (!preferences)
        return false;
    // Completes at once: the store writes synchronously.
    auto stored = preferences->setPreferLatinName(prefer);
    return true;
}

} // namespace hortana::presentation
