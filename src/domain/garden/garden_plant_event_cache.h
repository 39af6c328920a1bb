// The process-wide store of the event lists last loaded or changed per garden plant.
#pragma once

#include "domain/garden/garden_plant_event.h"

#include <QHash>
#include <QList>

#include <QtGlobal>
#include <optional>

namespace hortana::domain {

// Used on the UI thread only. Entries are never removed or expired.
class GardenPlantEventCache final
{
public:
    [[nodiscard]] static GardenPlantEventCache &instance();

    GardenPlantEventCache(const GardenPlantEventCache &) = delete;
    GardenPlantEventCache &operator=(const GardenPlantEventCache &) = delete;

    // Replaces any earlier list for the garden plant. The list is shared, not copied.
    void setEvents(qint64 gardenPlantId, QList<GardenPlantEvent> events);

    // The list last stored for the garden plant, or none.
    [[nodiscard]] std::optional<QList<GardenPlantEvent>> events(qint64 gardenPlantId) const;

private:
    GardenPlantEventCache() = default;

    QHash<qint64, QList<GardenPlantEvent>> m_events;
};

} // namespace hortana::domain
