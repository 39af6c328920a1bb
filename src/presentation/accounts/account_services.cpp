// The account pages' services.
#include "presentation/accounts/account_services.h"

#include "app/navigation/snack_bar_helper.h"
#include "app/navigation/snack_bar_queue.h"
#include "app/startup/app_startup.h"
#include "application/auth/auth_helper.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/repositories/auth/auth_repository.h"
#include "presentation/core/snack_bars.h"

namespace hortana::presentation {

namespace {

// Collects the running app's services for the account pages and shows their floating messages.
// fromApp() copies what the started app offers into a plain struct, and a service that is not
// there stays null, so callers test before use. The message functions meet in showMessage(), which
// drops the text when no snack bar queue exists.
void showMessage(const QString &text, app::SnackBar::Tone tone)
{
    if (std::shared_ptr<app::SnackBarQueue> queue = SnackBars::queue())
        app::SnackBarHelper::showFloatingMessage(*queue, text, tone);
}

} // namespace

AccountServices AccountServices::fromApp()
{
    AccountServices found;
    app::AppStartup *startup = app::AppStartup::instance();
    // Before the ready phase the container is not read at all: the result is all null, the same as
    // without an app.
    if (!startup || startup->phase() != app::AppStartup::Phase::ready)
        return found;
    app::ServiceLocator &services = startup->services();
    found.router = &startup->router();
    found.config = &startup->config();
    // auth points into the cloud service, so it is valid only while that service lives; cloud
    // shares its ownership, while the other members are plain pointers that own nothing.
    if (services.isRegistered<infrastructure::CloudService>()) {
        found.cloud = services.get<infrastructure::CloudService>();
        found.auth = &found.cloud->auth();
    }
    if (services.isRegistered<application::AuthHelper>())
        found.authHelper = services.get<application::AuthHelper>().get();
    if (services.isRegistered<infrastructure::AuthRepository>())
        found.authRepository = services.get<infrastructure::AuthRepository>().get();
    return found;
}

void AccountServices::showError(const QString &key)
{
    showMessage(app::translated(key), app::SnackBar::Tone::error);
}

void AccountServices::showSuccess(const QString &key)
{
    showMessage(app::translated(key), app::SnackBar::Tone::primary);
}

void AccountServices::showText(const QString &text)
{
    showMessage(text, app::SnackBar::Tone::error);
}

} // namespace hortana::presentation
