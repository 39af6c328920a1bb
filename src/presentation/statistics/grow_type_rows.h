// The rows of the dashboard carousels: garden plants or catalogue plants grouped by their
// growth type ("B", "S", "K", "P", "PP", "PA" only, upper-cased), each row sorted by a plant
// value, staggered by 300 ms and named by its type, sort category and direction.
#pragma once

#include "domain/garden/garden_plant.h"
#include "domain/plant/plant.h"
#include "presentation/statistics/garden_plant_set.h"
#include "services/statistics/plant_sort_category.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

#include <optional>

namespace hortana::presentation {

// One card of a row: the catalogue plant it is sorted by, its caption and, in the garden's
// rows, the garden plant.
struct CarouselEntry final
{
    domain::Plant plant;
    QString caption;
    std::optional<domain::GardenPlant> gardenPlant;
};

// {growType, titleKey, key, startDelay, sortName, items: [{caption, plant, gardenPlant, plantId, gardenPlantId}]}
// per growth type that occurs; every other growth type gets no row.
[[nodiscard]] QVariantList carouselRows(const QList<CarouselEntry> &entries, services::PlantSortCategory category,
                                        bool ascending);
// "<name> (<variant>) " with " (<copies>x)" from 2 copies; absent parts leave their blank.
[[nodiscard]] QString gardenPlantCaption(const domain::GardenPlant &plant);

class GrowTypeRows : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The garden's plants (the garden's rows) ...
    Q_PROPERTY(hortana::presentation::GardenPlantSet *gardenPlants READ gardenPlants WRITE setGardenPlants NOTIFY inputChanged)
    // ... or catalogue plant maps (the recommended rows).
    Q_PROPERTY(QVariantList plants READ plants WRITE setPlants NOTIFY inputChanged)
    // An index into the fourteen sort categories.
    Q_PROPERTY(int sortCategory READ sortCategory WRITE setSortCategory NOTIFY inputChanged)
    Q_PROPERTY(bool ascending READ ascending WRITE setAscending NOTIFY inputChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)

public:
    explicit GrowTypeRows(QObject *parent = nullptr);

    [[nodiscard]] GardenPlantSet *gardenPlants() const { return m_gardenPlants; }
    void setGardenPlants(GardenPlantSet *plants);
    [[nodiscard]] QVariantList plants() const { return m_plants; }
    void setPlants(const QVariantList &plants);
    [[nodiscard]] int sortCategory() const { return int(m_category); }
    void setSortCategory(int category);
    [[nodiscard]] bool ascending() const { return m_ascending; }
    void setAscending(bool ascending);
    [[nodiscard]] QVariantList rows() const { return m_rows; }

signals:
    void inputChanged();
    void rowsChanged();

private:
    void rebuild();

    QPointer<GardenPlantSet> m_gardenPlants;
    QMetaObject::Connection m_setConnection;
    QVariantList m_plants;
    QList<domain::Plant> m_catalogue;
    services::PlantSortCategory m_category = services::PlantSortCategory::overall;
    bool m_ascending = false;
    QVariantList m_rows;
};

} // namespace hortana::presentation
