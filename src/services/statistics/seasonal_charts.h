// The figures of the garden dashboard's seasonal charts, per season slot 0..9: the
// blossoming area per blossom colour, the nectar, pollen and honey line values, and
// the kilocalories of carbohydrates, fat and protein harvested.
#pragma once

#include "domain/garden/garden_plant.h"

#include <QList>
#include <QString>

#include <array>
#include <utility>

namespace hortana::services {

using SlotValues = std::array<double, 10>;

// The display colour of a German blossom-colour word (exact); grey for any other.
[[nodiscard]] quint32 getColorFromName(const QString &word);

struct BlossomAreaChart final
{
    // Display colour → area per slot (m²), in the order the colours first appear.
    QList<std::pair<quint32, SlotValues>> values;
    // The largest slot total, 1 when that is not above 0.
    double yMax = 1.0;

    [[nodiscard]] static BlossomAreaChart compute(const QList<domain::GardenPlant> &plants);
    // Colours ascending by ARGB value: the stacking order from the bottom.
    [[nodiscard]] QList<std::pair<quint32, SlotValues>> stackingOrder() const;
    [[nodiscard]] double slotTotal(int slot) const;
    // Drawn height of a rod in a chart of `chartHeight` whose axis reaches 1.05 × yMax.
    [[nodiscard]] double rodHeight(int slot, double chartHeight = 240.0) const;
    // Rounded top corners only above 16 units of drawn height.
    [[nodiscard]] bool roundedRodTop(int slot) const { return rodHeight(slot) > 16.0; }
};

struct NectarPollenHoneyChart final
{
    SlotValues nectar{};
    SlotValues pollen{};
    // Kilograms.
    SlotValues honey{};
    // 1.2 × the largest value, at least 1.2.
    double yMax = 1.2;

    [[nodiscard]] static NectarPollenHoneyChart compute(const QList<domain::GardenPlant> &plants);
};

struct MacroCalorieChart final
{
    static constexpr double gridStepKcal = 60000.0;

    SlotValues carbsKcal{};
    SlotValues fatKcal{};
    SlotValues proteinKcal{};
    // A whole multiple of 60000, never below it.
    double yMax = gridStepKcal;

    [[nodiscard]] static MacroCalorieChart compute(const QList<domain::GardenPlant> &plants);
    [[nodiscard]] double slotTotal(int slot) const;
};

// Rounded half away from zero, "." between groups of three digits ("60.000").
[[nodiscard]] QString formatKcal(double kcal);

} // namespace hortana::services
