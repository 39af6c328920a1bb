// The app's services the account pages use, taken from the started app's
// container; every member is null in a scene without one.
#pragma once

#include <functional>
#include <memory>

#include <QString>

namespace hortana::infrastructure {
class AuthRepository;
class CloudAuth;
class CloudService;
}
namespace hortana::application {
class AuthHelper;
}
namespace hortana::app {
class AppRouter;
struct AppConfig;
}

namespace hortana::presentation {

struct AccountServices
{
    std::shared_ptr<infrastructure::CloudService> cloud;
    infrastructure::CloudAuth *auth = nullptr;
    application::AuthHelper *authHelper = nullptr;
    infrastructure::AuthRepository *authRepository = nullptr;
    app::AppRouter *router = nullptr;
    const app::AppConfig *config = nullptr;

    [[nodiscard]] static AccountServices fromApp();
    // A floating message of the account pages: 3 seconds, red accent, the key translated.
    static void showError(const QString &key);
    // The same, green, for a success.
    static void showSuccess(const QString &key);
    // An error message as given (a fixed text or a service's own words).
    static void showText(const QString &text);
};

} // namespace hortana::presentation
