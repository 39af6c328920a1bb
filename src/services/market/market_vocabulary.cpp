// The market's categories, kinds and postal-code filter.
#include "services/market/market_vocabulary.h"

#include <algorithm>

namespace hortana::services {

namespace {

// Holds the fixed vocabulary of the market and answers lookups in it. One table gives both the
// category order and the chip colours, so a new row reaches the list and the colour lookup
// together, while photos are named from the stored value without consulting the table.
struct Category
{
    const char *value;
    // Laid out as 0xAARRGGBB and read with its alpha, so the leading FF is needed for an opaque
    // chip.
    QRgb color;
};

constexpr Category categoryTable[] = {
    {"land", 0xFF7FA13B},  {"garden", 0xFF376723}, {"harvest", 0xFF930D0D},
    {"plants", 0xFF795548}, {"help", 0xFF2196F3},   {"seeds", 0xFF7C6908},
    {"tools", 0xFFFF9800},  {"material", 0xFF0C5D4F}, {"event", 0xFF9C27B0},
};
constexpr QRgb otherCategoryColor = 0xFF9E9E9E;

QString withoutBlanks(const QString &text)
{
    // Inner blanks go too, which trimming the ends would not do.
    QString stripped;
    stripped.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace())
            stripped.append(c);
    }
    return stripped;
}

} // namespace

const QStringList &marketCategories()
{
    static const QStringList values = [] {
        QStringList list;
        for (const Category &category : categoryTable)
            list.append(QString::fromLatin1(category.value));
        return list;
    }();
    return values;
}

QColor marketCategoryColor(const QString &category)
{
    const QString key = category.toLower();
    for (const Category &entry : categoryTable) {
        if (key == QLatin1String(entry.value))
            return QColor::fromRgba(entry.color);
    }
    return QColor::fromRgba(otherCategoryColor);
}

QString marketCategoryPhoto(const QString &category)
{
    // The limit of 128 is needed because isLetterOrNumber() also accepts letters such as "ä". Case
    // is kept, so "Seeds" gives "Seeds.jpg".
    const bool plain = !category.isEmpty() && std::all_of(category.cbegin(), category.cend(), [](QChar c) {
        return (c.isLetterOrNumber() && c.unicode() < 128) || c == u'_' || c == u'-';
    });
    return plain ? u"assets/photos/"_qs + category + u".jpg"_qs : u"assets/photos/help.jpg"_qs;
}

QColor marketKindColor(bool isOffer)
{
    return QColor::fromRgba(isOffer ? 0xFF43A047 : 0xFFFB8C00);
}

QString marketKindIcon(bool isOffer)
{
    return isOffer ? u"volunteer_activism"_qs : u"search"_qs;
}

bool postalCodeMatches(const QString &postalCode, const QString &filter)
{
    // A filter of "80 3" becomes "803" and matches "80331"; "803312" does not, being longer than
    // the code.
    const QString prefix = withoutBlanks(filter);
    if (prefix.isEmpty())
        return true;
    return withoutBlanks(postalCode).startsWith(prefix);
}

} // namespace hortana::services
