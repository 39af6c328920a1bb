// The members of one group card, read anew on each reload, in their stored order; a
// member is removed or the list reordered through the group cubit, then read again.
#pragma once

#include "presentation/plant_list/plant_list_backend.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlEngine>

namespace hortana::presentation {

class GroupMembersModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 groupId READ groupId WRITE setGroupId NOTIFY groupIdChanged)
    // Nothing is shown until the first answer.
    Q_PROPERTY(bool answered READ answered NOTIFY membersChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY membersChanged)
    Q_PROPERTY(int count READ count NOTIFY membersChanged)

public:
    enum Role { GardenPlantIdRole = Qt::UserRole + 1, TextRole, KeyRole };

    explicit GroupMembersModel(QObject *parent = nullptr);

    [[nodiscard]] qint64 groupId() const { return m_groupId; }
    void setGroupId(qint64 id);
    [[nodiscard]] bool answered() const { return m_answered; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] int count() const { return int(m_members.size()); }
    [[nodiscard]] const QList<domain::GardenPlantWithOrder> &members() const { return m_members; }

    Q_INVOKABLE void reload();
    Q_INVOKABLE void remove(qint64 gardenPlantId);
    // Moves a member and writes the order indexes 0..n-1 of all members in the new order.
    Q_INVOKABLE void move(int from, int to);

    // "1. Apfel (Boskoop)", "2. Walnuss (-)".
    [[nodiscard]] static QString memberText(int position, const domain::GardenPlant &plant);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

signals:
    void groupIdChanged();
    void membersChanged();
    void reordered();
    void removed();

private:
    friend QCoro::Task<> readMembers(QPointer<GroupMembersModel> self, PlantListBackend backend);
    friend QCoro::Task<> removeMember(QPointer<GroupMembersModel> self, PlantListBackend backend, qint64 id);
    friend QCoro::Task<> writeOrder(QPointer<GroupMembersModel> self, PlantListBackend backend,
                                    QList<qint64> order);

    PlantListBackend m_backend;
    qint64 m_groupId = 0;
    bool m_answered = false;
    bool m_failed = false;
    QList<domain::GardenPlantWithOrder> m_members;
};

} // namespace hortana::presentation
