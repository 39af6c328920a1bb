// The values of the point info dialog: a point's coordinates and the ground elevation
// there, looked up before the dialog shows them.
#pragma once

#include "domain/geo/geo_point.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <optional>

namespace hortana::presentation {

class LayerPointInfo : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString latitudeText READ latitudeText NOTIFY changed)
    Q_PROPERTY(QString longitudeText READ longitudeText NOTIFY changed)
    Q_PROPERTY(bool hasElevation READ hasElevation NOTIFY changed)
    // The elevation with one decimal and " m"; empty without one.
    Q_PROPERTY(QString elevationText READ elevationText NOTIFY changed)

public:
    // The elevation in metres, or none; it may throw.
    using Lookup = std::function<QCoro::Task<std::optional<double>>(domain::GeoPoint point)>;

    using QObject::QObject;

    // A test scene's lookup; none: the installation's elevation service again.
    static void install(std::optional<Lookup> lookup);

    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString latitudeText() const;
    [[nodiscard]] QString longitudeText() const;
    [[nodiscard]] bool hasElevation() const { return m_elevation.has_value(); }
    [[nodiscard]] QString elevationText() const;

    // Looks the elevation up; `finished` follows, also after a failure.
    Q_INVOKABLE void lookup(double latitude, double longitude);

signals:
    void changed();
    void finished();

private:
    friend QCoro::Task<void> lookupElevationTask(QPointer<LayerPointInfo> self, Lookup lookup, domain::GeoPoint point);

    domain::GeoPoint m_point;
    std::optional<double> m_elevation;
    bool m_busy = false;
    int m_generation = 0;
};

} // namespace hortana::presentation
