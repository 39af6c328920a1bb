// The figures the gardens overview shows: per garden its living plants, their copies,
// area and food yield, and over the whole list the garden and plant-record totals.
#pragma once

#include "domain/garden/garden.h"

#include <QList>
#include <QString>

namespace hortana::services {

struct GardenListFigures
{
    // Living plants (planted, idea of removal, in a pot) and the sum of their copies.
    int plantCount = 0;
    qint64 copies = 0;
    // Square metres; a plant without a computable area adds 0.
    double aliveArea = 0.0;
    // Kilocalories and grams a year.
    double calories = 0.0;
    double carbohydrates = 0.0;
    double fat = 0.0;
    double protein = 0.0;

    // One pass over the garden's plants.
    [[nodiscard]] static GardenListFigures of(const domain::Garden &garden);

    // "3 (12) Plants": the copies in parentheses only when they differ from the count.
    [[nodiscard]] QString countText(const QString &plantsWord) const;

    bool operator==(const GardenListFigures &) const = default;
};

struct GardenOverviewTotals
{
    int gardens = 0;
    // Garden-plant records of any status, not copies.
    qint64 plantRecords = 0;

    [[nodiscard]] static GardenOverviewTotals of(const QList<domain::Garden> &gardens);

    // "<gardensLabel>: n   |   <plantsLabel>: m".
    [[nodiscard]] QString footerText(const QString &gardensLabel, const QString &plantsLabel) const;
};

} // namespace hortana::services
