// Opening the paged plant details.
#include "presentation/plant_details/plant_details_routes.h"

#include "app/router/app_router.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/plant_cards/card_designs.h"

namespace hortana::presentation {

namespace {

// Opens the paged details for a list of plants. Both openPaged overloads check the index, pick the
// shown plant and hand over to this function, which selects the plant and sends the route to the
// router. The selection comes before the router check, so it stays even when the result is false.
bool openPagedAt(const QVariant &plants, const QVariant &shown, int index, bool select)
{
    if (select)
        CardDesigns::instance().selectPlant(shown);
    app::AppRouter *router = NavigationDestinations::router();
    if (!router)
        return false;
    const app::PageRouteInfo route{u"DetailsRouteWithRouteView"_qs,
                                   {{u"plants"_qs, plants}, {u"currentPlantIndex"_qs, index}, {u"scrollToComments"_qs, false}}};
    // Any top route other than "DetailsRoute", an empty name included, takes the navigate path
    // below.
    if (PlantDetailsRoutes::verbFor(router->topRouteName()) == u"replace")
        return router->replace(route);
    return router->navigate(route.name, route.args);
}

} // namespace

QString PlantDetailsRoutes::verbFor(const QString &topRouteName)
{
    // Only the single details page is replaced; a paged details page gets one on top.
    return topRouteName == u"DetailsRoute" ? u"replace"_qs : u"push"_qs;
}

bool PlantDetailsRoutes::openPaged(const QVariantList &plants, int index, bool select)
{
    if (index < 0 || index >= plants.size())
        return false;
    return openPagedAt(plants, plants.at(index), index, select);
}

bool PlantDetailsRoutes::openPaged(const app::RouteRows &plants, int index, bool select)
{
    // The check must come before rowAt: with 3 rows, 0 to 2 pass and 3 is refused before anything
    // is selected.
    if (index < 0 || index >= plants.count())
        return false;
    return openPagedAt(QVariant::fromValue(plants), plants.rowAt(index), index, select);
}

} // namespace hortana::presentation
