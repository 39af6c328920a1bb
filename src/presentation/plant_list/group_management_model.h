// The group page's state: the garden's groups from the group cubit, the selected group,
// the plants offered for it (not yet in a group of its type) with their chip labels, the
// selection in tap order, and the writes that create, fill and delete groups.
#pragma once

#include "presentation/plant_list/plant_list_backend.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>
#include <QVariantList>

namespace hortana::presentation {

class GroupManagementModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The route's garden map ({id, name}) and its plants' ids in the route's order.
    Q_PROPERTY(QVariantMap garden READ garden WRITE setGarden NOTIFY inputChanged)
    Q_PROPERTY(QVariantList gardenPlants READ gardenPlantIds WRITE setGardenPlantIds NOTIFY inputChanged)
    // The first load is pending and no refresh has started yet.
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY stateChanged)
    Q_PROPERTY(bool showVariant READ showVariant WRITE setShowVariant NOTIFY stateChanged)
    // {id, name, type, note, color, icon} in the cubit's order.
    Q_PROPERTY(QVariantList groups READ groups NOTIFY stateChanged)
    // 0: none.
    Q_PROPERTY(qint64 selectedGroupId READ selectedGroupId NOTIFY stateChanged)
    // {id, label, grouped, selected}.
    Q_PROPERTY(QVariantList candidates READ candidates NOTIFY stateChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY stateChanged)

public:
    explicit GroupManagementModel(QObject *parent = nullptr);

    [[nodiscard]] QVariantMap garden() const { return m_gardenMap; }
    void setGarden(const QVariantMap &garden);
    [[nodiscard]] QVariantList gardenPlantIds() const { return m_plantIds; }
    void setGardenPlantIds(const QVariantList &ids);
    [[nodiscard]] bool loading() const { return m_pending && !m_refreshing && !m_refreshStarted; }
    [[nodiscard]] bool refreshing() const { return m_refreshing; }
    [[nodiscard]] bool showVariant() const { return m_showVariant; }
    void setShowVariant(bool show);
    [[nodiscard]] QVariantList groups() const;
    [[nodiscard]] qint64 selectedGroupId() const { return m_selectedGroupId; }
    [[nodiscard]] QVariantList candidates() const;
    [[nodiscard]] bool hasSelection() const { return !m_selection.isEmpty(); }
    [[nodiscard]] qint64 gardenId() const { return m_gardenMap.value(u"id"_qs).toLongLong(); }
    [[nodiscard]] const QList<qint64> &selection() const { return m_selection; }
    [[nodiscard]] const QHash<qint64, QSet<QString>> &typeSets() const { return m_typeSets; }

    // Loads the groups, then refreshes the type sets.
    Q_INVOKABLE void start();
    Q_INVOKABLE void selectGroup(qint64 groupId);
    Q_INVOKABLE void togglePlant(qint64 gardenPlantId);
    Q_INVOKABLE void clearSelection();
    // Adds the selection to the selected group behind its members, one plant after the other.
    Q_INVOKABLE void addSelected();
    // The create dialog's check: {error: "tERROR_ENTER_NAME" or "", type: the type, "other"
    // when none was chosen}.
    Q_INVOKABLE static QVariantMap checkDraft(const QString &name, const QString &type);
    // Stores a group of the trimmed name and note (a blank note is none), then loads again.
    Q_INVOKABLE void createGroup(const QString &name, const QString &type, const QString &note);
    Q_INVOKABLE void deleteGroup(qint64 groupId);
    // The seven types in the create dialog's order: {type, labelKey, color, icon}.
    Q_INVOKABLE static QVariantList typeEntries();

signals:
    void inputChanged();
    void stateChanged();
    // Each write or load that ended, for scenes that wait for them.
    void refreshed();
    void groupCreated();
    void selectionAdded();
    void groupDeleted();

private:
    friend QCoro::Task<> loadGroupPage(QPointer<GroupManagementModel> self, PlantListBackend backend);
    friend QCoro::Task<> refreshTypeSets(QPointer<GroupManagementModel> self, PlantListBackend backend);
    friend QCoro::Task<> addSelectionToGroup(QPointer<GroupManagementModel> self, PlantListBackend backend);
    friend QCoro::Task<> storeNewGroup(QPointer<GroupManagementModel> self, PlantListBackend backend,
                                       domain::GardenPlantGroup group);
    friend QCoro::Task<> removeGroupOfPage(QPointer<GroupManagementModel> self, PlantListBackend backend,
                                           qint64 groupId);

    [[nodiscard]] QList<domain::GardenPlant> gardenPlants() const;
    [[nodiscard]] QList<domain::GardenPlantGroup> cubitGroups() const;
    [[nodiscard]] std::optional<domain::GardenPlantGroup> selectedGroup() const;

    PlantListBackend m_backend;
    QVariantMap m_gardenMap;
    QVariantList m_plantIds;
    bool m_pending = false;
    bool m_refreshStarted = false;
    bool m_refreshing = false;
    bool m_showVariant = false;
    qint64 m_selectedGroupId = 0;
    QList<qint64> m_selection;
    // Garden plant id -> the types of its groups ("" for a group without type).
    QHash<qint64, QSet<QString>> m_typeSets;
};

} // namespace hortana::presentation
