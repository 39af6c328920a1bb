// The platform's network state.
#include "app/connectivity/network_status_source.h"

#include <QNetworkInformation>

namespace hortana::app {

PlatformNetworkStatusSource::PlatformNetworkStatusSource(QObject *parent)
    : NetworkStatusSource(parent)
{
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    if (auto *info = QNetworkInformation::instance()) {
        connect(info, &QNetworkInformation::reachabilityChanged, this, [this] { emit changed(current()); });
        connect(info, &QNetworkInformation::transportMediumChanged, this, [this] { emit changed(current()); });
    }
}

QList<ConnectivityResult> PlatformNetworkStatusSource::current() const
{
    const auto *info = QNetworkInformation::instance();
    if (!info || info->reachability() == QNetworkInformation::Reachability::Unknown)
        return {ConnectivityResult::other};
    if (info->reachability() == QNetworkInformation::Reachability::Disconnected)
        return {ConnectivityResult::none};
    switch (info->transportMedium()) {
    case QNetworkInformation::TransportMedium::Ethernet:
        return {ConnectivityResult::ethernet};
    case QNetworkInformation::TransportMedium::WiFi:
        return {ConnectivityResult::wifi};
    case QNetworkInformation::TransportMedium::Cellular:
        return {ConnectivityResult::mobile};
    default:
        return {ConnectivityResult::other};
    }
}

} // namespace hortana::app
