// The pruning coach's links to the pruning school's site.
#include "presentation/pruning/pruning_guide_links.h"

#include "app/config/app_config.h"
#include "app/platform/url_opener.h"
#include "app/startup/app_startup.h"
#include "presentation/shared/shared_singleton.h"

namespace hortana::presentation {

namespace {

// Works out the pruning school's address and opens its pages in the browser. An address installed
// for a scene wins over the configured one, and schoolUrl() looks it up afresh on each call, so
// nothing goes stale.
std::optional<QString> &installedUrl()
{
    static std::optional<QString> url;
    return url;
}

} // namespace

PruningGuideLinks *PruningGuideLinks::create(QQmlEngine *, QJSEngine *engine)
{
    return sharedSingleton<PruningGuideLinks>(engine);
}

PruningGuideLinks &PruningGuideLinks::instance()
{
    static PruningGuideLinks *links = new PruningGuideLinks();
    return *links;
}

void PruningGuideLinks::useSchoolUrl(std::optional<QString> url)
{
    // Stored before the signal, since listeners read the address again as soon as it arrives.
    installedUrl() = std::move(url);
    emit instance().schoolChanged();
}

QString PruningGuideLinks::schoolUrl()
{
    QString url;
    if (installedUrl())
        url = *installedUrl();
    else if (const app::AppStartup *startup = app::AppStartup::instance())
        url = startup->config().pruningSchoolUrl;
    // The page paths begin with "/", so the site must not end with one. An address of slashes
    // alone becomes empty and counts as no school.
    while (url.endsWith(u'/'))
        url.chop(1);
    return url;
}

void PruningGuideLinks::open(const char *path) const
{
    const QString site = schoolUrl();
    if (!site.isEmpty())
        (void)app::openUrlSafe(site + QString::fromLatin1(path));
}

void PruningGuideLinks::openMethodPage() const
{
    open(methodPath);
}

void PruningGuideLinks::openArboristFinder() const
{
    open(arboristFinderPath);
}

} // namespace hortana::presentation
