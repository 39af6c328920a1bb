// The sign-in callback page's logic.
#include "presentation/accounts/auth_callback_controller.h"

#include "app/startup/app_startup.h"
#include "application/auth/auth_helper.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_auth.h"
#include "presentation/accounts/account_services.h"

#include <QSet>
#include <QUrlQuery>

namespace hortana::presentation {

namespace {

// Addresses whose code was sent once: a code is single-use, so a rebuilt page must not send it again.
QSet<QString> &spentAddresses()
{
    static QSet<QString> spent;
    return spent;
}

AuthCallbackController::Dependencies callbackDependencies()
{
    const AccountServices services = AccountServices::fromApp();
    AuthCallbackController::Dependencies deps;
    deps.auth = services.auth;
    deps.authHelper = services.authHelper;
    deps.callbackLink = []() -> std::optional<QUrl> {
        app::AppStartup *startup = app::AppStartup::instance();
        return startup ? startup->links().callbackLink() : std::nullopt;
    };
    deps.showText = &AccountServices::showText;
    return deps;
}

} // namespace

AuthCallbackController::AuthCallbackController(QObject *parent)
    : AuthCallbackController(callbackDependencies(), parent)
{
}

AuthCallbackController::AuthCallbackController(Dependencies deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
}

void AuthCallbackController::resetSpentAddresses()
{
    spentAddresses().clear();
}

void AuthCallbackController::start()
{
    (void)exchange();
}

QCoro::Task<bool> AuthCallbackController::exchange()
{
    QPointer<AuthCallbackController> self(this);
    const std::optional<QUrl> link = m_deps.callbackLink ? m_deps.callbackLink() : std::nullopt;
    const QString code = link ? QUrlQuery(*link).queryItemValue(u"code"_qs, QUrl::FullyDecoded) : QString();
    bool signedIn = false;
    if (m_deps.auth && !code.isEmpty()) {
        const QString address = link->toString(QUrl::FullyEncoded);
        if (spentAddresses().contains(address)) {
            signedIn = m_deps.auth->currentSession().has_value();
        } else {
            spentAddresses().insert(address);
            try {
                const infrastructure::CloudSession session = co_await m_deps.auth->exchangeCodeForSession(code);
                signedIn = !session.accessToken.isEmpty();
            } catch (const std::exception &error) {
                // The address carries the code: only the service's message is logged.
                domain::logger.error(u"Sign-in callback failed"_qs, QString::fromUtf8(error.what()));
            }
        }
    }
    if (!self)
        co_return signedIn;
    if (!signedIn) {
        if (m_deps.showText)
            m_deps.showText(QString::fromUtf8(failureText));
        co_return false;
    }
    // The same check as every other sign-in, so a new account reaches its onboarding profile.
    if (m_deps.authHelper) {
        const auto session = m_deps.auth->currentSession();
        // The address and the task are named: g++ 12 miscompiles a conditional
        // expression inside a co_await, releasing the address's text once too often.
        QString email = session ? session->user.email : QString();
        QCoro::Task<bool> proceeding = m_deps.authHelper->checkSessionAndProceed(std::move(email), QString());
        (void)co_await std::move(proceeding);
    }
    co_return true;
}

} // namespace hortana::presentation
