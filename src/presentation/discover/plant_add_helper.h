// The add settings of one visit of the swipe page (status, optional, age, whether the
// add-plant modal opens for each like) and the garden plant a liked plant becomes.
#pragma once

#include "domain/core/result.h"
#include "domain/garden/garden.h"
#include "domain/garden/garden_plant.h"

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>

namespace hortana::presentation {

struct GardenPlantAddSettings
{
    domain::PlantStatus defaultStatus = domain::PlantStatus::idea;
    bool optional = false;
    int age = 1;
    bool alwaysShowAddDialog = false;
};

class PlantAddHelper : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the swipe page")
    // The status name ("idea").
    Q_PROPERTY(QString defaultStatus READ defaultStatus NOTIFY settingsChanged)
    Q_PROPERTY(bool optional READ optional NOTIFY settingsChanged)
    Q_PROPERTY(int age READ age NOTIFY settingsChanged)
    Q_PROPERTY(bool alwaysShowAddDialog READ alwaysShowAddDialog NOTIFY settingsChanged)

public:
    explicit PlantAddHelper(QObject *parent = nullptr) : QObject(parent) {}

    [[nodiscard]] QString defaultStatus() const;
    [[nodiscard]] bool optional() const { return m_settings.optional; }
    [[nodiscard]] int age() const { return m_settings.age; }
    [[nodiscard]] bool alwaysShowAddDialog() const { return m_settings.alwaysShowAddDialog; }
    [[nodiscard]] const GardenPlantAddSettings &settings() const { return m_settings; }

    // The settings sheet's save: an unknown status keeps the current one, the age is at least 1.
    Q_INVOKABLE void save(const QString &status, bool optional, int age, bool alwaysShowAddDialog);
    // The six statuses in the sheet's order.
    Q_INVOKABLE static QStringList statusNames();

    // The new garden plant of `plant` in `garden` at `now`; fails with "Invalid PlantLayer: "
    // and the letter when the plant's category starts with no layer letter.
    [[nodiscard]] static domain::Result<domain::GardenPlant> createGardenPlantFromSettings(
        const domain::Garden &garden, const domain::Plant &plant, const GardenPlantAddSettings &settings,
        const QDateTime &now);

signals:
    void settingsChanged();

private:
    GardenPlantAddSettings m_settings;
};

} // namespace hortana::presentation
