// Tile layers of the position maps.
#include "domain/map/position_map_tiles.h"

#include "domain/map/map_layers_helper.h"

namespace hortana::domain {

namespace {
QString withoutTrailingSlash(QString host)
{
    while (host.endsWith(u'/'))
        host.chop(1);
    return host;
}
} // namespace

QList<TileLayerConfig> PositionMapTiles::layers(MapStyle style, bool showContours, const QString &thunderforestKey,
                                                const MapServiceHosts &hosts)
{
    QList<TileLayerConfig> layers;
    if (style == MapStyle::satellite) {
        const QString host = withoutTrailingSlash(hosts.esriImagery);
        TileLayerConfig satellite;
        // Esri numbers its tiles row before column.
        satellite.urlTemplate = host + u"/ArcGIS/rest/services/World_Imagery/MapServer/tile/{z}/{y}/{x}"_qs;
        satellite.attribution = u"© Esri, DigitalGlobe, Earthstar Geographics"_qs;
        layers.append(satellite);
    } else if (const auto standard = MapLayersHelper::getTileLayers(MapStyle::standard, MapKeys{}, hosts)) {
        layers.append(standard->first());
    }
    if (showContours) {
        const auto contours =
            MapLayersHelper::getTileLayers(MapStyle::contour, MapKeys{QString(), thunderforestKey}, hosts);
        if (contours) {
            TileLayerConfig outdoor = contours->first();
            outdoor.maxZoom = contourMaxZoom;
            layers.append(outdoor);
        }
    }
    return layers;
}

TileLayerConfig PositionMapTiles::topographic(const MapServiceHosts &hosts)
{
    TileLayerConfig topographic;
    topographic.urlTemplate = withoutTrailingSlash(hosts.openTopoMap) + u"/{z}/{x}/{y}.png"_qs;
    topographic.attribution = u"© OpenTopoMap (CC-BY-SA)"_qs;
    topographic.ownTileProvider = true;
    return topographic;
}

} // namespace hortana::domain
