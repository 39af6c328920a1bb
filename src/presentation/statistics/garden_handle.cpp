// A garden held for QML.
#include "presentation/statistics/garden_handle.h"

#include "presentation/shared/plant_variant.h"

namespace hortana::presentation {

// Holds one garden for QML together with a plant set owned by the handle; setGarden refills that
// same set, so pointers to it stay valid.
GardenHandle::GardenHandle(domain::Garden garden, QObject *parent)
    : QObject(parent), m_garden(std::move(garden)), m_plants(new GardenPlantSet(m_garden.gardenPlants(), this))
{
}

void GardenHandle::setGarden(domain::Garden garden)
{
    m_garden = std::move(garden);
    m_plants->setPlants(m_garden.gardenPlants());
    // Emitted last, so listeners find garden and plants already in step.
    emit gardenChanged();
}

QVariantMap GardenHandle::routeMap() const
{
    return gardenRouteMap(m_garden);
}

} // namespace hortana::presentation
