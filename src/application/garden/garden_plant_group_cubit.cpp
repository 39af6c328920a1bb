// The group and event cubits.
#include "application/garden/garden_plant_group_cubit.h"

#include "domain/core/logger.h"

#include <QSet>

namespace hortana::application {

// Keeps the plant groups of a garden and the events of a garden plant as states for the views to
// follow. Each method awaits the repository and only then copies the current state, changes the
// copy and emits it, so changes made during the wait are kept. A load differs: it shows a loading
// state first and replaces the whole state with its answer. Failures go through each cubit's
// setFailure, which ends the loading state and leaves the items already shown in place.
void GardenPlantGroupCubit::setFailure(domain::FailurePtr failure)
{
    GardenPlantGroupState next = state();
    next.isLoading = false;
    next.failure = std::move(failure);
    emitState(std::move(next));
}

QCoro::Task<> GardenPlantGroupCubit::loadGroups(qint64 gardenId)
{
    // Numbers the loads so that only the newest may answer. If garden 1 is load 1 and garden 2 is
    // load 2, the answer for garden 1 finds 1 against 2 and is dropped, be it groups or a failure.
    // The loading state is then left for load 2 to end.
    const quint64 load = ++m_loads;
    GardenPlantGroupState loading = state();
    loading.isLoading = true;
    emitState(std::move(loading));
    domain::Result<QList<domain::GardenPlantGroup>> groups = co_await m_repository->getGroupsForGarden(gardenId);
    if (load != m_loads)
        co_return;
    if (!groups) {
        setFailure(groups.error());
        co_return;
    }
    emitState(GardenPlantGroupState{false, *groups, nullptr});
}

QCoro::Task<> GardenPlantGroupCubit::addGroup(domain::GardenPlantGroup group)
{
    domain::Result<domain::GardenPlantGroup> stored = co_await m_repository->addGroup(std::move(group));
    if (!stored) {
        setFailure(stored.error());
        co_return;
    }
    GardenPlantGroupState next = state();
    next.groups.append(*stored);
    next.failure = nullptr;
    emitState(std::move(next));
}

// Success emits no state, so the groups shown stay as they were until they are loaded again.
QCoro::Task<> GardenPlantGroupCubit::addPlantToGroup(qint64 gardenPlantId, qint64 groupId, int orderIndex)
{
    domain::UnitResult linked = co_await m_repository->addPlantToGroup(gardenPlantId, groupId, orderIndex);
    if (!linked) {
        domain::logger.error(QStringLiteral("Failed to add plant to group"), domain::failureName(linked.error()));
        setFailure(linked.error());
    }
}

QCoro::Task<> GardenPlantGroupCubit::removePlantFromGroup(qint64 gardenPlantId, qint64 groupId)
{
    domain::UnitResult unlinked = co_await m_repository->removePlantFromGroup(gardenPlantId, groupId);
    if (!unlinked) {
        domain::logger.error(QStringLiteral("Failed to remove plant from group"),
                             domain::failureName(unlinked.error()));
        setFailure(unlinked.error());
    }
}

QCoro::Task<> GardenPlantGroupCubit::removeGroup(qint64 groupId)
{
    domain::UnitResult removed = co_await m_repository->removeGroup(groupId);
    if (!removed) {
        setFailure(removed.error());
        co_return;
    }
    GardenPlantGroupState next = state();
    // The group leaves the state only after the repository has removed it; a failed removal
    // returns above with the groups untouched.
    next.groups.removeIf([groupId](const domain::GardenPlantGroup &group) { return group.id() == groupId; });
    emitState(std::move(next));
}

void GardenPlantEventCubit::setFailure(const QString &log, domain::FailurePtr failure)
{
    domain::logger.error(log, domain::failureName(failure));
    GardenPlantEventState next = state();
    next.isLoading = false;
    next.failure = std::move(failure);
    emitState(std::move(next));
}

// Puts the stored event in the place of the one with its id. An id not in the list adds nothing,
// but the state still goes out with its failure cleared.
void GardenPlantEventCubit::replaceEvent(const domain::GardenPlantEvent &event)
{
    GardenPlantEventState next = state();
    for (domain::GardenPlantEvent &existing : next.events) {
        if (existing.id() == event.id())
            existing = event;
    }
    next.failure = nullptr;
    emitState(std::move(next));
}

QCoro::Task<> GardenPlantEventCubit::loadEvents(qint64 gardenPlantId)
{
    // The events shown so far stay in the loading state, as only the flag is changed.
    GardenPlantEventState loading = state();
    loading.isLoading = true;
    emitState(std::move(loading));
    domain::Result<QList<domain::GardenPlantEvent>> events =
        co_await m_repository->getEventsForPlant(gardenPlantId, pageSize, 0, true);
    if (!events) {
        setFailure(QStringLiteral("❌ Failed to load events"), events.error());
        co_return;
    }
    // Keeps the first event of each id, in the order received: ids 4, 5, 4 give 4, 5.
    QList<domain::GardenPlantEvent> unique;
    QSet<qint64> seen;
    for (const domain::GardenPlantEvent &event : *events) {
        if (!seen.contains(event.id())) {
            seen.insert(event.id());
            unique.append(event);
        }
    }
    // The full-page test uses the count received, not the count kept. A full page with one repeat
    // leaves pageSize - 1 events but is still marked full.
    emitState(GardenPlantEventState{unique, false, events->size() == pageSize, nullptr});
}

QCoro::Task<> GardenPlantEventCubit::addEvent(domain::GardenPlantEvent event)
{
    domain::Result<domain::GardenPlantEvent> stored = co_await m_repository->addEvent(std::move(event));
    if (!stored) {
        setFailure(QStringLiteral("❌ Failed to add event"), stored.error());
        co_return;
    }
    GardenPlantEventState next = state();
    // Appended at the end whatever its date; the list is not sorted here.
    next.events.append(*stored);
    next.failure = nullptr;
    emitState(std::move(next));
}

QCoro::Task<> GardenPlantEventCubit::updateEventDate(qint64 eventId, QDateTime date)
{
    domain::Result<domain::GardenPlantEvent> stored = co_await m_repository->updateEventDate(eventId, std::move(date));
    if (!stored) {
        setFailure(QStringLiteral("❌ Failed to update event date"), stored.error());
        co_return;
    }
    // The event as the repository returned it is shown, not one built from the date passed in.
    replaceEvent(*stored);
}

QCoro::Task<> GardenPlantEventCubit::updateEventNote(qint64 eventId, std::optional<QString> note)
{
    domain::Result<domain::GardenPlantEvent> stored = co_await m_repository->updateEventNote(eventId, std::move(note));
    if (!stored) {
        setFailure(QStringLiteral("❌ Failed to update event note"), stored.error());
        co_return;
    }
    replaceEvent(*stored);
}

QCoro::Task<> GardenPlantEventCubit::removeEvent(qint64 eventId)
{
    domain::UnitResult removed = co_await m_repository->removeEvent(eventId);
    if (!removed) {
        setFailure(QStringLiteral("❌ Failed to remove event"), removed.error());
        co_return;
    }
    GardenPlantEventState next = state();
    next.events.removeIf([eventId](const domain::GardenPlantEvent &event) { return event.id() == eventId; });
    emitState(std::move(next));
}

} // namespace hortana::application
