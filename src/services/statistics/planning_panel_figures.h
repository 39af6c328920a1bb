// The figures of a garden's planning panels: self-sufficiency, yield and milk, money value,
// blossom colours and honey, and firewood. Pure functions of a garden (and the areas the
// caller reads from the area cache); every figure a catalogue text cannot give as a finite
// number counts as missing, so no panel shows NaN.
#pragma once

#include "domain/garden/garden.h"
#include "services/statistics/tree_yield.h"

#include <QList>
#include <QString>

#include <utility>

namespace hortana::services::planning {

// The four sums one person's yearly need is measured against.
struct NutrientSums
{
    double calories = 0.0;
    double carbohydrates = 0.0;
    double fat = 0.0;
    double protein = 0.0;

    NutrientSums &operator+=(const NutrientSums &other);
    friend NutrientSums operator+(NutrientSums a, const NutrientSums &b) { return a += b; }
    friend bool operator==(const NutrientSums &, const NutrientSums &) = default;
};

inline constexpr double litresOfMilkPerHectare = 3650.0;
inline constexpr double honeyKgPerNectarCubedPerSquareMetre = TreeYield::honeyKgPerNectarCubedPerM2;
// Years to first fruit that stand for a missing value (0 and the catalogue's −1).
inline constexpr qint64 fruitsAfterYearsWhenMissing = 10;
inline constexpr double euroPerLitreOfMilk = 1.0;
inline constexpr double euroPerKgHoney = TreeYield::euroPerKgHoney;
inline constexpr double euroPerMwh = TreeYield::euroPerMwh;

// The value when it is a finite number, else 0.
[[nodiscard]] double finiteOrZero(double value);

// Planted, potted and to-be-removed plants: the ones the panels count.
[[nodiscard]] QList<domain::GardenPlant> livingPlants(const domain::Garden &garden);
// The plants' occupied space in m², a missing one counting 0.
[[nodiscard]] double occupiedArea(const QList<domain::GardenPlant> &plants);

// Kilograms of honey a year: n³ × 0.00015 × occupied m² × maturity over the plants, the
// nectar rating cubed as an integer; maturity (age − f + 1) / f held to 0..1, f the years to
// first fruit (0 and −1 counting 10), the age as the plant's own or 1 when unknown.
[[nodiscard]] double calculateTotalHoneyKg(const QList<domain::GardenPlant> &plants);
[[nodiscard]] double honeyMaturity(double age, qint64 fruitsAfterYears);

// Litres of milk a year from the remaining meadow in m².
[[nodiscard]] double milkLitres(double remainingMeadow);
[[nodiscard]] NutrientSums fruitNutrients(const QList<domain::GardenPlant> &plants);
[[nodiscard]] NutrientSums milkNutrients(double litres);
[[nodiscard]] NutrientSums honeyNutrients(double kg);

// The widths of a dual bar's fruit and milk parts, out of 1000, halves away from zero;
// both 0 when fruit and milk are 0.
[[nodiscard]] std::pair<int, int> dualBarWeights(double fruit, double milk);

// The value bar's green for its fill share (400, 600 and 800 of the green swatch).
[[nodiscard]] quint32 valueBarColour(double share);
// The occupied-space bar's colour: green below 0.3, orange to below 0.7, red from 0.7.
[[nodiscard]] quint32 occupiedBarColour(double fraction);
// value ÷ maximum held to 0..1; 0 when the maximum is not above 0.
[[nodiscard]] double fillFraction(double value, double maximum);

struct YieldFigures
{
    bool hasPlants = false;
    double fruitKg = 0.0;
    double milkLitres = 0.0;
    double honeyKg = 0.0;
    double occupiedArea = 0.0;
    // The reference area less the plants' area, never below 0.
    double remainingArea = 0.0;
    NutrientSums fruit;
    NutrientSums milk;
    NutrientSums honey;
    NutrientSums total;

    [[nodiscard]] static YieldFigures of(const domain::Garden &garden, double referenceArea, double remainingMeadow);
};

// One coloured part of the money strip.
struct MoneySegment
{
    QString mark;
    QString labelKey;
    quint32 colour = 0;
    double value = 0.0;
    double share = 0.0;
    // share × 1000 truncated and held to 1..1000, so every part keeps a stripe.
    int weight = 1;
};

struct MoneyFigures
{
    bool hasPlants = false;
    double fruit = 0.0;
    double milk = 0.0;
    double honey = 0.0;
    double wood = 0.0;
    // One year's growth of the firewood energy, recorded diameters now against the
    // simulation's a year ahead; never below 0.
    double mwhGrowth = 0.0;

    [[nodiscard]] static MoneyFigures of(const domain::Garden &garden, double remainingMeadow);
    [[nodiscard]] double total(double animals) const;
    // Fruit, milk, honey and wood, then the animals when their value is above 0.
    [[nodiscard]] QList<MoneySegment> segments(double animals) const;
};

// The fruit value of the plants: each plant's yield times its own price, else the
// species', else 4.0 per kg (a price of 0 that is given stays 0).
[[nodiscard]] double fruitMoney(const QList<domain::GardenPlant> &plants);
// The money panel's growth: all plants now, the simulated ones of a year ahead.
[[nodiscard]] double moneyMwhGrowth(const domain::Garden &garden);

// A blossom colour and its share of the living plants' area.
struct ColourShare
{
    quint32 colour = 0;
    double share = 0.0;
    friend bool operator==(const ColourShare &, const ColourShare &) = default;
};

// A blossom colour name (as stored) and the living plants' area carrying it, in the order
// the names first occur.
[[nodiscard]] QList<std::pair<QString, double>> countBlossomAreas(const QList<domain::GardenPlant> &plants);
// The names' colours with their shares of the whole area; a colour two names share keeps
// its first place and the later name's share.
[[nodiscard]] QList<ColourShare> blossomColourShares(const QList<domain::GardenPlant> &plants);
// The number of petals of a share: round(share × 20), at least 1.
[[nodiscard]] int petalCount(double share);

struct FlowerHoneyFigures
{
    QList<ColourShare> colours;
    double insectShare = 0.0;
    double windShare = 0.0;
    double honeyKg = 0.0;
    double occupiedArea = 0.0;
    double referenceArea = 0.0;

    [[nodiscard]] static FlowerHoneyFigures of(const domain::Garden &garden, double referenceArea);
};

struct FirewoodFigures
{
    bool hasPlants = false;
    // Stacked cubic metres and their heat, of the living plants.
    double stockRm = 0.0;
    double energyMwh = 0.0;
    // Modelled diameters now and a year ahead, every plant counted; never below 0.
    double growthMwh = 0.0;
    double occupiedArea = 0.0;
    double referenceArea = 0.0;

    [[nodiscard]] static FirewoodFigures of(const domain::Garden &garden, double referenceArea);
};

// A figure with a fixed number of decimals, a point and no grouping.
[[nodiscard]] QString fixed(double value, int decimals);

} // namespace hortana::services::planning
