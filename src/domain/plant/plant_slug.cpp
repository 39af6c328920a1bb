// The slug rule of Latin names.
#include "domain/plant/plant_slug.h"

#include <QRegularExpression>

namespace hortana::domain {

QString plantSlug(const QString &latinName)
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

} // namespace hortana::domain
