// Product links to pages: the custom-scheme form with the kind in the host,
// the web form with the kind in the first path segment, kinds in any case.
#include "app/deeplinks/app_links.h"
#include "app/deeplinks/deep_link_routes.h"
#include "app/deeplinks/deeplink_service.h"
#include "app/router/app_router.h"

#include <gtest/gtest.h>

using namespace hortana::app;

TEST(DeepLinkRoutesTest, LinksNameTheirPage)
{
    struct Case
    {
        const char *link;
        const char *route;  // nullptr: no page
        const char *arg;
        QVariant value;
    };
    const Case cases[] = {
        {"hortana://gp/12", "GardenPlantDetailRoute", "gardenPlantId", QVariant(qlonglong(12))},
        {"hortana://GardenPlant/12", "GardenPlantDetailRoute", "gardenPlantId", QVariant(qlonglong(12))},
        {"https://hortana.example/gp/12", "GardenPlantDetailRoute", "gardenPlantId", QVariant(qlonglong(12))},
        {"https://hortana.example/GP/12/extra", "GardenPlantDetailRoute", "gardenPlantId", QVariant(qlonglong(12))},
        {"hortana://gp/twelve", nullptr, nullptr, {}},
        {"https://hortana.example/gp", nullptr, nullptr, {}},
        {"hortana://plants/Malus%20domestica", "PlantDeepLinkRoute", "latinSlug", u"Malus domestica"_qs},
        {"https://hortana.example/plants/malus-domestica", "PlantDeepLinkRoute", "latinSlug", u"malus-domestica"_qs},
        {"https://hortana.example/plants/%20", nullptr, nullptr, {}},
        {"hortana://publicgarden/77", "PublicGardenRoute", "gardenId", QVariant(qlonglong(77))},
        {"https://hortana.example/publicgarden/77", "PublicGardenRoute", "gardenId", QVariant(qlonglong(77))},
        // A garden-plant link with a bad id falls through to the later kinds: here the plant kind.
        {"hortana://gp/plants/x", "PlantDeepLinkRoute", "latinSlug", u"x"_qs},
        {"hortana://gp/abc", nullptr, nullptr, {}},
        // The vision hub's link, which no screen leads to.
        {"hortana://garden-vision", "GardenVisionRoute", nullptr, {}},
        {"https://hortana.example/garden-vision", "GardenVisionRoute", nullptr, {}},
        {"https://hortana.example/garden-visions", nullptr, nullptr, {}},
        {"hortana://join/ABC", nullptr, nullptr, {}},
        {"hortana://reset-password?type=recovery", nullptr, nullptr, {}},
    };
    for (const Case &c : cases) {
        const auto route = routeForLink(QUrl(QString::fromLatin1(c.link)));
        if (!c.route) {
            EXPECT_FALSE(route) << c.link << " gave " << route->name.toStdString();
            continue;
        }
        ASSERT_TRUE(route) << c.link;
        EXPECT_EQ(route->name, QLatin1String(c.route)) << c.link;
        EXPECT_EQ(route->args.value(QString::fromLatin1(c.arg)), c.value) << c.link;
    }
}

TEST(DeepLinkRoutesTest, OnlyTheAppsSchemesCountAsLinks)
{
    EXPECT_EQ(AppLinks::linkFromArguments({u"--language"_qs, u"hortana://gp/12"_qs}), QUrl(u"hortana://gp/12"_qs));
    EXPECT_EQ(AppLinks::linkFromArguments({u"io.quillmere.hortana://auth-callback?code=1"_qs}),
              QUrl(u"io.quillmere.hortana://auth-callback?code=1"_qs));
    EXPECT_FALSE(AppLinks::linkFromArguments({u"file:///etc/passwd"_qs, u"javascript:alert(1)"_qs, u"/tmp/x"_qs}));
    AppLinks links;
    int heard = 0;
    QObject::connect(&links, &AppLinks::linkReceived, [&] { ++heard; });
    EXPECT_FALSE(links.deliver(QUrl(u"file:///etc/passwd"_qs)));
    EXPECT_TRUE(links.deliver(QUrl(u"hortana://gp/1"_qs)));
    EXPECT_EQ(heard, 1);
}

TEST(DeepLinkRoutesTest, TheServiceLeavesLinksToTheSplashPageAndOpensThemAfterIt)
{
    AppLinks links;
    AppRouter router(AuthGuard([] { return true; }));
    DeeplinkService service(&links, &router);
    router.replaceAll({routes::splash()});
    links.deliver(QUrl(u"hortana://gp/12"_qs));
    EXPECT_EQ(router.depth(), 1) << "the splash page handles links while it shows";

    router.replaceAll({routes::home()});
    links.deliver(QUrl(u"hortana://gp/12"_qs));
    EXPECT_EQ(router.topRouteName(), u"GardenPlantDetailRoute");
    EXPECT_EQ(router.stack().last().args.value(u"gardenPlantId"_qs), QVariant(qlonglong(12)));
    links.deliver(QUrl(u"hortana://join/ABCD"_qs));
    EXPECT_EQ(router.depth(), 2) << "a link of no page opens nothing";
}
