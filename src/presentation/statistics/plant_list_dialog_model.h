// The plant list dialog of one kind of plants in a garden: its title, statistics flag,
// remembered sort order and the rows, with deleting and duplicating through the garden state.
#pragma once

#include "domain/garden/garden_plant.h"
#include "application/preferences/user_preferences.h"
#include "presentation/statistics/garden_handle.h"
#include "services/plant_list/garden_plant_sort.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::presentation {

// Presents one garden's plants of a single type to a QML list, with title, sort settings and a
// statistics flag. QML sets the inputs, then calls load(); setting an input alone updates the
// title and storage keys but not the rows. Four signals separate the concerns, namely inputs,
// sorting, statistics flag and rows, and a property refreshes only with the signal it names.
// Changes for the garden and the stored settings go out through Hooks, which can be replaced as a
// set.
class PlantListDialogModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::GardenHandle *garden READ garden WRITE setGarden NOTIFY inputChanged)
    Q_PROPERTY(hortana::presentation::GardenPlantSet *gardenPlants READ gardenPlants WRITE setGardenPlants NOTIFY
                   inputChanged)
    // The plant type's name ("Baum", "STAPLE_CROP") and growth-type category key ("B", "STAPLE").
    Q_PROPERTY(QString plantTypeName MEMBER m_typeName NOTIFY inputChanged)
    Q_PROPERTY(QString categoryKey MEMBER m_categoryKey NOTIFY inputChanged)
    Q_PROPERTY(int sortCategory READ sortCategory NOTIFY sortChanged)
    Q_PROPERTY(int secondarySortCategory READ secondarySortCategory NOTIFY sortChanged)
    Q_PROPERTY(bool ascending READ ascending NOTIFY sortChanged)
    Q_PROPERTY(bool showStats READ showStats NOTIFY showStatsChanged)
    Q_PROPERTY(QString title READ title NOTIFY inputChanged)
    Q_PROPERTY(QString pollinatorText READ pollinatorText NOTIFY rowsChanged)
    Q_PROPERTY(int count READ count NOTIFY rowsChanged)
    Q_PROPERTY(QString sortKey READ sortKey NOTIFY inputChanged)
    Q_PROPERTY(QString statsKey READ statsKey NOTIFY inputChanged)

public:
    // Numbering starts above Qt::UserRole because the lower values are reserved for Qt's own
    // roles. data() and roleNames() both need a case for a new role.
    enum Role { TitleRole = Qt::UserRole + 1, SubtitleRole, GardenPlantIdRole, NameRole };

    // What the dialog sends to the garden state.
    struct Hooks
    {
        // Receives a plant without id or position. This function and removePlant may be empty, in
        // which case only the local rows change.
        std::function<void(domain::GardenPlant)> addPlant;
        std::function<void(qint64)> removePlant;
        // May be null; the settings then last only as long as the model.
        std::shared_ptr<application::UserPreferences> preferences;
    };

    explicit PlantListDialogModel(QObject *parent = nullptr);

    // Replaces the whole set, so a field left empty also drops what the constructor found.
    // Settings in a new store are not read until load() is called.
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    [[nodiscard]] GardenHandle *garden() const { return m_garden; }
    void setGarden(GardenHandle *garden);
    [[nodiscard]] GardenPlantSet *gardenPlants() const { return m_input; }
    void setGardenPlants(GardenPlantSet *plants);
    [[nodiscard]] int sortCategory() const { return int(m_category); }
    // Here -1 means that no secondary category is set.
    [[nodiscard]] int secondarySortCategory() const { return m_secondary ? int(*m_secondary) : -1; }
    [[nodiscard]] bool ascending() const { return m_ascending; }
    [[nodiscard]] bool showStats() const { return m_showStats; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString pollinatorText() const;
    [[nodiscard]] int count() const { return int(m_plants.size()); }
    [[nodiscard]] QString sortKey() const;
    [[nodiscard]] QString statsKey() const;
    // Refers to the live list, so a caller that needs a stable order across sorting, removing or
    // duplicating must take a copy.
    [[nodiscard]] const QList<domain::GardenPlant> &plants() const { return m_plants; }

    // The label key of a category index.
    Q_INVOKABLE static QString sortCategoryLabel(int category);
    // Copies the input and reads the stored settings, then sorts.
    Q_INVOKABLE void load();
    // An index that resolves to no category is ignored, with no signal and nothing saved.
    Q_INVOKABLE void chooseCategory(int category);
    Q_INVOKABLE void toggleDirection();
    Q_INVOKABLE void toggleStats();
    // The floating message text, or empty when the row does not exist.
    Q_INVOKABLE QString remove(int row);
    // Returns a message like remove() does, and likewise an empty one for a row out of range.
    Q_INVOKABLE QString duplicate(int row);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

signals:
    // The code generated by moc also emits this when either MEMBER property gets a new value.
    void inputChanged();
    void sortChanged();
    void showStatsChanged();
    void rowsChanged();

private:
    void applySorting();
    void save();
    [[nodiscard]] QString rowTitle(const domain::GardenPlant &plant) const;
    [[nodiscard]] QString rowSubtitle(const domain::GardenPlant &plant) const;

    // Not owned. A QPointer turns null when its object is destroyed, which is why the title and
    // key methods test it on each call.
    QPointer<GardenHandle> m_garden;
    QPointer<GardenPlantSet> m_input;
    QString m_typeName;
    QString m_categoryKey;
    // The model's own copy, in display order. It drifts from m_input after a removal or
    // duplication until the next load().
    QList<domain::GardenPlant> m_plants;
    // This default and the ones below apply until load() finds stored settings.
    services::garden_plants::PlantSortCategory m_category = services::garden_plants::PlantSortCategory::name_common;
    std::optional<services::garden_plants::PlantSortCategory> m_secondary;
    bool m_ascending = true;
    bool m_showStats = true;
    Hooks m_hooks;
};

} // namespace hortana::presentation
