// The firewood panel of a tree: the age looked at (the present age at first), the
// projected firewood, energy and yearly growth at it, and the slider's range.
#pragma once

#include "presentation/garden_plant/garden_plant_handle.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace hortana::presentation {

class GardenPlantFirewoodState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::GardenPlantHandle *plant READ plant WRITE setPlant NOTIFY changed)
    Q_PROPERTY(int selectedAge READ selectedAge WRITE setSelectedAge NOTIFY changed)
    Q_PROPERTY(bool projects READ projects NOTIFY changed)
    Q_PROPERTY(int maxAge READ maxAge NOTIFY changed)
    Q_PROPERTY(int divisions READ divisions NOTIFY changed)
    Q_PROPERTY(QString firewoodText READ firewoodText NOTIFY changed)
    Q_PROPERTY(QString energyText READ energyText NOTIFY changed)
    Q_PROPERTY(QString growthText READ growthText NOTIFY changed)
    // The age line's pieces ("t…" keys are translated).
    Q_PROPERTY(QStringList ageLine READ ageLine NOTIFY changed)

public:
    using QObject::QObject;

    [[nodiscard]] GardenPlantHandle *plant() const { return m_plant; }
    void setPlant(GardenPlantHandle *plant);
    [[nodiscard]] int selectedAge() const { return m_selectedAge; }
    // The slider's value, rounded to a whole year.
    void setSelectedAge(int age);
    [[nodiscard]] bool projects() const;
    [[nodiscard]] int maxAge() const;
    [[nodiscard]] int divisions() const;
    [[nodiscard]] QString firewoodText() const;
    [[nodiscard]] QString energyText() const;
    [[nodiscard]] QString growthText() const;
    [[nodiscard]] QStringList ageLine() const;

signals:
    void changed();

private:
    QPointer<GardenPlantHandle> m_plant;
    int m_selectedAge = 1;
    bool m_ageSet = false;
};

} // namespace hortana::presentation
