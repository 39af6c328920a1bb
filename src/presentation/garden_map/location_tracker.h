// The device's position on the garden map: a one-shot query and the tracker
// that follows positions after asking for the permission (with an explanation
// first when it was denied before).
#pragma once

#include "domain/map/lat_lng.h"
#include "services/location/geolocation_service.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::presentation {

// One position with high accuracy after the permission check; none on any failure.
[[nodiscard]] QCoro::Task<std::optional<domain::LatLng>> getCurrentLocation(services::GeolocationService *service);

class LocationTracker final
{
public:
    using OnPosition = std::function<void(domain::LatLng point, std::optional<double> heading)>;
    using OnError = std::function<void(const QString &message)>;
    // Shows the explanation dialog; true when the user chose to continue.
    using Explain = std::function<QCoro::Task<bool>()>;

    LocationTracker(services::GeolocationService *service, OnPosition onPosition, OnError onError, Explain explain);
    ~LocationTracker();
    LocationTracker(const LocationTracker &) = delete;
    LocationTracker &operator=(const LocationTracker &) = delete;

    // Completes once the stream is subscribed or the start has failed (the error
    // callback then has the reason).
    [[nodiscard]] QCoro::Task<void> startTracking();
    void stopTracking();
    [[nodiscard]] bool isTracking() const { return bool(m_subscription); }

private:
    [[nodiscard]] QCoro::Task<bool> checkPermissions();

    QPointer<services::GeolocationService> m_service;
    OnPosition m_onPosition;
    OnError m_onError;
    Explain m_explain;
    QMetaObject::Connection m_subscription;
    // Cleared when the tracker goes: a start still waiting for the permission
    // dialog or the service then touches nothing of it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace hortana::presentation
