// Sign-in helpers of the sign-in pages: the session check that decides where a
// signed-in user goes, the tracked e-mail login and the end of onboarding.
#pragma once

#include "domain/core/text_lookup.h"

#include <QCoroTask>

#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace hortana::infrastructure {
class CloudAuth;
struct CloudUser;
}

namespace hortana::application {

class AuthHelper final
{
public:
    // What the helper may do to the pages; the app passes its router and messenger.
    struct Navigation
    {
        // Replaces the top route after the current frame.
        std::function<void(const QString &routeName, const QVariantMap &args)> replaceAfterFrame;
        // Closes the page above the current one, when there is one.
        std::function<void()> closePageAbove;
        // A floating message.
        std::function<void(const QString &text)> showMessage;
        domain::TextLookup translate;
    };

    AuthHelper(infrastructure::CloudAuth *auth, Navigation navigation) : m_auth(auth), m_nav(std::move(navigation)) {}

    // True when it has navigated or will navigate.
    [[nodiscard]] QCoro::Task<bool> checkSessionAndProceed(QString email, QString password);
    // A message key ("invalid_credentials", "login_failed"), or none when signed in.
    [[nodiscard]] QCoro::Task<std::optional<QString>> loginWithTracking(QString email, QString password);
    // Clears the "needs_onboarding" mark of the signed-in user; failures are logged.
    [[nodiscard]] QCoro::Task<> markOnboardingAsDone();

    // True while a tracked login runs: its own session check decides where the
    // user goes, so pages that follow the session stand down meanwhile.
    [[nodiscard]] bool loginInProgress() const { return m_loginsRunning > 0; }

private:
    [[nodiscard]] QString tr(const QString &key) const { return m_nav.translate ? m_nav.translate(key, {}) : key; }
    void show(const QString &text) const;
    void replace(const QString &route, const QVariantMap &args = {}) const;
    void closeAbove() const;
    [[nodiscard]] bool proceedWith(const infrastructure::CloudUser &user) const;

    infrastructure::CloudAuth *m_auth;
    Navigation m_nav;
    int m_loginsRunning = 0;
};

} // namespace hortana::application
