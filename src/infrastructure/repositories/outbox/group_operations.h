// The queued writes of plant groups and of the links of garden plants to them.
#pragma once

#include "infrastructure/repositories/outbox/pending_operation.h"

namespace hortana::infrastructure {

// A group made on this device, named by its temporary id; the replay sends the group's
// current local row.
class PendingAddGroupOperation final : public PendingOperation
{
public:
    explicit PendingAddGroupOperation(qint64 groupId) : m_groupId(groupId) {}
    [[nodiscard]] QString type() const override { return QStringLiteral("addGroup"); }
    [[nodiscard]] Json toMap() const override;
    [[nodiscard]] QCoro::Task<> execute(OutboxTargets targets) const override;
    [[nodiscard]] qint64 groupId() const { return m_groupId; }

private:
    qint64 m_groupId;
};

class PendingRemoveGroupOperation final : public PendingOperation
{
public:
    explicit PendingRemoveGroupOperation(qint64 groupId) : m_groupId(groupId) {}
    [[nodiscard]] QString type() const override { return QStringLiteral("removeGroup"); }
    [[nodiscard]] Json toMap() const override;
    [[nodiscard]] QCoro::Task<> execute(OutboxTargets targets) const override;
    [[nodiscard]] qint64 groupId() const { return m_groupId; }

private:
    qint64 m_groupId;
};

// The payload of both link operations.
class PendingGroupLinkOperation : public PendingOperation
{
public:
    PendingGroupLinkOperation(qint64 gardenPlantId, qint64 groupId, qint64 orderIndex = 0)
        : m_gardenPlantId(gardenPlantId), m_groupId(groupId), m_orderIndex(orderIndex)
    {
    }
    [[nodiscard]] Json toMap() const override;
    [[nodiscard]] qint64 gardenPlantId() const { return m_gardenPlantId; }
    [[nodiscard]] qint64 groupId() const { return m_groupId; }
    [[nodiscard]] qint64 orderIndex() const { return m_orderIndex; }

private:
    qint64 m_gardenPlantId;
    qint64 m_groupId;
    qint64 m_orderIndex;
};

// Waits (as a failed attempt) while either id is still temporary.
class PendingAddPlantToGroupOperation final : public PendingGroupLinkOperation
{
public:
    using PendingGroupLinkOperation::PendingGroupLinkOperation;
    [[nodiscard]] QString type() const override { return QStringLiteral("addPlantToGroup"); }
    [[nodiscard]] QCoro::Task<> execute(OutboxTargets targets) const override;
};

class PendingRemovePlantFromGroupOperation final : public PendingGroupLinkOperation
{
public:
    using PendingGroupLinkOperation::PendingGroupLinkOperation;
    [[nodiscard]] QString type() const override { return QStringLiteral("removePlantFromGroup"); }
    [[nodiscard]] QCoro::Task<> execute(OutboxTargets targets) const override;
};

} // namespace hortana::infrastructure
