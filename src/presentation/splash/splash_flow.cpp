// The splash page's start sequence, wired to the app.
#include "presentation/splash/splash_flow.h"

#include "app/navigation/snack_bar_helper.h"
#include "app/navigation/snack_bar_queue.h"
#include "app/platform/app_info.h"
#include "app/startup/app_startup.h"
#include "application/auth/auth_helper.h"
#include "domain/repositories/referral_repository.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/splash/splash_start_flow.h"
#include "services/device/device_info_update.h"
#include "services/referral/pending_referral_service.h"

#include <QLocale>
#include <QTimer>

namespace hortana::presentation {

namespace {

// Gathers the app's services into the dependencies of a SplashStartFlow and starts that flow once
// the app is ready. The flow is owned by this object and does the actual work, while navigated()
// and its signal only pass on the flow's state. Services that are not registered leave their
// dependency empty, which the flow has to test for.
QCoro::Task<> updateDeviceInfo(std::shared_ptr<infrastructure::CloudService> cloud, services::DeviceFacts facts)
{
    // The callee receives a reference, so the shared pointer taken by value keeps the cloud alive
    // in this coroutine's frame during the wait.
    co_await services::updateDeviceInfoAndPushOptIn(*cloud, std::move(facts));
}

} // namespace

SplashFlow::SplashFlow(QObject *parent)
    : QObject(parent)
{
}

SplashFlow::~SplashFlow() = default;

bool SplashFlow::navigated() const
{
    // False until start() has built the flow.
    return m_flow && m_flow->navigated();
}

void SplashFlow::start()
{
    app::AppStartup *startup = app::AppStartup::instance();
    // An existing flow makes repeated calls do nothing. A call before the app is ready leaves
    // m_flow null, so a later call can still succeed.
    if (m_flow || !startup || startup->phase() != app::AppStartup::Phase::ready)
        return;
    app::ServiceLocator &locator = startup->services();
    SplashStartFlow::Dependencies deps;
    deps.router = &startup->router();
    deps.links = &startup->links();
    deps.pendingReferral = std::make_shared<services::PendingReferralService>(startup->preferences().store());
    if (locator.isRegistered<infrastructure::CloudService>()) {
        std::shared_ptr<infrastructure::CloudService> cloud = locator.get<infrastructure::CloudService>();
        deps.auth = &cloud->auth();
        std::shared_ptr<application::UserPreferences> preferences = locator.get<application::UserPreferences>();
        // Runs later than this method, hence the shared pointers in the capture. The facts are
        // read when it is called, not when it is built.
        deps.updateDeviceInfo = [cloud, preferences] {
            services::DeviceFacts facts;
            facts.deviceInfo = app::getDeviceInfo();
            facts.pushOptIn = preferences->getPushOptIn();
            facts.appVersion = app::getAppVersion();
            // Keeps the part before the underscore: "de_AT" gives "de".
            facts.languageCode = QLocale::system().name().section(u'_', 0, 0);
            return updateDeviceInfo(cloud, std::move(facts));
        };
    }
    if (locator.isRegistered<application::AuthHelper>())
        deps.authHelper = locator.get<application::AuthHelper>().get();
    if (locator.isRegistered<domain::ReferralRepository>())
        deps.referrals = locator.get<domain::ReferralRepository>().get();
    if (locator.isRegistered<app::SnackBarQueue>()) {
        std::shared_ptr<app::SnackBarQueue> queue = locator.get<app::SnackBarQueue>();
        // Receives a translation key, not finished text; the translation happens when the message
        // is shown.
        deps.showError = [queue](const QString &key) {
            app::SnackBarHelper::showFloatingMessage(*queue, app::translated(key));
        };
    }
    m_flow = new SplashStartFlow(std::move(deps), this);
    // Connected before the flow is started, so its navigation signal cannot be missed.
    connect(m_flow, &SplashStartFlow::navigatedChanged, this, &SplashFlow::navigatedChanged);
    // Started on the next turn of the event loop: the page is still being put on the stack now.
    QTimer::singleShot(0, m_flow, &SplashStartFlow::start);
}

} // namespace hortana::presentation
