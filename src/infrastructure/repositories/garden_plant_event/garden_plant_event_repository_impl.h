// Plant events: kept in the local table, copied from and written to the cloud table
// "gardenPlant_events".
#pragma once

#include "domain/repositories/garden_plant_event_repository.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/db/garden_plant_events_dao.h"

namespace hortana::infrastructure {

class GardenPlantEventRepositoryImpl final : public domain::GardenPlantEventRepository
{
public:
    GardenPlantEventRepositoryImpl(GardenPlantEventsDao &dao, CloudService &cloud) : m_dao(dao), m_cloud(cloud) {}

    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::GardenPlantEvent>>> getEventsForPlant(
        qint64 gardenPlantId, int limit = 20, int offset = 0, bool syncFromSupabase = true) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::GardenPlantEvent>> addEvent(domain::GardenPlantEvent event) override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> removeEvent(qint64 eventId) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::GardenPlantEvent>> updateEventDate(qint64 eventId,
                                                                                        QDateTime date) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::GardenPlantEvent>> updateEventNote(
        qint64 eventId, std::optional<QString> note) override;
    [[nodiscard]] QCoro::Task<qint64> getNextLocalId() override { return m_dao.getNextLocalId(); }

    // A cloud row; "event_date" with or without a zone. Throws domain::MapReadError.
    [[nodiscard]] static domain::GardenPlantEvent eventFromRow(const nlohmann::ordered_json &row);
    // Event dates go to the cloud as UTC with "Z", so no reader guesses their zone.
    [[nodiscard]] static QString eventDateText(const QDateTime &date);

private:
    [[nodiscard]] QCoro::Task<void> copyFromCloud(qint64 gardenPlantId);
    [[nodiscard]] QCoro::Task<domain::GardenPlantEvent> addEventSteps(domain::GardenPlantEvent event);

    GardenPlantEventsDao &m_dao;
    CloudService &m_cloud;
};

} // namespace hortana::infrastructure
