// Share links under the product's web address, and the plant slug.
#include "services/sharing/share_links.h"

#include <QRegularExpression>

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
    static const QString from = u"ÀÁÂÃÄÅàáâãäåÈÉÊËèéêëÌÍÎÏìíîïÒÓÔÕÖØòóôõöøÙÚÛÜùúûüÝýÿÑñÇç×"_qs;
    static const QString to = u"aaaaaaaaaaaaeeeeeeeeiiiiiiiioooooooooooouuuuuuuuyyynnccx"_qs;
    static const QRegularExpression separators(QStringLiteral("[^a-z0-9]+"));
    static const QRegularExpression edges(QStringLiteral("^_+|_+$"));

    // By code point: a surrogate pair is one character and never in the map.
    QString mapped;
    mapped.reserve(latinName.size());
    for (const char32_t codePoint : latinName.toUcs4()) {
        const qsizetype at = codePoint <= 0xFFFF ? from.indexOf(QChar(char16_t(codePoint))) : -1;
        if (at >= 0)
            mapped += to.at(at);
        else
            mapped += QString::fromUcs4(&codePoint, 1);
    }
    QString slug = mapped.toLower();
    slug.replace(separators, QStringLiteral("_"));
    slug.remove(edges);
    return slug;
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
