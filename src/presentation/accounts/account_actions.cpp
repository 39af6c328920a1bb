// The account pages' shared steps.
#include "presentation/accounts/account_actions.h"

#include "app/config/app_config.h"
#include "app/platform/url_opener.h"
#include "app/router/app_router.h"
#include "application/auth/auth_helper.h"
#include "presentation/accounts/account_services.h"

#include <QHash>
#include <QPointer>
#include <QUrl>

namespace hortana::presentation {

namespace {

// Carries out the account pages' shared steps by passing each to the session helper, the router or
// the URL opener. The services are fetched anew on each call, and navigation without a router does
// nothing. Routes go to the router by name, while pages go by an address made here: type "X"
// becomes "qrc:/qt/qml/Hortana/Accounts/X.qml". The one piece of state is the checking flag, which
// pages can bind to.
QString pageAddress(const QString &type)
{
    return u"qrc:/qt/qml/Hortana/Accounts/%1.qml"_qs.arg(type);
}

} // namespace

void AccountActions::checkSessionAndProceed(const QString &email, const QString &password)
{
    const AccountServices services = AccountServices::fromApp();
    // A second call during a running check is dropped, not queued.
    if (!services.authHelper || m_checking)
        return;
    // Set before the coroutine starts: it may finish without suspending, and its reset must come
    // after this. The lambda captures nothing and takes its values as parameters, since those are
    // copied into the coroutine's frame while captures would vanish with the temporary lambda.
    m_checking = true;
    emit checkingChanged();
    (void)[](QPointer<AccountActions> self, application::AuthHelper *helper, QString email,
             QString password) -> QCoro::Task<> {
        (void)co_await helper->checkSessionAndProceed(email, password);
        // The object may be destroyed while the check is awaited; the QPointer is then null and
        // the reset is skipped.
        if (self) {
            self->m_checking = false;
            emit self->checkingChanged();
        }
    }(QPointer<AccountActions>(this), services.authHelper, email, password);
}

void AccountActions::openWebsite() const
{
    const AccountServices services = AccountServices::fromApp();
    (void)app::openUrlSafe(services.config ? services.config->websiteUrl : QString());
}

void AccountActions::contactSupport() const
{
    const AccountServices services = AccountServices::fromApp();
    // Builds "mailto:<mailbox>?subject=Support-Anfrage"; without a configuration the mailbox part
    // is empty.
    QUrl mail;
    mail.setScheme(u"mailto"_qs);
    mail.setPath(services.config ? services.config->supportMailbox : QString());
    mail.setQuery(u"subject=Support-Anfrage"_qs);
    // The opener says "tEMAIL_OPEN_FAILED" itself and offers to copy the address.
    (void)app::openUrlSafe(mail.toString(QUrl::FullyEncoded));
}

void AccountActions::openLegal(const QString &titleKey) const
{
    static const QHash<QString, QString> documents{{u"tTERMS_TITLE"_qs, u"terms"_qs},
                                                   {u"tDISCLAIMER_TITLE"_qs, u"disclaimer"_qs},
                                                   {u"tPRIVACY_TITLE"_qs, u"privacy"_qs}};
    // An unlisted key gives an empty name and opens nothing; "tPRIVACY_TITLE" gives "privacy", and
    // the key itself travels along to the page.
    const QString baseName = documents.value(titleKey);
    if (baseName.isEmpty())
        return;
    if (app::AppRouter *router = AccountServices::fromApp().router)
        router->navigate(u"LegalMarkdownScreen"_qs, {{u"baseName"_qs, baseName}, {u"titleKey"_qs, titleKey}});
}

bool AccountActions::openTestVerification() const
{
    const AccountServices services = AccountServices::fromApp();
    // Both the address and the password must be configured; with one of them missing no page is
    // pushed and the caller gets false.
    if (!services.router || !services.config || services.config->testAccountEmail.isEmpty() ||
        services.config->testAccountPassword.isEmpty())
        return false;
    // The password goes to the page only; it is never shown or logged.
    return services.router->pushPage(pageAddress(u"OnboardingVerificationPage"_qs),
                                     {{u"email"_qs, services.config->testAccountEmail},
                                      {u"password"_qs, services.config->testAccountPassword}});
}

void AccountActions::openRoute(const QString &name, const QVariantMap &args) const
{
    if (app::AppRouter *router = AccountServices::fromApp().router)
        router->navigate(name, args);
}

void AccountActions::replaceWithRoute(const QString &name, const QVariantMap &args) const
{
    if (app::AppRouter *router = AccountServices::fromApp().router)
        router->replaceWith(name, args);
}

void AccountActions::popPage() const
{
    if (app::AppRouter *router = AccountServices::fromApp().router)
        router->pop();
}

void AccountActions::pushPage(const QString &type, const QVariantMap &properties) const
{
    if (app::AppRouter *router = AccountServices::fromApp().router)
        router->pushPage(pageAddress(type), properties);
}

// Unlike pushPage, this leaves no way back to the page it was called from, as the new one takes
// its place.
void AccountActions::replaceWithPage(const QString &type, const QVariantMap &properties) const
{
    if (app::AppRouter *router = AccountServices::fromApp().router)
        router->replaceWithPage(pageAddress(type), properties);
}

} // namespace hortana::presentation
