// The sign-in page's logic.
#include "presentation/accounts/sign_in_controller.h"

#include "app/config/app_config.h"
#include "app/platform/url_opener.h"
#include "app/router/app_router.h"
#include "application/auth/auth_helper.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_auth.h"
#include "presentation/accounts/account_services.h"

namespace hortana::presentation {

namespace {

SignInController::Dependencies signInDependencies()
{
    const AccountServices services = AccountServices::fromApp();
    SignInController::Dependencies deps;
    deps.auth = services.auth;
    deps.authHelper = services.authHelper;
    if (app::AppRouter *router = services.router) {
        deps.pageOnTop = [router] {
            const QString top = router->topRouteName();
            return top == u"SignInRoute" || top == u"SignInPage";
        };
    }
    deps.openInBrowser = [](const QUrl &url) { return app::openUrlSafe(url.toString(QUrl::FullyEncoded)).value_or(QString()); };
    deps.showError = &AccountServices::showError;
    return deps;
}

} // namespace

SignInController::SignInController(QObject *parent)
    : SignInController(signInDependencies(), parent)
{
}

SignInController::SignInController(Dependencies deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
}

bool SignInController::testAccountAvailable() const
{
    const AccountServices services = AccountServices::fromApp();
    return services.config && !services.config->testAccountEmail.isEmpty() &&
           !services.config->testAccountPassword.isEmpty();
}

void SignInController::start()
{
    if (m_started || !m_deps.auth)
        return;
    m_started = true;
    // The current state comes at once, then every change while this page lives.
    m_deps.auth->subscribe(this, [this](const infrastructure::AuthState &state) { follow(state); });
}

void SignInController::follow(const infrastructure::AuthState &state)
{
    if (!state.session || state.session->user.id.isEmpty() || !m_deps.authHelper)
        return;
    // A tracked login runs its own session check; a second one could skip the onboarding profile.
    // A page above this one (the callback page) takes the session on itself.
    if (m_deps.authHelper->loginInProgress() || m_checking || (m_deps.pageOnTop && !m_deps.pageOnTop()))
        return;
    m_checking = true;
    QPointer<SignInController> self(this);
    const QString email = state.session->user.email;
    (void)[](QPointer<SignInController> self, application::AuthHelper *helper, QString email) -> QCoro::Task<> {
        (void)co_await helper->checkSessionAndProceed(email, QString());
        if (self)
            self->m_checking = false;
    }(self, m_deps.authHelper, email);
}

bool SignInController::showsProviderError(const QString &, const QString &error)
{
    // A browser that did not launch: the opener's message says so and offers the link to copy,
    // which a second message would push away.
    return !error.contains(u"Error while launching");
}

void SignInController::signInWith(const QString &provider)
{
    (void)signInWithAndWait(provider);
}

QCoro::Task<> SignInController::signInWithAndWait(QString provider)
{
    if (!m_deps.auth)
        co_return;
    QPointer<SignInController> self(this);
    QString error;
    try {
        const QUrl address = co_await m_deps.auth->authorizeUrl(provider, QString::fromLatin1(redirectAddress));
        if (!self)
            co_return;
        const QString failure = m_deps.openInBrowser ? m_deps.openInBrowser(address) : QString();
        // The opener has shown its own message for an address it would not open.
        if (!failure.isEmpty())
            error = u"Error while launching the browser: "_qs + failure;
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    if (error.isEmpty() || !self)
        co_return;
    if (provider == u"apple")
        domain::logger.error(u"Apple login failed ❌ "_qs + error);
    else
        domain::logger.error(u"Google login failed ❌"_qs, error);
    if (showsProviderError(provider, error) && m_deps.showError)
        m_deps.showError(u"auth_error"_qs);
}

} // namespace hortana::presentation
