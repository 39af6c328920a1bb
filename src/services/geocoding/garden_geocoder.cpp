// The gardens' postal-code geocoding run.
#include "services/geocoding/garden_geocoder.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_query.h"
#include "infrastructure/cloud/cloud_service.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace hortana::services {

using domain::LatLng;
using infrastructure::CloudQuery;

namespace {

// A text of a row, empty for a missing or null value; numbers as written.
QString rowText(const nlohmann::ordered_json &row, const char *key)
{
    const auto found = row.find(key);
    if (found == row.end() || found->is_null())
        return {};
    if (found->is_string())
        return QString::fromStdString(found->get<std::string>()).trimmed();
    return QString::fromStdString(found->dump());
}

// Nominatim writes degrees as decimal texts.
double degrees(const nlohmann::json &place, const char *key)
{
    const auto &value = place.at(key);
    bool ok = value.is_number();
    double parsed = ok ? value.get<double>() : 0.0;
    if (value.is_string())
        parsed = QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        throw std::runtime_error(std::string("\"") + key + "\" is not a number: " + value.dump());
    return parsed;
}

} // namespace

GardenGeocoder::GardenGeocoder(infrastructure::CloudService &cloud, QNetworkAccessManager &network, QUrl nominatimBase,
                               NominatimPace &pace)
    : m_cloud(cloud)
    , m_network(network)
    , m_base(std::move(nominatimBase))
    , m_sharedPace(pace)
{
}

QUrl GardenGeocoder::searchUrl(const QString &postalCode, const QString &countryCode) const
{
    QUrl url = m_base;
    QString path = url.path();
    if (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path + u"/search"_qs);
    // Encoded values, so a code holding "&" or "=" cannot add parameters.
    const auto encoded = [](const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
    QUrlQuery query;
    query.addQueryItem(u"postalcode"_qs, encoded(postalCode));
    query.addQueryItem(u"country"_qs, encoded(countryCode));
    query.addQueryItem(u"format"_qs, u"json"_qs);
    query.addQueryItem(u"limit"_qs, u"1"_qs);
    url.setQuery(query);
    return url;
}

QCoro::Task<> GardenGeocoder::waitForTurn()
{
    // Timers may fire a little early: wait until the time has really come.
    while (!m_nextRequest.hasExpired())
        co_await QCoro::sleepFor(std::chrono::milliseconds(m_nextRequest.remainingTime() + 1));
    // Then the process's one pace, shared with the other screens that ask the same service.
    co_await m_sharedPace.waitForTurn();
}

QCoro::Task<std::optional<LatLng>> GardenGeocoder::fetchCoordinates(QString postalCode, QString countryCode)
{
    QNetworkRequest request(searchUrl(postalCode, countryCode));
    request.setRawHeader("User-Agent", "Hortana-App");
    co_await waitForTurn();
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(m_network.get(request),
                                                                   [](QNetworkReply *r) { r->deleteLater(); });
    co_await reply.get();
    // The pause counts from the answer, so the service sees the next request at least that
    // long after this one however long either took on the way.
    m_nextRequest = QDeadlineTimer(pauseAfterRequest, Qt::PreciseTimer);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw std::runtime_error(reply->errorString().toStdString());
    if (status.toInt() != 200) {
        domain::logger.debug(u"Nominatim request failed: "_qs + QString::number(status.toInt()));
        co_return std::nullopt;
    }
    const QByteArray body = reply->readAll();
    const auto answer = nlohmann::json::parse(body.constBegin(), body.constEnd());
    if (!answer.is_array())
        throw std::runtime_error("the answer is not a list");
    if (answer.empty())
        co_return std::nullopt;
    co_return LatLng{degrees(answer.at(0), "lat"), degrees(answer.at(0), "lon")};
}

QCoro::Task<bool> GardenGeocoder::geocodeMissingGardens()
{
    if (m_running)
        co_return false;
    m_running = true;
    const auto done = qScopeGuard([this] { m_running = false; });
    auto read = m_cloud.list(
        CloudQuery::from(u"gardens"_qs).select(u"id, postal_code, country_code"_qs).orFilter(u"lat.is.null,lon.is.null"_qs));
    const nlohmann::ordered_json gardens = co_await std::move(read);
    for (const auto &garden : gardens) {
        const QString id = rowText(garden, "id");
        const QString postalCode = rowText(garden, "postal_code");
        const QString countryCode = rowText(garden, "country_code");
        if (id.isEmpty() || postalCode.isEmpty() || countryCode.isEmpty())
            continue;
        try {
            auto lookup = fetchCoordinates(postalCode, countryCode);
            const std::optional<LatLng> point = co_await std::move(lookup);
            if (!point)
                continue;
            auto write = m_cloud.execute(CloudQuery::from(u"gardens"_qs)
                                             .update({{"lat", point->latitude}, {"lon", point->longitude}})
                                             .eq(u"id"_qs, id));
            (void)co_await std::move(write);
        } catch (const std::exception &error) {
            domain::trackLog(u"error"_qs, u"Geocoding failed for garden "_qs + id, QString::fromUtf8(error.what()));
        }
    }
    co_return true;
}

} // namespace hortana::services
