// The local garden_plant_events table: writes by id, the paged read of one plant's
// events and the next temporary id.
#pragma once

#include "domain/garden/garden_plant_event.h"
#include "infrastructure/db/local_drift_database.h"

#include <QCoroTask>

#include <stdexcept>

namespace hortana::infrastructure {

class EventNotFound final : public std::runtime_error
{
public:
    EventNotFound() : std::runtime_error("Event not found") {}
};

class GardenPlantEventsDao final
{
public:
    explicit GardenPlantEventsDao(db::LocalDriftDatabase &database) : m_database(database) {}

    [[nodiscard]] QCoro::Task<void> replaceEvent(db::GardenPlantEventsCompanion event);
    // Newest first.
    [[nodiscard]] QCoro::Task<std::vector<db::GardenPlantEventsRow>> getEventsForPlant(qint64 gardenPlantId,
                                                                                      int limit = 20, int offset = 0);
    [[nodiscard]] QCoro::Task<void> removeEvent(qint64 eventId);
    // One below the smallest negative id, or -1.
    [[nodiscard]] QCoro::Task<qint64> getNextLocalId();
    [[nodiscard]] QCoro::Task<std::optional<db::GardenPlantEventsRow>> getEventById(qint64 eventId);
    // A missing row changes nothing.
    [[nodiscard]] QCoro::Task<void> updateEventDate(qint64 eventId, QDateTime date);
    // Throws EventNotFound when no row has that id.
    [[nodiscard]] QCoro::Task<db::GardenPlantEventsRow> updateEventNote(qint64 eventId, std::optional<QString> note);

private:
    db::LocalDriftDatabase &m_database;
};

struct GardenPlantEventEntityMapper final
{
    // Every column present, so an insert-or-update overwrites them all.
    [[nodiscard]] static db::GardenPlantEventsCompanion toCompanion(const domain::GardenPlantEvent &event);
};

struct GardenPlantEventRowMapper final
{
    [[nodiscard]] static domain::GardenPlantEvent toEntity(const db::GardenPlantEventsRow &row);
};

} // namespace hortana::infrastructure
