// The sign-in helpers.
#include "application/auth/auth_helper.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_auth.h"
#include "infrastructure/cloud/cloud_errors.h"

#include <QScopeGuard>

namespace hortana::application {

using infrastructure::CloudAuthError;
using infrastructure::CloudUser;

namespace {

const QString signInRoute = QStringLiteral("SignInRoute");
const QString homeRoute = QStringLiteral("HomeRoute");
const QString onboardingRoute = QStringLiteral("OnboardingProfilingRoute");

bool needsOnboarding(const CloudUser &user)
{
    const auto found = user.userMetadata.find("needs_onboarding");
    return found != user.userMetadata.end() && found->is_boolean() && found->get<bool>();
}

QVariantMap userArgs(const CloudUser &user)
{
    QVariantMap value;
    value.insert(QStringLiteral("id"), user.id);
    value.insert(QStringLiteral("email"), user.email);
    QVariantMap args;
    args.insert(QStringLiteral("user"), value);
    return args;
}

nlohmann::ordered_json onboardingDone()
{
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    data["needs_onboarding"] = false;
    return data;
}

} // namespace

void AuthHelper::show(const QString &text) const
{
    if (m_nav.showMessage)
        m_nav.showMessage(text);
}

void AuthHelper::replace(const QString &route, const QVariantMap &args) const
{
    if (m_nav.replaceAfterFrame)
        m_nav.replaceAfterFrame(route, args);
}

void AuthHelper::closeAbove() const
{
    if (m_nav.closePageAbove)
        m_nav.closePageAbove();
}

bool AuthHelper::proceedWith(const CloudUser &user) const
{
    if (!user.emailConfirmed()) {
        show(tr(QStringLiteral("tEMAIL_NOT_VERIFIED")));
        return false;
    }
    if (needsOnboarding(user)) {
        replace(onboardingRoute, userArgs(user));
        return true;
    }
    closeAbove();
    replace(homeRoute);
    return true;
}

QCoro::Task<bool> AuthHelper::checkSessionAndProceed(QString email, QString password)
{
    try {
        std::optional<CloudUser> user;
        if (const auto session = m_auth->currentSession()) {
            user = session->user;
        } else if (password.isEmpty()) {
            replace(signInRoute);
            co_return true;
        } else {
            const infrastructure::CloudSession session = co_await m_auth->signInWithPassword(email, password);
            if (!session.user.id.isEmpty())
                user = session.user;
        }
        if (!user) {
            show(tr(QStringLiteral("tSIGN_IN_FAILED")));
            co_return false;
        }
        co_return proceedWith(*user);
    } catch (const CloudAuthError &error) {
        if (error.message().toLower().contains(u"email not confirmed")) {
            show(tr(QStringLiteral("tEMAIL_NOT_VERIFIED")));
            co_return false;
        }
        domain::logger.error(QStringLiteral("[ERROR] AuthException during signIn: ") + error.message());
        show(tr(QStringLiteral("tSIGN_IN_FAILED")) + QStringLiteral(": "));
    } catch (const std::exception &error) {
        const QString text = QString::fromUtf8(error.what());
        domain::logger.error(QStringLiteral("[ERROR] Unexpected error during checkSessionAndProceed: ") + text);
        show(tr(QStringLiteral("tSIGN_IN_FAILED")) + QStringLiteral(": ") + text);
    }
    closeAbove();
    replace(signInRoute);
    co_return false;
}

QCoro::Task<std::optional<QString>> AuthHelper::loginWithTracking(QString email, QString password)
{
    ++m_loginsRunning;
    // The helper outlives every login: it is one for the whole app.
    const auto done = qScopeGuard([this] { --m_loginsRunning; });
    const QString address = email.trimmed().toLower();
    bool signedIn = false;
    try {
        const infrastructure::CloudSession session = co_await m_auth->signInWithPassword(address, password);
        signedIn = !session.accessToken.isEmpty() && !session.user.id.isEmpty();
    } catch (const CloudAuthError &error) {
        domain::logger.error(QStringLiteral("AuthException during login: ") + error.message(),
                             QString::fromUtf8(error.what()));
        co_return QStringLiteral("invalid_credentials");
    } catch (const std::exception &error) {
        domain::logger.fatal(QStringLiteral("Unexpected error during login: ") + QString::fromUtf8(error.what()));
        co_return QStringLiteral("login_failed");
    }
    if (!signedIn)
        co_return QStringLiteral("invalid_credentials");
    co_await checkSessionAndProceed(address, password);
    co_return std::nullopt;
}

QCoro::Task<> AuthHelper::markOnboardingAsDone()
{
    try {
        infrastructure::UserAttributes attributes;
        attributes.data = onboardingDone();
        co_await m_auth->updateUser(std::move(attributes));
    } catch (const std::exception &error) {
        domain::logger.error(QStringLiteral("[ERROR] Error updating user: ") + QString::fromUtf8(error.what()));
    }
}

} // namespace hortana::application
