// Coordinates of a postal code in a country from a Nominatim postal-code search,
// one code at a time or many at once, with a cache of every success.
#pragma once

#include "domain/map/lat_lng.h"
#include "services/geocoding/nominatim_pace.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QMap>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace hortana::services {

class PostalCodeGeocodingHelper final
{
public:
    // `network` and `pace` must outlive every call; `nominatimBase` is the service's
    // address (a setting of the installation). The app keeps one helper for the life
    // of the process, so its cache is process-wide; the pace is the process's one.
    PostalCodeGeocodingHelper(QNetworkAccessManager &network, QUrl nominatimBase,
                              NominatimPace &pace = NominatimPace::shared());

    // Country code unchanged, "-", postal code unchanged ("DE-10115").
    [[nodiscard]] static QString keyFor(const QString &countryCode, const QString &postalCode);

    // GET <base>/search?postalcode=..&countrycodes=<lower case>&format=json&limit=1
    [[nodiscard]] QUrl searchUrl(const QString &countryCode, const QString &postalCode) const;

    // The coordinates, or none on any failure (never throws). A postal code of
    // fewer than 3 characters sends no request; a cached key neither.
    [[nodiscard]] QCoro::Task<std::optional<domain::LatLng>> resolve(QString countryCode, QString postalCode);

    // Every item's "postalCode" and "countryCode" (missing counts as empty),
    // started together; the map holds only the keys that were found.
    [[nodiscard]] QCoro::Task<QMap<QString, domain::LatLng>> resolveBatch(QList<QVariantMap> items);

    [[nodiscard]] std::optional<domain::LatLng> cached(const QString &key) const;

private:
    [[nodiscard]] QCoro::Task<std::optional<domain::LatLng>> fetch(QString key, QUrl url);

    QNetworkAccessManager &m_network;
    QUrl m_base;
    NominatimPace &m_pace;
    QHash<QString, domain::LatLng> m_cache;
};

} // namespace hortana::services
