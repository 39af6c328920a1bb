// Positions from Qt Positioning.
#include "presentation/garden_map/qt_geolocation_service.h"

#include <QCoroSignal>
#include <QFile>
#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>

namespace hortana::presentation {

using services::GeoPosition;
using services::LocationPermission;

namespace {

// Adapts one Qt position source to the geolocation service. The source is created on first need
// and then shared by the one-shot query and the continuous updates; its signals are converted and
// emitted again as the service's own. Continuous updates are counted by subscriber, so each start
// needs one matching stop.
GeoPosition toPosition(const QGeoPositionInfo &info)
{
    GeoPosition position;
    position.latitude = info.coordinate().latitude();
    position.longitude = info.coordinate().longitude();
    // A fix without a direction gets 0.0, the same value as a heading due north.
    position.heading = info.hasAttribute(QGeoPositionInfo::Direction) ? info.attribute(QGeoPositionInfo::Direction) : 0.0;
    position.timestamp = info.timestamp();
    return position;
}

} // namespace

QtGeolocationService::QtGeolocationService(QString nmeaReplayFile, QObject *parent)
    : services::GeolocationService(parent)
    , m_replayFile(std::move(nmeaReplayFile))
{
}

QtGeolocationService::~QtGeolocationService() = default;

QGeoPositionInfoSource *QtGeolocationService::source()
{
    // Creation is tried once. After a failure the flag stays set, and later calls return null
    // without another try.
    if (m_source || m_triedSource)
        return m_source;
    m_triedSource = true;
    if (!m_replayFile.isEmpty()) {
        // The file belongs to the service because the source goes on reading it after this
        // function returns. A log that cannot be opened leaves no source; the device's own is not
        // used instead.
        auto *file = new QFile(m_replayFile, this);
        if (file->open(QIODevice::ReadOnly)) {
            auto *nmea = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, this);
            nmea->setDevice(file);
            m_source = nmea;
        }
    } else {
        m_source = QGeoPositionInfoSource::createDefaultSource(this);
    }
    if (m_source) {
        connect(m_source, &QGeoPositionInfoSource::positionUpdated, this,
                [this](const QGeoPositionInfo &info) { emit positionUpdated(toPosition(info)); });
        connect(m_source, &QGeoPositionInfoSource::errorOccurred, this, [this](QGeoPositionInfoSource::Error error) {
            emit updateError(u"Position source error %1"_qs.arg(int(error)));
        });
    }
    return m_source;
}

QCoro::Task<LocationPermission> QtGeolocationService::checkPermission()
{
    co_return LocationPermission::unableToDetermine;
}

QCoro::Task<LocationPermission> QtGeolocationService::requestPermission()
{
    co_return LocationPermission::unableToDetermine;
}

QCoro::Task<bool> QtGeolocationService::isLocationServiceEnabled()
{
    // Asking creates the source if that has not been tried yet.
    co_return source() != nullptr;
}

QCoro::Task<std::optional<GeoPosition>> QtGeolocationService::currentPosition(bool highAccuracy)
{
    QPointer<QGeoPositionInfoSource> s = source();
    if (!s)
        co_return std::nullopt;
    if (highAccuracy)
        s->setPreferredPositioningMethods(QGeoPositionInfoSource::SatellitePositioningMethods);
    const QGeoPositionInfo last = s->lastKnownPosition();
    // A known position answers at once, whatever its age, and no update is requested.
    if (last.isValid())
        co_return toPosition(last);
    s->requestUpdate(10000);
    // The wait is two seconds longer than the request's own limit of ten, so a late fix is still
    // caught. The source's error signal does not end the wait.
    const auto info = co_await qCoro(s.data(), &QGeoPositionInfoSource::positionUpdated, std::chrono::seconds(12));
    if (!info || !info->isValid())
        co_return std::nullopt;
    co_return toPosition(*info);
}

void QtGeolocationService::startUpdates()
{
    // Just the step from 0 to 1 starts the source; further subscribers share the running updates.
    if (++m_subscribers == 1) {
        if (QGeoPositionInfoSource *s = source())
            s->startUpdates();
    }
}

void QtGeolocationService::stopUpdates()
{
    // A surplus stop is ignored: a count of -1 would make the next start reach 0 and not start the
    // source.
    if (m_subscribers == 0)
        return;
    if (--m_subscribers == 0 && m_source)
        m_source->stopUpdates();
}

} // namespace hortana::presentation
