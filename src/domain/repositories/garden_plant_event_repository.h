// Events of garden plants (blossom, fruit, pruning, ...), local first.
#pragma once

#include "domain/core/result.h"
#include "domain/garden/garden_plant_event.h"

#include <QCoroTask>

#include <QDateTime>
#include <QList>

#include <optional>

namespace hortana::domain {

class GardenPlantEventRepository
{
public:
    virtual ~GardenPlantEventRepository() = default;

    // Newest first.
    [[nodiscard]] virtual QCoro::Task<Result<QList<GardenPlantEvent>>> getEventsForPlant(
        qint64 gardenPlantId, int limit = 20, int offset = 0, bool syncFromSupabase = true) = 0;
    // The event carries a temporary id; the answer carries the cloud's.
    [[nodiscard]] virtual QCoro::Task<Result<GardenPlantEvent>> addEvent(GardenPlantEvent event) = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> removeEvent(qint64 eventId) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<GardenPlantEvent>> updateEventDate(qint64 eventId, QDateTime date) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<GardenPlantEvent>> updateEventNote(qint64 eventId,
                                                                                std::optional<QString> note) = 0;
    // A temporary id for a new event: negative, below every local one so far.
    [[nodiscard]] virtual QCoro::Task<qint64> getNextLocalId() = 0;
};

} // namespace hortana::domain
