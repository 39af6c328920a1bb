// The garden animal dialog's texts and record.
#include "presentation/animals/garden_animal_form.h"

#include "domain/core/number_text.h"
#include "presentation/core/app_state_access.h"

#include <QLocale>

#include <cmath>

namespace hortana::presentation::animalform {

using domain::AnimalProduct;
using domain::GardenAnimal;
using domain::Number;

namespace {

// Turns a group and its catalogue animal into the dialog's texts, and the texts back into a
// record. On the way in, the group's own values come first and the animal's fill the gaps; on the
// way out, the field values are gathered into the same FormTexts and buildGardenAnimal reads them.
// Product rows are matched to the animal's products by position both ways, so the animal has to
// stay the same between reading the rows and building. Unreadable input becomes "no value" at each
// reader, so no step here reports an error.
QString wholeText(const std::optional<qint64> &value)
{
    return value ? domain::numberText(*value) : QString();
}

// An integer keeps its own exact text; only a fractional value goes through double to be
// shortened.
QString numberText(const std::optional<Number> &value)
{
    if (!value)
        return QString();
    return value->isInteger() ? value->toText() : domain::compactNumberText(value->toDouble());
}

QString decimalText(const std::optional<double> &value)
{
    return value ? domain::compactNumberText(*value) : QString();
}

} // namespace

std::optional<QString> readText(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// A text such as "12.5" is not cut to 12 but counts as none, just like an empty field.
std::optional<qint64> readWhole(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return domain::parseInt64(trimmed);
}

std::optional<double> readDecimal(const QString &text)
{
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // The C locale takes "." as its decimal point, so "7,5" is read as 7.5. A comma never groups
    // thousands here: "1,234" becomes 1.234.
    trimmed.replace(u',', u'.');
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    // Qt also parses "inf" and "nan" with ok set, so the finite check keeps them out of the
    // record.
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

FormTexts initialTexts(const domain::Animal &animal, const std::optional<GardenAnimal> &existing)
{
    FormTexts texts;
    // A new group opens with one animal; an existing group replaces this with its own count just
    // below.
    texts.count = u"1"_qs;
    if (existing) {
        texts.breedName = existing->breedName.value_or(QString());
        texts.nickname = existing->nickname.value_or(QString());
        texts.count = domain::numberText(existing->count);
        texts.femalesCount = wholeText(existing->femalesCount);
        texts.birthyear = wholeText(existing->birthyear);
        texts.acquisitionCost = numberText(existing->acquisitionCost);
        texts.moreInfo = moreInfoEntries(existing->moreInfo);
    }
    // The test is whether the group has a value, not whether it is above zero: an own cost of 0 is
    // shown as 0 even when the animal's feed cost is 40. Without an own cost the field shows 40,
    // and building from that untouched text stores 40 as the group's own cost. The labour minutes
    // below work the same way.
    texts.ownCostPerYear = numberText(existing && existing->ownCostPerYear ? existing->ownCostPerYear : animal.feedCostPerYear);
    texts.ownLaborMinutes = wholeText(existing && existing->ownLaborMinutesPerYear ? existing->ownLaborMinutesPerYear
                                                                                   : animal.laborMinutesPerYear);
    for (const AnimalProduct &product : animal.products) {
        // Amount and price fall back separately. An override with amount 200 and no price shows
        // 200 beside the catalogue price.
        const auto entry = existing ? existing->overrideFor(product.type) : std::nullopt;
        texts.products.append({product,
                               decimalText(entry && entry->amountPerYear ? entry->amountPerYear : product.amountPerYear),
                               decimalText(entry && entry->pricePerUnit ? entry->pricePerUnit : product.valuePerUnit)});
    }
    return texts;
}

// Starts from a blank record and copies only what the dialog has no field for, so a field the user
// emptied ends up without a value instead of keeping the old one.
GardenAnimal buildGardenAnimal(const domain::Animal &animal, qint64 gardenId, const std::optional<GardenAnimal> &existing,
                               const FormTexts &texts)
{
    GardenAnimal record;
    if (existing) {
        record.id = existing->id;
        record.userId = existing->userId;
        record.status = existing->status;
        record.createdAt = existing->createdAt;
    }
    record.gardenId = gardenId;
    record.animalId = animal.id;
    record.animal = animal;
    record.nickname = readText(texts.nickname);
    record.breedName = readText(texts.breedName);
    // The count is not optional in the record, so an empty or unreadable text becomes 1, while the
    // females count and birth year stay unset.
    record.count = readWhole(texts.count).value_or(1);
    record.femalesCount = readWhole(texts.femalesCount);
    record.birthyear = readWhole(texts.birthyear);
    if (const auto cost = readDecimal(texts.acquisitionCost))
        record.acquisitionCost = Number(*cost);
    for (const ProductRow &row : texts.products) {
        const auto amount = readDecimal(row.amountText);
        const auto price = readDecimal(row.priceText);
        // With both fields empty the product gets no override, and the next opening shows the
        // catalogue figures again. One readable field is enough to add an entry, with the other
        // part left unset.
        if (amount || price)
            record.productOverrides.append({row.product.type, amount, price});
    }
    record.moreInfo = moreInfoMap(texts.moreInfo);
    if (const auto cost = readDecimal(texts.ownCostPerYear))
        record.ownCostPerYear = Number(*cost);
    record.ownLaborMinutesPerYear = readWhole(texts.ownLaborMinutes);
    record.lastEdit = std::nullopt;
    return record;
}

// The unit is added even without an amount, so a product in "kg" with no catalogue amount gives "–
// kg".
QString amountHint(const AnimalProduct &product)
{
    const QString amount = product.amountPerYear ? domain::compactNumberText(*product.amountPerYear) : u"–"_qs;
    return product.unit && !product.unit->isEmpty() ? amount + u' ' + *product.unit : amount;
}

QString priceHint(const AnimalProduct &product)
{
    return product.valuePerUnit ? domain::compactNumberText(*product.valuePerUnit) : u"–"_qs;
}

} // namespace hortana::presentation::animalform

namespace hortana::presentation {

using namespace animalform;

GardenAnimalForm::GardenAnimalForm(QObject *parent) : QObject(parent) {}

QVariant GardenAnimalForm::animal() const
{
    return QVariant::fromValue(m_animal);
}

// A value that is not an Animal, such as undefined from QML, resets to an empty animal, which
// leaves the form without products.
void GardenAnimalForm::setAnimal(const QVariant &animal)
{
    m_animal = animal.canConvert<domain::Animal>() ? animal.value<domain::Animal>() : domain::Animal();
    emit inputChanged();
}

QVariant GardenAnimalForm::existing() const
{
    return m_existing ? QVariant::fromValue(*m_existing) : QVariant();
}

// Undefined clears the record, which turns the form back into one for a new group.
void GardenAnimalForm::setExisting(const QVariant &existing)
{
    m_existing = existing.canConvert<domain::GardenAnimal>() ? std::optional(existing.value<domain::GardenAnimal>())
                                                              : std::nullopt;
    emit inputChanged();
}

// Computed from the two inputs at each read, so it gives the opening texts and never what the user
// has typed since. Products and categories have lists of their own.
QVariantMap GardenAnimalForm::initial() const
{
    const FormTexts texts = initialTexts(m_animal, m_existing);
    return {{u"breedName"_qs, texts.breedName},         {u"nickname"_qs, texts.nickname},
            {u"count"_qs, texts.count},                 {u"femalesCount"_qs, texts.femalesCount},
            {u"birthyear"_qs, texts.birthyear},         {u"acquisitionCost"_qs, texts.acquisitionCost},
            {u"ownCostPerYear"_qs, texts.ownCostPerYear}, {u"ownLaborMinutes"_qs, texts.ownLaborMinutes}};
}

// The texts may show the group's override, while the hints keep showing the catalogue: with an
// override of 200 on an amount of 250, the field holds 200 and its hint says 250 with the unit.
QVariantList GardenAnimalForm::productRows() const
{
    const domain::TextLookup texts = appTexts();
    QVariantList rows;
    for (const ProductRow &row : initialTexts(m_animal, m_existing).products)
        rows.append(QVariantMap{{u"type"_qs, row.product.type},
                                {u"label"_qs, row.product.label(texts)},
                                {u"amountText"_qs, row.amountText},
                                {u"priceText"_qs, row.priceText},
                                {u"amountHint"_qs, amountHint(row.product)},
                                {u"priceHint"_qs, priceHint(row.product)}});
    return rows;
}

QVariantList GardenAnimalForm::moreInfoEntryList() const
{
    QVariantList rows;
    for (const MoreInfoEntry &entry : initialTexts(m_animal, m_existing).moreInfo)
        rows.append(QVariantMap{{u"key"_qs, entry.key}, {u"value"_qs, entry.value}});
    return rows;
}

// A key missing from the map reads as an empty text, so it acts like a field left blank: no
// "count" gives a count of 1.
QVariant GardenAnimalForm::build(const QVariantMap &fields, const QVariantList &products, const QVariantList &entries) const
{
    FormTexts texts;
    texts.breedName = fields.value(u"breedName"_qs).toString();
    texts.nickname = fields.value(u"nickname"_qs).toString();
    texts.count = fields.value(u"count"_qs).toString();
    texts.femalesCount = fields.value(u"femalesCount"_qs).toString();
    texts.birthyear = fields.value(u"birthyear"_qs).toString();
    texts.acquisitionCost = fields.value(u"acquisitionCost"_qs).toString();
    texts.ownCostPerYear = fields.value(u"ownCostPerYear"_qs).toString();
    texts.ownLaborMinutes = fields.value(u"ownLaborMinutes"_qs).toString();
    // The rows follow the animal's products; a row the dialog did not send counts as empty.
    for (qsizetype i = 0; i < m_animal.products.size(); ++i) {
        // The animal's products set the length, so rows beyond them are ignored. With two products
        // and one row sent, the second product gets empty texts and therefore no override.
        const QVariantMap row = i < products.size() ? products[i].toMap() : QVariantMap();
        texts.products.append({m_animal.products[i], row.value(u"amountText"_qs).toString(),
                               row.value(u"priceText"_qs).toString()});
    }
    for (const QVariant &entry : entries) {
        const QVariantMap map = entry.toMap();
        texts.moreInfo.append({map.value(u"key"_qs).toString(), map.value(u"value"_qs).toString()});
    }
    return QVariant::fromValue(buildGardenAnimal(m_animal, m_gardenId, m_existing, texts));
}

} // namespace hortana::presentation
