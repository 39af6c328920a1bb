// The learn page's links.
#include "presentation/learn/learn_links.h"

#include "app/config/app_config.h"
#include "app/platform/url_opener.h"
#include "app/startup/app_startup.h"
#include "domain/core/logger.h"

#include <QUrl>
#include <QUrlQuery>

namespace hortana::presentation {

namespace {

// Opens the learn page's three links, each from settings looked up at the moment of the call.
// Settings passed to install() are kept in one function-local static and win over the started
// app's config; with neither, the addresses are empty. Shop and newsletter use their address as
// configured, while the playlist's is first built from two settings.
std::optional<LearnLinks::Settings> &installedSettings()
{
    static std::optional<LearnLinks::Settings> settings;
    return settings;
}

LearnLinks::Settings currentSettings()
{
    if (installedSettings())
        return *installedSettings();
    const app::AppStartup *startup = app::AppStartup::instance();
    if (!startup)
        return {};
    const app::AppConfig &config = startup->config();
    return {config.shopUrl, config.newsletterUrl, config.videoPlatformUrl, config.playlistId};
}

} // namespace

void LearnLinks::install(std::optional<Settings> settings)
{
    installedSettings() = std::move(settings);
}

QString LearnLinks::playlistAddress(const QString &videoPlatformUrl, const QString &playlistId)
{
    // Trailing slashes go so that the joined path has just one: "base//" gives "base/playlist".
    QString base = videoPlatformUrl.trimmed();
    while (base.endsWith(u'/'))
        base.chop(1);
    QUrl address(base + u"/playlist"_qs);
    QUrlQuery query;
    // Encoding first keeps the id one value: "a b&c" becomes "a%20b%26c", and the full encoding
    // below preserves the escapes.
    query.addQueryItem(u"list"_qs, QString::fromLatin1(QUrl::toPercentEncoding(playlistId)));
    address.setQuery(query);
    return address.toString(QUrl::FullyEncoded);
}

void LearnLinks::openShop() const
{
    (void)app::openUrlSafe(currentSettings().shopUrl);
}

void LearnLinks::openNewsletter() const
{
    (void)app::openUrlSafe(currentSettings().newsletterUrl);
}

void LearnLinks::openPlaylist() const
{
    // One copy, so that both parts of the address come from the same settings.
    const Settings settings = currentSettings();
    const QString address = playlistAddress(settings.videoPlatformUrl, settings.playlistId);
    if (!app::UrlOpener::isOpenable(QUrl(address)) || app::openUrlSafe(address, false))
        domain::logger.error(u"Could not launch playlist url"_qs, address);
}

} // namespace hortana::presentation
