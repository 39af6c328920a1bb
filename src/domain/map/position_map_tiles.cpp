// Tile layers of the position maps.
#include "domain/map/position_map_tiles.h"

#include "domain/map/map_layers_helper.h"

namespace hortana::domain {

QList<TileLayerConfig> PositionMapTiles::layers(MapStyle style, bool showContours, const QString &thunderforestKey,
                                                const MapServiceHosts &hosts)
{
    QList<TileLayerConfig> layers;
    if (style == MapStyle::satellite) {
        QString host = hosts.esriImagery;
        while (host.endsWith(u'/'))
            host.chop(1);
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

} // namespace hortana::domain
