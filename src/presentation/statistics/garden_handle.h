// One garden as the statistics components read it in QML: its name, its plants and its
// stored awards.
#pragma once

#include "domain/garden/garden.h"
#include "presentation/statistics/garden_plant_set.h"

#include <QObject>
#include <QQmlEngine>

namespace hortana::presentation {

class GardenHandle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by C++ from a garden")
    Q_PROPERTY(qint64 gardenId READ gardenId NOTIFY gardenChanged)
    Q_PROPERTY(bool hasId READ hasId NOTIFY gardenChanged)
    Q_PROPERTY(QString name READ name NOTIFY gardenChanged)
    Q_PROPERTY(int plantCount READ plantCount NOTIFY gardenChanged)
    Q_PROPERTY(QStringList unlockedAwards READ unlockedAwards NOTIFY gardenChanged)
    Q_PROPERTY(hortana::presentation::GardenPlantSet *plants READ plants CONSTANT)
    // The route argument form {"id", "name", "gardenType"}.
    Q_PROPERTY(QVariantMap routeMap READ routeMap NOTIFY gardenChanged)

public:
    explicit GardenHandle(domain::Garden garden, QObject *parent = nullptr);

    [[nodiscard]] const domain::Garden &garden() const { return m_garden; }
    void setGarden(domain::Garden garden);

    [[nodiscard]] qint64 gardenId() const { return m_garden.fields().id.value_or(0); }
    [[nodiscard]] bool hasId() const { return m_garden.fields().id.has_value(); }
    [[nodiscard]] QString name() const { return m_garden.fields().name; }
    [[nodiscard]] int plantCount() const { return int(m_garden.gardenPlants().size()); }
    [[nodiscard]] QStringList unlockedAwards() const { return m_garden.fields().unlockedAwards; }
    [[nodiscard]] GardenPlantSet *plants() const { return m_plants; }
    [[nodiscard]] QVariantMap routeMap() const;
    // The garden itself as a value, for a page that may outlive this handle.
    Q_INVOKABLE QVariant gardenValue() const { return QVariant::fromValue(m_garden); }

signals:
    void gardenChanged();

private:
    domain::Garden m_garden;
    GardenPlantSet *m_plants;
};

} // namespace hortana::presentation
