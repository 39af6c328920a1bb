// The plant groups of the garden on screen, and the events of one garden plant.
#pragma once

#include "application/core/state_holder.h"
#include "domain/repositories/garden_plant_event_repository.h"
#include "domain/repositories/garden_plant_group_repository.h"

namespace hortana::application {

struct GardenPlantGroupState
{
    bool isLoading = false;
    QList<domain::GardenPlantGroup> groups;
    domain::FailurePtr failure;
    bool operator==(const GardenPlantGroupState &other) const
    {
        return isLoading == other.isLoading && groups == other.groups && domain::sameFailure(failure, other.failure);
    }
};

class GardenPlantGroupCubit final : public Cubit<GardenPlantGroupState>
{
    Q_OBJECT

public:
    explicit GardenPlantGroupCubit(domain::GardenPlantGroupRepository *repository, QObject *parent = nullptr)
        : Cubit(GardenPlantGroupState{}, parent), m_repository(repository)
    {
    }

    // The pages that work on groups directly use this one repository.
    [[nodiscard]] domain::GardenPlantGroupRepository *repository() const { return m_repository; }

    // Of loads that overlap (two pages, or a page asking again for another garden), the one
    // asked for last gives the groups, whichever answer comes last.
    QCoro::Task<> loadGroups(qint64 gardenId);
    QCoro::Task<> addGroup(domain::GardenPlantGroup group);
    QCoro::Task<> addPlantToGroup(qint64 gardenPlantId, qint64 groupId, int orderIndex);
    QCoro::Task<> removePlantFromGroup(qint64 gardenPlantId, qint64 groupId);
    QCoro::Task<> removeGroup(qint64 groupId);

private:
    void setFailure(domain::FailurePtr failure);

    domain::GardenPlantGroupRepository *m_repository;
    quint64 m_loads = 0;
};

struct GardenPlantEventState
{
    QList<domain::GardenPlantEvent> events;
    bool isLoading = false;
    bool hasMore = false;
    domain::FailurePtr failure;
    bool operator==(const GardenPlantEventState &other) const
    {
        return events == other.events && isLoading == other.isLoading && hasMore == other.hasMore &&
               domain::sameFailure(failure, other.failure);
    }
};

class GardenPlantEventCubit final : public Cubit<GardenPlantEventState>
{
    Q_OBJECT

public:
    static constexpr int pageSize = 20;

    explicit GardenPlantEventCubit(domain::GardenPlantEventRepository *repository, QObject *parent = nullptr)
        : Cubit(GardenPlantEventState{}, parent), m_repository(repository)
    {
    }

    QCoro::Task<> loadEvents(qint64 gardenPlantId);
    QCoro::Task<> addEvent(domain::GardenPlantEvent event);
    QCoro::Task<> updateEventDate(qint64 eventId, QDateTime date);
    QCoro::Task<> updateEventNote(qint64 eventId, std::optional<QString> note);
    QCoro::Task<> removeEvent(qint64 eventId);

private:
    void replaceEvent(const domain::GardenPlantEvent &event);
    void setFailure(const QString &log, domain::FailurePtr failure);

    domain::GardenPlantEventRepository *m_repository;
};

} // namespace hortana::application
