// Coordinates of a typed address from a Nominatim search: one place, paced with every
// other Nominatim request of the process, given up after a time limit.
#pragma once

#include "domain/map/lat_lng.h"
#include "services/geocoding/nominatim_pace.h"

#include <QCoro/QCoroTask>
#include <QNetworkRequest>
#include <QUrl>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace hortana::services {

class AddressGeocoder final
{
public:
    static constexpr std::chrono::milliseconds defaultTimeout{10000};
    static constexpr auto acceptLanguage = "de,en;q=0.8";

    // `network` and `pace` must outlive every call. `nominatimBase` and `productUrl` (named in
    // the User-Agent) are settings of the installation.
    AddressGeocoder(QNetworkAccessManager &network, QUrl nominatimBase, QString productUrl,
                    NominatimPace &pace = NominatimPace::shared(),
                    std::chrono::milliseconds timeout = defaultTimeout);

    // GET <base>/search?q=<address>&format=json&limit=1 with the User-Agent and Accept-Language.
    [[nodiscard]] QNetworkRequest request(const QString &address) const;

    // The first place found, or none on any failure (never throws). The address is kept out of
    // the logs: it says where a user lives.
    [[nodiscard]] QCoro::Task<std::optional<domain::LatLng>> geocode(QString address);

private:
    QNetworkAccessManager &m_network;
    QUrl m_base;
    QString m_productUrl;
    NominatimPace &m_pace;
    std::chrono::milliseconds m_timeout;
};

} // namespace hortana::services
