// The garden detail page as a user sees it, on a fake app: its frame at a wide and a
// narrow width, the photo header's pictures and auto-play, what the simple mode and a
// visitor see, and the three garden bottom bars.
#include "garden_ui_fixture.h"
#include "app/router/app_router.h"
#include "presentation/core/app_settings.h"
#include "presentation/core/future_mode_provider.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/core/carousel_ticker.h"
#include "presentation/garden/garden_bottom_bars.h"
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QQmlEngine>
#include <gtest/gtest.h>

using hortana::app::AppRouter;
using hortana::app::PageRouteInfo;
using hortana::presentation::CarouselTicker;
using hortana::presentation::GardenBottomBars;
using hortana::presentation::GardenDetailPageState;
using hortana::presentation::NavigationDestinations;
using hortana::test::UiHarness;
namespace gardenui = hortana::test::gardenui;
namespace statsui = hortana::test::statsui;

namespace {

// Places the garden detail page in a scene of its own and feeds it through `fake`, whose garden
// state, notes and online flag a test may change while the page is open. Navigation goes to a real
// router, but the scene does not follow it: a test reads the router's stack, and the page stays in
// place to be clicked again.
class GardenDetailPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fake.install();
        CarouselTicker::install(scheduler);
        NavigationDestinations::useRouter(&router);
        // Notifications are posted to the context object's event loop, so they arrive when events
        // are processed, and Qt drops those whose context is destroyed first. Analytics events are
        // discarded.
        hortana::presentation::FutureModeProvider::install(
            [](QObject *context, std::function<void()> action) { QMetaObject::invokeMethod(context, std::move(action), Qt::QueuedConnection); },
            [](const QString &, const nlohmann::ordered_json &) {});
        // Each test starts from a stack with one route, so later depths and top routes can be
        // compared with a known start.
        router.replaceAll({{u"HomeRoute"_qs, {}}});
    }
    // These settings are shared beyond one test, and NavigationDestinations holds a pointer to the
    // `router` member. They are withdrawn before the members are destroyed.
    void TearDown() override
    {
        GardenDetailPageState::install(std::nullopt);
        CarouselTicker::install(nullptr);
        NavigationDestinations::useRouter(nullptr);
        hortana::presentation::FutureModeProvider::install({}, {});
    }

    // The page of garden 12 in a window of `size`.
    QQuickItem *openPage(QSize size, bool owning = true)
    {
        // Every call loads an empty host of the given size first, so a test can open the page
        // several times at different widths or with other data.
        if (!ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, size))
            return nullptr;
        QString error;
        QQuickItem *page = statsui::place(ui,
                                          QByteArray("import QtQuick\nimport Hortana.Garden\n"
                                                     "GardenDetailPage { anchors.fill: parent;"
                                                     " routeName: 'GardenDetailRoute';"
                                                     " routeArgs: ({gardenId: 12, isOwningGarden: ")
                                              + (owning ? "true" : "false") + "}) }\n",
                                          &error);
        // A page that could not be built is reported here with the QML error text; the caller's
        // own assertion then ends the test.
        EXPECT_NE(page, nullptr) << error.toStdString();
        // The side rail opens with an animation that moves the page: clicks wait for it.
        ui.waitForItem(u"gardenDetailTabs"_qs, 2000);
        (void)ui.waitUntilStill();
        // The results of both waits are ignored: a page whose garden is still loading shows no
        // tabs, and it has to be returned all the same.
        return page;
    }
    hortana::presentation::AppSettings *settings()
    {
        // A QML singleton exists once per engine, so this is the object that the page's own
        // bindings read. The lookup needs Hortana.Core to be registered; callers check for null.
        return ui.engine().singletonInstance<hortana::presentation::AppSettings *>(
            qmlTypeId("Hortana.Core", 1, 0, "AppSettings"));
    }
    // True for an item that exists, is visible together with its parents and has a width. An item
    // laid out to zero width counts as hidden, and a missing one gives false instead of a failure.
    bool shown(const QString &name) const
    {
        QQuickItem *item = statsui::findItem(ui, name);
        return item && item->isVisible() && item->width() > 0;
    }
    // A missing item gives an empty string, so a comparison with the expected text fails without a
    // null pointer being followed.
    QString text(const QString &name) const
    {
        QQuickItem *item = statsui::findItem(ui, name);
        return item ? item->property("text").toString() : QString();
    }

    gardenui::FakeApp fake;
    std::shared_ptr<hortana::test::FakeScheduler> scheduler = std::make_shared<hortana::test::FakeScheduler>();
    // The guard's check answers true, so it turns no route away.
    AppRouter router{hortana::app::AuthGuard([] { return true; })};
    // Declared last and so destroyed first: the scene goes while the router, the scheduler and the
    // fake app it may still use are alive.
    UiHarness ui;
};

} // namespace

TEST_F(GardenDetailPageTest, WideAndNarrowFramesShowTheGardenItsHeaderAndTabs)
{
    fake.setState(hortana::application::GardenListLoaded{{gardenui::sampleGarden()}, {}, {}, {}});
    fake.setNotes(gardenui::sampleNotes(12, 2));
    // Two photo notes are set, yet the offline state makes the carousel show the garden-type
    // picture instead of them.
    fake.online = false;
    for (const QSize size : {QSize(1280, 800), QSize(420, 800)}) {
        SCOPED_TRACE(size.width());
        ASSERT_NE(openPage(size), nullptr);
        ASSERT_TRUE(ui.waitForItem(u"gardenDetailTabs"_qs));
        EXPECT_EQ(text(u"gardenDetailTitle"_qs), u"Obstwiese am Hang");
        EXPECT_TRUE(shown(u"gardenPhotoHeader"_qs));
        // Compared with the width itself, so both directions are tested: at 420 the bar has to
        // show, at 1280 it must not.
        EXPECT_EQ(shown(u"appBottomBarGardenProfile"_qs), size.width() < 600) << "the garden's bar on narrow windows only";
        EXPECT_FALSE(shown(u"gardenDetailBusy"_qs));
        QQuickItem *typePicture = statsui::findItem(ui, u"photoCarouselTypePicture"_qs);
        ASSERT_NE(typePicture, nullptr);
        EXPECT_EQ(typePicture->property("path").toString(), u"assets/photos/gt_forestgarden.jpg")
            << "offline the garden-type picture stands for the photos";
        // The result is not checked. The wait gives the picture time to load before the
        // screenshot.
        UiHarness::waitFor([&] { return typePicture->property("unavailable").toBool() == false; }, 1000);
        ui.screenshot(size.width() < 600 ? u"garden_detail_narrow"_qs : u"garden_detail_wide"_qs);
        // Beyond the screenshots, the two tabs are tested for being clickable at both widths;
        // their contents are covered by other tests.
        ASSERT_TRUE(ui.click(statsui::findItem(ui, u"tabPlants"_qs)));
        ui.screenshot(size.width() < 600 ? u"garden_detail_plants_narrow"_qs : u"garden_detail_plants_wide"_qs);
        ASSERT_TRUE(ui.click(statsui::findItem(ui, u"tabNotes"_qs)));
        ui.screenshot(size.width() < 600 ? u"garden_detail_notes_narrow"_qs : u"garden_detail_notes_wide"_qs);
    }
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(GardenDetailPageTest, WithoutTheGardenOnlyAProgressIndicatorShows)
{
    fake.setState(hortana::application::NewGardenLoading{});
    ASSERT_NE(openPage({1280, 800}), nullptr);
    EXPECT_TRUE(shown(u"gardenDetailBusy"_qs));
    EXPECT_FALSE(shown(u"gardenDetailTabs"_qs));
    // The page stays open while the state changes, so this tests that it follows the state and not
    // just what it read on opening.
    fake.setState(hortana::application::GardenListLoaded{{gardenui::sampleGarden()}, {}, {}, {}});
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"gardenDetailTabs"_qs); }));
    EXPECT_FALSE(shown(u"gardenDetailBusy"_qs));
    // The way back is tested too: a page that has already shown its garden has to return to the
    // progress indicator.
    fake.setState(hortana::application::NewGardenLoading{});
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"gardenDetailBusy"_qs); }));
}

TEST_F(GardenDetailPageTest, WithoutPhotosTheGardenTypePictureShowsAndWithoutTypeTheLogo)
{
    fake.setNotes({});
    // The path is built from the type's name, so a garden without a type asks for gt_.jpg. That
    // picture cannot be shown, and the logo takes its place.
    const struct
    {
        std::optional<hortana::domain::GardenType> type;
        const char *path;
        bool logo;
    } cases[] = {
        {hortana::domain::GardenType::open, "assets/photos/gt_open.jpg", false},
        {std::nullopt, "assets/photos/gt_.jpg", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        fake.setState(hortana::application::GardenListLoaded{{gardenui::sampleGarden(c.type)}, {}, {}, {}});
        ASSERT_NE(openPage({1280, 800}), nullptr);
        ASSERT_TRUE(ui.waitForItem(u"photoCarouselTypePicture"_qs));
        // Having no photos still makes one carousel page, which carries the type picture.
        EXPECT_EQ(ui.items(u"photoCarouselPage"_qs).size(), 1) << "one page for no photo";
        QQuickItem *picture = statsui::findItem(ui, u"photoCarouselTypePicture"_qs);
        EXPECT_EQ(picture->property("path").toString(), QString::fromLatin1(c.path));
        // The picture loads, or its fallback, the logo.
        ASSERT_TRUE(UiHarness::waitFor([&] {
            QQuickItem *image = UiHarness::visualChild(picture, u"safeImagePicture"_qs);
            // Status 1 is Image.Ready in Qt Quick, so the wait ends only when a picture has really
            // loaded.
            return image && image->property("status").toInt() == 1;
        }));
        // `path` keeps the picture that was asked for, while `current` names the one on display.
        // They differ only in the case without a type, where `current` is the logo.
        EXPECT_EQ(picture->property("current").toString(),
                  c.logo ? u"assets/logos/Hortana_logo-solo2.png"_qs : QString::fromLatin1(c.path));
    }
}

TEST_F(GardenDetailPageTest, OnePhotoStaysAndTwoTurnEveryFifteenSeconds)
{
    fake.setState(hortana::application::GardenListLoaded{{gardenui::sampleGarden()}, {}, {}, {}});
    // The page is opened anew for each number of photos, with the notes set beforehand.
    for (const int photos : {1, 2}) {
        SCOPED_TRACE(photos);
        fake.setNotes(gardenui::sampleNotes(12, photos));
        ASSERT_NE(openPage({1280, 800}), nullptr);
        ASSERT_TRUE(ui.waitForItem(u"photoCarousel"_qs));
        QQuickItem *carousel = statsui::findItem(ui, u"photoCarousel"_qs);
        QObject *ticker = ui.object(u"photoCarouselTicker"_qs);
        ASSERT_NE(ticker, nullptr);
        EXPECT_EQ(ticker->property("running").toBool(), photos >= 2);
        // The fake clock stops one millisecond short of the interval, then takes the last one: at
        // 14999 the first photo still stands, at 15000 two photos have moved to index 1. With one
        // photo the ticker does not run and the index stays 0.
        scheduler->advance(14999);
        EXPECT_EQ(carousel->property("currentIndex").toInt(), 0);
        scheduler->advance(1);
        EXPECT_EQ(carousel->property("currentIndex").toInt(), photos >= 2 ? 1 : 0);
        // A second full interval leads from index 1 past the last photo and so round to 0.
        scheduler->advance(15000);
        EXPECT_EQ(carousel->property("currentIndex").toInt(), 0) << "two photos turn back to the first";
    }
}

TEST_F(GardenDetailPageTest, SimpleModeHidesTheGalleryAndPlanAndAVisitorSeesNoAddActions)
{
    fake.setState(hortana::application::GardenListLoaded{{gardenui::sampleGarden()}, {}, {}, {}});
    fake.setNotes(gardenui::sampleNotes(12, 1));
    ASSERT_NE(openPage({1280, 800}), nullptr);
    // The tiles checked below belong to the plants tab, so it has to be open before their
    // visibility means anything.
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"tabPlants"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"plantsTab"_qs); }));
    auto *mode = settings();
    ASSERT_NE(mode, nullptr);
    // The mode is changed on the open page, and the checks follow without a wait: the bindings
    // have to react within the call.
    mode->setUiMode(hortana::presentation::AppSettings::UiMode::simple);
    EXPECT_FALSE(shown(u"plantsGalleryTile"_qs));
    EXPECT_FALSE(shown(u"viewPlanTile"_qs));
    EXPECT_TRUE(shown(u"addPlantActions"_qs));
    EXPECT_TRUE(shown(u"headerAddPhotos"_qs));
    mode->setUiMode(hortana::presentation::AppSettings::UiMode::expert);
    EXPECT_TRUE(shown(u"plantsGalleryTile"_qs));
    EXPECT_TRUE(shown(u"viewPlanTile"_qs));
    ui.screenshot(u"garden_detail_plants_expert"_qs);
    // Simple mode is set again, so the visitor's part below does not start in expert mode.
    mode->setUiMode(hortana::presentation::AppSettings::UiMode::simple);

    // The visitor's garden comes as a single loaded garden instead of an entry in the user's list,
    // and the page is opened with isOwningGarden false.
    fake.setState(hortana::application::GardenLoaded{gardenui::sampleGarden()});
    ASSERT_NE(openPage({1280, 800}, false), nullptr);
    ASSERT_TRUE(ui.waitForItem(u"gardenDetailTabs"_qs));
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"tabPlants"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"plantsTab"_qs); }));
    EXPECT_FALSE(shown(u"addPlantActions"_qs));
    EXPECT_FALSE(shown(u"headerAddPhotos"_qs));
    // A visitor may still look at the pictures: only the actions that add something are gone.
    EXPECT_TRUE(shown(u"headerGallery"_qs));
}

TEST_F(GardenDetailPageTest, TheGalleryShortcutOpensTheGalleryWithTheStoredPaths)
{
    fake.setState(hortana::application::GardenListLoaded{{gardenui::sampleGarden()}, {}, {}, {}});
    fake.setNotes(gardenui::sampleNotes(12, 2));
    ASSERT_NE(openPage({1280, 800}), nullptr);
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"headerGallery"_qs)));
    ASSERT_EQ(router.topRouteName(), u"GalleryRoute") << router.lastError().toStdString();
    // The arguments are read from the top of the stack. The pictures are passed on as stored
    // paths, in the order of the notes.
    const QVariantMap args = router.stack().last().args;
    EXPECT_EQ(args.value(u"imageUrls"_qs).toStringList(), (QStringList{u"u1/photo-0.jpg"_qs, u"u1/photo-1.jpg"_qs}));
    EXPECT_EQ(args.value(u"garden"_qs).toMap().value(u"id"_qs).toLongLong(), 12);
    // The gallery route is now on top of the stack, but the page is still in the scene, so its
    // task tab can be used without going back.
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"tabTasks"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"addTaskButton"_qs); }));
    // The care card of the season stands above the button.
    EXPECT_TRUE(shown(u"gardenSeasonTasksSection"_qs));
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"addTaskButton"_qs)));
    ASSERT_EQ(router.topRouteName(), u"NoteEditRoute");
    // The garden's id and name travel with the route, so the new task can start out assigned to
    // garden 12.
    EXPECT_EQ(router.stack().last().args.value(u"initialGardenId"_qs).toString(), u"12");
    EXPECT_EQ(router.stack().last().args.value(u"gardenname"_qs).toString(), u"Obstwiese am Hang");
}

TEST(GardenBottomBarTables, EachBarHasItsFiveItems)
{
    const QVariantMap garden{{u"id"_qs, 12}, {u"name"_qs, u"Obstwiese"_qs}};
    const QVariantMap gardenPlant{{u"id"_qs, 5}, {u"plant"_qs, QVariantMap{{u"id"_qs, 7}}}};
    // Each expected entry is the label key, the verb and the route joined by spaces. An item
    // without a route therefore ends in a space, as in "tMYGARDEN none ".
    const struct
    {
        const char *bar;
        QVariantList items;
        QStringList expected;
    } cases[] = {
        {"garden", GardenBottomBars::gardenItems(),
         {u"tSTART replaceAll HomeRoute"_qs, u"tGARDENS replaceAll GardenRoutes"_qs, u"tNOTES replace NotesListRoute"_qs,
          u"tTASKS replace TasksListRoute"_qs, u"tCLIENTS replace GardenClientsRoute"_qs}},
        {"profile", GardenBottomBars::gardenProfileItems(garden),
         {u"tSTART replaceAll HomeRoute"_qs, u"tGARDENS replaceAll GardenRoutes"_qs, u"tMYGARDEN none "_qs,
          u"tGP_LIST push PlantEditRoute"_qs, u"tMAP map "_qs}},
        {"plant", GardenBottomBars::gardenPlantItems(garden, gardenPlant),
         {u"tSTART replaceAll HomeRoute"_qs, u"tMYGARDEN replaceAll GardenDetailRoute"_qs,
          u"tGP_LIST push PlantEditRoute"_qs, u"tHERE none "_qs, u"tPLANT plant DetailsRouteWithRouteView"_qs}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bar);
        // The items are flattened to text and compared as a whole list, so a missing, additional
        // or reordered item fails as well as a wrong one.
        QStringList got;
        for (const QVariant &item : c.items) {
            const QVariantMap map = item.toMap();
            got << map.value(u"labelKey"_qs).toString() + u' ' + map.value(u"verb"_qs).toString() + u' '
                       + map.value(u"route"_qs).toString();
        }
        EXPECT_EQ(got, c.expected);
    }
    // Index 2 is the notes entry of the garden bar, as in the table above.
    const QVariantMap notes = GardenBottomBars::gardenItems()[2].toMap();
    EXPECT_EQ(notes.value(u"args"_qs).toMap().value(u"filter"_qs).toMap(), QVariantMap()) << "all the user's notes";
    // Index 1 is the garden entry of the plant bar. It has the key tMYGARDEN and also a `label`
    // holding the name from the garden passed in.
    const QVariantMap name = GardenBottomBars::gardenPlantItems(garden, gardenPlant)[1].toMap();
    EXPECT_EQ(name.value(u"label"_qs).toString(), u"Obstwiese") << "the garden's name, not translated";
}

TEST_F(GardenDetailPageTest, TheProfileBarMarksTheGardenWhichDoesNothingAndThePlantBarBuildsAFreshPage)
{
    ASSERT_TRUE(ui.loadPage(u"Hortana.Garden"_qs, u"AppBottomBarGardenProfile"_qs,
                            {{u"garden"_qs, QVariantMap{{u"id"_qs, 12}, {u"name"_qs, u"Obstwiese"_qs}}},
                             {u"width"_qs, 420}},
                            {420, 120}))
        << ui.errors().join(u'\n').toStdString();
    QQuickItem *bar = ui.item(u"appBottomBarGardenProfile"_qs);
    ASSERT_NE(bar, nullptr);
    // Index 2 is the item with the verb "none" in the profile table above, so the marked item and
    // the inert one are the same.
    EXPECT_EQ(bar->property("markedIndex").toInt(), 2);
    // Two routes are on the stack before the click, so a push, a pop or a replaceAll by the marked
    // item would change the depth or the top route.
    router.replaceAll({{u"GardenRoutes"_qs, {}}, {u"GardenDetailRoute"_qs, {{u"gardenId"_qs, 12}}}});
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"gardenBottomBarItem2"_qs)));
    EXPECT_EQ(router.depth(), 2) << "the garden's own item is inert";
    EXPECT_EQ(router.topRouteName(), u"GardenDetailRoute");
    ui.screenshot(u"garden_bottom_bar_profile"_qs);

    ASSERT_TRUE(ui.loadPage(u"Hortana.Garden"_qs, u"AppBottomBarGardenPlant"_qs,
                            {{u"garden"_qs, QVariantMap{{u"id"_qs, 12}, {u"name"_qs, u"Obstwiese"_qs}}},
                             {u"gardenPlant"_qs, QVariantMap{{u"id"_qs, 5}}},
                             {u"width"_qs, 420}},
                            {420, 120}))
        << ui.errors().join(u'\n').toStdString();
    // The stack is three routes deep, with the garden's page already in the middle. The click must
    // not return to that entry: replaceAll empties the stack and leaves one new route, hence the
    // depth of 1.
    router.replaceAll({{u"GardenRoutes"_qs, {}},
                       {u"GardenDetailRoute"_qs, {{u"gardenId"_qs, 12}}},
                       {u"GardenPlantDetailRoute"_qs, {{u"gardenPlantId"_qs, 5}}}});
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"gardenBottomBarItem1"_qs)));
    ASSERT_EQ(router.depth(), 1);
    EXPECT_EQ(router.topRouteName(), u"GardenDetailRoute");
    // The new route takes its garden id from the `garden` given to the bar, so it has to be 12
    // again.
    EXPECT_EQ(router.stack().first().args.value(u"gardenId"_qs).toLongLong(), 12);
    ui.screenshot(u"garden_bottom_bar_plant"_qs);
}
