// The process-wide garden plant event cache.
#include "domain/garden/garden_plant_event_cache.h"

namespace hortana::domain {

GardenPlantEventCache &GardenPlantEventCache::instance()
{
    static GardenPlantEventCache cache;
    return cache;
}

void GardenPlantEventCache::setEvents(qint64 gardenPlantId, QList<GardenPlantEvent> events)
{
    m_events.insert(gardenPlantId, std::move(events));
}

std::optional<QList<GardenPlantEvent>> GardenPlantEventCache::events(qint64 gardenPlantId) const
{
    const auto it = m_events.constFind(gardenPlantId);
    if (it == m_events.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace hortana::domain
