// The geolocation service over Qt Positioning (GeoClue2 on Linux desktops), or
// over an NMEA log replayed for demos. Qt 6.4 has no permission API: the
// permission is undeterminable and the service counts as off without a source.
#pragma once

#include "services/location/geolocation_service.h"

#include <QPointer>

class QGeoPositionInfoSource;

namespace hortana::presentation {

class QtGeolocationService final : public services::GeolocationService
{
    Q_OBJECT

public:
    // `nmeaReplayFile` set: positions come from that log, replayed at its own pace.
    explicit QtGeolocationService(QString nmeaReplayFile = {}, QObject *parent = nullptr);
    ~QtGeolocationService() override;

    QCoro::Task<services::LocationPermission> checkPermission() override;
    QCoro::Task<services::LocationPermission> requestPermission() override;
    QCoro::Task<bool> isLocationServiceEnabled() override;
    QCoro::Task<std::optional<services::GeoPosition>> currentPosition(bool highAccuracy) override;
    void startUpdates() override;
    void stopUpdates() override;

private:
    QGeoPositionInfoSource *source();

    QString m_replayFile;
    QPointer<QGeoPositionInfoSource> m_source;
    bool m_triedSource = false;
    int m_subscribers = 0;
};

} // namespace hortana::presentation
