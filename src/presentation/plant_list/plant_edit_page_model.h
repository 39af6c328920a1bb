// The plant list pages' garden, taken from the garden bloc on every state (the page's own
// garden when a loaded state lacks it), and the edit page's choices, which are never
// stored: photo view, expand-all, sort and grouping; its sections and their cards.
#pragma once

#include "presentation/plant_list/plant_list_backend.h"
#include "presentation/statistics/garden_handle.h"
#include "services/plant_list/garden_plant_sort.h"
#include "services/plant_list/grouping_engine.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

namespace hortana::presentation {

class PlantEditPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The route's garden map ({id, name}).
    Q_PROPERTY(QVariantMap routeGarden READ routeGarden WRITE setRouteGarden NOTIFY gardenChanged)
    Q_PROPERTY(hortana::presentation::GardenHandle *garden READ garden CONSTANT)
    // False while the bloc holds neither a loaded garden nor a loaded list.
    Q_PROPERTY(bool ready READ ready NOTIFY gardenChanged)
    Q_PROPERTY(QVariantMap gardenMap READ gardenMap NOTIFY gardenChanged)
    Q_PROPERTY(bool photoView READ photoView NOTIFY viewChanged)
    Q_PROPERTY(bool expandAll READ expandAll NOTIFY viewChanged)
    Q_PROPERTY(int sortCategory READ sortCategory NOTIFY viewChanged)
    Q_PROPERTY(QString sortLabelKey READ sortLabelKey NOTIFY viewChanged)
    Q_PROPERTY(bool ascending READ ascending NOTIFY viewChanged)
    Q_PROPERTY(QString groupingMode READ groupingMode NOTIFY viewChanged)
    // {key, titlePrefix, titleKey, expanded, count} per key of the mode, or, in the group
    // mode, per layer: {key, titleKey, copies, count}; a section's cards come from cardsOf.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY sectionsChanged)
    Q_PROPERTY(int rebuilds READ rebuilds NOTIFY sectionsChanged)
    // The list page only follows the garden: it builds no card sections.
    Q_PROPERTY(bool buildSections MEMBER m_buildSections NOTIFY sectionsChanged)

public:
    explicit PlantEditPageModel(QObject *parent = nullptr);

    [[nodiscard]] QVariantMap routeGarden() const { return m_routeGarden; }
    void setRouteGarden(const QVariantMap &garden);
    [[nodiscard]] GardenHandle *garden() const { return m_garden; }
    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] QVariantMap gardenMap() const;
    [[nodiscard]] bool photoView() const { return m_photoView; }
    [[nodiscard]] bool expandAll() const { return m_expandAll; }
    [[nodiscard]] int sortCategory() const { return int(m_category); }
    [[nodiscard]] QString sortLabelKey() const { return services::garden_plants::sortCategoryLabel(m_category); }
    [[nodiscard]] bool ascending() const { return m_ascending; }
    [[nodiscard]] QString groupingMode() const { return services::groupingModeName(m_mode); }
    [[nodiscard]] QVariantList sections() const { return m_sections; }
    [[nodiscard]] int rebuilds() const { return m_rebuilds; }
    [[nodiscard]] const QHash<QString, bool> &expansion() const { return m_expanded; }

    // Follows the garden bloc from now on.
    Q_INVOKABLE void start();
    Q_INVOKABLE void togglePhotoView();
    Q_INVOKABLE void toggleExpandAll();
    Q_INVOKABLE void setSectionExpanded(const QString &key, bool expanded);
    Q_INVOKABLE void chooseSortCategory(int category);
    Q_INVOKABLE void toggleDirection();
    Q_INVOKABLE void chooseGroupingMode(const QString &mode);
    // The cards of a section of the latest rebuild, made when a view shows them.
    Q_INVOKABLE QVariantList cardsOf(const QString &key) const;
    // One RemoveGardenPlantEvent for the plant.
    Q_INVOKABLE void removePlant(qint64 gardenPlantId);

    // The seven modes in order: {mode, labelKey} ("tLAYER", "tGROUP").
    Q_INVOKABLE static QVariantList groupingModes();
    // The card of one garden plant, as the slidable card shows it.
    [[nodiscard]] static QVariantMap cardOf(const domain::GardenPlant &plant, int currentYear);

signals:
    void gardenChanged();
    void viewChanged();
    void sectionsChanged();
    // The bloc failed: the page shows "tERROR_LOADING_GARDEN".
    void loadFailed();

private:
    void onGardenState();
    void rebuild();

    PlantListBackend m_backend;
    QVariantMap m_routeGarden;
    GardenHandle *m_garden;
    QMetaObject::Connection m_stateConnection;
    bool m_ready = false;
    bool m_photoView = false;
    bool m_expandAll = true;
    QHash<QString, bool> m_expanded;
    services::garden_plants::PlantSortCategory m_category = services::garden_plants::PlantSortCategory::name_common;
    bool m_ascending = true;
    services::GroupingMode m_mode = services::GroupingMode::layer;
    QVariantList m_sections;
    QHash<QString, QList<domain::GardenPlant>> m_sectionPlants;
    int m_rebuilds = 0;
    bool m_buildSections = true;
};

} // namespace hortana::presentation
