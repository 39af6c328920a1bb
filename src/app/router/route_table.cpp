// The route table.
#include "app/router/route_table.h"

#include "app/router/route_rows.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <QUrl>

namespace hortana::app {

namespace {

using T = RouteArgType;

// Holds the fixed list of the app's routes and turns names, arguments and paths into a checked
// route and back. Small builders fill the table on its first use, and lookups scan it from the
// top. match() reads a path into a route name and typed arguments, complete() checks arguments,
// fills in defaults and settles the type of whole numbers, and pathOf() writes a path again.
// match() does not notice a missing required argument, so its result must still pass complete()
// before a page is shown; the router does this when it opens a route.
RouteArg req(const char *name, T type)
{
    return RouteArg{QString::fromLatin1(name), type, true, {}, {}};
}

// Without a fallback the default is an invalid value, which complete() takes as none and leaves
// the argument out. A fallback of false, 0 or an empty list is a valid value and is filled in.
RouteArg opt(const char *name, T type, QVariant fallback = {})
{
    return RouteArg{QString::fromLatin1(name), type, false, std::move(fallback), {}};
}

// A choice is a required argument, so its page can count on getting one of the listed words. They
// are compared exactly: for "mode", "young" passes and "Young" is refused.
RouteArg oneOf(const char *name, QStringList choices)
{
    return RouteArg{QString::fromLatin1(name), T::choice, true, {}, std::move(choices)};
}

// A route without a path can be opened by name but not by address: match() passes over it and
// pathOf() gives an empty string. A name after a colon in `path` must also stand in `args`, or
// match() finds no type for it and the path never matches.
RouteDef route(const char *name, const char *path = "", QList<RouteArg> args = {}, const char *page = "")
{
    return RouteDef{QString::fromLatin1(name), QString::fromLatin1(path), std::move(args), QString::fromLatin1(page)};
}

// Built once, on the first call, and const from then on, so the pointers find() gives into it stay
// valid while the program runs. The order counts for match(), where the first fitting path wins.
const std::vector<RouteDef> &table()
{
    // Pages not built yet have no address: the router shows a placeholder naming the route.
    static const std::vector<RouteDef> routes{
        // The splash page's path is the password-reset redirect's, so that link lands on it.
        route("SplashRoute", "/reset-password", {}, "qrc:/qt/qml/Hortana/Splash/SplashPage.qml"),
        route("AuthCallbackRoute", "/auth-callback", {}, "qrc:/qt/qml/Hortana/Accounts/AuthCallbackPage.qml"),
        route("SignUpRoute", "", {}, "qrc:/qt/qml/Hortana/Accounts/SignUpPage.qml"),
        route("SignInRoute", "/sign-in", {}, "qrc:/qt/qml/Hortana/Accounts/SignInPage.qml"),
        route("OnboardingVerificationRoute", "/onboarding-verification", {}, "qrc:/qt/qml/Hortana/Accounts/OnboardingVerificationPage.qml"),
        route("OnboardingProfilingRoute", "/onboarding-profiling", {req("user", T::object)},
              "qrc:/qt/qml/Hortana/Accounts/OnboardingProfilingPage.qml"),
        route("ResetPasswordRoute", "", {req("accessToken", T::text)}, "qrc:/qt/qml/Hortana/Accounts/ResetPasswordPage.qml"),
        route("ResetPasswordFallbackRoute", "", {}, "qrc:/qt/qml/Hortana/Accounts/ResetPasswordFallbackPage.qml"),
        route("ChangePasswordRoute", "/change-password", {opt("accessToken", T::text)},
              "qrc:/qt/qml/Hortana/Accounts/ChangePasswordPage.qml"),
        route("HomeRoute", "/home", {}, "qrc:/qt/qml/Hortana/Home/HomePage.qml"),
        route("ProfileRoute", "/profile", {}, "qrc:/qt/qml/Hortana/Profile/ProfilePage.qml"),
        route("AchievementsRoute", "/achievements", {}, "qrc:/qt/qml/Hortana/Achievements/AchievementsPage.qml"),
        route("ShowroomRoute", "/showroom", {}, "qrc:/qt/qml/Hortana/Showroom/ShowroomPage.qml"),
        route("HelpRoute", "/help", {}, "qrc:/qt/qml/Hortana/Help/HelpPage.qml"),
        route("InstructionsRoute", "/instructions", {}, "qrc:/qt/qml/Hortana/Help/InstructionsPage.qml"),
        route("StorageSettingsRoute", "/storage", {}, "qrc:/qt/qml/Hortana/StorageSettings/StorageSettingsPage.qml"),
        route("GameWalletRoute", "/game-wallet", {}, "qrc:/qt/qml/Hortana/Wallet/GameWalletPage.qml"),
        route("CouponShopRoute", "/coupon-shop", {}, "qrc:/qt/qml/Hortana/Wallet/CouponShopPage.qml"),
        route("ReferralEarningsRoute", "/referral-earnings", {}, "qrc:/qt/qml/Hortana/Wallet/ReferralEarningsPage.qml"),
        route("GameRoute", "/game", {}, "qrc:/qt/qml/Hortana/Games/GamePage.qml"),
        route("CommunityRoute", "/community", {}, "qrc:/qt/qml/Hortana/Community/CommunityPage.qml"),
        route("GardenRoutes", "/garden", {}, "qrc:/qt/qml/Hortana/Gardens/GardenPages.qml"),
        route("FirstTimeTourRoute", "", {}, "qrc:/qt/qml/Hortana/Onboarding/FirstTimeTourPage.qml"),
        route("GardenPlantDetailRoute", "/gp/:gardenPlantId",
              {req("gardenPlantId", T::integer), opt("garden", T::object), opt("gardenPlant", T::object)},
              "qrc:/qt/qml/Hortana/GardenPlant/GardenPlantDetailPage.qml"),
        route("PlantDeepLinkRoute", "/plants/:latinSlug", {req("latinSlug", T::text)},
              "qrc:/qt/qml/Hortana/PlantDetails/PlantDeepLinkPage.qml"),
        route("PublicGardenRoute", "/publicgarden/:gardenId", {req("gardenId", T::integer), opt("preloaded", T::object)},
              "qrc:/qt/qml/Hortana/Community/PublicGardenPage.qml"),
        route("GardenDetailRoute", "/garden/:gardenId", {req("gardenId", T::integer), opt("isOwningGarden", T::boolean, true)},
              "qrc:/qt/qml/Hortana/Garden/GardenDetailPage.qml"),
        route("GardenDetailDashboardRoute", "", {req("gardenId", T::integer), opt("isOwningGarden", T::boolean, true)},
              "qrc:/qt/qml/Hortana/Dashboard/GardenDetailDashboardPage.qml"),
        route("UserProfileRoute", "/user/:userId", {req("userId", T::text), opt("onMessagePressed", T::object)},
              "qrc:/qt/qml/Hortana/Profile/UserProfilePage.qml"),
        route("NotesListRoute", "/notes", {opt("filter", T::object, QVariantMap())},
              "qrc:/qt/qml/Hortana/Notes/NotesListPage.qml"),
        route("TasksListRoute", "/tasks", {opt("filter", T::object, QVariantMap())},
              "qrc:/qt/qml/Hortana/Notes/TasksListPage.qml"),
        route("NoteDetailRoute", "", {req("note", T::object), opt("filter", T::object)},
              "qrc:/qt/qml/Hortana/Notes/NoteDetailPage.qml"),
        route("NoteEditRoute", "",
              {opt("noteToEdit", T::object), opt("initialGardenId", T::text), opt("initialPlantId", T::integer),
               opt("initialGardenPlantId", T::integer), opt("initialGardenanimalId", T::integer),
               opt("gardenname", T::text), opt("gpnamelatin", T::text), opt("gpnamevariant", T::text),
               opt("forceTask", T::boolean), opt("filter", T::object)},
              "qrc:/qt/qml/Hortana/Notes/NoteEditPage.qml"),
        route("PlantSwipeRoute", "", {opt("garden", T::object)}, "qrc:/qt/qml/Hortana/Discover/PlantSwipePage.qml"),
        route("SearchRoute", "/search", {opt("showGardenAppliedSnackbar", T::boolean, false), opt("gardenName", T::text),
                                         opt("garden", T::object)},
              "qrc:/qt/qml/Hortana/Search/SearchPage.qml"),
        route("DetailsRoute", "/details", {req("plant", T::object), opt("scrollToComments", T::boolean, false)},
              "qrc:/qt/qml/Hortana/PlantDetails/DetailsPage.qml"),
        route("DetailsRouteWithRouteView", "",
              {req("plants", T::list), req("currentPlantIndex", T::integer), opt("scrollToComments", T::boolean, false)},
              "qrc:/qt/qml/Hortana/PlantDetails/DetailsPageWithPageView.qml"),
        route("LegalMarkdownScreen", "", {req("baseName", T::text), req("titleKey", T::text)},
              "qrc:/qt/qml/Hortana/Help/LegalMarkdownScreen.qml"),
        route("GalleryRoute", "", {req("imageUrls", T::list), opt("initialIndex", T::integer, 0), opt("garden", T::object)},
              "qrc:/qt/qml/Hortana/Garden/GalleryPage.qml"),
        route("EditPlantListRoute", "", {req("garden", T::object)}, "qrc:/qt/qml/Hortana/PlantList/EditPlantListPage.qml"),
        route("PlantEditRoute", "", {req("garden", T::object)}, "qrc:/qt/qml/Hortana/PlantList/PlantEditPage.qml"),
        route("GroupManagementRoute", "", {req("garden", T::object), req("gardenPlants", T::list)},
              "qrc:/qt/qml/Hortana/PlantList/GroupManagementPage.qml"),
        route("GardenExportRoute", "/garden-export", {req("garden", T::object)},
              "qrc:/qt/qml/Hortana/GardenExport/GardenExportPage.qml"),
        route("GardenPlantExportRoute", "/gp-export", {req("garden", T::object), req("gardenPlant", T::object)},
              "qrc:/qt/qml/Hortana/GardenExport/GardenPlantExportPage.qml"),
        route("GardenPlantPositionFullscreenRoute", "/gp-position", {req("gardenPlant", T::object)},
              "qrc:/qt/qml/Hortana/Positions/GardenPlantPositionFullscreenPage.qml"),
        route("GardenMapRoute", "/garden-map", {req("garden", T::object)},
              "qrc:/qt/qml/Hortana/GardenMap/GardenMapPage.qml"),
        route("PruningCoachRoute", "/pruning-coach", {oneOf("mode", {u"young"_qs, u"old"_qs}), opt("gardenPlantId", T::integer)},
              "qrc:/qt/qml/Hortana/Pruning/PruningCoachPage.qml"),
        route("TreeCareRoute", "", {}, "qrc:/qt/qml/Hortana/Pruning/TreeCarePage.qml"),
        route("GardenPlanningRoute", "/garden-planning", {req("garden", T::object)},
              "qrc:/qt/qml/Hortana/Planner/GardenPlanningPage.qml"),
        route("GardenVisionRoute", "/garden-vision", {}, "qrc:/qt/qml/Hortana/Planner/GardenVisionPage.qml"),
        route("AddPlantsRoute", "/add-plants", {req("garden", T::object)},
              "qrc:/qt/qml/Hortana/AddPlants/AddPlantsPage.qml"),
        route("AddPlantsFromTableRoute", "/add-plants-from-table", {req("garden", T::object)},
              "qrc:/qt/qml/Hortana/AddPlants/AddPlantsFromTablePage.qml"),
        route("AddPlantsByVoiceRoute", "/add-plants-by-voice", {req("garden", T::object)},
              "qrc:/qt/qml/Hortana/AddPlants/AddPlantsByVoicePage.qml"),
        route("PlantIdentifierScreenForTrippleRoute", "", {},
              "qrc:/qt/qml/Hortana/AddPlants/PlantIdentifierScreenForTripplePage.qml"),
        route("DragonDreamingRoute", "/dragon-dreaming", {req("gardenId", T::integer), req("userId", T::text)},
              "qrc:/qt/qml/Hortana/Vision/DragonDreamingPage.qml"),
        route("GardenClientsRoute", "/garden-clients", {opt("gardens", T::list, QVariantList())},
              "qrc:/qt/qml/Hortana/Clients/GardenClientsPage.qml"),
        route("ClientDetailRoute", "", {req("client", T::object), req("allGardens", T::list)},
              "qrc:/qt/qml/Hortana/Clients/ClientDetailPage.qml"),
        route("GardenLogRoute", "", {req("gardenId", T::integer), req("gardenName", T::text)},
              "qrc:/qt/qml/Hortana/Clients/GardenLogPage.qml"),
        route("RedeemInviteRoute", "", {opt("initialCode", T::text)},
              "qrc:/qt/qml/Hortana/Sharing/RedeemInvitePage.qml"),
        route("LearnRoute", "/learn", {}, "qrc:/qt/qml/Hortana/Learn/LearnPage.qml"),
        route("MarketRoute", "/market", {}, "qrc:/qt/qml/Hortana/Market/MarketPage.qml"),
        route("EventsRoute", "/events", {}, "qrc:/qt/qml/Hortana/Market/EventsPage.qml"),
        route("CommunityMapRoute", "/community-map", {}, "qrc:/qt/qml/Hortana/CommunityMap/CommunityMapPage.qml"),
        route("MessagesRoute", "/messages", {}, "qrc:/qt/qml/Hortana/Messages/MessagesPage.qml"),
        route("MarketEntryDetailRoute", "/market-entry/:entryId", {opt("entryId", T::text), opt("entry", T::object)},
              "qrc:/qt/qml/Hortana/Market/MarketEntryDetailPage.qml"),
        route("MarketEntryFormRoute", "/market-entry-form", {opt("initialEntry", T::object)},
              "qrc:/qt/qml/Hortana/Market/MarketEntryFormPage.qml"),
        route("ConversationDetailRoute", "/conversation-detail",
              {req("conversationId", T::text), req("name", T::text), req("avatarUrl", T::text),
               req("otherUserId", T::text), opt("otherUserLastSeen", T::dateTime)},
              "qrc:/qt/qml/Hortana/Messages/ConversationDetailPage.qml"),
        route("FavoritesResult", "", {opt("applyFilter", T::boolean, true)},
              "qrc:/qt/qml/Hortana/SearchResults/FavoritesResult.qml"),
        route("GameRelateScoreRoute", "/gamescore", {}, "qrc:/qt/qml/Hortana/Games/GameRelateScorePage.qml"),
        route("GamePlayersRoute", "/game-players", {}, "qrc:/qt/qml/Hortana/Games/GamePlayersPage.qml"),
        route("GamePlantDuelPlayRoute", "/game/plant-duell-play", {}, "qrc:/qt/qml/Hortana/Games/GamePlantDuelPlayPage.qml"),
        route("GameRelatePlayRoute", "/game/relate-play", {oneOf("gameMode", {u"image"_qs, u"mandala"_qs})},
              "qrc:/qt/qml/Hortana/Quiz/GameRelatePlayPage.qml"),
        route("GameWhoAmIPlayRoute", "/game/whoami-play", {oneOf("gameMode", {u"text"_qs, u"tcg"_qs})},
              "qrc:/qt/qml/Hortana/Quiz/GameWhoAmIPlayPage.qml"),
        route("TycoonStartRoute", "/game/tycoon", {}, "qrc:/qt/qml/Hortana/Tycoon/TycoonStartPage.qml"),
    };
    return routes;
}

// Goes by the type the value holds, not by what it could be converted to: the text "42" and the
// value true are both refused.
bool isInteger(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Short: case QMetaType::UShort:
        return true;
    case QMetaType::Double: {
        // QML hands whole numbers over as doubles.
        const double d = value.toDouble();
        // 7.0 passes and 7.5 does not; infinity and NaN are stopped by isfinite(). The limit lies
        // just below 2^53, about 9.007e15, beyond which a double no longer holds every whole
        // number, and it is well inside the range of the later toLongLong().
        return std::isfinite(d) && d == std::floor(d) && std::abs(d) < 9.0e15;
    }
    default:
        return false;
    }
}

// The value of a path parameter typed as its argument; none when it is not of that type.
std::optional<QVariant> fromPathPart(const RouteArg &arg, const QString &part)
{
    switch (arg.type) {
    case T::integer: {
        bool ok = false;
        // The whole part must be a decimal number that fits 64 bits: "42" gives 42, while "42a" or
        // a number too large gives none.
        const qlonglong n = part.toLongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant(n)) : std::nullopt;
    }
    case T::text:
        return part.isEmpty() ? std::nullopt : std::optional<QVariant>(part);
    case T::choice:
        return arg.choices.contains(part) ? std::optional<QVariant>(part) : std::nullopt;
    // Flags, dates, lists and objects are not read from a path, so a route with such a parameter
    // in its path would never match.
    default:
        return std::nullopt;
    }
}

// Converts nothing, unlike fromPathPart(): a caller that passes arguments by name must already
// hold the right type. Empty text still counts as text.
bool hasType(const RouteArg &arg, const QVariant &value)
{
    switch (arg.type) {
    case T::integer:
        return isInteger(value);
    case T::text:
        return value.typeId() == QMetaType::QString;
    case T::boolean:
        return value.typeId() == QMetaType::Bool;
    case T::dateTime:
        // A QDateTime that holds no valid moment is refused although its type fits.
        return value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid();
    case T::list:
        // Three forms pass as a list, so a page with a list argument may be given any of them.
        // RouteRows has count and rowAt() in place of a QVariantList's own access.
        return value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList
               || value.metaType() == QMetaType::fromType<RouteRows>();
    case T::choice:
        return value.typeId() == QMetaType::QString && arg.choices.contains(value.toString());
    case T::object:
        // Anything that is there will do, whatever its type; a wrong kind of object is not noticed
        // here.
        return value.isValid() && !value.isNull();
    }
    return false;
}

QString typeName(RouteArgType type)
{
    // Indexed by the enum's number, so the words must stay in the order of RouteArgType, one for
    // each value. A new type without a word here would read past the end.
    static const char *const names[] = {"integer", "text", "boolean", "date and time", "list", "choice", "value"};
    return QString::fromLatin1(names[static_cast<int>(type)]);
}

} // namespace

std::span<const RouteDef> RouteTable::all()
{
    return table();
}

// Names are compared exactly, with case. Null means there is no such route, which callers must
// test for before using the result.
const RouteDef *RouteTable::find(const QString &name)
{
    for (const RouteDef &def : table()) {
        if (def.name == name)
            return &def;
    }
    return nullptr;
}

std::optional<PageRouteInfo> RouteTable::match(const QString &path)
{
    // The query and the fragment are cut off and do not become arguments: "/garden/7?tab=1#top" is
    // read as "/garden/7".
    const QString bare = path.section(u'?', 0, 0).section(u'#', 0, 0);
    // Empty parts are dropped, so "/home", "home" and "/home/" are the same path. An empty path or
    // a lone "/" has no parts and matches nothing, as each path in the table has at least one.
    const QStringList parts = bare.split(u'/', Qt::SkipEmptyParts);
    for (const RouteDef &def : table()) {
        if (def.path.isEmpty())
            continue;
        const QStringList pattern = def.path.split(u'/', Qt::SkipEmptyParts);
        // The number of parts must agree, which tells "/garden" (one part, GardenRoutes) from
        // "/garden/7" (two parts, GardenDetailRoute).
        if (pattern.size() != parts.size())
            continue;
        PageRouteInfo found{def.name, {}};
        bool matches = true;
        for (qsizetype i = 0; matches && i < pattern.size(); ++i) {
            // A fixed part is compared as it came, with case and without decoding; just the parts
            // after a colon are decoded and typed.
            if (!pattern[i].startsWith(u':')) {
                matches = pattern[i] == parts[i];
                continue;
            }
            const QString name = pattern[i].mid(1);
            // Decoding comes after the split so that an encoded slash stays inside its part:
            // "a%2Fb" is the one value "a/b", not two parts.
            const QString value = QUrl::fromPercentEncoding(parts[i].toUtf8());
            const auto arg = std::find_if(def.args.cbegin(), def.args.cend(), [&](const RouteArg &a) { return a.name == name; });
            // For "/garden/7" the part "7" becomes the number 7 for gardenId. For "/garden/abc" no
            // number comes out, so this route is passed over and the search goes on with the next.
            const auto typed = arg == def.args.cend() ? std::nullopt : fromPathPart(*arg, value);
            matches = typed.has_value();
            if (typed)
                found.args.insert(name, *typed);
        }
        if (matches)
            return found;
    }
    return std::nullopt;
}

// Works on `route` in place and gives the error text, or none when the route can be opened. An
// error may come after some defaults were already filled in, so a route that got one should be
// dropped, as the router does.
std::optional<QString> RouteTable::complete(PageRouteInfo &route)
{
    const RouteDef *def = find(route.name);
    if (!def)
        return u"unknown route \"%1\""_qs.arg(route.name);
    // The first pass looks at what was given and changes nothing, as it is walking the map. An
    // argument the route does not know is refused rather than ignored, so a misspelt name shows up
    // at once.
    for (auto it = route.args.cbegin(); it != route.args.cend(); ++it) {
        const auto arg = std::find_if(def->args.cbegin(), def->args.cend(), [&](const RouteArg &a) { return a.name == it.key(); });
        if (arg == def->args.cend())
            return u"%1 has no argument \"%2\""_qs.arg(route.name, it.key());
        // An optional argument given as null is the same as leaving it out.
        if (!arg->required && (!it.value().isValid() || it.value().isNull()))
            continue;
        // A required argument given as an invalid value fails here, because no type accepts it;
        // one that was left out is reported by the second pass instead.
        if (!hasType(*arg, it.value()))
            return u"%1: \"%2\" must be a %3"_qs.arg(route.name, it.key(), typeName(arg->type));
    }
    // The second pass walks the table's arguments, not the given ones, to find what is missing.
    // value() gives an invalid variant for an absent key, so absent and null are handled alike.
    for (const RouteArg &arg : def->args) {
        const QVariant given = route.args.value(arg.name);
        if (given.isValid() && !given.isNull()) {
            // Whole numbers may come as an int, a long or a double from QML. Storing each as
            // qlonglong gives pages one type to deal with, the same one a path yields: a gardenId
            // of 7.0 becomes 7.
            if (arg.type == T::integer)
                route.args.insert(arg.name, QVariant(given.toLongLong()));
            continue;
        }
        if (arg.required)
            return u"%1 needs \"%2\""_qs.arg(route.name, arg.name);
        // GardenDetailRoute opened with just a gardenId gets isOwningGarden true here. With no
        // default the key is taken out, so an optional argument given as null does not reach the
        // page as a null entry.
        if (arg.defaultValue.isValid())
            route.args.insert(arg.name, arg.defaultValue);
        else
            route.args.remove(arg.name);
    }
    return std::nullopt;
}

// The way back from match(): GardenPlantDetailRoute with gardenPlantId 42 gives "/gp/42".
// Arguments that are not in the path do not show in it, so a garden object handed along is not
// carried by the address.
QString RouteTable::pathOf(const PageRouteInfo &route)
{
    const RouteDef *def = find(route.name);
    if (!def || def->path.isEmpty())
        return {};
    // Empty parts are kept here, unlike in match(): the one before the first slash makes join()
    // put that slash back.
    QStringList parts = def->path.split(u'/');
    for (QString &part : parts) {
        // The encoding covers slashes too, so "a/b" becomes "a%2Fb" and match() reads it back as
        // one part. An argument that is missing leaves its part empty.
        if (part.startsWith(u':'))
            part = QString::fromUtf8(QUrl::toPercentEncoding(route.args.value(part.mid(1)).toString()));
    }
    return parts.join(u'/');
}

namespace routes {
PageRouteInfo splash() { return {u"SplashRoute"_qs, {}}; }
// The router puts this in place of a refused route after complete() has run, and does not run it
// again. The sign-in route must therefore go on needing no arguments.
PageRouteInfo signIn() { return {u"SignInRoute"_qs, {}}; }
PageRouteInfo home() { return {u"HomeRoute"_qs, {}}; }
// Gives just the required id; the optional garden and gardenPlant are left out, which complete()
// accepts. The cast to qlonglong picks the type that complete() stores as well.
PageRouteInfo gardenPlantDetail(qint64 gardenPlantId)
{
    return {u"GardenPlantDetailRoute"_qs, {{u"gardenPlantId"_qs, QVariant(qlonglong(gardenPlantId))}}};
}
// Takes the slug as plain text, not percent-encoded: pathOf() encodes it when an address is
// needed, and encoding it here would do so twice.
PageRouteInfo plantDeepLink(const QString &latinSlug) { return {u"PlantDeepLinkRoute"_qs, {{u"latinSlug"_qs, latinSlug}}}; }
// The optional `preloaded` is left out and has no default, so the page finds no such argument and
// has the id alone to go by.
PageRouteInfo publicGarden(qint64 gardenId)
{
    return {u"PublicGardenRoute"_qs, {{u"gardenId"_qs, QVariant(qlonglong(gardenId))}}};
}

PageRouteInfo gardenVision()
{
    return {u"GardenVisionRoute"_qs, {}};
}
} // namespace routes

} // namespace hortana::app
