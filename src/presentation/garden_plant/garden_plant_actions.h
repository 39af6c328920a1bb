// What the garden plant dialogs do to the app: remove a plant through the garden bloc,
// and run a step a little later on the app's timer clock.
#pragma once

#include "presentation/garden_plant/garden_plant_handle.h"

#include <QJSValue>
#include <QObject>
#include <QQmlEngine>

namespace hortana::presentation {

class GardenPlantActions final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static GardenPlantActions *create(QQmlEngine *, QJSEngine *) { return new GardenPlantActions(); }

    // Sends the removal of the garden plant to the garden bloc; false without an id.
    Q_INVOKABLE bool removePlant(qint64 gardenPlantId, bool hasId = true) const;
    // Calls `action` after `ms` milliseconds.
    Q_INVOKABLE void later(int ms, QJSValue action) const;
};

} // namespace hortana::presentation
