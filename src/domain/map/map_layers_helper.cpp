// Tile URL templates, keys and attributions of the base map styles.
#include "domain/map/map_layers_helper.h"

#include <QUrl>

namespace hortana::domain {

namespace {

QString trimmedHost(QString host)
{
    while (host.endsWith(u'/'))
        host.chop(1);
    return host;
}

// Keys go into the query percent-encoded, so a key cannot change the URL's shape.
QString withKey(const QString &base, const char *queryKey, const QString &key)
{
    return base + u'?' + QLatin1String(queryKey) + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(key));
}

} // namespace

QString mapStyleName(MapStyle style)
{
    switch (style) {
    case MapStyle::standard:
        return QStringLiteral("MapStyle.standard");
    case MapStyle::satellite:
        return QStringLiteral("MapStyle.satellite");
    case MapStyle::contour:
        return QStringLiteral("MapStyle.contour");
    }
    return QStringLiteral("MapStyle.contour");
}

QString mapTypeName(MapType type)
{
    return type == MapType::satellite ? QStringLiteral("MapType.satellite") : QStringLiteral("MapType.standard");
}

MapResult<QList<TileLayerConfig>> MapLayersHelper::getTileLayers(MapStyle style, const std::optional<MapKeys> &keys,
                                                                 const MapServiceHosts &hosts)
{
    if (!keys)
        return std::unexpected(MapError::EnvironmentNotInitialised);
    const QString &mapboxKey = keys->mapbox;
    const QString &thunderforestKey = keys->thunderforest;
    TileLayerConfig config;
    config.subdomains = {u"a"_qs, u"b"_qs, u"c"_qs};
    config.maxZoom = 25;
    switch (style) {
    case MapStyle::standard:
        config.urlTemplate = trimmedHost(hosts.openStreetMapTiles) + u"/{z}/{x}/{y}.png"_qs;
        config.attribution = u"© OpenStreetMap contributors"_qs;
        break;
    case MapStyle::satellite:
        config.urlTemplate =
            withKey(trimmedHost(hosts.mapbox) + u"/styles/v1/mapbox/satellite-v9/tiles/256/{z}/{x}/{y}@2x"_qs,
                    "access_token", mapboxKey);
        config.attribution = u"© Mapbox, DigitalGlobe"_qs;
        break;
    default:
        config.urlTemplate =
            withKey(trimmedHost(hosts.thunderforest) + u"/outdoors/{z}/{x}/{y}.png"_qs, "apikey", thunderforestKey);
        config.attribution = u"© Thunderforest, © OpenStreetMap contributors"_qs;
        config.ownTileProvider = true;
        break;
    }
    return QList<TileLayerConfig>{config};
}

} // namespace hortana::domain
