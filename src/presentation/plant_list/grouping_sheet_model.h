// The grouping sheet's group types: the garden synced with its group links, then its
// groups read, and the distinct types in the order a group first carries them.
#pragma once

#include "presentation/plant_list/plant_list_backend.h"
#include "presentation/statistics/garden_handle.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

namespace hortana::presentation {

class GroupingSheetModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::GardenHandle *garden MEMBER m_garden NOTIFY gardenChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY typesChanged)
    // {type, icon, titleKey} per type: "tGROUP_" + the type in upper case.
    Q_PROPERTY(QVariantList types READ types NOTIFY typesChanged)

public:
    explicit GroupingSheetModel(QObject *parent = nullptr);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QVariantList types() const { return m_types; }

    Q_INVOKABLE void load();
    // The six modes besides the group mode: {mode, icon, key}.
    Q_INVOKABLE static QVariantList modeEntries();
    // The group types of these groups, distinct, in first-seen order; groups without type
    // left out.
    [[nodiscard]] static QVariantList typeEntries(const QList<domain::GardenPlantGroup> &groups);

signals:
    void gardenChanged();
    void typesChanged();

private:
    friend QCoro::Task<> loadSheetGroups(QPointer<GroupingSheetModel> self, PlantListBackend backend,
                                         domain::Garden garden);

    PlantListBackend m_backend;
    QPointer<GardenHandle> m_garden;
    bool m_loading = false;
    QVariantList m_types;
};

} // namespace hortana::presentation
