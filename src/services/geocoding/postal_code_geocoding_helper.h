// Coordinates of a postal code in a country from a Nominatim postal-code search,
// one code at a time or many at once, with a cache of every success.
#pragma once

#include "domain/map/lat_lng.h"

#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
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
    // The public Nominatim service allows at most one request per second.
    static constexpr std::chrono::milliseconds defaultRequestInterval{1000};

    // `network` must outlive every call; `nominatimBase` is the service's
    // address (a setting of the installation). The app keeps one helper for
    // the life of the process, so its cache and pacing are process-wide.
    PostalCodeGeocodingHelper(QNetworkAccessManager &network, QUrl nominatimBase,
                              std::chrono::milliseconds requestInterval = defaultRequestInterval);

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
    // Waits for this request's turn so that requests start at least one
    // interval apart, also when many are started at once.
    [[nodiscard]] QCoro::Task<> waitForTurn();
    [[nodiscard]] QCoro::Task<std::optional<domain::LatLng>> fetch(QString key, QUrl url);

    QNetworkAccessManager &m_network;
    QUrl m_base;
    std::chrono::milliseconds m_interval;
    // When the next request may start.
    QDeadlineTimer m_nextSlot;
    bool m_anySent = false;
    QHash<QString, domain::LatLng> m_cache;
};

} // namespace hortana::services
