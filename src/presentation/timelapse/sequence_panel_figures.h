// The figures of the time-lapse's side panel: the plant cards, one per common name with its
// copies, yield and honey summed, and the statistics row over the living plants on show.
#pragma once

#include "domain/garden/garden_plant.h"
#include "services/statistics/planning_panel_figures.h"

#include <QList>
#include <QString>

namespace hortana::presentation {

// Kilograms of fruit: one decimal below 10, none from 10 on ("9.9 kg", "10 kg").
[[nodiscard]] QString formatSequenceKg(double kg);
// Kilograms of honey: two decimals below 1, one below 10, none from 10 on.
[[nodiscard]] QString formatSequenceHoneyKg(double kg);

// The plants of one common name, standing for them on one card.
struct SequencePanelGroup
{
    QString nameCommon;
    qint64 count = 0;
    double yieldKg = 0.0;
    double honeyKg = 0.0;
    // The first plant met with the name.
    domain::GardenPlant plant;
};

// One group per common name, whatever the plants' status, largest count first; names with
// the same count keep the order they first occur in.
[[nodiscard]] QList<SequencePanelGroup> sequencePanelGroups(const QList<domain::GardenPlant> &plants);

// The statistics row: only planted, potted and to-be-removed plants count.
struct SequenceStats
{
    QList<domain::GardenPlant> living;
    double honeyKg = 0.0;
    // Empty when the living plants occupy no area: the row shows its placeholder.
    QList<services::planning::ColourShare> colours;
    double fruitKg = 0.0;
    services::planning::NutrientSums nutrients;

    // Without living plants the row takes no space.
    [[nodiscard]] bool shown() const { return !living.isEmpty(); }
    [[nodiscard]] static SequenceStats of(const QList<domain::GardenPlant> &plants);
};

} // namespace hortana::presentation
