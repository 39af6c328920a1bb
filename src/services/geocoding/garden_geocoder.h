// Fills in the missing map position of the cloud's gardens from their postal code and
// country, one garden after another, at the pace the public Nominatim service allows.
#pragma once

#include "domain/map/lat_lng.h"
#include "services/geocoding/nominatim_pace.h"

#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QUrl>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::services {

class GardenGeocoder final
{
public:
    // The pause from one answer of this geocoder to its next request: more than the
    // shared pace, as the maintenance run sends many requests in a row.
    static constexpr std::chrono::milliseconds pauseAfterRequest{1200};

    // All must outlive every run; `nominatimBase` is the service's address.
    GardenGeocoder(infrastructure::CloudService &cloud, QNetworkAccessManager &network, QUrl nominatimBase,
                   NominatimPace &pace = NominatimPace::shared());

    // Writes the first hit of each garden lacking "lat" or "lon" into both. Per-garden
    // failures are logged and the run goes on; a failed read of the gardens throws.
    // False, and nothing sent, while another run of this geocoder is under way.
    [[nodiscard]] QCoro::Task<bool> geocodeMissingGardens();
    [[nodiscard]] bool isRunning() const { return m_running; }

    // GET <base>/search?postalcode=..&country=..&format=json&limit=1
    [[nodiscard]] QUrl searchUrl(const QString &postalCode, const QString &countryCode) const;
    // The first hit; none for an empty answer or a status other than 200. Network
    // failures and answers that cannot be read throw.
    [[nodiscard]] QCoro::Task<std::optional<domain::LatLng>> fetchCoordinates(QString postalCode, QString countryCode);

private:
    [[nodiscard]] QCoro::Task<> waitForTurn();

    infrastructure::CloudService &m_cloud;
    QNetworkAccessManager &m_network;
    QUrl m_base;
    NominatimPace &m_sharedPace;
    QDeadlineTimer m_nextRequest{Qt::PreciseTimer};
    bool m_running = false;
};

} // namespace hortana::services
