// Tile layers of the position maps.
#include "presentation/positions/position_maps.h"

#include "app/startup/app_startup.h"
#include "domain/map/map_utils.h"
#include "domain/map/position_map_tiles.h"
#include "services/map/map_service_settings.h"

namespace hortana::presentation {

namespace {

// Supplies QML with map tile layers and with a centre for a set of points. Each layer request
// gathers its settings anew, so installed settings, or a change in the loaded hosts, take effect
// at the next call and nothing has to be rebuilt. The tile choice itself is made in
// PositionMapTiles; the code here turns its configs into maps with the keys QML reads.
std::optional<PositionMaps::Settings> &installedMapSettings()
{
    static std::optional<PositionMaps::Settings> settings;
    return settings;
}

PositionMaps::Settings currentMapSettings()
{
    // Installed settings replace the whole set: a key left empty there is not filled from the
    // environment file.
    if (installedMapSettings())
        return *installedMapSettings();
    PositionMaps::Settings s;
    s.hosts = services::MapServiceSettings::loadHosts({});
    // Without a startup object or a loaded environment the key stays empty, and the layers are
    // then requested with that empty key.
    if (app::AppStartup *startup = app::AppStartup::instance(); startup && startup->env().isLoaded())
        s.thunderforestKey = startup->env().value(QLatin1String(domain::MapKeys::thunderforestKeyName));
    return s;
}

} // namespace

void PositionMaps::install(std::optional<Settings> s)
{
    installedMapSettings() = std::move(s);
}

QVariantList PositionMaps::layers(bool satellite, bool contours)
{
    const Settings s = currentMapSettings();
    QVariantList list;
    // The order of the configs is kept, as the map stacks them in list order.
    for (const domain::TileLayerConfig &config :
         domain::PositionMapTiles::layers(satellite ? domain::MapStyle::satellite : domain::MapStyle::standard,
                                          contours, s.thunderforestKey, s.hosts)) {
        list.append(QVariantMap{{u"urlTemplate"_qs, config.urlTemplate},
                                {u"attribution"_qs, config.attribution},
                                {u"maxZoom"_qs, config.maxZoom}});
    }
    return list;
}

QVariantMap PositionMaps::topographicLayer()
{
    const domain::TileLayerConfig config = domain::PositionMapTiles::topographic(currentMapSettings().hosts);
    // The limit goes out as maxNativeZoom, unlike the maxZoom of layers(), so QML must read the
    // key that belongs to the call.
    return {{u"urlTemplate"_qs, config.urlTemplate},
            {u"attribution"_qs, config.attribution},
            {u"maxNativeZoom"_qs, domain::PositionMapTiles::topographicNativeMaxZoom}};
}

QVariant PositionMaps::boundsCenter(const QVariantList &points)
{
    QList<domain::LatLng> list;
    for (const QVariant &point : points) {
        const QVariantMap p = point.toMap();
        // A missing or unreadable coordinate becomes 0 and still counts as a point, so callers
        // should pass complete points.
        list.append({p.value(u"latitude"_qs).toDouble(), p.value(u"longitude"_qs).toDouble()});
    }
    // Answered before the calculation, so calculateCenter() is not handed an empty list.
    if (list.isEmpty())
        return {};
    const domain::LatLng middle = domain::MapUtils::calculateCenter(list);
    return QVariantMap{{u"latitude"_qs, middle.latitude}, {u"longitude"_qs, middle.longitude}};
}

} // namespace hortana::presentation
