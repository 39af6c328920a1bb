// The animal trading card's figures.
#include "presentation/animals/animal_card_figures.h"

#include "domain/core/number_text.h"
#include "presentation/core/app_state_access.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace hortana::presentation::animalcard {

// Gives the bundled picture of a product type, or an empty string for types without one. Eggs, for
// example, get no picture here but the icon "egg_alt" below; products() passes on both values.
QString productPicture(const QString &type)
{
    if (type == u"honey")
        return u"assets/images/honeyicon.png"_qs;
    if (type == u"milk")
        return u"assets/images/milkicon.png"_qs;
    if (type == u"meat")
        return u"assets/svg/icons/meat.svg"_qs;
    if (type == u"manure")
        return u"assets/svg/icons/manure.svg"_qs;
    return QString();
}

QString productIcon(const QString &type)
{
    // Names of the Material Icons font; its outlined variants have no names of their own there.
    if (type == u"eggs")
        return u"egg_alt"_qs;
    if (type == u"meat")
        return u"lunch_dining"_qs;
    if (type == u"fish")
        return u"set_meal"_qs;
    if (type == u"manure")
        return u"recycling"_qs;
    if (type == u"wool" || type == u"down" || type == u"fur")
        return u"dry_cleaning"_qs;
    if (type == u"beeswax" || type == u"propolis")
        return u"hexagon"_qs;
    if (type == u"vermicompost" || type == u"worm_tea")
        return u"compost"_qs;
    // Types not listed above get this general icon, so the result is never empty.
    return u"inventory_2"_qs;
}

// Splits the Latin name into its first word and the rest. "Bovidae" with "Bos taurus" gives
// "Bovidae → Bos → taurus", and a name of three words keeps the last two together as one part.
QString taxonomyText(const QString &family, const QString &nameLatin)
{
    const QStringList words = nameLatin.split(u' ', Qt::SkipEmptyParts);
    QStringList parts{family};
    if (!words.isEmpty())
        parts.append(words.first());
    if (words.size() >= 2)
        parts.append(words.mid(1).join(u' '));
    // Blank parts go before joining, so a missing family leaves no arrow at the front.
    parts.removeIf([](const QString &part) { return part.trimmed().isEmpty(); });
    return parts.join(u" → "_qs);
}

// Below one hour the minutes are shown, from there on whole hours. 59 stays in minutes, while 90
// is 1.5 hours and is rounded to 2.
QString laborText(qint64 minutes)
{
    const double hours = double(minutes) / 60.0;
    if (hours >= 1.0)
        return domain::numberText(qint64(std::round(hours))) + u'h';
    return domain::numberText(minutes) + u'm';
}

QString shortAmount(const domain::AnimalProduct &product)
{
    if (!product.amountPerYear)
        return QString();
    const double amount = *product.amountPerYear;
    const QString number = amount == std::trunc(amount) ? QString::number(amount, 'f', 0) : QString::number(amount, 'f', 1);
    return product.unit == u"liter"_qs ? number + u'l' : number;
}

// Grows with the stable area per kilogram, flattened by the power of 0.3 so that very different
// animals stay comparable. 6 m² for 600 kg is a ratio of 0.01 and gives about 0.38; a ratio of 1
// would give 1.5 and is held at 0.95.
double stableFraction(const domain::Animal &animal)
{
    // Also keeps a weight of zero out of the division below.
    if (!animal.stableSizeM2 || !animal.weightKg || animal.weightKg->toDouble() <= 0)
        return 0.4;
    const double ratio = animal.stableSizeM2->toDouble() / animal.weightKg->toDouble();
    return std::clamp(1.5 * std::pow(ratio, 0.3), 0.12, 0.95);
}

double rangeFraction(const domain::Animal &animal)
{
    if (!animal.rangeSizeM2 || !animal.stableSizeM2 || animal.stableSizeM2->toDouble() <= 0)
        return 0.33;
    const double ratio = animal.rangeSizeM2->toDouble() / animal.stableSizeM2->toDouble();
    // The square root turns a ratio of areas into one of lengths. A range 16 times the stable
    // gives about 0.3, and one 100 times as large is capped at 0.55. A negative ratio is raised to
    // 0 first, as its root would be NaN.
    return std::clamp(0.0745 * std::sqrt(std::max(0.0, ratio)), 0.1, 0.55);
}

int segmentCount(double length, double unit)
{
    // Written as a negation so that a NaN unit is caught along with zero and negative ones.
    if (!(unit > 0) || !std::isfinite(length))
        return 1;
    // Rounds to the nearest count but never below 1: a length of 95 with a unit of 20 gives 5, and
    // a length of 3 still gives 1.
    return std::max(1, int(std::round(length / unit)));
}

QString areaText(double squareMetres)
{
    return domain::compactNumberText(squareMetres);
}

} // namespace hortana::presentation::animalcard

namespace hortana::presentation {

using namespace animalcard;

AnimalCardFigures::AnimalCardFigures(QObject *parent) : QObject(parent) {}

void AnimalCardFigures::setAnimal(const QVariant &animal)
{
    // A value that holds no animal resets the figures to those of an empty one, so nothing of the
    // previous animal remains.
    m_animal = animal.canConvert<domain::Animal>() ? animal.value<domain::Animal>() : domain::Animal();
    emit changed();
}

QString AnimalCardFigures::frostTooltip() const
{
    return m_animal.getFrostRangeLocalized(appTexts());
}

QVariantList AnimalCardFigures::zoneColors() const
{
    QVariantList colors;
    // fromRgba keeps the alpha part of each value, which fromRgb would ignore.
    for (const quint32 argb : m_animal.getClimatezoneColorRange())
        colors.append(QColor::fromRgba(argb));
    return colors;
}

QVariantList AnimalCardFigures::zoneColorsAscending() const
{
    QVariantList colors = zoneColors();
    // Reverses a copy of its own; zoneColors() builds a new list on every call.
    std::reverse(colors.begin(), colors.end());
    return colors;
}

QStringList AnimalCardFigures::ratings() const
{
    // The entries carry no keys, so their order is what tells them apart and must stay as it is.
    return {m_animal.getEdibleRating(), m_animal.getMedicinalRating(), m_animal.getOtheruseRating(),
            m_animal.getOverallRating()};
}

QString AnimalCardFigures::herdText() const
{
    return m_animal.minGroupSize ? u"≥"_qs + domain::numberText(*m_animal.minGroupSize) : QString();
}

QString AnimalCardFigures::weightText() const
{
    QString text = m_animal.getWeightTxt();
    return text.remove(u' ');
}

QString AnimalCardFigures::laborText() const
{
    // The namespace has to be written out, because inside the class this method hides the free
    // function of the same name.
    return m_animal.laborMinutesPerYear ? animalcard::laborText(*m_animal.laborMinutesPerYear) : QString();
}

QString AnimalCardFigures::feedCostText() const
{
    return m_animal.feedCostPerYear ? u"-"_qs + QString::number(std::llround(m_animal.feedCostPerYear->toDouble()))
                                    : QString();
}

QString AnimalCardFigures::revenueText() const
{
    const double total = m_animal.totalValuePerYear();
    // A total of zero or less shows nothing, not "+0".
    return total > 0 ? u"+"_qs + QString::number(std::llround(total)) : QString();
}

QVariantList AnimalCardFigures::products() const
{
    const domain::TextLookup texts = appTexts();
    QVariantList rows;
    for (const domain::AnimalProduct &product : m_animal.products) {
        const QString picture = productPicture(product.type);
        rows.append(QVariantMap{{u"type"_qs, product.type},
                                {u"picture"_qs, picture},
                                {u"icon"_qs, productIcon(product.type)},
                                {u"vector"_qs, isVectorPicture(picture)},
                                {u"tooltip"_qs, product.label(texts) + u": "_qs + product.amountTxt()},
                                {u"value"_qs, shortAmount(product)}});
    }
    return rows;
}

QString AnimalCardFigures::stableText() const
{
    return m_animal.stableSizeM2 ? areaText(m_animal.stableSizeM2->toDouble()) + u" m²"_qs : QString();
}

QString AnimalCardFigures::rangeText() const
{
    return m_animal.rangeSizeM2 ? areaText(m_animal.rangeSizeM2->toDouble()) + u" m²"_qs : QString();
}

// Tries the sizes from largest downwards and returns the first at which the text fits. With 14 and
// 9 it measures 14 to 10; if none fits, 9 is returned unmeasured, so the text may still be wider
// than the given width.
int AnimalCardRules::fittingPixelSize(const QString &text, const QFont &font, double width, int largest, int least)
{
    QFont sized = font;
    for (int size = largest; size > least; --size) {
        sized.setPixelSize(size);
        if (QFontMetricsF(sized).horizontalAdvance(text) <= width)
            return size;
    }
    return least;
}

} // namespace hortana::presentation
