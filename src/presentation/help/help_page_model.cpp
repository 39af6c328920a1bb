// The settings-and-help page's user, links and events.
#include "presentation/help/help_page_model.h"

#include "app/analytics/analytics_helper.h"
#include "app/config/app_config.h"
#include "app/platform/url_opener.h"
#include "application/user/user_cubit.h"
#include "presentation/core/app_state_access.h"

#include <QUrl>

namespace hortana::presentation {

namespace {

// Gives the help page its user, web addresses and event tracking through a set of callbacks, any
// of which may be empty. The constructor copies the set from the installed one or builds it from
// the app's services, so install() reaches only models built later. User values are read from the
// source on each call, and its change reports are passed on as userChanged. A missing source gives
// an empty id and no consent, and a missing tracker drops the event.
std::optional<HelpPageModel::Sources> &installedHelpPageSources()
{
    static std::optional<HelpPageModel::Sources> sources;
    return sources;
}

HelpPageModel::Sources appHelpPageSources()
{
    HelpPageModel::Sources sources;
    app::AppStartup *startup = app::AppStartup::instance();
    // Before startup the address comes from a default-constructed AppConfig.
    sources.websiteUrl = startup ? startup->config().websiteUrl : app::AppConfig().websiteUrl;
    if (const auto cubit = appService<application::UserCubit>()) {
        // Held weakly, so the model does not prolong the cubit's life; once it is gone the page
        // sees no user.
        std::weak_ptr<application::UserCubit> weak = cubit;
        sources.user = [weak]() -> std::optional<domain::CustomUser> {
            const auto c = weak.lock();
            return c ? c->state().user : std::nullopt;
        };
        sources.onUserChanged = [weak](QObject *context, std::function<void()> changed) {
            (void)stateListener(weak)(context, std::move(changed));
        };
        sources.publish = [weak](const domain::CustomUser &user) {
            if (const auto c = weak.lock())
                c->setUser(user);
        };
    }
    if (const auto analytics = appService<app::AnalyticsHelper>()) {
        std::weak_ptr<app::AnalyticsHelper> weak = analytics;
        sources.track = [weak](const QString &event) {
            if (const auto a = weak.lock())
                a->track(event);
        };
    }
    return sources;
}

// The website without a trailing slash, so that a path joins it once.
QString siteRoot(const QString &websiteUrl)
{
    // For example, "site// " is trimmed to "site//" and cut to "site", so productsAddress() gives
    // "site/produkte/". An empty setting gives "/produkte/".
    QString root = websiteUrl.trimmed();
    while (root.endsWith(u'/'))
        root.chop(1);
    return root;
}

} // namespace

HelpPageModel::HelpPageModel(QObject *parent)
    : QObject(parent), m_sources(installedHelpPageSources() ? *installedHelpPageSources() : appHelpPageSources())
{
    if (m_sources.onUserChanged)
        m_sources.onUserChanged(this, [this] { emit userChanged(); });
}

void HelpPageModel::install(std::optional<Sources> sources)
{
    installedHelpPageSources() = std::move(sources);
}

QString HelpPageModel::userId() const
{
    // Tested first because calling an empty std::function throws.
    const auto user = m_sources.user ? m_sources.user() : std::nullopt;
    return user ? user->id : QString();
}

bool HelpPageModel::allowPersonalLogging() const
{
    const auto user = m_sources.user ? m_sources.user() : std::nullopt;
    return user && user->allowPersonalLogging;
}

QString HelpPageModel::productsAddress(const QString &websiteUrl)
{
    return siteRoot(websiteUrl) + u"/produkte/"_qs;
}

QString HelpPageModel::websiteAddress(const QString &websiteUrl)
{
    return siteRoot(websiteUrl) + u"/"_qs;
}

void HelpPageModel::track(const QString &event) const
{
    if (m_sources.track)
        m_sources.track(event);
}

void HelpPageModel::openProductsPage() const
{
    (void)app::openUrlSafe(productsAddress(m_sources.websiteUrl));
}

void HelpPageModel::openWebsite() const
{
    (void)app::openUrlSafe(websiteAddress(m_sources.websiteUrl));
}

void HelpPageModel::personalLoggingSaved(bool allow)
{
    auto user = m_sources.user ? m_sources.user() : std::nullopt;
    if (!user)
        return;
    // This changes a local copy; the held user changes only through publish, which receives the
    // whole user and not just this field.
    user->allowPersonalLogging = allow;
    if (m_sources.publish)
        m_sources.publish(*user);
    // Sent here as well, since a set of sources may have no onUserChanged to report the change.
    emit userChanged();
}

} // namespace hortana::presentation
