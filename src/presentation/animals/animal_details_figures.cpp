// The animal details view's figures.
#include "presentation/animals/animal_details_figures.h"

#include "domain/core/number_text.h"
#include "presentation/core/app_state_access.h"

namespace hortana::presentation::animaldetails {

using domain::Number;

namespace {

// Turns one animal into the texts and rows of its details view. The free functions format products
// and key figures, and the class keeps a copy of the animal and calls them on each read. Nothing
// is cached: setting an animal emits one signal, after which bindings read everything again.
// Figures that are not set are left out, and empty texts count as not set.
QString asReceived(const Number &number)
{
    return number.isInteger() ? number.toText() : domain::compactNumberText(number.toDouble());
}

} // namespace

QString productFacts(const domain::AnimalProduct &product)
{
    // The parts are collected first and joined at the end, so the separator stands only between
    // parts that exist; with none set the result is an empty string.
    QStringList parts;
    const QString amount = product.amountTxt();
    if (!amount.isEmpty())
        parts.append(amount + u"/a"_qs);
    if (product.calPerG)
        parts.append(domain::compactNumberText(*product.calPerG) + u" cal/g"_qs);
    if (product.valuePerUnit)
        parts.append(domain::compactNumberText(*product.valuePerUnit) + u" €"_qs);
    return parts.join(u" · "_qs);
}

QList<std::pair<QString, QString>> keyFigures(const domain::Animal &a)
{
    QList<std::pair<QString, QString>> rows;
    // These checks ask whether a figure is set, not whether it is above zero, so a stored 0 still
    // makes a row. The order of the checks is the order of the rows.
    if (a.minGroupSize)
        rows.append({u"tMIN_GROUP_SIZE"_qs, u"≥ "_qs + domain::numberText(*a.minGroupSize)});
    if (a.stableSizeM2)
        rows.append({u"tSTABLE_SIZE"_qs, asReceived(*a.stableSizeM2) + u" m²"_qs});
    if (a.rangeSizeM2)
        rows.append({u"tRANGE_SIZE"_qs, asReceived(*a.rangeSizeM2) + u" m²"_qs});
    if (a.feedKgPerYear)
        rows.append({u"tFEED_PER_YEAR"_qs, asReceived(*a.feedKgPerYear) + u" kg"_qs});
    if (a.waterLPerDay)
        rows.append({u"tWATER_PER_DAY"_qs, asReceived(*a.waterLPerDay) + u" l"_qs});
    if (a.feedCostPerYear)
        rows.append({u"tFEED_COST"_qs, asReceived(*a.feedCostPerYear) + u" €"_qs});
    if (a.laborMinutesPerYear)
        rows.append({u"tLABOR_PER_YEAR"_qs, domain::numberText(*a.laborMinutesPerYear) + u" min"_qs});
    // An empty ratio counts as unset; otherwise the row would have a label and no value.
    if (a.sexRatio && !a.sexRatio->isEmpty())
        rows.append({u"tSEX_RATIO"_qs, *a.sexRatio});
    if (a.offspringPerYear)
        rows.append({u"tOFFSPRING_PER_YEAR"_qs, asReceived(*a.offspringPerYear)});
    return rows;
}

} // namespace hortana::presentation::animaldetails

namespace hortana::presentation {

namespace {

// The first non-empty text wins: an empty first and "Milk" as second give "Milk". With neither,
// the invalid QVariant reaches QML as undefined, which a binding can tell from a text.
QVariant textOrNone(const std::optional<QString> &first, const std::optional<QString> &second = std::nullopt)
{
    if (first && !first->isEmpty())
        return *first;
    if (second && !second->isEmpty())
        return *second;
    return QVariant();
}

} // namespace

AnimalDetailsFigures::AnimalDetailsFigures(QObject *parent) : QObject(parent) {}

void AnimalDetailsFigures::setAnimal(const QVariant &animal)
{
    // A value that is not an animal resets the view to a default one instead of keeping the
    // previous animal.
    m_animal = animal.canConvert<domain::Animal>() ? animal.value<domain::Animal>() : domain::Animal();
    emit changed();
}

QVariantList AnimalDetailsFigures::productRows() const
{
    const domain::TextLookup texts = appTexts();
    QVariantList rows;
    for (const domain::AnimalProduct &product : m_animal.products)
        rows.append(QVariantMap{{u"label"_qs, product.label(texts)}, {u"text"_qs, animaldetails::productFacts(product)}});
    return rows;
}

QVariant AnimalDetailsFigures::edibleText() const
{
    return textOrNone(m_animal.edibleTextLong, m_animal.edibleText);
}

QVariant AnimalDetailsFigures::medicineText() const
{
    return textOrNone(m_animal.medicineTextLong, m_animal.medicineText);
}

QVariant AnimalDetailsFigures::otherUseText() const
{
    return textOrNone(m_animal.otherText, m_animal.otheruse);
}

QVariant AnimalDetailsFigures::specialtyText() const
{
    return textOrNone(m_animal.specialtyText);
}

QVariant AnimalDetailsFigures::distributionText() const
{
    return textOrNone(m_animal.distribution);
}

QVariant AnimalDetailsFigures::familyText() const
{
    // The family is a plain string, so it is wrapped to pass through the same rule: an empty
    // family becomes undefined.
    return textOrNone(std::optional<QString>(m_animal.family));
}

QVariant AnimalDetailsFigures::careText() const
{
    return textOrNone(m_animal.housingText);
}

QStringList AnimalDetailsFigures::ratings() const
{
    return {m_animal.getEdibleRating(), m_animal.getMedicinalRating(), m_animal.getOtheruseRating()};
}

QVariantList AnimalDetailsFigures::keyFigureList() const
{
    QVariantList rows;
    // The first item is a text key such as tSTABLE_SIZE, passed on untranslated; the value is
    // finished text with its unit.
    for (const auto &[label, value] : animaldetails::keyFigures(m_animal))
        rows.append(QVariantMap{{u"labelKey"_qs, label}, {u"value"_qs, value}});
    return rows;
}

} // namespace hortana::presentation
