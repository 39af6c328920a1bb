// Ground elevation of a map point from the installation's Open-Elevation lookup service.
#pragma once

#include "domain/geo/geo_point.h"
#include "domain/map/map_service_hosts.h"

#include <QCoro/QCoroTask>
#include <QUrl>

#include <optional>

class QNetworkAccessManager;

namespace hortana::services {

class ElevationLookup final
{
public:
    static constexpr int timeoutMilliseconds = 15000;

    // `network` must outlive every lookup; the service is the hosts' elevation base URL.
    ElevationLookup(QNetworkAccessManager &network, const domain::MapServiceHosts &hosts);

    // The elevation in metres, or none on any failure (logged, never thrown).
    [[nodiscard]] QCoro::Task<std::optional<double>> getElevation(domain::GeoPoint point) const;

    // GET <base>/api/v1/lookup?locations=<latitude>,<longitude>
    [[nodiscard]] QUrl lookupUrl(const domain::GeoPoint &point) const;

private:
    QNetworkAccessManager &m_network;
    QUrl m_baseUrl;
};

} // namespace hortana::services
