// Device positions for the garden map. Positions are never logged.
#include "presentation/garden_map/location_tracker.h"

namespace hortana::presentation {

using services::LocationPermission;

// Asks the device for its position, once or as a stream, after settling the permission. This
// function is the single request and gives nullopt on refusal or when no position comes.
// LocationTracker's startTracking() goes through checkPermissions(), then the service check, then
// connects and starts updates; stopTracking() undoes the last two. The service or the tracker may
// be gone when a co_await resumes, so a QPointer and the shared m_alive flag are tested again
// before use.
QCoro::Task<std::optional<domain::LatLng>> getCurrentLocation(services::GeolocationService *service)
{
    QPointer<services::GeolocationService> s = service;
    if (!s)
        co_return std::nullopt;
    LocationPermission permission = co_await s->checkPermission();
    if (permission == LocationPermission::denied && s)
        permission = co_await s->requestPermission();
    if (!s || permission == LocationPermission::denied || permission == LocationPermission::deniedForever)
        co_return std::nullopt;
    const std::optional<services::GeoPosition> position = co_await s->currentPosition(true);
    if (!position)
        co_return std::nullopt;
    co_return domain::LatLng{position->latitude, position->longitude};
}

LocationTracker::LocationTracker(services::GeolocationService *service, OnPosition onPosition, OnError onError,
                                 Explain explain)
    : m_service(service)
    , m_onPosition(std::move(onPosition))
    , m_onError(std::move(onError))
    , m_explain(std::move(explain))
{
}

// The flag is cleared for coroutines still suspended, which hold their own reference to it. The
// position handler captures `this` but is bound to the service, so it has to be disconnected here.
LocationTracker::~LocationTracker()
{
    *m_alive = false;
    stopTracking();
}

QCoro::Task<bool> LocationTracker::checkPermissions()
{
    // This copy lives in the coroutine frame and stays readable after the tracker is destroyed.
    const std::shared_ptr<const bool> alive = m_alive;
    QPointer<services::GeolocationService> s = m_service;
    if (!s)
        co_return false;
    LocationPermission permission = co_await s->checkPermission();
    if (!*alive || permission == LocationPermission::deniedForever)
        co_return false;
    if (permission == LocationPermission::denied) {
        // co_await stays out of conditional expressions: g++ 12 miscompiles it there.
        bool proceed = false;
        // Without an explain callback `proceed` stays false, and the permission is not requested.
        if (m_explain) {
            QCoro::Task<bool> explaining = m_explain();
            proceed = co_await std::move(explaining);
        }
        if (!*alive || !proceed || !s)
            co_return false;
        permission = co_await s->requestPermission();
    }
    co_return permission != LocationPermission::denied && permission != LocationPermission::deniedForever;
}

QCoro::Task<void> LocationTracker::startTracking()
{
    const std::shared_ptr<const bool> alive = m_alive;
    const bool permitted = co_await checkPermissions();
    // Tested before `permitted`, since a destroyed tracker also yields false and m_onError would
    // then be gone.
    if (!*alive)
        co_return;
    if (!permitted) {
        m_onError(u"Location permissions not granted"_qs);
        co_return;
    }
    QPointer<services::GeolocationService> s = m_service;
    const bool enabled = s && co_await s->isLocationServiceEnabled();
    if (!*alive)
        co_return;
    if (!enabled || !s) {
        m_onError(u"Location service disabled"_qs);
        co_return;
    }
    // Nothing suspends between this test and the connect, so two overlapping starts cannot both
    // subscribe.
    if (m_subscription)
        co_return;
    m_subscription = QObject::connect(s, &services::GeolocationService::positionUpdated, s,
                                      [this](const services::GeoPosition &position) {
                                          // A heading of exactly 0 means the device reported none.
                                          const std::optional<double> heading =
                                              position.heading == 0.0 ? std::nullopt : std::optional(position.heading);
                                          m_onPosition({position.latitude, position.longitude}, heading);
                                      });
    // Started after connecting, so that an update sent at once is not missed.
    s->startUpdates();
}

void LocationTracker::stopTracking()
{
    // Makes repeated calls harmless: stopUpdates() runs only after a start that got as far as
    // subscribing.
    if (!m_subscription)
        return;
    QObject::disconnect(m_subscription);
    m_subscription = {};
    if (m_service)
        m_service->stopUpdates();
}

} // namespace hortana::presentation
