// A garden as it will look some years ahead ("future mode").
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/garden/garden.h"
#include "domain/garden/simulated_plant.h"

#include <QList>

namespace hortana::domain {

class GardenSimulation final
{
public:
    GardenSimulation(Garden currentGarden, qint64 years) : m_currentGarden(std::move(currentGarden)), m_years(years) {}

    [[nodiscard]] const Garden &currentGarden() const { return m_currentGarden; }
    [[nodiscard]] qint64 years() const { return m_years; }

    // The garden's plants in order, without the transplanted and dead ones.
    [[nodiscard]] QList<SimulatedPlant> simulatedPlants() const;

    // An ordinary garden every screen can show: the site settings copied, the name
    // followed by " (Vision N Jahre)", the simulated plants, and the record's defaults
    // for sharing, tags, awards, counts and layers.
    [[nodiscard]] Garden toSimulatedGarden(const TextLookup &texts) const;

private:
    [[nodiscard]] static bool isSimulated(const GardenPlant &plant);

    Garden m_currentGarden;
    qint64 m_years;
};

} // namespace hortana::domain
