// The point info dialog's values.
#include "presentation/drawing/layer_point_info.h"

#include "domain/core/logger.h"
#include "services/geometry/elevation_lookup.h"
#include "services/map/map_service_settings.h"

#include <QNetworkAccessManager>

#include <cmath>

namespace hortana::presentation {

namespace {

// Holds the replacement lookup, if there is one. It is handed out by reference because install()
// writes through it and lookup() reads it for each request. As a static inside a function it is
// built on first use, whatever the order in which other statics are set up.
std::optional<LayerPointInfo::Lookup> &installed()
{
    static std::optional<LayerPointInfo::Lookup> lookup;
    return lookup;
}

LayerPointInfo::Lookup appLookup()
{
    return [](domain::GeoPoint point) -> QCoro::Task<std::optional<double>> {
        // Both objects are made at the first lookup and shared by all later ones. The network
        // manager is declared first because the elevation lookup is built with it, and statics are
        // destroyed in reverse order.
        static QNetworkAccessManager network;
        static const services::ElevationLookup lookup(network, services::MapServiceSettings::loadHosts({}));
        co_return co_await lookup.getElevation(point);
    };
}

} // namespace

void LayerPointInfo::install(std::optional<Lookup> lookup)
{
    installed() = std::move(lookup);
}

QString LayerPointInfo::latitudeText() const
{
    return u"Lat: "_qs + QString::number(m_point.latitude, 'f', 6);
}

QString LayerPointInfo::longitudeText() const
{
    return u"Lng: "_qs + QString::number(m_point.longitude, 'f', 6);
}

QString LayerPointInfo::elevationText() const
{
    // Sea level is a value of its own: 0 gives "0.0 m".
    return m_elevation ? QString::number(*m_elevation, 'f', 1) + u" m"_qs : QString();
}

// Every argument is taken by value, since the caller returns at the first wait and the dialog may
// close before the answer comes. The object must still exist at the start, because its generation
// is read before the first wait.
QCoro::Task<void> lookupElevationTask(QPointer<LayerPointInfo> self, LayerPointInfo::Lookup lookup, domain::GeoPoint point)
{
    const int generation = self->m_generation;
    std::optional<double> elevation;
    try {
        elevation = co_await lookup(point);
        // NaN and infinity count as no elevation, so the dialog never prints them as a height.
        if (elevation && !std::isfinite(*elevation))
            elevation.reset();
        if (elevation)
            domain::logger.debug(u"💡 ✅ Elevation received: "_qs + QString::number(*elevation) + u" m"_qs);
    } catch (const std::exception &error) {
        domain::logger.error(u"⚠️ Failed to fetch elevation: "_qs + QString::fromUtf8(error.what()));
    } catch (...) {
        domain::logger.error(u"⚠️ Failed to fetch elevation: unknown error"_qs);
    }
    // Only the latest lookup of a still existing dialog counts.
    if (!self || generation != self->m_generation)
        co_return;
    self->m_elevation = elevation;
    self->m_busy = false;
    emit self->changed();
    emit self->finished();
}

void LayerPointInfo::lookup(double latitude, double longitude)
{
    m_point = {latitude, longitude};
    m_elevation.reset();
    m_busy = true;
    // Each request gets its own number. If point A is asked for as 1 and point B as 2, a late
    // answer for A still carries 1, finds 2 and is dropped, so A's height never appears beside B's
    // coordinates.
    ++m_generation;
    // Sent before the task starts, because a lookup that never waits would already send its own
    // changed and finished from within the call below.
    emit changed();
    lookupElevationTask(QPointer<LayerPointInfo>(this), installed() ? *installed() : appLookup(), m_point);
}

} // namespace hortana::presentation
