// The arguments the plant list pages hand to their routes: a garden as its route map,
// and group management's garden with its plants' ids in the garden's order.
#pragma once

#include "presentation/statistics/garden_handle.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

namespace hortana::presentation {

class PlantListRoutes final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // {garden}: for EditPlantListRoute and PlantEditRoute.
    Q_INVOKABLE static QVariantMap gardenArgs(hortana::presentation::GardenHandle *garden);
    // {garden, gardenPlants}: for GroupManagementRoute; logs the navigation.
    Q_INVOKABLE static QVariantMap groupManagementArgs(hortana::presentation::GardenHandle *garden);
};

} // namespace hortana::presentation
