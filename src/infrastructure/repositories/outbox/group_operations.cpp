// Payloads and replays of the queued group writes.
#include "infrastructure/repositories/outbox/group_operations.h"

#include "infrastructure/repositories/garden_plant_group/garden_plant_group_repository_impl.h"

namespace hortana::infrastructure {

namespace {

// The map holds the id alone, so nothing else about the group is stored in the entry. The key must
// stay "groupId": OutboxRepository::moveGroupId finds and rewrites stored removeGroup entries
// through it.
PendingOperation::Json groupIdPayload(qint64 groupId)
{
    PendingOperation::Json map = PendingOperation::Json::object();
    map["groupId"] = static_cast<std::int64_t>(groupId);
    return map;
}

} // namespace

PendingOperation::Json PendingAddGroupOperation::toMap() const
{
    return groupIdPayload(m_groupId);
}

QCoro::Task<> PendingAddGroupOperation::execute(OutboxTargets targets) const
{
    // A named local lives in the coroutine frame until the awaited call has finished.
    const auto repository = targets.groupRepository();
    co_await repository->sendQueuedGroup(m_groupId);
}

PendingOperation::Json PendingRemoveGroupOperation::toMap() const
{
    return groupIdPayload(m_groupId);
}

QCoro::Task<> PendingRemoveGroupOperation::execute(OutboxTargets targets) const
{
    const auto repository = targets.groupRepository();
    co_await repository->sendGroupRemoval(m_groupId);
}

// Both link operations store all three values, though the removal's replay reads only the two ids.
// OutboxRepository's moveGardenPlantId and moveGroupId rewrite "gardenPlantId" and "groupId" in
// stored entries, so these keys have to match theirs.
PendingOperation::Json PendingGroupLinkOperation::toMap() const
{
    Json map = Json::object();
    map["gardenPlantId"] = static_cast<std::int64_t>(m_gardenPlantId);
    map["groupId"] = static_cast<std::int64_t>(m_groupId);
    map["orderIndex"] = static_cast<std::int64_t>(orderIndex());
    return map;
}

QCoro::Task<> PendingAddPlantToGroupOperation::execute(OutboxTargets targets) const
{
    const auto repository = targets.groupRepository();
    co_await repository->sendQueuedLink(gardenPlantId(), groupId(), orderIndex());
}

// The order index plays no part in a removal; it is 0 unless the constructor was given one.
QCoro::Task<> PendingRemovePlantFromGroupOperation::execute(OutboxTargets targets) const
{
    const auto repository = targets.groupRepository();
    co_await repository->sendLinkRemoval(gardenPlantId(), groupId());
}

} // namespace hortana::infrastructure
