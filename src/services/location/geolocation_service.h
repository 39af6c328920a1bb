// Where the device is: the permission to ask, whether location is on, one
// position, and a stream of positions with heading.
#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QObject>

#include <optional>

namespace hortana::services {

enum class LocationPermission { denied, deniedForever, whileInUse, always, unableToDetermine };

struct GeoPosition
{
    double latitude = 0.0;
    double longitude = 0.0;
    // Degrees clockwise from north; 0 when the source reports none.
    double heading = 0.0;
    QDateTime timestamp;
    friend bool operator==(const GeoPosition &, const GeoPosition &) = default;
};

class GeolocationService : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] virtual QCoro::Task<LocationPermission> checkPermission() = 0;
    // The platform's own prompt.
    [[nodiscard]] virtual QCoro::Task<LocationPermission> requestPermission() = 0;
    [[nodiscard]] virtual QCoro::Task<bool> isLocationServiceEnabled() = 0;
    // One position; none when it cannot be had.
    [[nodiscard]] virtual QCoro::Task<std::optional<GeoPosition>> currentPosition(bool highAccuracy) = 0;
    // The stream: positions arrive through `positionUpdated` while at least one subscriber runs it.
    virtual void startUpdates() = 0;
    virtual void stopUpdates() = 0;

signals:
    void positionUpdated(const hortana::services::GeoPosition &position);
    void updateError(const QString &message);
};

} // namespace hortana::services
