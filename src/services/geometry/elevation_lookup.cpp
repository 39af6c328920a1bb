// The elevation lookup over HTTP.
#include "services/geometry/elevation_lookup.h"

#include "domain/core/logger.h"
#include "services/map/map_service_settings.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <memory>

namespace hortana::services {

namespace {

QString coordinate(double degrees)
{
    return QString::number(degrees, 'g', QLocale::FloatingPointShortest);
}

void logFailure(const QString &error)
{
    domain::logger.error(QStringLiteral("❌ Error fetching elevation: ") + error);
}

} // namespace

ElevationLookup::ElevationLookup(QNetworkAccessManager &network, const domain::MapServiceHosts &hosts)
    : m_network(network)
    , m_baseUrl(hosts.openElevation)
{
}

QUrl ElevationLookup::lookupUrl(const domain::GeoPoint &point) const
{
    QUrl url = m_baseUrl;
    QString path = url.path();
    if (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path + QStringLiteral("/api/v1/lookup"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("locations"), coordinate(point.latitude) + u',' + coordinate(point.longitude));
    url.setQuery(query);
    return url;
}

QCoro::Task<std::optional<double>> ElevationLookup::getElevation(domain::GeoPoint point) const
{
    QNetworkRequest request(lookupUrl(point));
    request.setTransferTimeout(timeoutMilliseconds);
    request.setHeader(QNetworkRequest::UserAgentHeader, MapServiceSettings::userAgent());
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(m_network.get(request),
                                                                   [](QNetworkReply *r) { r->deleteLater(); });
    co_await reply.get();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        logFailure(reply->errorString());
        co_return std::nullopt;
    }
    if (status.toInt() != 200) {
        logFailure(QStringLiteral("HTTP status %1").arg(status.toInt()));
        co_return std::nullopt;
    }
    try {
        const QByteArray body = reply->readAll();
        const auto answer = nlohmann::json::parse(body.constBegin(), body.constEnd());
        const auto &elevation = answer.at("results").at(0).at("elevation");
        if (!elevation.is_number()) {
            logFailure(QStringLiteral("elevation is not a number: ") + QString::fromStdString(elevation.dump()));
            co_return std::nullopt;
        }
        co_return elevation.get<double>();
    } catch (const std::exception &error) {
        logFailure(QString::fromUtf8(error.what()));
        co_return std::nullopt;
    }
}

} // namespace hortana::services
