// The sign-in guard.
#include "app/router/auth_guard.h"

#include <QStringList>

namespace hortana::app {

// Decides by name whether a route may be opened now: those on a fixed list pass for everyone, the
// others need the session check to say yes.
AuthGuard::AuthGuard(SessionCheck hasSession)
    : m_hasSession(std::move(hasSession))
{
}

bool AuthGuard::isOpen(const QString &routeName)
{
    static const QStringList open{u"SplashRoute"_qs,
                                  u"AuthCallbackRoute"_qs,
                                  u"SignUpRoute"_qs,
                                  u"SignInRoute"_qs,
                                  u"OnboardingVerificationRoute"_qs,
                                  u"OnboardingProfilingRoute"_qs,
                                  u"ResetPasswordRoute"_qs,
                                  u"ResetPasswordFallbackRoute"_qs,
                                  // The sign-in and registration pages link the legal documents.
                                  u"LegalMarkdownScreen"_qs};
    return open.contains(routeName);
}

bool AuthGuard::allows(const QString &routeName) const
{
    // The check is asked anew for each route that is not open, so a sign-out counts at once.
    // Without a check, just the open routes pass.
    return isOpen(routeName) || (m_hasSession && m_hasSession());
}

} // namespace hortana::app
