// Opening the garden map.
#include "presentation/garden_map/garden_map_opener.h"

#include "app/navigation/snack_bar_helper.h"
#include "app/navigation/snack_bar_queue.h"
#include "domain/core/logger.h"
#include "domain/map/country_map_view.h"
#include "presentation/core/app_state_access.h"
#include "presentation/core/dialogs.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/core/snack_bars.h"
#include "presentation/garden/garden_detail_page_state.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQuickItem>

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
        QQmlComponent component(engine, QUrl(u"qrc:/qt/qml/Hortana/Positions/GardenPositionFullscreenPage.qml"_qs));
        Dialogs::open(&component, host,
                      {{u"gardenId"_qs, garden.value(u"id"_qs)},
                       {u"gardenName"_qs, garden.value(u"name"_qs)},
                       {u"storesBoundary"_qs, true},
                       {u"initialCenter"_qs, QVariantMap{{u"latitude"_qs, latitude}, {u"longitude"_qs, longitude}}},
                       {u"initialZoom"_qs, zoom},
                       {u"showDrawFirstHint"_qs, true}});
    };
    return backend;
}

GardenMapOpener::Backend backend()
{
    return installed() ? *installed() : appBackend();
}

// The navigation's map items (bottom bars, section destinations) open the same way, from the
// start: installed when QML first used the opener, they did nothing on a page whose menu had
// not been opened yet.
const bool inNavigation = [] {
    NavigationDestinations::setGardenMapOpener([](const QVariantMap &garden) { GardenMapOpener::open(garden); });
    return true;
}();

} // namespace

GardenMapOpener *GardenMapOpener::create(QQmlEngine *, QJSEngine *)
{
    (void)inNavigation;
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
    if (!garden) {
        // The garden is not (or no longer) among the loaded ones: say so instead of doing nothing.
        qCWarning(domain::logGardenMapOpener).noquote()
            << u"The map of garden %1 cannot open: the garden is not loaded"_qs.arg(
                   ok ? QString::number(id) : gardenArgument.value(u"id"_qs).toString());
        if (const auto queue = SnackBars::queue()) {
            app::SnackBar bar;
            bar.text = app::translated(u"tGARDEN_MAP_GARDEN_NOT_LOADED"_qs);
            bar.tone = app::SnackBar::Tone::warning;
            queue->show(std::move(bar));
        }
        return {};
    }
    // Geo data that cannot be read as points counts as no boundary.
    if (!garden->geoLatLngPoints().isEmpty()) {
        if (b.pushMap)
            b.pushMap(gardenArgument);
        return u"map"_qs;
    }
    // Over the garden's country, close up as the assistant's boundary step opens: the hint says
    // to search the address first, then the corners are tapped at a garden's scale.
    const domain::CountryMapView view = domain::CountryMapView::forCountry(garden->fields().countryCode);
    if (b.openEditor)
        b.openEditor(gardenArgument, view.center.latitude, view.center.longitude, domain::CountryMapView::gardenZoom);
    return u"draw"_qs;
}

} // namespace hortana::presentation
