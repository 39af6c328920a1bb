// Animal products: tolerant reading, label, amount text and value.
#include "domain/animal/animal_product.h"

#include "domain/core/number_text.h"

namespace hortana::domain {

std::optional<double> readLooseReal(const Json &map, std::string_view key)
{
    const Json *value = presentValue(map, key);
    if (!value)
        return std::nullopt;
    if (value->is_number())
        return value->get<double>();
    bool ok = false;
    const double parsed = jsonValueText(*value).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return parsed;
}

AnimalProduct AnimalProduct::fromMap(const Json &map)
{
    const Json *edible = presentValue(map, "edible");
    return AnimalProduct{
        .type = readOptAnyAsText(map, "type").value_or(QString()),
        .amountPerYear = readLooseReal(map, "amount_per_year"),
        .unit = readOptAnyAsText(map, "unit"),
        .gramPerUnit = readLooseReal(map, "gram_per_unit"),
        .calPerG = readLooseReal(map, "cal_per_g"),
        .protein = readLooseReal(map, "protein"),
        .fat = readLooseReal(map, "fat"),
        .carbs = readLooseReal(map, "carbs"),
        .valuePerUnit = readLooseReal(map, "value_per_unit"),
        .nitrogenPct = readLooseReal(map, "nitrogen_pct"),
        .edible = !edible || (edible->is_boolean() && edible->get<bool>()),
    };
}

QString AnimalProduct::label(const TextLookup &lookup) const
{
    const QString key = QStringLiteral("tPRODUCT_") + type.toUpper();
    const QString text = lookup ? lookup(key, {}) : key;
    return text == key ? type : text;
}

QString AnimalProduct::amountTxt() const
{
    if (!amountPerYear)
        return QString();
    QString text = compactNumberText(*amountPerYear);
    if (unit)
        text += u' ' + *unit;
    return text;
}

double AnimalProduct::valuePerYear() const
{
    if (!amountPerYear || !valuePerUnit)
        return 0.0;
    return *amountPerYear * *valuePerUnit;
}

std::optional<double> AnimalProduct::gramsPerUnit() const
{
    if (gramPerUnit)
        return gramPerUnit;
    if (unit == u"kg")
        return 1000.0;
    if (unit == u"liter")
        return 1030.0;
    return std::nullopt;
}

} // namespace hortana::domain
