// Plant addresses from the installation's settings.
#include "presentation/plant_details/plant_links.h"

#include "app/startup/app_startup.h"
#include "services/sharing/share_links.h"

#include <QUrl>

namespace hortana::presentation {

namespace {

// Builds a plant's shop, encyclopedia and web addresses, and the text for sharing it, from three
// base addresses. bases() is asked again for each link, so an override set later applies from the
// next link on.
std::optional<PlantLinks::Bases> &basesOverride()
{
    static std::optional<PlantLinks::Bases> bases;
    return bases;
}

QString trimmed(QString base)
{
    base = base.trimmed();
    // The callers append a path that starts with a slash, so all trailing ones go: "shop//" and
    // "shop" both lead to "shop/search/".
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

QString encoded(const QString &component)
{
    // Percent-encoded text is plain ASCII, so Latin-1 loses nothing: "Salvia rosea" becomes
    // "Salvia%20rosea".
    return QString::fromLatin1(QUrl::toPercentEncoding(component));
}

} // namespace

void PlantLinks::setBases(std::optional<Bases> bases)
{
    basesOverride() = std::move(bases);
}

PlantLinks::Bases PlantLinks::bases()
{
    if (basesOverride())
        return *basesOverride();
    // Declared outside the choice below because `used` refers to it when there is no startup
    // instance.
    const app::AppConfig config;
    app::AppStartup *startup = app::AppStartup::instance();
    const app::AppConfig &used = startup ? startup->config() : config;
    return {used.shopUrl, used.webBaseUrl, used.encyclopediaUrl};
}

QString PlantLinks::shopSearch(const QString &latinName)
{
    return trimmed(bases().shop) + u"/search/?queryInput="_qs + encoded(latinName);
}

QString PlantLinks::encyclopediaArticle(const QString &latinName)
{
    return trimmed(bases().encyclopedia) + u"/wiki/"_qs + encoded(latinName);
}

QString PlantLinks::webLink(const QString &latinName)
{
    return services::PlantDeepLink::urlFor(bases().web, latinName);
}

QString PlantLinks::shareText(const QString &commonName, const QString &latinName)
{
    return commonName + u" ("_qs + latinName + u")\n"_qs + webLink(latinName);
}

} // namespace hortana::presentation
