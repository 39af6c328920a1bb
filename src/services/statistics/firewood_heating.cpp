// Firewood stock, growth and heating coverage of a garden.
#include "services/statistics/firewood_heating.h"

#include "domain/garden/simulated_plant.h"
#include "services/statistics/garden_plant_stats_service.h"
#include "services/statistics/tree_yield.h"

#include <QDate>

#include <algorithm>

namespace hortana::services {

using domain::GardenPlant;

namespace {

// MWh of the plants' wood with the simulated crowns `years` ahead.
double simulatedEnergy(const QList<GardenPlant> &plants, qint64 years, int currentYear)
{
    double mwh = 0.0;
    for (const GardenPlant &plant : plants) {
        const double grown = domain::SimulatedPlant::calculateFutureDiameterAnchored(plant, years, currentYear);
        mwh += TreeYield::firewoodWithCopiesAtDiameter(plant, grown) * double(plant.plant().kwh_per_rm()) / 1000.0;
    }
    return mwh;
}

double share(double value, double demand)
{
    return demand > 0.0 ? value / demand : 0.0;
}

} // namespace

FirewoodHeating FirewoodHeating::compute(const domain::Garden &garden, double demandKwh)
{
    FirewoodHeating result;
    result.demandKwh = demandKwh;
    for (const GardenPlant &plant : garden.gardenPlants()) {
        if (!GardenPlantStatsService::isAlive(plant))
            continue;
        result.hasLivingPlants = true;
        result.woodVolume += TreeYield::calcTotalTreeAsFirewoodWithCopies(plant);
        result.totalKwh += TreeYield::calcEnergyFromFirewoodWithCopies(plant) * 1000.0;
    }
    // Both years use the simulated crown, so only simulated growth counts.
    // The clock (and with it the time zone file) is read once, not per plant.
    const int currentYear = QDate::currentDate().year();
    const double now = simulatedEnergy(garden.gardenPlants(), 0, currentYear);
    const double next = simulatedEnergy(garden.gardenPlants(), 1, currentYear);
    result.growthKwh = std::max(0.0, next - now) * 1000.0;
    result.yearsIfCut = share(result.totalKwh, demandKwh);
    result.growthShare = share(result.growthKwh, demandKwh);
    return result;
}

double FirewoodHeating::growthVolume() const
{
    if (yearsIfCut == 0.0)
        return 0.0;
    return std::clamp(woodVolume * growthShare / yearsIfCut, 0.0, woodVolume);
}

quint32 FirewoodHeating::barColor(double value)
{
    if (value < 0.3)
        return 0xFFF44336;
    if (value < 0.7)
        return 0xFFFF9800;
    return 0xFF4CAF50;
}

double FirewoodHeating::barFraction(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

} // namespace hortana::services
