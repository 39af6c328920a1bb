// A garden's plants as one object the statistics components share; a new list is a new
// input for every chart bound to it.
#pragma once

#include "domain/garden/garden_plant.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>

namespace hortana::presentation {

class GardenPlantSet : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY plantsChanged)

public:
    explicit GardenPlantSet(QObject *parent = nullptr) : QObject(parent) {}
    GardenPlantSet(QList<domain::GardenPlant> plants, QObject *parent) : QObject(parent), m_plants(std::move(plants)) {}

    [[nodiscard]] const QList<domain::GardenPlant> &plants() const { return m_plants; }
    void setPlants(QList<domain::GardenPlant> plants)
    {
        m_plants = std::move(plants);
        emit plantsChanged();
    }
    [[nodiscard]] int count() const { return int(m_plants.size()); }

signals:
    void plantsChanged();

private:
    QList<domain::GardenPlant> m_plants;
};

} // namespace hortana::presentation
