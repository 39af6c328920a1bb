// The postal-code search against a Nominatim-compatible service, paced and cached.
#include "services/geocoding/postal_code_geocoding_helper.h"

#include "domain/core/logger.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace hortana::services {

using domain::LatLng;
using domain::logger;

namespace {

QString coordinatesText(const LatLng &point)
{
    return QStringLiteral("LatLng(%1, %2)").arg(point.latitude).arg(point.longitude);
}

// A decimal number text as Nominatim writes it; none when it is not one.
std::optional<double> parseDegrees(const std::string &text)
{
    bool ok = false;
    const double value = QString::fromStdString(text).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

PostalCodeGeocodingHelper::PostalCodeGeocodingHelper(QNetworkAccessManager &network, QUrl nominatimBase,
                                                     NominatimPace &pace)
    : m_network(network)
    , m_base(std::move(nominatimBase))
    , m_pace(pace)
{
}

QString PostalCodeGeocodingHelper::keyFor(const QString &countryCode, const QString &postalCode)
{
    return countryCode + u'-' + postalCode;
}

QUrl PostalCodeGeocodingHelper::searchUrl(const QString &countryCode, const QString &postalCode) const
{
    QUrl url = m_base;
    QString path = url.path();
    if (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path + QStringLiteral("/search"));
    // Values go through QUrlQuery so that "&", "=", "#" or blanks in a code
    // cannot add or change parameters.
    QUrlQuery query;
    const auto encoded = [](const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
    query.addQueryItem(QStringLiteral("postalcode"), encoded(postalCode));
    query.addQueryItem(QStringLiteral("countrycodes"), encoded(countryCode.toLower()));
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("json"));
    query.addQueryItem(QStringLiteral("limit"), QStringLiteral("1"));
    url.setQuery(query);
    return url;
}

std::optional<LatLng> PostalCodeGeocodingHelper::cached(const QString &key) const
{
    const auto it = m_cache.constFind(key);
    if (it == m_cache.constEnd())
        return std::nullopt;
    return *it;
}

QCoro::Task<std::optional<LatLng>> PostalCodeGeocodingHelper::resolve(QString countryCode, QString postalCode)
{
    const QString key = keyFor(countryCode, postalCode);
    if (postalCode.size() < 3) {
        logger.debug(u"Invalid postal code for geocoding: "_qs + key);
        co_return std::nullopt;
    }
    if (const auto hit = cached(key)) {
        logger.debug(u"Geocode cache hit for "_qs + key);
        co_return hit;
    }
    logger.debug(u"Geocoding postal code: "_qs + key);
    const QUrl url = searchUrl(countryCode, postalCode);
    co_await m_pace.waitForTurn();
    co_return co_await fetch(key, url);
}

QCoro::Task<std::optional<LatLng>> PostalCodeGeocodingHelper::fetch(QString key, QUrl url)
{
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", "Hortana-App");
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(m_network.get(request),
                                                                   [](QNetworkReply *r) { r->deleteLater(); });
    co_await reply.get();
    try {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid())
            throw std::runtime_error(reply->errorString().toStdString());
        if (status.toInt() != 200) {
            logger.debug(u"Geocode failed HTTP "_qs + QString::number(status.toInt()));
            co_return std::nullopt;
        }
        const QByteArray body = reply->readAll();
        const auto answer = nlohmann::json::parse(body.constBegin(), body.constEnd());
        if (!answer.is_array())
            throw std::runtime_error("the answer is not a list");
        if (answer.empty()) {
            logger.debug(u"No geocode result for "_qs + key);
            co_return std::nullopt;
        }
        // get<std::string> throws on a "lat" or "lon" that is not a text.
        const auto lat = parseDegrees(answer.at(0).at("lat").get<std::string>());
        const auto lon = parseDegrees(answer.at(0).at("lon").get<std::string>());
        if (!lat || !lon) {
            logger.debug(u"Invalid geocode response for "_qs + key);
            co_return std::nullopt;
        }
        const LatLng point{*lat, *lon};
        m_cache.insert(key, point);
        logger.debug(u"Geocode success for "_qs + key + u" → "_qs + coordinatesText(point));
        co_return point;
    } catch (const std::exception &error) {
        logger.error(QStringLiteral("Geocoding exception"), QString::fromUtf8(error.what()));
        co_return std::nullopt;
    }
}

QCoro::Task<QMap<QString, LatLng>> PostalCodeGeocodingHelper::resolveBatch(QList<QVariantMap> items)
{
    logger.debug(QStringLiteral("Starting parallel geocoding for %1 postal codes").arg(items.size()));
    struct Pending
    {
        QString key;
        QCoro::Task<std::optional<LatLng>> task;
    };
    std::vector<Pending> pending;
    pending.reserve(static_cast<size_t>(items.size()));
    // All are started before the first is awaited; the pacing spaces them out.
    for (const QVariantMap &item : items) {
        const QString postal = item.value(QStringLiteral("postalCode")).toString();
        const QString country = item.value(QStringLiteral("countryCode")).toString();
        pending.push_back({keyFor(country, postal), resolve(country, postal)});
    }
    QMap<QString, LatLng> found;
    for (Pending &p : pending) {
        if (const auto point = co_await p.task)
            found.insert(p.key, *point);
    }
    logger.debug(QStringLiteral("Parallel geocoding finished (%1 success)").arg(found.size()));
    co_return found;
}

} // namespace hortana::services
