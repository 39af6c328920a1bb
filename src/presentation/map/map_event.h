// One event of the map: what happened, who caused it, and the camera after it.
#pragma once

#include <QObject>
#include <QQmlEngine>

namespace hortana::presentation {

class MapEvent
{
    Q_GADGET
    QML_VALUE_TYPE(mapEvent)
    Q_PROPERTY(int kind MEMBER kind)
    Q_PROPERTY(int source MEMBER source)
    Q_PROPERTY(double latitude MEMBER latitude)
    Q_PROPERTY(double longitude MEMBER longitude)
    Q_PROPERTY(double zoom MEMBER zoom)
    Q_PROPERTY(double bearing MEMBER bearing)

public:
    // Values of MapView::EventKind and MapView::EventSource.
    int kind = 0;
    int source = 0;
    double latitude = 0.0;
    double longitude = 0.0;
    double zoom = 0.0;
    double bearing = 0.0;
};

} // namespace hortana::presentation
