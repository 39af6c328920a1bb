// A household's heating demand against the wood of a garden's living plants: years of
// heating if every tree were cut now, and the share one year's growth covers.
#pragma once

#include "domain/garden/garden.h"

namespace hortana::services {

struct FirewoodHeating final
{
    static constexpr double defaultDemandKwh = 20000.0;
    static constexpr double minDemandKwh = 5000.0;
    static constexpr double maxDemandKwh = 50000.0;

    bool hasLivingPlants = false;
    double demandKwh = defaultDemandKwh;
    // Stacked cubic metres of the living plants.
    double woodVolume = 0.0;
    double totalKwh = 0.0;
    // Energy of one year's wood growth of every plant (planned ones too); never below 0.
    double growthKwh = 0.0;
    // 0 when the demand is not above 0.
    double yearsIfCut = 0.0;
    double growthShare = 0.0;

    [[nodiscard]] static FirewoodHeating compute(const domain::Garden &garden, double demandKwh = defaultDemandKwh);

    // The growth part is shown from one year of stock on.
    [[nodiscard]] bool showsGrowth() const { return yearsIfCut >= 1.0; }
    // The wood that grows in a year, clamped to 0..woodVolume.
    [[nodiscard]] double growthVolume() const;
    // Red below 0.3, orange below 0.7, green from 0.7 (of the unclamped value).
    [[nodiscard]] static quint32 barColor(double value);
    [[nodiscard]] static double barFraction(double value);
};

} // namespace hortana::services
