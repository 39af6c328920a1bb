// The link from the boundary editor to its map: the view's last known centre, centring on
// a point at zoom 16, and on an address found by the Nominatim search.
#pragma once

#include "domain/geo/geo_point.h"
#include "domain/map/lat_lng.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

#include <functional>
#include <optional>

namespace hortana::presentation {

class GardenMapController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // {latitude, longitude}, or null before the map reported a view.
    Q_PROPERTY(QVariant center READ center WRITE setCenter NOTIFY centerChanged)
    // True while an address is being looked up.
    Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged)

public:
    static constexpr double centerZoom = 16.0;
    struct Backend
    {
        // The address lookup: a place, or none when nothing was found or the lookup failed.
        std::function<QCoro::Task<std::optional<domain::LatLng>>(QString address)> geocode;
        // The device position once, or none.
        std::function<QCoro::Task<std::optional<domain::GeoPoint>>()> currentLocation;
    };

    explicit GardenMapController(QObject *parent = nullptr);
    static void install(std::optional<Backend> backend);

    [[nodiscard]] QVariant center() const { return m_center; }
    void setCenter(const QVariant &center);
    [[nodiscard]] bool searching() const { return m_searching; }

    // Stores the point as the centre and asks the map to move there at zoom 16.
    Q_INVOKABLE void centerOn(double latitude, double longitude);
    // The typed text, trimmed; a blank one sends nothing. addressFound() or addressNotFound() follows.
    Q_INVOKABLE void centerOnAddress(const QString &address);
    // Centres on the device position when there is one; without one the view stays and
    // locationNotFound() says so.
    Q_INVOKABLE void centerOnCurrentLocation();

signals:
    void centerChanged();
    void searchingChanged();
    void moveRequested(double latitude, double longitude, double zoom);
    void addressFound(double latitude, double longitude);
    void addressNotFound();
    void locationNotFound();

private:
    friend QCoro::Task<> lookUp(QPointer<GardenMapController> self, QString address);
    friend QCoro::Task<> locate(QPointer<GardenMapController> self);

    Backend m_backend;
    QVariant m_center;
    bool m_searching = false;
};

} // namespace hortana::presentation
