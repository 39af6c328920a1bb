// A garden's animals: row map, overrides and the yearly economics.
#include "domain/animal/garden_animal.h"

#include "domain/core/number_text.h"

#include <cmath>

namespace hortana::domain {

namespace {

// The group total as an integer when whole, else with one decimal.
QString totalText(double total)
{
    if (std::isnan(total))
        return QStringLiteral("NaN");
    if (std::abs(total) >= 1e21)
        return numberText(total);
    if (total == std::trunc(total))
        return QString::number(total, 'f', 0);
    return QString::number(total, 'f', 1);
}

QString unitPart(const std::optional<QString> &unit)
{
    if (!unit || *unit == u"pieces")
        return QString();
    if (*unit == u"liter")
        return QStringLiteral("l ");
    return *unit + u' ';
}

} // namespace

GardenAnimal GardenAnimal::copyWith(std::optional<Animal> joined) const
{
    GardenAnimal copy = *this;
    copy.animal = std::move(joined);
    return copy;
}

Json GardenAnimal::toInsertMap() const
{
    Json row = Json::object();
    if (gardenId)
        row["garden_id"] = toJson(*gardenId);
    row["animal_id"] = toJson(animalId);
    row["nickname"] = toJson(nickname);
    row["breed_name"] = toJson(breedName);
    row["count"] = toJson(count);
    row["females_count"] = toJson(femalesCount);
    row["birthyear"] = toJson(birthyear);
    row["acquisition_cost"] = toJson(acquisitionCost);
    row["status"] = toJson(status);
    row["more_info"] = moreInfo.value_or(Json(nullptr));
    Json overrides = Json::array();
    for (const GardenAnimalProductOverride &entry : productOverrides)
        overrides.push_back(entry.toMap());
    row["product_overrides"] = std::move(overrides);
    row["own_cost_per_year"] = toJson(ownCostPerYear);
    row["own_labor_minutes_per_year"] = toJson(ownLaborMinutesPerYear);
    return row;
}

QString GardenAnimal::displayName() const
{
    if (nickname && !nickname->isEmpty())
        return *nickname;
    if (breedName && !breedName->isEmpty())
        return *breedName;
    return animal ? animal->nameCommon : QString();
}

std::optional<GardenAnimalProductOverride> GardenAnimal::overrideFor(const QString &type) const
{
    for (const GardenAnimalProductOverride &entry : productOverrides) {
        if (entry.type == type)
            return entry;
    }
    return std::nullopt;
}

std::optional<double> GardenAnimal::effectiveAmount(const AnimalProduct &product) const
{
    const auto entry = overrideFor(product.type);
    return entry && entry->amountPerYear ? entry->amountPerYear : product.amountPerYear;
}

std::optional<double> GardenAnimal::effectivePrice(const AnimalProduct &product) const
{
    const auto entry = overrideFor(product.type);
    return entry && entry->pricePerUnit ? entry->pricePerUnit : product.valuePerUnit;
}

double GardenAnimal::totalCostPerYear() const
{
    // The group's own cost stands without the catalogue animal too (one whose lookup failed).
    const std::optional<Number> perAnimal = ownCostPerYear ? ownCostPerYear
                                          : animal ? animal->feedCostPerYear : std::nullopt;
    return perAnimal ? perAnimal->toDouble() * double(count) : 0.0;
}

double GardenAnimal::totalRevenuePerYear() const
{
    if (!animal)
        return 0.0;
    double total = 0.0;
    for (const AnimalProduct &product : animal->products) {
        const auto amount = effectiveAmount(product);
        const auto price = effectivePrice(product);
        if (amount && price)
            total += *amount * *price * double(count);
    }
    return total;
}

double GardenAnimal::totalKcalPerYear() const
{
    if (!animal)
        return 0.0;
    double total = 0.0;
    for (const AnimalProduct &product : animal->products) {
        if (!product.edible || !product.calPerG)
            continue;
        const auto grams = product.gramsPerUnit();
        const auto amount = effectiveAmount(product);
        if (grams && amount)
            total += *amount * *grams * *product.calPerG * double(count);
    }
    return total;
}

double GardenAnimal::nutrientGram(Nutrient nutrient) const
{
    if (!animal)
        return 0.0;
    double total = 0.0;
    for (const AnimalProduct &product : animal->products) {
        const std::optional<double> &percent = product.*nutrient;
        if (!product.edible || !percent)
            continue;
        const auto grams = product.gramsPerUnit();
        const auto amount = effectiveAmount(product);
        if (grams && amount)
            total += *amount * *grams * *percent / 100.0 * double(count);
    }
    return total;
}

double GardenAnimal::totalProteinGramPerYear() const { return nutrientGram(&AnimalProduct::protein); }
double GardenAnimal::totalFatGramPerYear() const { return nutrientGram(&AnimalProduct::fat); }
double GardenAnimal::totalCarbsGramPerYear() const { return nutrientGram(&AnimalProduct::carbs); }

QStringList GardenAnimal::edibleProductLabels(const TextLookup &lookup) const
{
    QStringList labels;
    if (!animal)
        return labels;
    for (const AnimalProduct &product : animal->products) {
        const auto amount = effectiveAmount(product);
        if (!product.edible || !product.calPerG || !amount)
            continue;
        labels.append(totalText(*amount * double(count)) + u' ' + unitPart(product.unit) + product.label(lookup));
    }
    return labels;
}

bool GardenAnimal::operator==(const GardenAnimal &other) const
{
    return id == other.id && gardenId == other.gardenId && userId == other.userId && animalId == other.animalId
           && animal == other.animal && nickname == other.nickname && breedName == other.breedName
           && count == other.count && femalesCount == other.femalesCount && birthyear == other.birthyear
           && acquisitionCost == other.acquisitionCost && status == other.status && moreInfo == other.moreInfo
           && productOverrides == other.productOverrides && ownCostPerYear == other.ownCostPerYear
           && ownLaborMinutesPerYear == other.ownLaborMinutesPerYear;
}

} // namespace hortana::domain
