// Share links under the product's web address, and the plant slug.
#include "services/sharing/share_links.h"

#include "domain/plant/plant_slug.h"

namespace hortana::services {

namespace {

QString base(const QString &webBase)
{
    QString result = webBase;
    while (result.endsWith(u'/'))
        result.chop(1);
    return result;
}

} // namespace

QString PlantDeepLink::slugify(const QString &latinName)
{
    return domain::plantSlug(latinName);
}

QString PlantDeepLink::urlFor(const QString &webBase, const QString &latinName)
{
    return base(webBase) + u"/plants/"_qs + slugify(latinName);
}

QString GardenPlantDeepLink::urlFor(const QString &webBase, qint64 gardenPlantId)
{
    return base(webBase) + u"/gp/"_qs + QString::number(gardenPlantId);
}

QString PublicGardenDeepLink::urlFor(const QString &webBase, qint64 gardenId)
{
    return base(webBase) + u"/publicgarden/"_qs + QString::number(gardenId);
}

} // namespace hortana::services
