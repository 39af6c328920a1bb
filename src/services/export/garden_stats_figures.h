// The figures of the report's garden statistics panel: the area-weighted ratings, the
// harvest and how much of one person's yearly need it covers, the nectar, pollen, honey
// and firewood. Pure functions of the garden at export time; a catalogue text that gives
// no finite number, and any negative contribution, counts 0 in every total.
#pragma once

#include "domain/garden/garden.h"

#include <QList>
#include <QString>

#include <array>

namespace hortana::services {

// One coverage bar: a nutrient's share of the yearly need, in percent (0..9999).
struct CoverageFigure
{
    const char *labelKey = "";
    double percent = 0.0;
};

struct GardenStatsFigures
{
    // Area-weighted averages, 0 when the plants occupy no area.
    double edibility = 0.0;
    double medicine = 0.0;
    double otherUse = 0.0;
    double overallRating = 0.0;
    double nectar = 0.0;
    double pollen = 0.0;

    double harvestKg = 0.0;
    double calories = 0.0;
    double carbohydrates = 0.0;
    double fat = 0.0;
    double protein = 0.0;
    double honeyKg = 0.0;
    double firewoodRmPerYear = 0.0;

    // Energy, carbohydrates, fat and protein, in that order.
    std::array<CoverageFigure, 4> coverage;

    // Every garden plant counts, whatever its status; `currentYear` dates the ages.
    [[nodiscard]] static GardenStatsFigures of(const domain::Garden &garden, int currentYear);

    // Kilograms of honey a year: 0.00015 × nectar³ × occupied m² × maturity, the age missing
    // counting 0 and years to first fruit below 1 counting 10.
    [[nodiscard]] static double estimatedHoneyKg(const domain::GardenPlant &plant, int currentYear);
    // Stacked cubic metres a year of a tree, shrub or climber: a crown cylinder of radius
    // diameter ÷ 8 (at most 1.5) times 1 % ÷ 0.7, less the older the plant is against its
    // maximum age (80 when unknown), down to 30 %. Copies do not count.
    [[nodiscard]] static double estimatedFirewoodRmPerYear(const domain::GardenPlant &plant, int currentYear);

    // total ÷ yearly need × 100, held to 0..9999; 0 for a total that is no number.
    [[nodiscard]] static double coveragePercent(double total, double yearlyNeed);
    // "250 %": no decimals.
    [[nodiscard]] static QString coverageText(double percent);
    // The bar's fill: dark green from 100 %, green from 25 %, amber below.
    [[nodiscard]] static quint32 coverageColour(double percent);
    // The filled width of a track `trackWidth` wide, full from 100 %.
    [[nodiscard]] static double coverageFillWidth(double percent, double trackWidth);
    // "0.0 kg".
    [[nodiscard]] static QString harvestText(double kg);
    // A rating chip's text: one decimal below 10, none from 10, "–" when not above 0.
    [[nodiscard]] static QString ratingChipText(double value);
};

} // namespace hortana::services
