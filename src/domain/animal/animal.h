// One entry of the animal catalogue with its husbandry data and products.
#pragma once

#include "domain/animal/animal_product.h"
#include "domain/core/number.h"

#include <QList>
#include <QStringList>

#include <QMetaType>

#include <optional>

namespace hortana::domain {

// Filled by the catalogue reader with the texts of the user's language; the
// comments give the row key where it differs from the field name.
struct Animal
{
    qint64 id = 0;
    QString animalType; // "animal_type"
    QString nameLatin;
    QString nameCommon;
    std::optional<QString> subtitleCommon;
    QString family;
    std::optional<QString> region;
    std::optional<QString> distribution;
    QString language;
    std::optional<QString> author;
    std::optional<QString> slug;
    QString readPermission;
    QString climatezone;
    qint64 zoneMin = 0; // "frostresistance_min", USDA zone
    qint64 zoneMax = 0; // "frostresistance_max"
    qint64 ageMax = 0;  // years, 0 unknown
    std::optional<qint64> productiveFromMonths;
    std::optional<Number> productiveYears;
    std::optional<qint64> slaughterAgeMonths;
    std::optional<Number> weightKg;
    std::optional<Number> dressingPct;
    std::optional<Number> offspringPerYear;
    std::optional<QString> sexRatio;
    std::optional<Number> feedKgPerYear;
    std::optional<Number> waterLPerDay;
    std::optional<Number> feedCostPerYear; // money per animal
    QStringList feedPlants;
    std::optional<qint64> laborMinutesPerYear;
    std::optional<Number> stableSizeM2;
    std::optional<Number> rangeSizeM2;
    std::optional<qint64> minGroupSize;
    std::optional<QString> housingText;
    QList<AnimalProduct> products;
    std::optional<Number> overallRatingZd;
    std::optional<Number> edibilityRatingZd;
    std::optional<Number> edibilityRatingUser;
    std::optional<QString> edibleUse;
    std::optional<QString> edibleText;
    std::optional<QString> edibleTextLong;
    std::optional<Number> medicineRatingZd;
    std::optional<Number> medicineRatingUser;
    std::optional<QString> medicineUse;
    std::optional<QString> medicineText;
    std::optional<QString> medicineTextLong;
    std::optional<Number> otheruseRatingZd;
    std::optional<Number> otheruseRatingUser;
    std::optional<QString> otheruse;
    std::optional<QString> otherText;
    std::optional<QString> specificuse;
    std::optional<QString> specialtyText;
    std::optional<Number> harvestTonPerHa;
    std::optional<Number> kcalPerM2;
    std::optional<Number> kcalPerM2Max;
    std::optional<QString> imageCard;
    std::optional<QString> imageHabitat;
    std::optional<QString> imageUser;
    std::optional<Json> metadata; // "image_credit", "image_license", "image_source"

    // Whole-number texts of the ratings, truncated; "" when absent.
    [[nodiscard]] QString getOverallRating() const;
    [[nodiscard]] QString getEdibleRating() const;
    [[nodiscard]] QString getMedicinalRating() const;
    [[nodiscard]] QString getOtheruseRating() const;
    // "450 kg", "2.3 kg"; "" without a weight.
    [[nodiscard]] QString getWeightTxt() const;
    // "*12†"; "" for an unknown life span.
    [[nodiscard]] QString getAgeTxt() const;
    // "5-8", the zones as stored.
    [[nodiscard]] QString getFrostrangeTxt() const;
    // "tUSDAFROSTRANGE" with both zones and their Celsius bands; the plain
    // zone text when the key has no translation.
    [[nodiscard]] QString getFrostRangeLocalized(const TextLookup &lookup) const;
    // The plant zone colours of zoneMin..zoneMax, highest zone first; one
    // colour shows twice, none gives two shades of teal.
    [[nodiscard]] QList<quint32> getClimatezoneColorRange() const;

    [[nodiscard]] double totalValuePerYear() const;

    // The first non-empty of the user's, the card and the habitat picture.
    [[nodiscard]] QString primaryImageUrl() const;
    [[nodiscard]] bool hasImage() const { return !primaryImageUrl().isEmpty(); }
    // "📷 credit · licence · Wikimedia Commons" for a CC BY licence; else nothing.
    [[nodiscard]] std::optional<QString> imageCreditLine() const;

    [[nodiscard]] bool operator==(const Animal &) const = default;
};

} // namespace hortana::domain

// Carried through QML as an opaque value.
Q_DECLARE_METATYPE(hortana::domain::Animal)
