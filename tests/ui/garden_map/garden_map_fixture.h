// Gardens for the garden map's tests: plants as single points, copies and hedges
// near 50° N, a camera that a test sets, a scripted geolocation service, and a
// log that records the error lines.
#pragma once

#include "domain/core/logger.h"
#include "domain/garden/garden.h"
#include "domain/map/map_camera.h"
#include "domain/map/web_mercator.h"
#include "services/location/geolocation_service.h"

#include <QCoreApplication>
#include <QStringList>

#include <deque>

namespace hortana::test::gardenmap {

// Without a Latin name one is built from the common name, so "Apfel" becomes "Apfel latina".
inline domain::Plant plant(qint64 id, const QString &name, const QString &latin = {}, const char *growtype = "B",
                           const char *category = "B1")
{
    domain::PlantArgs args;
    args.growtype = QString::fromLatin1(growtype);
    args.category = QString::fromLatin1(category);
    return domain::Plant(id, name, latin.isEmpty() ? name + u" latina"_qs : latin, args);
}

// Latitude comes first. Seeded and expected geoData are both built through this one call, so tests
// can compare whole JSON values.
inline domain::Json pointJson(double lat, double lng)
{
    return domain::GeoPoint::pointObject(lat, lng);
}

// Meant for designated initialisers: a test names just the fields it cares about, and C++ requires
// them in the order declared here.
struct PlantSpec
{
    qint64 id = 1;
    domain::Plant catalogue = plant(100, u"Apfel"_qs);
    QList<domain::LatLng> points = {{50.0, 10.0}};
    double diameter = 2.0;
    domain::PlantStatus status = domain::PlantStatus::planted;
    std::optional<domain::PlantLayer> layer = domain::PlantLayer::B;
    bool hedge = false;
    bool isPlanted = true;
    std::optional<QString> variant;
};

// One point: a point object; several: "points" (copies); a hedge: one path under "paths".
inline domain::GardenPlant gardenPlant(const PlantSpec &spec)
{
    domain::GardenPlant::Fields f;
    f.id = spec.id;
    // Fixed, so the tests open their gardens with id 7 to match.
    f.gardenId = 7;
    f.plant = spec.catalogue;
    f.diameter = spec.diameter;
    f.plantStatus = spec.status;
    f.layer = spec.layer;
    f.isHedge = spec.hedge;
    f.isPlanted = spec.isPlanted;
    f.variant = spec.variant;
    // The hedge flag is checked before the number of points, so a hedge with one point still gets
    // a path. Its copies stay 1 whatever the path's length.
    if (spec.hedge) {
        domain::Json path = domain::Json::array();
        for (const auto &p : spec.points)
            path.push_back(pointJson(p.latitude, p.longitude));
        f.geoData = domain::Json{{"paths", domain::Json::array({path})}};
        f.copies = 1;
    } else if (spec.points.size() == 1) {
        f.geoData = pointJson(spec.points.first().latitude, spec.points.first().longitude);
        f.copies = 1;
    } else if (!spec.points.isEmpty()) {
        // Reached with two points or more. With none, no branch runs, and geoData and copies keep
        // the defaults of Fields.
        domain::Json points = domain::Json::array();
        for (const auto &p : spec.points)
            points.push_back(pointJson(p.latitude, p.longitude));
        f.geoData = domain::Json{{"points", points}};
        f.copies = spec.points.size();
    }
    return domain::GardenPlant(f);
}

// The list is left open: the first point isn't repeated at the end, so four corners give four
// entries.
inline domain::Json ring(const QList<domain::LatLng> &points)
{
    domain::Json list = domain::Json::array();
    for (const auto &p : points)
        list.push_back(pointJson(p.latitude, p.longitude));
    return list;
}

// Without `geo` the garden has no boundary.
inline domain::Garden garden(qint64 id, QList<domain::GardenPlant> plants, std::optional<domain::Json> geo = std::nullopt)
{
    domain::Garden::Fields f;
    f.id = id;
    f.name = u"Waldgarten"_qs;
    f.gardenPlants = std::move(plants);
    f.geoData = std::move(geo);
    return domain::Garden(f);
}

// A square boundary of about 40 × 40 m around (50, 10).
inline domain::Json squareBoundary()
{
    // The corners run south-west, south-east, north-east, north-west, so index 0 and index 2 lie
    // opposite each other.
    return domain::Json{{"paths", domain::Json::array({ring({{49.9998, 9.9997}, {49.9998, 10.0003},
                                                              {50.0002, 10.0003}, {50.0002, 9.9997}})})}};
}

// A camera the test places.
class FixedCamera final : public domain::MapController
{
public:
    // Set to std::nullopt it stands for a map without a camera; moveCamera() then changes nothing
    // and returns false.
    std::optional<domain::MapCamera> value = domain::MapCamera{{50.0, 10.0}, 20.0, 0.0, QSizeF(800, 600), {}};
    std::optional<domain::MapCamera> camera() const override { return value; }
    bool moveCamera(const domain::LatLng &center, double zoom) override
    {
        if (!value)
            return false;
        value->center = center;
        value->zoom = zoom;
        return true;
    }
};

// Records the error lines while it lives.
class LogRecorder final
{
public:
    // Installing a sink returns the previous one, which the destructor puts back. Nested recorders
    // therefore have to end in reverse order. The sink captures `this`, so a recorder must stay
    // where it was created.
    LogRecorder()
    {
        m_previous = domain::setLogSink([this](const QString &, const QString &message, const QString &error,
                                               const QString &) { lines.append(message + error); });
    }
    ~LogRecorder() { domain::setLogSink(m_previous); }
    // Compares beginnings, and the stored line is the message followed directly by the error text,
    // so a message prefix matches whatever the error says.
    [[nodiscard]] int count(const QString &start) const
    {
        int n = 0;
        for (const QString &line : lines)
            n += line.startsWith(start) ? 1 : 0;
        return n;
    }
    QStringList lines;

private:
    domain::LogSink m_previous;
};

// A geolocation service whose answers a test scripts.
class ScriptedGeolocation final : public services::GeolocationService
{
public:
    services::LocationPermission permission = services::LocationPermission::whileInUse;
    services::LocationPermission afterRequest = services::LocationPermission::whileInUse;
    bool serviceOn = true;
    // std::nullopt stands for a position that could not be had.
    std::optional<services::GeoPosition> position = services::GeoPosition{50.0, 10.0, 0.0, {}};
    int requests = 0;
    // Starts minus stops, so 0 after use means that the updates were ended as often as they were
    // begun.
    int subscribers = 0;
    // Holds the permission calls in their order; the other calls leave no entry.
    QStringList calls;

    QCoro::Task<services::LocationPermission> checkPermission() override
    {
        calls.append(u"check"_qs);
        co_return permission;
    }
    QCoro::Task<services::LocationPermission> requestPermission() override
    {
        calls.append(u"request"_qs);
        ++requests;
        // The answer becomes the current permission, so a later check reports the same as the
        // request did.
        permission = afterRequest;
        co_return permission;
    }
    QCoro::Task<bool> isLocationServiceEnabled() override { co_return serviceOn; }
    QCoro::Task<std::optional<services::GeoPosition>> currentPosition(bool) override { co_return position; }
    void startUpdates() override { ++subscribers; }
    void stopUpdates() override { --subscribers; }
    void send(double lat, double lng, double heading) { emit positionUpdated({lat, lng, heading, {}}); }
};

} // namespace hortana::test::gardenmap
