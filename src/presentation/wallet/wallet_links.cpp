// The wallet showcase's addresses.
#include "presentation/wallet/wallet_links.h"

#include "app/config/app_config.h"
#include "app/platform/url_opener.h"
#include "app/startup/app_startup.h"

namespace hortana::presentation {

namespace {

// Opens the shop and booking pages from addresses looked up at each click, so a newly installed
// set applies at once. Installed settings come first, then the started app's configuration.
std::optional<WalletLinks::Settings> &installedSettings()
{
    static std::optional<WalletLinks::Settings> settings;
    return settings;
}

WalletLinks::Settings currentSettings()
{
    if (installedSettings())
        return *installedSettings();
    const app::AppStartup *startup = app::AppStartup::instance();
    // Before the app has started both addresses are empty strings, and the opener is still called
    // with them.
    if (!startup)
        return {};
    // Filled by position: the configuration's bookingUrl becomes consultationUrl.
    return {startup->config().shopUrl, startup->config().bookingUrl};
}

} // namespace

void WalletLinks::install(std::optional<Settings> settings)
{
    installedSettings() = std::move(settings);
}

void WalletLinks::openShop() const
{
    (void)app::openUrlSafe(currentSettings().shopUrl);
}

void WalletLinks::openConsultation() const
{
    (void)app::openUrlSafe(currentSettings().consultationUrl);
}

} // namespace hortana::presentation
