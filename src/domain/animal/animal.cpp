// Catalogue animals: rating, weight, age and frost texts, value and pictures.
#include "domain/animal/animal.h"

#include "domain/core/climate_utils_simple.h"
#include "domain/core/number_text.h"
#include "domain/plant/plant.h"

namespace hortana::domain {

namespace {

QString truncatedText(const std::optional<Number> &rating)
{
    if (!rating)
        return QString();
    const std::optional<qint64> whole = rating->toInt64();
    return whole ? numberText(*whole) : QString();
}

QString metadataText(const Json &metadata, const char *key)
{
    return readOptAnyAsText(metadata, key).value_or(QString());
}

} // namespace

QString Animal::getOverallRating() const { return truncatedText(overallRatingZd); }
QString Animal::getEdibleRating() const { return truncatedText(edibilityRatingZd); }
QString Animal::getMedicinalRating() const { return truncatedText(medicineRatingZd); }
QString Animal::getOtheruseRating() const { return truncatedText(otheruseRatingZd); }

QString Animal::getWeightTxt() const
{
    if (!weightKg)
        return QString();
    const QString number = weightKg->isInteger() ? weightKg->toText() : compactNumberText(weightKg->toDouble());
    return number + QStringLiteral(" kg");
}

QString Animal::getAgeTxt() const
{
    if (ageMax == 0)
        return QString();
    return u'*' + numberText(ageMax) + u'†';
}

QString Animal::getFrostrangeTxt() const
{
    return numberText(zoneMin) + u'-' + numberText(zoneMax);
}

QString Animal::getFrostRangeLocalized(const TextLookup &lookup) const
{
    const QString key = QStringLiteral("tUSDAFROSTRANGE");
    if (!lookup)
        return getFrostrangeTxt();
    const QString text = lookup(key, {
        {QStringLiteral("zoneMin"), numberText(zoneMin)},
        {QStringLiteral("zoneMax"), numberText(zoneMax)},
        {QStringLiteral("celsiusMin"), ClimateUtilsSimple::usdaZoneToCelsiusRange(int(zoneMin))},
        {QStringLiteral("celsiusMax"), ClimateUtilsSimple::usdaZoneToCelsiusRange(int(zoneMax))},
    });
    return text == key ? getFrostrangeTxt() : text;
}

QList<quint32> Animal::getClimatezoneColorRange() const
{
    // The zone colours are the catalogue plant's: a plant with these zones
    // gives them from the one table, highest zone first.
    const Plant zones(0, QString(), QString(), PlantArgs{.frostresistance_min = zoneMin, .frostresistance_max = zoneMax});
    QList<quint32> colors = zones.getClimatezoneColorRange();
    if (colors.isEmpty())
        return {0xFF26A69A, 0xFF80CBC4}; // teal 400, teal 200
    if (colors.size() == 1)
        colors.append(colors.first());
    return colors;
}

double Animal::totalValuePerYear() const
{
    double total = 0.0;
    for (const AnimalProduct &product : products)
        total += product.valuePerYear();
    return total;
}

QString Animal::primaryImageUrl() const
{
    for (const std::optional<QString> *picture : {&imageUser, &imageCard, &imageHabitat}) {
        if (*picture && !(*picture)->isEmpty())
            return **picture;
    }
    return QString();
}

std::optional<QString> Animal::imageCreditLine() const
{
    if (!metadata)
        return std::nullopt;
    const QString license = metadataText(*metadata, "image_license");
    if (license.isEmpty() || !license.toUpper().contains(QStringLiteral("BY")))
        return std::nullopt;
    QStringList parts;
    const QString credit = metadataText(*metadata, "image_credit");
    if (!credit.isEmpty())
        parts.append(credit);
    parts.append(license);
    if (metadataText(*metadata, "image_source") == u"wikimedia")
        parts.append(QStringLiteral("Wikimedia Commons"));
    return QStringLiteral("📷 ") + parts.join(QStringLiteral(" · "));
}

} // namespace hortana::domain
