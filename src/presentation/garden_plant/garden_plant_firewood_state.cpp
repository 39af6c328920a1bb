// The firewood panel's projection.
#include "presentation/garden_plant/garden_plant_firewood_state.h"

#include "presentation/garden_plant/garden_plant_figures.h"

#include <cmath>

namespace hortana::presentation {

using namespace gardenplant;

// Holds a plant and a selected age, and derives the panel's texts from them by calling
// projectFirewood on each read, so no computed figure is kept that could go stale. Setting the
// first plant picks the start age; setSelectedAge then moves it within 1..maxAge(). The plant's
// changed signal is passed on as this object's own, so bindings also read again when the record or
// its clock changes.
void GardenPlantFirewoodState::setPlant(GardenPlantHandle *plant)
{
    if (plant == m_plant)
        return;
    if (m_plant)
        disconnect(m_plant, nullptr, this, nullptr);
    m_plant = plant;
    if (m_plant) {
        connect(m_plant, &GardenPlantHandle::changed, this, &GardenPlantFirewoodState::changed);
        // The selected age is set once, when the panel first gets its plant.
        if (!m_ageSet) {
            // m_ageSet keeps the chosen age when the plant is later swapped, or cleared and set
            // again.
            m_selectedAge = firewoodStartAge(m_plant->gardenPlant(), m_plant->currentYear());
            m_ageSet = true;
        }
    }
    emit changed();
}

void GardenPlantFirewoodState::setSelectedAge(int age)
{
    // With a maximum of 80, 95 becomes 80 and 0 becomes 1. std::clamp needs an upper bound no
    // lower than 1, so maxAge() must not fall below it.
    const int clamped = std::clamp(age, 1, maxAge());
    if (clamped == m_selectedAge)
        return;
    m_selectedAge = clamped;
    emit changed();
}

bool GardenPlantFirewoodState::projects() const
{
    return m_plant && firewoodProjects(m_plant->gardenPlant());
}

int GardenPlantFirewoodState::maxAge() const
{
    // Only the maximum is read from this projection, so age 1 stands in for the selected one.
    return m_plant ? projectFirewood(m_plant->gardenPlant(), 1, m_plant->currentYear()).maxAge : 1;
}

int GardenPlantFirewoodState::divisions() const
{
    return m_plant ? projectFirewood(m_plant->gardenPlant(), 1, m_plant->currentYear()).sliderDivisions : 1;
}

QString GardenPlantFirewoodState::firewoodText() const
{
    if (!m_plant)
        return {};
    return QString::number(projectFirewood(m_plant->gardenPlant(), m_selectedAge, m_plant->currentYear()).firewood, 'f', 3)
           + u" rm"_qs;
}

QString GardenPlantFirewoodState::energyText() const
{
    if (!m_plant)
        return {};
    const double mwh = projectFirewood(m_plant->gardenPlant(), m_selectedAge, m_plant->currentYear()).energyMwh;
    // 1 MWh is 1000 kWh: 1.234 MWh shows as "1234 kWh".
    return QString::number(mwh * 1000.0, 'f', 0) + u" kWh"_qs;
}

QString GardenPlantFirewoodState::growthText() const
{
    if (!m_plant)
        return {};
    const double mwh = projectFirewood(m_plant->gardenPlant(), m_selectedAge, m_plant->currentYear()).yearlyGrowthMwh;
    return u"+"_qs + QString::number(mwh * 1000.0, 'f', 0) + u" kWh/y"_qs;
}

QStringList GardenPlantFirewoodState::ageLine() const
{
    if (!m_plant)
        return {};
    const FirewoodProjection p = projectFirewood(m_plant->gardenPlant(), m_selectedAge, m_plant->currentYear());
    return firewoodAgeLine(p.selectedAge, p.presentAge);
}

} // namespace hortana::presentation
