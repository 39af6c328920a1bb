// The position maps' tile layers for QML, on this installation's hosts with the contour
// key of the environment file (and the topographic layer of the on-map planner), and the
// middle of the points a map fits.
#pragma once

#include "domain/map/map_service_hosts.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <optional>

namespace hortana::presentation {

class PositionMaps final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct Settings
    {
        domain::MapServiceHosts hosts;
        QString thunderforestKey;
    };

    using QObject::QObject;
    static PositionMaps *create(QQmlEngine *, QJSEngine *) { return new PositionMaps(); }
    static void install(std::optional<Settings> settings);

    // Bottom first: [{urlTemplate, attribution, maxZoom}, ...].
    Q_INVOKABLE static QVariantList layers(bool satellite, bool contours);
    // The open topographic map, {urlTemplate, attribution, maxNativeZoom}.
    Q_INVOKABLE static QVariantMap topographicLayer();
    // The middle of the points' bounding box, {latitude, longitude}; undefined without points.
    Q_INVOKABLE static QVariant boundsCenter(const QVariantList &points);
};

} // namespace hortana::presentation
