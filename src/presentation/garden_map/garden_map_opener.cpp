// Opening the garden map.
#include "presentation/garden_map/garden_map_opener.h"

#include "domain/map/country_map_view.h"
#include "presentation/core/app_state_access.h"
#include "presentation/core/connectivity_status.h"
#include "presentation/core/dialogs.h"
#include "presentation/core/navigation_destinations.h"
#include "domain/geo/geo_point.h"
#include "domain/geometry/geometry_utils.h"
#include "domain/map/map_layers_helper.h"
#include "services/map/map_service_settings.h"
#include "presentation/garden/garden_detail_page_state.h"

#include <QQmlComponent>
#include <QQuickItem>

#include <cmath>

namespace hortana::presentation {

using domain::Garden;

namespace {

std::optional<GardenMapOpener::Backend> &installed()
{
    static std::optional<GardenMapOpener::Backend> backend;
    return backend;
}

GardenMapOpener::Backend appBackend()
{
    GardenMapOpener::Backend backend;
    const GardenBlocAccess gardens = appGardenBloc();
    backend.garden = [gardens](qint64 id) -> std::optional<Garden> {
        const application::GardenState state = gardens.state();
        if (const Garden *garden = gardenOfState(state, id))
            return *garden;
        return std::nullopt;
    };
    backend.sendGarden = gardens.send;
    backend.online = [] { return ConnectivityStatus::instance().online(); };
    backend.pushMap = [](const QVariantMap &garden) {
        return NavigationDestinations::activate({{u"verb"_qs, u"push"_qs},
                                                 {u"route"_qs, u"GardenMapRoute"_qs},
                                                 {u"args"_qs, QVariantMap{{u"garden"_qs, garden}}}});
    };
    backend.openEditor = [](const QVariantMap &garden, double latitude, double longitude, double zoom) {
        QQuickItem *host = Dialogs::host(nullptr);
        QQmlEngine *engine = host ? qmlEngine(host) : nullptr;
        if (!engine)
            return;
        QQmlComponent component(engine, QUrl(u"qrc:/qt/qml/Hortana/Neighbours/GardenPositionFullscreenPage.qml"_qs));
        Dialogs::open(&component, host,
                      {{u"garden"_qs, garden},
                       {u"startLatitude"_qs, latitude},
                       {u"startLongitude"_qs, longitude},
                       {u"startZoom"_qs, zoom},
                       {u"showDrawHint"_qs, true}});
    };
    return backend;
}

GardenMapOpener::Backend backend()
{
    return installed() ? *installed() : appBackend();
}

} // namespace

GardenMapOpener *GardenMapOpener::create(QQmlEngine *, QJSEngine *)
{
    // The navigation's map items (bottom bars, section destinations) open the same way.
    NavigationDestinations::setGardenMapOpener([](const QVariantMap &garden) { open(garden); });
    return new GardenMapOpener();
}

void GardenMapOpener::install(std::optional<Backend> b)
{
    installed() = std::move(b);
}

QString GardenMapOpener::open(const QVariantMap &gardenArgument)
{
    const Backend b = backend();
    bool ok = false;
    const qint64 id = gardenArgument.value(u"id"_qs).toLongLong(&ok);
    const std::optional<Garden> garden = ok && b.garden ? b.garden(id) : std::nullopt;
    if (!garden)
        return {};
    // Geo data that cannot be read as points counts as no boundary.
    if (!garden->geoLatLngPoints().isEmpty()) {
        if (b.pushMap)
            b.pushMap(gardenArgument);
        return u"map"_qs;
    }
    const domain::CountryMapView view = domain::CountryMapView::forCountry(garden->fields().countryCode);
    if (b.openEditor)
        b.openEditor(gardenArgument, view.center.latitude, view.center.longitude, view.zoom);
    return u"draw"_qs;
}

bool GardenMapOpener::saveDrawnBoundary(const QVariantMap &gardenArgument, const QVariantMap &result)
{
    const Backend b = backend();
    if (!result.contains(u"paths"_qs))
        return false;
    if (b.online && !b.online())
        return false;
    bool ok = false;
    const qint64 id = gardenArgument.value(u"id"_qs).toLongLong(&ok);
    const std::optional<Garden> garden = ok && b.garden ? b.garden(id) : std::nullopt;
    if (!garden)
        return false;
    double area = 0.0;
    // Coordinates are written as reals whatever their value, as every geo data reader wants.
    domain::Json paths = domain::Json::array();
    for (const QVariant &ring : result.value(u"paths"_qs).toList()) {
        domain::Json points = domain::Json::array();
        QList<domain::GeoPoint> corners;
        for (const QVariant &point : ring.toList()) {
            const QVariantMap p = point.toMap();
            corners.append({p.value(u"latitude"_qs).toDouble(), p.value(u"longitude"_qs).toDouble()});
            points.push_back(corners.last().toJson());
        }
        if (points.size() < 3)
            continue;
        area += domain::GeometryUtils::calculatePolygonArea(corners);
        paths.push_back(std::move(points));
    }
    if (paths.empty())
        return false;
    domain::Json geo = domain::Json::object();
    geo["paths"] = std::move(paths);
    Garden::Changes changes;
    changes.geoData = geo;
    const QVariant size = result.value(u"size"_qs);
    changes.size = qint64(std::llround(size.isValid() && !size.isNull() ? size.toDouble() : area));
    if (b.sendGarden)
        b.sendGarden(application::EditGardenEvent{garden->copyWith(changes)});
    return true;
}

} // namespace hortana::presentation

namespace hortana::presentation {

QString GardenMapOpener::standardTileUrl()
{
    const auto configs = domain::MapLayersHelper::getTileLayers(domain::MapStyle::standard, domain::MapKeys{},
                                                                services::MapServiceSettings::loadHosts({}));
    return configs && !configs->isEmpty() ? configs->first().urlTemplate : QString();
}

} // namespace hortana::presentation
