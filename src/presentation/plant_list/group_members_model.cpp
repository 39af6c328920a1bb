// One group's members.
#include "presentation/plant_list/group_members_model.h"

#include <algorithm>

namespace hortana::presentation {

// Lists one group's members and writes removals and reorderings back. The list is replaced as a
// whole inside a model reset, both after a read and after a move, and views follow through
// membersChanged. Removing and reordering await their cubit writes, then read the members again,
// so the rows end up as the store answers them. The coroutines hold the model by QPointer and stop
// if it is destroyed while they are suspended.
QCoro::Task<> readMembers(QPointer<GroupMembersModel> self, PlantListBackend backend)
{
    if (!self || !backend.groups)
        co_return;
    domain::Result<QList<domain::GardenPlantWithOrder>> read = co_await backend.groups->getPlantsInGroup(self->m_groupId);
    if (!self)
        co_return;
    self->beginResetModel();
    self->m_answered = true;
    // A failed read also empties the list, so failed tells it apart from a group without members.
    self->m_failed = !read;
    self->m_members = read ? *read : QList<domain::GardenPlantWithOrder>{};
    // Stable, so members with equal order indexes keep the sequence in which they were read.
    std::stable_sort(self->m_members.begin(), self->m_members.end(),
                     [](const auto &a, const auto &b) { return a.orderIndex < b.orderIndex; });
    self->endResetModel();
    emit self->membersChanged();
}

QCoro::Task<> removeMember(QPointer<GroupMembersModel> self, PlantListBackend backend, qint64 id)
{
    if (!self || !backend.groupCubit)
        co_return;
    // The remaining indexes are not renumbered here; after 0, 1, 2 loses 1, sorting 0 and 2 still
    // gives the right order.
    co_await backend.groupCubit->removePlantFromGroup(id, self->m_groupId);
    if (!self)
        co_return;
    co_await readMembers(self, backend);
    if (self)
        emit self->removed();
}

QCoro::Task<> writeOrder(QPointer<GroupMembersModel> self, PlantListBackend backend, QList<qint64> order)
{
    if (!self || !backend.groupCubit)
        co_return;
    // Fixed before the first write: if the card switches to another group meanwhile, the remaining
    // writes still go to the group this order belongs to.
    const qint64 groupId = self->m_groupId;
    for (qsizetype i = 0; i < order.size(); ++i) {
        co_await backend.groupCubit->addPlantToGroup(order[i], groupId, int(i));
        if (!self)
            co_return;
    }
    co_await readMembers(self, backend);
    if (self)
        emit self->reordered();
}

GroupMembersModel::GroupMembersModel(QObject *parent)
    : QAbstractListModel(parent), m_backend(PlantListBackend::current())
{
}

// The id starts at 0, so setting 0 on a new model starts no read and answered stays false.
void GroupMembersModel::setGroupId(qint64 id)
{
    if (m_groupId == id)
        return;
    m_groupId = id;
    emit groupIdChanged();
    reload();
}

void GroupMembersModel::reload()
{
    (void)readMembers(this, m_backend);
}

void GroupMembersModel::remove(qint64 gardenPlantId)
{
    (void)removeMember(this, m_backend, gardenPlantId);
}

void GroupMembersModel::move(int from, int to)
{
    if (from < 0 || to < 0 || from >= m_members.size() || to >= m_members.size() || from == to)
        return;
    // The card shows the new order at once; the writes follow it.
    beginResetModel();
    // Moving 0 to 2 turns [A, B, C, D] into [B, C, A, D]; writeOrder then stores them as 0, 1, 2,
    // 3.
    m_members.move(from, to);
    endResetModel();
    emit membersChanged();
    QList<qint64> order;
    for (const domain::GardenPlantWithOrder &member : m_members) {
        if (member.gardenPlant.id())
            order.append(*member.gardenPlant.id());
    }
    (void)writeOrder(this, m_backend, std::move(order));
}

QString GroupMembersModel::memberText(int position, const domain::GardenPlant &plant)
{
    const std::optional<QString> &variant = plant.fields().variant;
    // Name and variant go in with one arg call, so a "%3" inside a plant name is not taken for a
    // placeholder.
    return u"%1. %2 (%3)"_qs.arg(position).arg(plant.plant().name_common(),
                                                variant && !variant->isEmpty() ? *variant : u"-"_qs);
}

int GroupMembersModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : int(m_members.size());
}

QVariant GroupMembersModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_members.size())
        return {};
    const domain::GardenPlant &plant = m_members[index.row()].gardenPlant;
    switch (role) {
    case GardenPlantIdRole: return plant.id().value_or(0);
    case TextRole: return memberText(index.row() + 1, plant);
    // Built from the id alone, so it stays the same when a move changes the row and its numbered
    // text.
    case KeyRole: return u"gp_%1"_qs.arg(plant.id().value_or(0));
    default: return {};
    }
}

QHash<int, QByteArray> GroupMembersModel::roleNames() const
{
    return {{GardenPlantIdRole, "gardenPlantId"}, {TextRole, "text"}, {KeyRole, "memberKey"}};
}

} // namespace hortana::presentation
