// The figures the gardens overview shows: per garden its plants and their copies, the area
// and food yield of the living ones, and over the whole list the garden and plant-record totals.
#pragma once

#include "domain/garden/garden.h"

#include <QList>
#include <QString>

namespace hortana::services {

struct GardenListFigures
{
    // The garden's plants of any status and the sum of their copies: the plants its page
    // counts and its plants by type show, so the figures of a garden agree wherever they show.
    int plantCount = 0;
    qint64 copies = 0;
    // Of the living plants (planted, idea of removal, in a pot) only.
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
