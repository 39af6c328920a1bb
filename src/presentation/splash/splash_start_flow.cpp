// The splash page's start sequence.
#include "presentation/splash/splash_start_flow.h"

#include "app/deeplinks/app_links.h"
#include "app/deeplinks/deep_link_routes.h"
#include "app/router/app_router.h"
#include "application/auth/auth_helper.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_auth.h"
#include "services/referral/pending_referral_service.h"

#include <QTimer>
#include <QUrlQuery>

namespace hortana::presentation {

namespace {

// The referral code of a join link, when the link is one: the first segment of
// the host form, the second of the path form, else the host form's "code".
std::optional<QString> referralCodeOf(const QUrl &link, bool *isJoinLink)
{
    // Empty parts are skipped, so "/join//ABC" splits like "/join/ABC" and the code is still the
    // second segment.
    const QStringList segments = link.path().split(u'/', Qt::SkipEmptyParts);
    const bool hostForm = link.host().toLower() == u"join";
    const bool pathForm = !segments.isEmpty() && segments.first().toLower() == u"join";
    *isJoinLink = hostForm || pathForm;
    // With the host "join" and the path "/ABC" the code is "ABC".
    if (hostForm && !segments.isEmpty())
        return segments.first();
    if (pathForm && segments.size() >= 2)
        return segments.at(1);
    // Reached in the host form only when the path holds no segment, so a code in the path wins
    // over one in the query.
    if (hostForm) {
        const QUrlQuery query(link);
        if (query.hasQueryItem(u"code"_qs))
            return query.queryItemValue(u"code"_qs, QUrl::FullyDecoded);
    }
    return std::nullopt;
}

} // namespace

SplashStartFlow::SplashStartFlow(Dependencies deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
}

bool SplashStartFlow::shown() const
{
    // Compares the top route of the router, so the page also counts as not shown while another
    // route lies above it.
    return m_deps.router && m_deps.router->topRouteName() == app::routes::splash().name;
}

void SplashStartFlow::start()
{
    if (m_started)
        return;
    // Set before the connection below, so a second start() neither connects twice nor runs the
    // sequence again.
    m_started = true;
    if (m_deps.links) {
        // Links that arrive while the page waits; once navigated it ignores them.
        connect(m_deps.links, &app::AppLinks::linkReceived, this, [this](const QUrl &link) {
            if (shown())
                (void)handleDeepLink(link);
        });
    }
    (void)runStartSequence(QPointer<SplashStartFlow>(this));
}

QCoro::Task<> runStartSequence(QPointer<SplashStartFlow> self)
{
    // Only queues the update, so the steps below do not wait for it.
    self->fireAndForgetDeviceInfo();
    const std::optional<QUrl> launchLink = self->m_deps.links ? self->m_deps.links->launchLink() : std::nullopt;
    // If another route is already on top, the whole sequence ends here, without a sign-in check or
    // referral.
    if (!self->shown())
        co_return;
    if (launchLink) {
        const bool moved = co_await self->handleDeepLink(*launchLink);
        // The page may have been destroyed during the wait, so self is tested before anything else
        // is touched. A link that did not navigate, such as a join link, falls through to the
        // sign-in check.
        if (!self || moved)
            co_return;
    }
    co_await self->handleAuthFlow();
    if (!self)
        co_return;
    self->maybeApplyPendingReferral();
}

QCoro::Task<bool> SplashStartFlow::handleDeepLink(QUrl link)
{
    // Repeated here although the callers test shown() too, because a link received while another
    // step waits must not navigate a second time.
    if (!shown() || m_navigated || !link.isValid())
        co_return false;
    // Rows 1 to 3: a garden plant, a plant or a public garden.
    if (const auto route = app::routeForLink(link))
        co_return navigateOnce(*route);
    bool isJoinLink = false;
    const std::optional<QString> code = referralCodeOf(link, &isJoinLink);
    if (isJoinLink) {
        // The code is only put aside here. Returning false below lets the start sequence go on,
        // and its last step tries to apply the code.
        if (code && !code->trimmed().isEmpty() && m_deps.pendingReferral)
            m_deps.pendingReferral->set(*code);
        co_return false;
    }
    const QUrlQuery query(link);
    // All three parts must be present; otherwise the link is ignored and the result is false.
    if (query.queryItemValue(u"type"_qs) == u"recovery" && query.hasQueryItem(u"email"_qs) &&
        query.hasQueryItem(u"access_token"_qs)) {
        co_return co_await followRecovery(query.queryItemValue(u"email"_qs, QUrl::FullyDecoded),
                                          query.queryItemValue(u"access_token"_qs, QUrl::FullyDecoded));
    }
    co_return false;
}

QCoro::Task<bool> SplashStartFlow::followRecovery(QString email, QString token)
{
    // Watches this object across the wait below, after which members may only be used if it still
    // exists.
    QPointer<SplashStartFlow> self(this);
    bool verified = false;
    try {
        const infrastructure::CloudSession session =
            co_await m_deps.auth->verifyOtp(infrastructure::OtpType::Recovery, email, token);
        // A session without an access token counts as a failed check even though nothing was
        // thrown.
        verified = !session.accessToken.isEmpty();
    } catch (const std::exception &error) {
        // The token is a secret: only the service's message is logged.
        domain::logger.error(u"Recovery error"_qs, QString::fromUtf8(error.what()));
        if (!self || !shown())
            co_return false;
        if (m_deps.showError)
            m_deps.showError(u"invalid_token"_qs);
        // A thrown error leads to the fallback page, whereas an empty session further down returns
        // false and leaves the splash page where it is.
        co_return navigateOnce(app::PageRouteInfo{u"ResetPasswordFallbackRoute"_qs, {}});
    }
    if (!self || !shown())
        co_return false;
    if (!verified) {
        if (m_deps.showError)
            m_deps.showError(u"invalid_token"_qs);
        co_return false;
    }
    // The new page gets the token from the link, not the one of the session just received.
    co_return navigateOnce(app::PageRouteInfo{u"ResetPasswordRoute"_qs, {{u"accessToken"_qs, token}}});
}

QCoro::Task<> SplashStartFlow::handleAuthFlow()
{
    if (m_navigated)
        co_return;
    const auto session = m_deps.auth ? m_deps.auth->currentSession() : std::nullopt;
    if (!shown())
        co_return;
    // Without a session, a user id or the helper there is nothing to resume, so the user goes to
    // the sign-in page.
    if (!session || session->user.id.isEmpty() || !m_deps.authHelper) {
        navigateOnce(app::routes::signIn());
        co_return;
    }
    QPointer<SplashStartFlow> self(this);
    // A named task: g++ 12 destroys the temporaries of a co_await expression twice.
    QCoro::Task<bool> proceeding = m_deps.authHelper->checkSessionAndProceed(session->user.email, QString());
    const bool moved = co_await std::move(proceeding);
    // Only the flag is set, with no route replaced here. The pointer test comes first because the
    // page may have gone during the check.
    if (self && moved)
        markNavigated();
}

bool SplashStartFlow::navigateOnce(const app::PageRouteInfo &route)
{
    // The gate for this flow's own route changes: the first one wins, and none happens once
    // another route is on top.
    if (!shown() || m_navigated)
        return false;
    // Marked before the route is replaced, so anything the replacement triggers already sees the
    // flow as navigated.
    markNavigated();
    m_deps.router->replace(route);
    return true;
}

void SplashStartFlow::markNavigated()
{
    // Keeps navigatedChanged() to a single emission, as the flag is never set back.
    if (m_navigated)
        return;
    m_navigated = true;
    emit navigatedChanged();
}

void SplashStartFlow::fireAndForgetDeviceInfo()
{
    if (!m_deps.updateDeviceInfo)
        return;
    QPointer<SplashStartFlow> self(this);
    // A copy of the function, so the update does not depend on the flow's members once it runs.
    auto update = m_deps.updateDeviceInfo;
    QTimer::singleShot(0, this, [self, update] {
        // The update is skipped if the page has left the top by the time the timer fires. The
        // function is passed as a parameter, not captured, because parameters live in the
        // coroutine's frame while captures end with the lambda object.
        if (self && self->shown())
            (void)[](std::function<QCoro::Task<>()> run) -> QCoro::Task<> {
                try {
                    co_await run();
                } catch (...) {
                    // The update logs its own failures; nothing reaches the start.
                }
            }(update);
    });
}

void SplashStartFlow::maybeApplyPendingReferral()
{
    QPointer<SplashStartFlow> self(this);
    // Waits for the next turn of the event loop; with this object as the timer's context, nothing
    // runs if it is destroyed first.
    QTimer::singleShot(0, this, [self] {
        if (self)
            (void)applyPendingReferral(self);
    });
}

QCoro::Task<> applyPendingReferral(QPointer<SplashStartFlow> self)
{
    // What the step needs is copied out: it runs to its end even after the page has gone.
    infrastructure::CloudAuth *auth = self->m_deps.auth;
    // The sign-in state is read now, after the auth step, so a user who is still signed out has no
    // referral applied.
    if (!auth || !auth->currentSession())
        co_return;
    co_await services::applyPendingReferral(self->m_deps.pendingReferral, self->m_deps.referrals);
}

} // namespace hortana::presentation
