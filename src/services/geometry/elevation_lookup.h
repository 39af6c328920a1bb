// Ground elevation of a map point from an Open-Elevation compatible lookup service.
#pragma once

#include "domain/geo/geo_point.h"

#include <QCoro/QCoroTask>
#include <QUrl>

#include <optional>

class QNetworkAccessManager;

namespace hortana::services {

class ElevationLookup final
{
public:
    static constexpr auto defaultBaseUrl = "https://api.open-elevation.com";
    static constexpr int timeoutMilliseconds = 15000;

    // `network` must outlive every lookup; `baseUrl` is the installation's setting.
    explicit ElevationLookup(QNetworkAccessManager &network, QUrl baseUrl = QUrl(QString::fromLatin1(defaultBaseUrl)));

    // The elevation in metres, or none on any failure (logged, never thrown).
    [[nodiscard]] QCoro::Task<std::optional<double>> getElevation(domain::GeoPoint point) const;

    // GET <base>/api/v1/lookup?locations=<latitude>,<longitude>
    [[nodiscard]] QUrl lookupUrl(const domain::GeoPoint &point) const;

private:
    QNetworkAccessManager &m_network;
    QUrl m_baseUrl;
};

} // namespace hortana::services
