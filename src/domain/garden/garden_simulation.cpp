// The simulated garden some years ahead.
#include "domain/garden/garden_simulation.h"

#include "domain/core/number_text.h"

namespace hortana::domain {

QList<SimulatedPlant> GardenSimulation::simulatedPlants() const
{
    QList<SimulatedPlant> plants;
    for (const GardenPlant &plant : m_currentGarden.gardenPlants()) {
        const PlantStatus status = plant.fields().plantStatus;
        if (status != PlantStatus::transplanted && status != PlantStatus::dead)
            plants.append(SimulatedPlant::fromGardenPlant(plant, m_years));
    }
    return plants;
}

Garden GardenSimulation::toSimulatedGarden(const TextLookup &texts) const
{
    const Garden::Fields &source = m_currentGarden.fields();
    Garden::Fields f;
    f.id = source.id;
    f.gardenType = source.gardenType;
    f.hardinessZone = source.hardinessZone;
    f.soilType = source.soilType;
    f.soilFertility = source.soilFertility;
    f.soilConditions = source.soilConditions;
    f.landscapeType = source.landscapeType;
    f.isActive = source.isActive;
    f.location = source.location;
    f.geoData = source.geoData;
    f.creationDate = source.creationDate;
    f.size = source.size;
    f.phValue = source.phValue;
    f.winterStart0 = source.winterStart0;
    f.springStart1 = source.springStart1;
    f.summerStart4 = source.summerStart4;
    f.autumnStart7 = source.autumnStart7;
    f.name = source.name + QStringLiteral(" (Vision ") + numberText(m_years) + QStringLiteral(" Jahre)");
    for (const SimulatedPlant &plant : simulatedPlants())
        f.gardenPlants.append(plant.toGardenPlant(texts));
    return Garden(std::move(f));
}

} // namespace hortana::domain
