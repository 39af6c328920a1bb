// The address search against a Nominatim-compatible service.
#include "services/geocoding/address_geocoder.h"

#include "domain/core/logger.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace hortana::services {

using domain::LatLng;
using domain::logger;

namespace {

// Nominatim sends the degrees as texts.
double degrees(const nlohmann::json &value)
{
    bool ok = false;
    const double number = QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        throw std::runtime_error("unreadable coordinates");
    return number;
}

} // namespace

AddressGeocoder::AddressGeocoder(QNetworkAccessManager &network, QUrl nominatimBase, QString productUrl,
                                 NominatimPace &pace, std::chrono::milliseconds timeout)
    : m_network(network)
    , m_base(std::move(nominatimBase))
    , m_productUrl(std::move(productUrl))
    , m_pace(pace)
    , m_timeout(timeout)
{
}

QNetworkRequest AddressGeocoder::request(const QString &address) const
{
    QUrl url = m_base;
    QString path = url.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path + u"/search"_qs);
    // Encoded by hand: QUrlQuery would leave "&", "=" and "#" of the text as they are.
    QUrlQuery query;
    query.addQueryItem(u"q"_qs, QString::fromLatin1(QUrl::toPercentEncoding(address)));
    query.addQueryItem(u"format"_qs, u"json"_qs);
    query.addQueryItem(u"limit"_qs, u"1"_qs);
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", "Hortana/1.6 (" + m_productUrl.toUtf8() + ')');
    request.setRawHeader("Accept-Language", acceptLanguage);
    request.setTransferTimeout(int(m_timeout.count()));
    return request;
}

QCoro::Task<std::optional<LatLng>> AddressGeocoder::geocode(QString address)
{
    const QNetworkRequest request = this->request(address);
    co_await m_pace.waitForTurn();
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(m_network.get(request),
                                                                   [](QNetworkReply *r) { r->deleteLater(); });
    co_await reply.get();
    try {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // The reply's own error text holds the URL, and so the address: only its code is told.
        if (!status.isValid())
            throw std::runtime_error("network error " + std::to_string(int(reply->error())));
        if (status.toInt() != 200) {
            logger.debug(u"Nominatim returned status "_qs + QString::number(status.toInt()));
            co_return std::nullopt;
        }
        const QByteArray body = reply->readAll();
        const auto answer = nlohmann::json::parse(body.constBegin(), body.constEnd());
        if (!answer.is_array() || answer.empty())
            co_return std::nullopt;
        co_return LatLng{degrees(answer.at(0).at("lat")), degrees(answer.at(0).at("lon"))};
    } catch (const std::exception &error) {
        logger.error(u"Nominatim geocode failed → "_qs, QString::fromUtf8(error.what()));
        co_return std::nullopt;
    }
}

} // namespace hortana::services
