// The route table: every route once, paths that match with typed parameters,
// and arguments checked and completed before a route opens.
#include "app/router/route_table.h"

#include "app/router/route_rows.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QSet>

using hortana::app::PageRouteInfo;
using hortana::app::RouteRows;
using hortana::app::RouteTable;

TEST(RouteTableTest, HoldsEachOfTheSeventyFourRoutesOnceWithDistinctPaths)
{
    QSet<QString> names;
    QSet<QString> paths;
    for (const auto &route : RouteTable::all()) {
        EXPECT_FALSE(names.contains(route.name)) << route.name.toStdString();
        names.insert(route.name);
        if (route.path.isEmpty())
            continue;
        EXPECT_FALSE(paths.contains(route.path)) << route.path.toStdString();
        paths.insert(route.path);
        // Every ":param" of a path is an argument of its route.
        for (const QString &part : route.path.split(u'/')) {
            if (!part.startsWith(u':'))
                continue;
            const bool declared = std::any_of(route.args.cbegin(), route.args.cend(),
                                              [&](const auto &arg) { return arg.name == part.mid(1); });
            EXPECT_TRUE(declared) << route.name.toStdString() << " " << part.toStdString();
        }
    }
    EXPECT_EQ(names.size(), 74);
    EXPECT_EQ(RouteTable::find(u"SplashRoute"_qs)->path, u"/reset-password");
}

TEST(RouteTableTest, PathsMatchWithTypedParameters)
{
    struct Case
    {
        const char *path;
        const char *route;  // nullptr: no route
        const char *arg;
        QVariant value;
    };
    const Case cases[] = {
        {"/gp/42", "GardenPlantDetailRoute", "gardenPlantId", QVariant(qlonglong(42))},
        {"/gp/42?from=qr", "GardenPlantDetailRoute", "gardenPlantId", QVariant(qlonglong(42))},
        {"/gp/abc", nullptr, nullptr, {}},
        {"/gp/12abc", nullptr, nullptr, {}},
        {"/gp/42/more", nullptr, nullptr, {}},
        {"/gp", nullptr, nullptr, {}},
        {"/plants/Malus%20domestica", "PlantDeepLinkRoute", "latinSlug", u"Malus domestica"_qs},
        {"/publicgarden/7", "PublicGardenRoute", "gardenId", QVariant(qlonglong(7))},
        {"/garden/3", "GardenDetailRoute", "gardenId", QVariant(qlonglong(3))},
        {"/garden", "GardenRoutes", nullptr, {}},
        {"/user/5b1c", "UserProfileRoute", "userId", u"5b1c"_qs},
        {"/market-entry/e-9", "MarketEntryDetailRoute", "entryId", u"e-9"_qs},
        {"/reset-password", "SplashRoute", nullptr, {}},
        {"/game/tycoon", "TycoonStartRoute", nullptr, {}},
        {"/garden-vision", "GardenVisionRoute", nullptr, {}},
        {"/nowhere", nullptr, nullptr, {}},
        {"/", nullptr, nullptr, {}},
    };
    for (const Case &c : cases) {
        const auto route = RouteTable::match(QString::fromLatin1(c.path));
        if (!c.route) {
            EXPECT_FALSE(route) << c.path << " matched " << route->name.toStdString();
            continue;
        }
        ASSERT_TRUE(route) << c.path;
        EXPECT_EQ(route->name, QLatin1String(c.route)) << c.path;
        if (c.arg) {
            EXPECT_EQ(route->args.value(QString::fromLatin1(c.arg)), c.value) << c.path;
            EXPECT_EQ(route->args.value(QString::fromLatin1(c.arg)).typeId(), c.value.typeId()) << c.path;
        }
    }
}

TEST(RouteTableTest, ArgumentsAreCheckedAndDefaultsFilledIn)
{
    struct Case
    {
        const char *label;
        PageRouteInfo route;
        bool ok;
        const char *errorHolds;
    };
    const Case cases[] = {
        {"required integer given", {u"GardenPlantDetailRoute"_qs, {{u"gardenPlantId"_qs, 5}}}, true, ""},
        {"whole double from QML", {u"GardenPlantDetailRoute"_qs, {{u"gardenPlantId"_qs, 5.0}}}, true, ""},
        {"fraction", {u"GardenPlantDetailRoute"_qs, {{u"gardenPlantId"_qs, 5.5}}}, false, "integer"},
        {"text for an integer", {u"GardenPlantDetailRoute"_qs, {{u"gardenPlantId"_qs, u"5"_qs}}}, false, "integer"},
        {"required missing", {u"GardenPlantDetailRoute"_qs, {}}, false, "needs \"gardenPlantId\""},
        {"unknown argument", {u"HomeRoute"_qs, {{u"gardenId"_qs, 1}}}, false, "no argument"},
        {"unknown route", {u"NoSuchRoute"_qs, {}}, false, "unknown route"},
        {"choice in list", {u"PruningCoachRoute"_qs, {{u"mode"_qs, u"young"_qs}}}, true, ""},
        {"choice not in list", {u"PruningCoachRoute"_qs, {{u"mode"_qs, u"ancient"_qs}}}, false, "choice"},
        {"null optional", {u"PruningCoachRoute"_qs, {{u"mode"_qs, u"old"_qs}, {u"gardenPlantId"_qs, QVariant()}}}, true, ""},
        {"list", {u"GalleryRoute"_qs, {{u"imageUrls"_qs, QStringList{u"a.png"_qs}}}}, true, ""},
        {"rows for a list", {u"GalleryRoute"_qs, {{u"imageUrls"_qs, QVariant::fromValue(RouteRows(2, {}))}}}, true, ""},
        {"a map for a list", {u"GalleryRoute"_qs, {{u"imageUrls"_qs, QVariantMap{{u"a"_qs, 1}}}}}, false, "list"},
        {"date", {u"ConversationDetailRoute"_qs, {{u"conversationId"_qs, u"c"_qs}, {u"name"_qs, u"n"_qs},
                  {u"avatarUrl"_qs, u""_qs}, {u"otherUserId"_qs, u"u"_qs}, {u"otherUserLastSeen"_qs, u"yesterday"_qs}}},
         false, "date"},
    };
    for (const Case &c : cases) {
        PageRouteInfo route = c.route;
        const auto error = RouteTable::complete(route);
        EXPECT_EQ(!error.has_value(), c.ok) << c.label << ": " << error.value_or(QString()).toStdString();
        if (error) {
            EXPECT_TRUE(error->contains(QLatin1String(c.errorHolds))) << c.label << ": " << error->toStdString();
        }
    }

    PageRouteInfo detail{u"GardenDetailRoute"_qs, {{u"gardenId"_qs, 9.0}}};
    ASSERT_FALSE(RouteTable::complete(detail));
    EXPECT_EQ(detail.args.value(u"isOwningGarden"_qs), QVariant(true)) << "the default";
    EXPECT_EQ(detail.args.value(u"gardenId"_qs).typeId(), QMetaType::LongLong);
    EXPECT_EQ(RouteTable::pathOf(detail), u"/garden/9");
}
