// A group of one catalogue animal kept in a garden, and its yearly economics.
#pragma once

#include "domain/animal/animal.h"
#include "domain/animal/garden_animal_product_override.h"

#include <QDateTime>

#include <QMetaType>

#include <optional>

namespace hortana::domain {

struct GardenAnimal
{
    std::optional<qint64> id; // absent before the first save
    std::optional<qint64> gardenId;
    std::optional<QString> userId;
    qint64 animalId = 0;
    std::optional<Animal> animal; // the joined catalogue entry
    std::optional<QString> nickname;
    std::optional<QString> breedName;
    qint64 count = 1;
    std::optional<qint64> femalesCount;
    std::optional<qint64> birthyear;
    std::optional<Number> acquisitionCost;
    QString status = QStringLiteral("alive");
    std::optional<Json> moreInfo;
    QList<GardenAnimalProductOverride> productOverrides;
    std::optional<Number> ownCostPerYear; // per animal, replaces the catalogue's feed cost
    std::optional<qint64> ownLaborMinutesPerYear;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> lastEdit;

    // A copy with only the joined animal replaced.
    [[nodiscard]] GardenAnimal copyWith(std::optional<Animal> joined) const;

    // The row written on insert and update: "garden_id" only when set, then
    // the kept fields with absent values as null; never the id, owner, times
    // or joined animal.
    [[nodiscard]] Json toInsertMap() const;

    // Nickname, else breed, else the animal's common name; "" without an animal.
    [[nodiscard]] QString displayName() const;

    // The first override for exactly this product type.
    [[nodiscard]] std::optional<GardenAnimalProductOverride> overrideFor(const QString &type) const;
    [[nodiscard]] std::optional<double> effectiveAmount(const AnimalProduct &product) const;
    [[nodiscard]] std::optional<double> effectivePrice(const AnimalProduct &product) const;

    // Yearly figures for the whole group (count animals).
    [[nodiscard]] double totalCostPerYear() const;
    [[nodiscard]] double totalRevenuePerYear() const;
    [[nodiscard]] double totalKcalPerYear() const;
    [[nodiscard]] double totalProteinGramPerYear() const;
    [[nodiscard]] double totalFatGramPerYear() const;
    [[nodiscard]] double totalCarbsGramPerYear() const;

    // "900 eggs", "700 l milk": amount for the group, unit and product label,
    // for each edible product with energy and an amount.
    [[nodiscard]] QStringList edibleProductLabels(const TextLookup &lookup) const;

    // Compares everything but the two times.
    [[nodiscard]] bool operator==(const GardenAnimal &other) const;

private:
    using Nutrient = std::optional<double> AnimalProduct::*;
    [[nodiscard]] double nutrientGram(Nutrient nutrient) const;
};

} // namespace hortana::domain

// Carried through QML as an opaque value.
Q_DECLARE_METATYPE(hortana::domain::GardenAnimal)
