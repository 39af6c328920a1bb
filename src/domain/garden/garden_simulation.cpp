// The simulated garden some years ahead.
#include "domain/garden/garden_simulation.h"

#include "domain/core/number_text.h"

namespace hortana::domain {

bool GardenSimulation::isSimulated(const GardenPlant &plant)
{
    const PlantStatus status = plant.fields().plantStatus;
    return status != PlantStatus::transplanted && status != PlantStatus::dead;
}

QList<SimulatedPlant> GardenSimulation::simulatedPlants() const
{
    const QDateTime now = QDateTime::currentDateTime();
    QList<SimulatedPlant> plants;
    for (const GardenPlant &plant : m_currentGarden.gardenPlants()) {
        if (isSimulated(plant))
            plants.append(SimulatedPlant(plant, m_years, now));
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
    // In the reader's language; without a lookup (or its text) a name that needs no words.
    const QString vision = texts ? texts(QStringLiteral("tVISION_IN_YEARS"),
                                         {{QStringLiteral("garden"), source.name}, {QStringLiteral("years"), m_years}})
                                 : QString();
    f.name = !vision.isEmpty() && vision != u"tVISION_IN_YEARS"
                 ? vision
                 : source.name + QStringLiteral(" (Vision +") + numberText(m_years) + QStringLiteral(")");
    // Straight into the new garden: a list of the simulated plants in between would
    // double what a rebuild of a large garden allocates.
    const QDateTime now = QDateTime::currentDateTime();
    const QList<GardenPlant> &plants = m_currentGarden.gardenPlants();
    f.gardenPlants.reserve(plants.size());
    for (const GardenPlant &plant : plants) {
        if (isSimulated(plant))
            f.gardenPlants.append(SimulatedPlant(plant, m_years, now).toGardenPlant(texts));
    }
    return Garden(std::move(f));
}

} // namespace hortana::domain
