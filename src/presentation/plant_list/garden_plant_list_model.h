// The garden plant list's state and rows: one garden's plants in collapsible sections of
// the chosen grouping, sorted, with the two extra sections for potted and gone plants. It
// refreshes the plants with their group ids, loads the garden's groups and caches the
// stored order inside each group.
#pragma once

#include "presentation/plant_list/plant_list_backend.h"
#include "presentation/statistics/garden_handle.h"
#include "services/plant_list/garden_plant_sort.h"
#include "services/plant_list/grouping_engine.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlEngine>

namespace hortana::presentation {

class GardenPlantListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::GardenHandle *garden READ garden WRITE setGarden NOTIFY gardenChanged)
    Q_PROPERTY(QString groupingMode READ groupingModeName NOTIFY groupingChanged)
    // Empty: every group type.
    Q_PROPERTY(QString selectedType READ selectedTypeText NOTIFY groupingChanged)
    Q_PROPERTY(int sortCategory READ sortCategory NOTIFY sortChanged)
    Q_PROPERTY(QString sortLabelKey READ sortLabelKey NOTIFY sortChanged)
    Q_PROPERTY(bool ascending READ ascending NOTIFY sortChanged)
    Q_PROPERTY(bool showCommonNames READ showCommonNames NOTIFY sortChanged)
    Q_PROPERTY(bool expandAll READ expandAll NOTIFY expansionChanged)
    Q_PROPERTY(bool groupsLoaded READ groupsLoaded NOTIFY groupsChanged)
    Q_PROPERTY(int plantCount READ plantCount NOTIFY rowsChanged)
    Q_PROPERTY(int rebuilds READ rebuilds NOTIFY rowsChanged)

public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        SectionKeyRole,
        TitlePrefixRole,
        TitleKeyRole,
        TitleRole,
        FiguresRole,
        ExpandedRole,
        EmojiRole,
        GeoRole,
        TextRole,
        AgeRole,
        AreaRole,
        EvergreenRole,
        HedgeRole,
        PlantIdRole,
        ClosesSectionRole,
    };

    // "header" and "row" of a grouped section, "extraHeader" and "extraRow" of the two
    // extra sections, "hint" for a group view without groups.
    struct Row
    {
        QString kind;
        QString sectionKey;
        QString titlePrefix;
        QString titleKey;
        QString title;
        QString figures;
        bool expanded = false;
        QString emoji;
        QString geo;
        QString text;
        qint64 age = 0;
        QString area;
        bool evergreen = false;
        bool hedge = false;
        qint64 plantId = 0;
        // The last line of its section: the divider follows it.
        bool closesSection = false;
    };

    explicit GardenPlantListModel(QObject *parent = nullptr);

    [[nodiscard]] GardenHandle *garden() const { return m_garden; }
    void setGarden(GardenHandle *garden);

    [[nodiscard]] services::GroupingMode groupingMode() const { return m_mode; }
    [[nodiscard]] QString groupingModeName() const { return services::groupingModeName(m_mode); }
    [[nodiscard]] const std::optional<QString> &selectedType() const { return m_selectedType; }
    [[nodiscard]] QString selectedTypeText() const { return m_selectedType.value_or(QString()); }
    [[nodiscard]] int sortCategory() const { return int(m_category); }
    [[nodiscard]] QString sortLabelKey() const { return services::garden_plants::sortCategoryLabel(m_category); }
    [[nodiscard]] bool ascending() const { return m_ascending; }
    [[nodiscard]] bool showCommonNames() const { return m_showCommonNames; }
    [[nodiscard]] bool expandAll() const { return m_expandAll; }
    [[nodiscard]] bool groupsLoaded() const { return m_groupsLoaded; }
    [[nodiscard]] int plantCount() const { return int(m_plants.size()); }
    [[nodiscard]] int rebuilds() const { return m_rebuilds; }
    [[nodiscard]] const QList<domain::GardenPlant> &plants() const { return m_plants; }
    [[nodiscard]] const QList<domain::GardenPlantGroup> &groups() const { return m_groups; }
    [[nodiscard]] const QHash<QString, bool> &expansion() const { return m_expanded; }
    [[nodiscard]] const QHash<QString, QList<domain::GardenPlant>> &orderCache() const { return m_orderCache; }
    [[nodiscard]] const QList<Row> &rows() const { return m_rows; }

    // The three loads of the first show, once the garden has an id; none waits for another.
    Q_INVOKABLE void start();
    Q_INVOKABLE void toggleSection(const QString &key);
    Q_INVOKABLE void toggleExpandAll();
    // Picking the common or Latin name also picks which name the rows show.
    Q_INVOKABLE void chooseSortCategory(int category);
    Q_INVOKABLE void toggleDirection();
    // The sheet's choice: stored for the garden, applied, and the groups loaded again for it.
    Q_INVOKABLE void chooseGrouping(const QString &mode, const QString &type);
    // Plants, then groups with their orders, then the orders once more.
    Q_INVOKABLE void reload();
    // Whether the garden plant with this id belongs to a garden of the loaded list, so
    // that its page can open.
    Q_INVOKABLE bool canOpenPlant(qint64 plantId) const;

    // The six categories in order: {index, labelKey}.
    Q_INVOKABLE static QVariantList sortCategories();

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

signals:
    void gardenChanged();
    void groupingChanged();
    void sortChanged();
    void expansionChanged();
    void groupsChanged();
    void rowsChanged();
    // Each load that ended, for scenes that wait for them.
    void plantsLoaded();
    void groupsLoadFinished();
    void ordersLoaded();

private:
    friend QCoro::Task<> loadListPlants(QPointer<GardenPlantListModel> self, PlantListBackend backend);
    friend QCoro::Task<> loadListGroups(QPointer<GardenPlantListModel> self, PlantListBackend backend);
    friend QCoro::Task<> preloadListOrders(QPointer<GardenPlantListModel> self, PlantListBackend backend);
    friend QCoro::Task<> reloadList(QPointer<GardenPlantListModel> self, PlantListBackend backend);

    [[nodiscard]] qint64 gardenId() const { return m_garden ? m_garden->gardenId() : 0; }
    void takeGardenPlants();
    void loadGroupingMode();
    void rebuild();
    void addSection(const QString &key, const services::SectionLabel &label, const QString &title,
                    const QList<domain::GardenPlant> &plants, double totalArea, int year);
    void addExtraSection(const QString &key, const QString &titleKey, const QList<domain::GardenPlant> &plants,
                         int year);

    PlantListBackend m_backend;
    QPointer<GardenHandle> m_garden;
    QMetaObject::Connection m_gardenConnection;
    QList<domain::GardenPlant> m_plants;
    QHash<QString, bool> m_expanded;
    bool m_expandAll = false;
    services::GroupingMode m_mode = services::GroupingMode::layer;
    std::optional<QString> m_selectedType;
    QList<domain::GardenPlantGroup> m_groups;
    bool m_groupsLoaded = false;
    services::garden_plants::PlantSortCategory m_category = services::garden_plants::PlantSortCategory::name_common;
    bool m_ascending = true;
    bool m_showCommonNames = true;
    QHash<QString, QList<domain::GardenPlant>> m_orderCache;
    QList<Row> m_rows;
    int m_rebuilds = 0;
    bool m_startRequested = false;
    bool m_started = false;
};

} // namespace hortana::presentation
