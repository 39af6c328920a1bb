// Where a launch goes: the splash page's start sequence. It starts the
// device-information update, follows the launch link (and links that arrive
// while it waits), or checks the stored session; then applies a referral code
// an earlier link left pending. It navigates at most once.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

namespace hortana::infrastructure {
class CloudAuth;
}
namespace hortana::domain {
class ReferralRepository;
}
namespace hortana::services {
class PendingReferralService;
}
namespace hortana::application {
class AuthHelper;
}
namespace hortana::app {
class AppLinks;
class AppRouter;
struct PageRouteInfo;
}

namespace hortana::presentation {

class SplashStartFlow final : public QObject
{
    Q_OBJECT

public:
    struct Dependencies
    {
        infrastructure::CloudAuth *auth = nullptr;
        app::AppRouter *router = nullptr;
        app::AppLinks *links = nullptr;
        application::AuthHelper *authHelper = nullptr;
        // Shared: the referral step may outlive the page.
        std::shared_ptr<services::PendingReferralService> pendingReferral;
        // None: a pending code stays pending.
        domain::ReferralRepository *referrals = nullptr;
        // The background update of the device information; may be empty.
        std::function<QCoro::Task<>()> updateDeviceInfo;
        // A floating error message, given its translation key.
        std::function<void(const QString &key)> showError;
    };

    explicit SplashStartFlow(Dependencies deps, QObject *parent = nullptr);

    // The start sequence; runs once.
    void start();
    // Follows `link`; true when it navigated.
    QCoro::Task<bool> handleDeepLink(QUrl link);

    [[nodiscard]] bool navigated() const { return m_navigated; }
    // Whether the splash route is still the one on top.
    [[nodiscard]] bool shown() const;

signals:
    // The page has moved on (or will, after the current frame).
    void navigatedChanged();

private:
    friend QCoro::Task<> runStartSequence(QPointer<SplashStartFlow> self);
    friend QCoro::Task<> applyPendingReferral(QPointer<SplashStartFlow> self);

    QCoro::Task<> handleAuthFlow();
    bool navigateOnce(const app::PageRouteInfo &route);
    void markNavigated();
    void fireAndForgetDeviceInfo();
    void maybeApplyPendingReferral();
    QCoro::Task<bool> followRecovery(QString email, QString token);

    Dependencies m_deps;
    bool m_started = false;
    bool m_navigated = false;
};

} // namespace hortana::presentation
