// The garden bottom bars' items.
#include "presentation/garden/garden_bottom_bars.h"

#include "presentation/shared/plant_variant.h"

#include "app/startup/app_startup.h"
#include "application/search/result_cubit.h"
#include "domain/core/logger.h"
#include "domain/core/map_reader.h"
#include "domain/plant/plant.h"
#include "presentation/core/navigation_destinations.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace hortana::presentation {

namespace {

// Builds the lists of maps that describe the garden area's bottom bars and runs the tap on one of
// their entries. Each entry comes from one helper that fills the same nine keys, so entries differ
// only in label, icon, verb, route and arguments. Nothing is looked up while a bar is built. At
// tap time the verb decides: a "plant" entry first selects its plant in the ResultCubit, and every
// entry is then handed to the shared navigation.
QVariantMap item(const char *labelKey, const char *icon, const char *verb, const char *route,
                 const QVariantMap &args = {}, const QString &label = {})
{
    return {{u"labelKey"_qs, QString::fromLatin1(labelKey)},
            {u"label"_qs, label},
            {u"icon"_qs, QString::fromLatin1(icon)},
            {u"selectedIcon"_qs, QString::fromLatin1(icon)},
            {u"badge"_qs, QString()},
            {u"spotlight"_qs, QString()},
            {u"verb"_qs, QString::fromLatin1(verb)},
            {u"route"_qs, QString::fromLatin1(route)},
            {u"args"_qs, args}};
}

QVariantMap home() { return item("tSTART", "home", "replaceAll", "HomeRoute"); }
QVariantMap gardens() { return item("tGARDENS", "nature", "replaceAll", "GardenRoutes"); }
QVariantMap plantList(const QVariantMap &garden)
{
    return item("tGP_LIST", "local_florist", "push", "PlantEditRoute", {{u"garden"_qs, garden}});
}

} // namespace

QVariantList GardenBottomBars::gardenItems()
{
    return {home(), gardens(),
            item("tNOTES", "note", "replace", "NotesListRoute", {{u"filter"_qs, QVariantMap()}}),
            item("tTASKS", "task", "replace", "TasksListRoute", {{u"filter"_qs, QVariantMap()}}),
            item("tCLIENTS", "people", "replace", "GardenClientsRoute", {{u"gardens"_qs, QVariantList()}})};
}

QVariantList GardenBottomBars::gardenProfileItems(const QVariantMap &garden)
{
    return {home(), gardens(), item("tMYGARDEN", "yard", "none", ""), plantList(garden),
            item("tMAP", "location_on", "map", "", {{u"garden"_qs, garden}})};
}

QVariantList GardenBottomBars::gardenPlantItems(const QVariantMap &garden, const QVariantMap &gardenPlant)
{
    // A garden map without an "id" gives gardenId 0, because an invalid QVariant converts to 0.
    const QVariantMap detail{{u"gardenId"_qs, garden.value(u"id"_qs).toLongLong()}, {u"isOwningGarden"_qs, true}};
    return {home(),
            item("tMYGARDEN", "yard", "replaceAll", "GardenDetailRoute", detail, garden.value(u"name"_qs).toString()),
            plantList(garden), item("tHERE", "location_on", "none", ""),
            item("tPLANT", "local_florist", "plant", "DetailsRouteWithRouteView",
                 {{u"plants"_qs, QVariantList{gardenPlant.value(u"plant"_qs)}},
                  {u"currentPlantIndex"_qs, 0},
                  {u"scrollToComments"_qs, false}})};
}

bool GardenBottomBars::activate(const QVariantMap &destination)
{
    if (destination.value(u"verb"_qs).toString() == u"plant") {
        // The plant comes back out of the entry's own arguments, where gardenPlantItems() put it
        // as a list of one.
        const QVariantList plants = destination.value(u"args"_qs).toMap().value(u"plants"_qs).toList();
        app::AppStartup *startup = app::AppStartup::instance();
        // The selection is optional: with an empty list, no startup object or no registered cubit
        // it is skipped, and the navigation below still runs.
        if (!plants.isEmpty() && startup && startup->services().isRegistered<application::ResultCubit>()) {
            if (const auto plant = plantFromVariant(plants.first()))
                startup->services().get<application::ResultCubit>()->selectPlant(*plant);
        }
    }
    // Runs after the selection, so the page that opens finds the tapped plant already selected.
    return NavigationDestinations::activate(destination);
}

} // namespace hortana::presentation
