// The figures a garden plant's page, its general tab and its dialogs show: season
// status and calendar slots, the display code, size estimates, the growth curve and
// the firewood projection. Pure functions over the domain records; the year is given.
#pragma once

#include "domain/garden/garden_plant.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>

namespace hortana::presentation::gardenplant {

// Whether a season list holds a phase, split at every run of commas, blanks and
// semicolons (the status box's reading).
[[nodiscard]] bool seasonListHolds(const std::optional<QString> &list, int phase);
// The phases 0..9 a season list holds, split at commas only (the calendar's reading).
[[nodiscard]] QList<int> calendarSlots(const std::optional<QString> &list);

struct SeasonStatusLine
{
    // Pieces joined when shown: translation keys start with "t", the rest is literal.
    QStringList parts;
    QString colour;
    friend bool operator==(const SeasonStatusLine &, const SeasonStatusLine &) = default;
};
// The status lines of a plant in a phase: blooming, fruiting, ready for harvest, pruning.
[[nodiscard]] QList<SeasonStatusLine> seasonStatusLines(const domain::Plant &plant, int phase);

// The age the page shows: the record's stored age, else this year minus the germ year.
[[nodiscard]] std::optional<qint64> plantAge(const domain::GardenPlant &gp, int currentYear);

// Trunk diameter at breast height in cm from a crown diameter: 1.6 × d^1.15, 0 for d ≤ 0.
[[nodiscard]] double estimatedTrunkCm(double crownDiameter);

// The shortest text that reads back to the value, whole numbers with ".0".
[[nodiscard]] QString shortestText(double value);

// The curve the growth chart draws; `valid` false draws an empty chart.
struct GrowthCurve
{
    bool valid = false;
    QList<QPointF> points; // (age, width)
    double presentAge = 0.0;
    double presentDiameter = 0.0;
    double maxAge = 0.0;   // T
    double maxWidth = 0.0; // W
    double rate = 0.0;     // k
    double rawInflection = 0.0;
    double inflection = 0.0; // t0
    double speedFactor = 0.0;
};
// k, t0 and the points for a maximum age T, width W, growth rate and layer letter.
[[nodiscard]] GrowthCurve growthCurve(qint64 maxAge, double maxWidth, qint64 growrate, const QString &layer);
// The curve of a garden plant with its present age and diameter; invalid without a
// maximum age, width, age or diameter.
[[nodiscard]] GrowthCurve growthCurveFor(const domain::GardenPlant &gp, int currentYear);
// The chart's top: the largest curve value or W.
[[nodiscard]] double curveTop(const GrowthCurve &curve);
// Where (age, value) lies on a w × h canvas.
[[nodiscard]] QPointF curvePosition(const GrowthCurve &curve, double age, double value, double w, double h);

// The firewood projection of a tree at a chosen age.
struct FirewoodProjection
{
    int maxAge = 1; // M
    int presentAge = 1;
    int selectedAge = 1;
    int sliderDivisions = 1;
    double firewood = 0.0;      // rm, all copies
    double energyMwh = 0.0;     // all copies
    double yearlyGrowthMwh = 0.0;
};
// Whether the panel projects the plant at all (planted, idea of removal, in pot).
[[nodiscard]] bool firewoodProjects(const domain::GardenPlant &gp);
// The start age: the present age (1 without one) clamped to 1..M.
[[nodiscard]] int firewoodStartAge(const domain::GardenPlant &gp, int currentYear);
[[nodiscard]] FirewoodProjection projectFirewood(const domain::GardenPlant &gp, int selectedAge, int currentYear);
// "tAGE: 12 (+ 3 tYEARS)": the pieces of the age line.
[[nodiscard]] QStringList firewoodAgeLine(int selectedAge, int presentAge);

// The figures of the map info dialog.
struct MapInfoFigures
{
    double trunkCm = 0.0;
    std::optional<double> height;
    bool hasCopies = false;
    double moneyPrice = 4.0; // whole €/kg
    double shownPrice = 4.0;
    std::optional<qint64> age;
};
[[nodiscard]] MapInfoFigures mapInfoFigures(const domain::GardenPlant &gp, int currentYear);

} // namespace hortana::presentation::gardenplant
