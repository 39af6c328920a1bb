// The destination tables and their taps.
#include "presentation/core/navigation_destinations.h"

#include "app/i18n/localization.h"
#include "app/router/app_router.h"
#include "app/router/auth_guard.h"
#include "app/startup/app_startup.h"
#include "presentation/core/language_bound.h"

#include <QPointer>

namespace hortana::presentation {

namespace {

QPointer<app::AppRouter> &installedRouter()
{
    static QPointer<app::AppRouter> router;
    return router;
}

std::function<void(const QVariantMap &)> &mapOpener()
{
    static std::function<void(const QVariantMap &)> opener;
    return opener;
}

} // namespace

app::AppRouter *NavigationDestinations::router()
{
    if (installedRouter())
        return installedRouter();
    // The start-up's own router, there before its container is filled.
    app::AppStartup *startup = app::AppStartup::instance();
    return startup ? &startup->router() : nullptr;
}

namespace {

struct Entry
{
    const char *labelKey;
    const char *icon;
    const char *selectedIcon;
    const char *verb;
    const char *route;
    const char *badge = "";
    const char *spotlight = "";
};

QVariantMap toMap(const Entry &entry, const QVariantMap &args = {}, const QString &label = {})
{
    return {{u"labelKey"_qs, QString::fromLatin1(entry.labelKey)},
            {u"label"_qs, label},
            {u"icon"_qs, QString::fromLatin1(entry.icon)},
            {u"selectedIcon"_qs, QString::fromLatin1(entry.selectedIcon)},
            {u"badge"_qs, QString::fromLatin1(entry.badge)},
            {u"spotlight"_qs, QString::fromLatin1(entry.spotlight)},
            {u"verb"_qs, QString::fromLatin1(entry.verb)},
            {u"route"_qs, QString::fromLatin1(entry.route)},
            {u"args"_qs, args}};
}

template <std::size_t N>
QVariantList build(const Entry (&entries)[N])
{
    QVariantList list;
    for (const Entry &entry : entries)
        list << toMap(entry);
    return list;
}

// Icon names are glyphs of the Material Icons font; it has one form of each.
QVariantMap gardenEntry(const QVariantMap &garden, int index)
{
    const QVariantMap byId{{u"gardenId"_qs, garden.value(u"id"_qs).toLongLong()}, {u"isOwningGarden"_qs, true}};
    const QVariantMap byGarden{{u"garden"_qs, garden}};
    switch (index) {
    case 0:
        return toMap({"tMYGARDEN", "yard", "yard", "replaceAll", "GardenDetailRoute"}, byId,
                     garden.value(u"name"_qs).toString());
    case 1:
        return toMap({"tGP_LIST", "local_florist", "local_florist", "push", "PlantEditRoute"}, byGarden);
    case 2:
        return toMap({"tBILANZ", "stacked_bar_chart", "stacked_bar_chart", "push", "GardenDetailDashboardRoute"}, byId);
    default:
        return toMap({"tEXPORT", "download", "download", "push", "GardenExportRoute"}, byGarden);
    }
}

} // namespace

QVariantList NavigationDestinations::mainDestinations()
{
    static const Entry entries[] = {
        {"tSTART", "home", "home", "replaceAll", "HomeRoute"},
        {"tSEARCH", "search", "search", "replaceAll", "SearchRoute"},
        {"tGARDENS", "nature", "nature", "replaceAll", "GardenRoutes", "", "gardensTab"},
        {"tCOMMUNITY", "public", "public", "replaceAll", "CommunityRoute", "market"},
        {"tGAMES", "videogame_asset", "videogame_asset", "replaceAll", "GameRoute"},
    };
    static const QVariantList list = [] {
        QVariantList built = build(entries);
        QVariantMap search = built[1].toMap();
        search[u"args"_qs] = QVariantMap{{u"showGardenAppliedSnackbar"_qs, false}};
        built[1] = search;
        return built;
    }();
    return list;
}

QVariantList NavigationDestinations::gardenSectionDestinations()
{
    static const Entry entries[] = {
        {"tGARDENS", "nature", "nature", "replaceAll", "GardenRoutes"},
        {"tNOTES", "note_alt", "note_alt", "replace", "NotesListRoute"},
        {"tTASKS", "task_alt", "task_alt", "replace", "TasksListRoute"},
        {"tCLIENTS", "people_alt", "people_alt", "replace", "GardenClientsRoute"},
    };
    static const QVariantList list = [] {
        QVariantList built = build(entries);
        QVariantMap clients = built[3].toMap();
        clients[u"args"_qs] = QVariantMap{{u"gardens"_qs, QVariantList()}};
        built[3] = clients;
        return built;
    }();
    return list;
}

QVariantList NavigationDestinations::marketSectionDestinations()
{
    static const Entry entries[] = {
        {"tMARKET", "storefront", "storefront", "replace", "MarketRoute", "market"},
        {"tLEARN", "school", "school", "replace", "LearnRoute"},
        {"tCOMMUNITY", "public", "public", "replaceAll", "CommunityRoute"},
        {"tCOMMUNITY_MAP", "gps_fixed", "gps_fixed", "replace", "CommunityMapRoute", "comments"},
    };
    static const QVariantList list = build(entries);
    return list;
}

QVariantList NavigationDestinations::messagesSectionDestinations()
{
    static const Entry entries[] = {
        {"tCOMMUNITY", "public", "public", "replaceAll", "CommunityRoute"},
        {"tMARKET", "storefront", "storefront", "replaceAll", "MarketRoute", "market"},
        {"tMESSAGES", "message", "message", "none", "", "messages"},
    };
    static const QVariantList list = build(entries);
    return list;
}

QVariantList NavigationDestinations::gameSectionDestinations()
{
    static const Entry entries[] = {
        {"tGAMES", "videogame_asset", "videogame_asset", "replaceAll", "GameRoute"},
        {"tHIGHSCORES", "leaderboard", "leaderboard", "replace", "GameRelateScoreRoute"},
        {"tWALLET", "account_balance_wallet", "account_balance_wallet", "replace", "GameWalletRoute"},
        {"tPLAYER", "person_outline", "person", "replace", "GamePlayersRoute"},
    };
    static const QVariantList list = build(entries);
    return list;
}

QVariantList NavigationDestinations::gardenItemSectionDestinations(const QVariantMap &garden)
{
    return {gardenEntry(garden, 0), gardenEntry(garden, 1), gardenEntry(garden, 2), gardenEntry(garden, 3)};
}

QVariantList NavigationDestinations::gardenPlantDetailSectionDestinations(const QVariantMap &garden,
                                                                          const QVariantMap &gardenPlant)
{
    QVariantMap here = toMap({"tHERE", "location_on", "location_on", "map", ""}, {{u"garden"_qs, garden}});
    QVariantMap plant = toMap({"tPLANT", "eco", "eco", "plant", "DetailsRouteWithRouteView"},
                              {{u"plants"_qs, QVariantList{gardenPlant.value(u"plant"_qs)}},
                               {u"currentPlantIndex"_qs, 0},
                               {u"scrollToComments"_qs, false}});
    return {gardenEntry(garden, 0), gardenEntry(garden, 1), here, plant};
}

NavigationDestinations *NavigationDestinations::create(QQmlEngine *, QJSEngine *engine)
{
    auto *destinations = new NavigationDestinations();
    destinations->m_destinationLabel = languageFollowingMethod(engine, destinations, u"destinationLabelText"_qs);
    return destinations;
}

QString NavigationDestinations::destinationLabelText(const QVariantMap &destination)
{
    const QString label = destination.value(u"label"_qs).toString();
    if (!label.isEmpty())
        return label;
    const QString key = destination.value(u"labelKey"_qs).toString();
    app::Localization *localization = app::Localization::instance();
    return localization ? localization->translations().text(key) : key;
}

bool NavigationDestinations::activate(const QVariantMap &destination)
{
    const QString verb = destination.value(u"verb"_qs).toString();
    // A page opened from a dialog or sheet shows with nothing over it: whatever dialog is
    // open closes first, or the new page slides in behind it.
    if (app::AppRouter *opener = router(); opener && verb != u"none")
        opener->closeDialogs();
    if (verb == u"map") {
        if (mapOpener())
            mapOpener()(destination.value(u"args"_qs).toMap().value(u"garden"_qs).toMap());
        return bool(mapOpener());
    }
    app::AppRouter *target = router();
    if (!target || verb == u"none")
        return false;
    app::PageRouteInfo route{destination.value(u"route"_qs).toString(), destination.value(u"args"_qs).toMap()};
    if (verb == u"replaceAll")
        return target->replaceAll({route});
    if (verb == u"replace")
        return target->replace(route);
    // A plant's details replace a details page on top instead of stacking a second one.
    if (verb == u"plant" && target->topRouteName().startsWith(u"DetailsRoute"))
        return target->replace(route);
    return target->navigate(route.name, route.args);
}

bool NavigationDestinations::canGoBack(const QString &topRouteName, int depth)
{
    if (depth > 1)
        return true;
    // The home page is where every way back ends; a signed-out page has no home to go to.
    return depth == 1 && topRouteName != u"HomeRoute" && !app::AuthGuard::isOpen(topRouteName);
}

bool NavigationDestinations::back()
{
    app::AppRouter *target = router();
    if (!target || !canGoBack(target->topRouteName(), target->depth()))
        return false;
    // A page with unsaved work asks its user first; the way back was taken all the same.
    if (target->askTopToStay())
        return true;
    if (target->depth() > 1)
        return target->pop();
    return target->replaceAll({app::PageRouteInfo{u"HomeRoute"_qs, {}}});
}

QVariantMap NavigationDestinations::placeOf(const QString &routeName)
{
    const auto indexIn = [&routeName](const QVariantList &destinations) {
        for (qsizetype i = 0; i < destinations.size(); ++i) {
            if (destinations[i].toMap().value(u"route"_qs).toString() == routeName)
                return int(i);
        }
        return -1;
    };
    const QVariantList main = mainDestinations();
    // The areas with sections, each under the main destination it belongs to.
    const std::pair<int, QVariantList> areas[] = {{2, gardenSectionDestinations()},
                                                  {3, marketSectionDestinations()},
                                                  {3, messagesSectionDestinations()},
                                                  {4, gameSectionDestinations()}};
    for (const auto &[mainIndex, sections] : areas) {
        if (const int section = indexIn(sections); section >= 0)
            return {{u"mainIndex"_qs, mainIndex}, {u"sections"_qs, sections}, {u"sectionIndex"_qs, section}};
    }
    return {{u"mainIndex"_qs, indexIn(main)}, {u"sections"_qs, QVariantList()}, {u"sectionIndex"_qs, -1}};
}

QString NavigationDestinations::topRouteName()
{
    app::AppRouter *target = router();
    return target ? target->topRouteName() : QString();
}

void NavigationDestinations::useRouter(app::AppRouter *router)
{
    installedRouter() = router;
}

void NavigationDestinations::setGardenMapOpener(std::function<void(const QVariantMap &)> opener)
{
    mapOpener() = std::move(opener);
}

} // namespace hortana::presentation
