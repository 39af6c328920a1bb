// The home page over a fake garden state: what the body shows by gardens and UI mode,
// the rebuild rule, the app bar by width, the badge, the quick actions and the photo dialog.
#include "app/router/app_router.h"
#include "application/garden/garden_state.h"
#include "domain/core/logger.h"
#include "home_fixture.h"
#include "presentation/admin/local_database_reset.h"
#include "presentation/core/app_settings.h"
#include "presentation/core/badge_counts.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/home/home_view_model.h"
#include "presentation/home/news_feed_model.h"
#include "presentation/home/recent_comments_model.h"
#include "presentation/home/recent_gardens_events_model.h"

#include <QFile>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace hortana;
using application::GardenListEmpty;
using application::GardenListLoaded;
using application::GardenState;
using presentation::HomeViewModel;
using test::UiHarness;
namespace homeui = hortana::test::homeui;

namespace {

// Loads the home page's QML into a UiHarness over states set by hand, then finds items by object
// name and checks what they show. The fixture's setup hands the page's models static sources that
// point into the fixture, and its teardown takes them out again. In between, a test sets gardens,
// user and main garden id, calls load(), which opens the page and then applies the UI mode, and
// reads the result. Content that may arrive late is polled with waitFor(). The rebuild rule is
// checked by a direct call with no page at all.
domain::Garden sampleGarden(qint64 id, const QString &name, bool active = true)
{
    // The ids derive from the garden's: garden 2 gets catalogue plant 20 and garden plant 200, so
    // two sample gardens never share a plant. Blossom phases 0 and 1 include the fixture's winter
    // day, which is phase 0, so each sample garden has something in season.
    const auto blossom = homeui::plant(id * 10, u"Apfel"_qs, [](domain::PlantArgs &a) { a.blossom_months = u"0,1"_qs; });
    return homeui::garden(id, name, {homeui::gardenPlant(id * 100, id, blossom)}, active);
}

// Owns the states and the router that the installed sources refer to. A UiHarness is a local of
// the test body, so a loaded page is gone before TearDown() runs and before these members are
// destroyed.
class HomePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HomeViewModel::Sources sources;
        sources.gardens = &gardens;
        sources.users = &users;
        // Captures the fixture and not a value: tests assign mainGardenId after SetUp() has run,
        // and the lambda returns whatever the member holds when it is called.
        sources.mainGardenId = [this] { return mainGardenId; };
        // A fixed clock keeps the season at phase 0, so what is in season does not depend on the
        // day the tests run.
        sources.now = [] { return homeui::winterDay(); };
        HomeViewModel::install(sources);
        // The community panels read nothing in these scenes.
        presentation::RecentGardensEventsModel::Sources events;
        // The co_return is what makes this lambda a coroutine; it ends with an empty list and
        // without waiting. It captures nothing, so no captured data has to outlive the task.
        events.events = [](int) -> QCoro::Task<QList<domain::RecentGardenEvent>> { co_return {}; };
        presentation::RecentGardensEventsModel::setDefaultSources(events);
        presentation::RecentCommentsModel::setDefaultSources(presentation::RecentCommentsModel::Sources{});
        presentation::NewsFeedModel::setDefaultSources(presentation::NewsFeedModel::Sources{});
        presentation::NavigationDestinations::useRouter(&router);
        // Start from a stack with just the home route, so that a different top route later in a
        // test can only come from a navigation.
        router.replaceAll({{u"HomeRoute"_qs, {}}});
    }
    void TearDown() override
    {
        // The installed sources hold pointers to this fixture's members and a lambda over `this`.
        // They have to go before the fixture does, or the next user of the static sources would
        // read destroyed objects.
        HomeViewModel::install(std::nullopt);
        presentation::RecentGardensEventsModel::setDefaultSources(std::nullopt);
        presentation::RecentCommentsModel::setDefaultSources(std::nullopt);
        presentation::NewsFeedModel::setDefaultSources(std::nullopt);
        presentation::NavigationDestinations::useRouter(nullptr);
        // The badge counts are one shared instance that outlives the fixture; without this the 100
        // set by the badge test would still be there for the next test.
        presentation::BadgeCounts::instance().setMarket(0);
    }

    // Returns a bool because GoogleTest's ASSERT macros need a void function: a failure is
    // recorded here with the QML errors, and the caller stops through its own ASSERT_TRUE.
    bool load(UiHarness &ui, int width, const QString &uiMode = u"simple"_qs)
    {
        if (!ui.loadPage(u"Hortana.Home"_qs, u"HomePage"_qs, {}, {width, 900})) {
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
            return false;
        }
        // The settings object is a QML singleton that belongs to the harness's engine, so it is
        // fetched from there by type id. The mode is set after the page has loaded, so the page
        // has to follow the change.
        const int id = qmlTypeId("Hortana.Core", 1, 0, "AppSettings");
        auto *settings = ui.engine().singletonInstance<presentation::AppSettings *>(id);
        if (settings)
            settings->setUiModeNamed(uiMode);
        return true;
    }

    // False both for an item that does not exist and for one that is hidden, itself or through a
    // parent. Expecting false therefore accepts either way of leaving something out.
    static bool shown(UiHarness &ui, const QString &name)
    {
        QQuickItem *item = ui.item(name);
        return item && item->isVisible();
    }

    homeui::FakeState<GardenState> gardens{application::GardenInitial{}};
    homeui::FakeState<application::UserState> users;
    // Empty means no main garden is stored. The id is text, as a test needs one that is not a
    // number.
    std::optional<QString> mainGardenId;
    app::AppRouter router{app::AuthGuard([] { return true; })};
};

} // namespace

TEST(HomeBuildWhenTest, OnlyChangesTheHomeShowsRebuildTheContent)
{
    const auto a = sampleGarden(1, u"A"_qs);
    const auto b = sampleGarden(2, u"B"_qs);
    // Same id, name, plants and active flag as `a`; the soil type is the sole difference, so this
    // row shows that a changed garden alone is no reason to rebuild.
    const auto soil = homeui::garden(1, u"A"_qs, a.gardenPlants(), true,
                                     [](domain::Garden::Fields &f) { f.soilType = domain::SoilType::T; });
    // Two plants against the one in `a`, with id and name unchanged.
    const auto morePlants = homeui::garden(1, u"A"_qs, a.gardenPlants() + b.gardenPlants());
    const auto inactive = homeui::garden(1, u"A"_qs, a.gardenPlants(), false);
    const auto awarded = homeui::garden(1, u"A"_qs, a.gardenPlants(), true,
                                        [](domain::Garden::Fields &f) { f.unlockedAwards = {u"first"_qs}; });
    // Lists are compared by what differs between them. A failure, a plant added or a garden
    // created after a loaded list leaves the content standing, while two states that are not lists
    // rebuild even when they are the same.
    const struct
    {
        const char *what;
        GardenState previous, next;
        bool rebuild;
    } cases[] = {
        {"soil type only", GardenListLoaded{{a, b}}, GardenListLoaded{{soil, b}}, false},
        {"another plant count", GardenListLoaded{{a, b}}, GardenListLoaded{{morePlants, b}}, true},
        {"active flag", GardenListLoaded{{a}}, GardenListLoaded{{inactive}}, true},
        {"awards", GardenListLoaded{{a}}, GardenListLoaded{{awarded}}, true},
        {"another length", GardenListLoaded{{a}}, GardenListLoaded{{a, b}}, true},
        {"other kind", GardenListEmpty{}, GardenListLoaded{{a}}, true},
        {"same kind, not lists", application::GardenInitial{}, application::GardenInitial{}, true},
        {"a failure keeps the content", GardenListLoaded{{a}}, application::GardenFailure{}, false},
        {"a plant added keeps it", GardenListLoaded{{a}}, application::GardenPlantAddedSuccessfully{a.gardenPlants().first()}, false},
        {"a garden created keeps it", GardenListLoaded{{a}}, application::GardenCreatedSuccessfully{b}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HomeViewModel::homeBuildWhen(c.previous, c.next), c.rebuild) << c.what;
}

TEST_F(HomePageTest, BodyShowsWhatTheGardensAndTheModeAllow)
{
    const auto one = sampleGarden(1, u"Eins"_qs);
    const auto two = sampleGarden(2, u"Zwei"_qs);
    const auto off = sampleGarden(3, u"Ruhend"_qs, false);
    // The overview needs simple mode and a garden, the tiles need another mode and two gardens,
    // and the actions need a garden plus a stored main id. So one garden in simple mode without a
    // stored id gives the overview but no actions. With id 3 pointing at the inactive garden the
    // overview falls back to "Eins", the first active one, and the actions stay.
    const struct
    {
        const char *what;
        GardenState state;
        const char *mode;
        std::optional<QString> mainId;
        bool overview, tiles, actions;
        const char *overviewGarden;
    } cases[] = {
        {"no gardens", GardenListEmpty{}, "professional", std::nullopt, false, false, false, ""},
        {"no gardens, simple", GardenListEmpty{}, "simple", u"1"_qs, false, false, false, ""},
        {"one garden, professional", GardenListLoaded{{one}}, "professional", u"1"_qs, false, false, true, ""},
        {"two gardens, professional", GardenListLoaded{{one, two}}, "professional", u"1"_qs, false, true, true, ""},
        {"two gardens, expert", GardenListLoaded{{one, two}}, "expert", u"2"_qs, false, true, true, ""},
        {"simple mode: the main garden", GardenListLoaded{{one, two}}, "simple", u"2"_qs, true, false, true, "Zwei"},
        {"an inactive main garden: the first active", GardenListLoaded{{off, one, two}}, "simple", u"3"_qs, true, false,
         true, "Eins"},
        {"no stored main garden", GardenListLoaded{{one}}, "simple", std::nullopt, true, false, false, "Eins"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        mainGardenId = c.mainId;
        gardens.set(c.state);
        UiHarness ui;
        ASSERT_TRUE(load(ui, 1240, QString::fromLatin1(c.mode)));
        // Waiting for the panels first gives the checks below something to stand on: they read
        // once, and an expected absence would also pass on a page that has not built its body yet.
        EXPECT_TRUE(UiHarness::waitFor([&] { return shown(ui, u"homePanels"_qs); }));
        EXPECT_EQ(shown(ui, u"homeGardenQuickOverview"_qs), c.overview);
        EXPECT_EQ(shown(ui, u"homeExpansionTiles"_qs), c.tiles);
        EXPECT_EQ(shown(ui, u"homeFabBar"_qs), c.actions);
        if (c.overview) {
            // Only the start is compared, because the season follows the garden's name in the
            // title.
            EXPECT_TRUE(ui.item(u"quickOverviewTitle"_qs)->property("text").toString().startsWith(
                QString::fromUtf8(c.overviewGarden)));
        }
        // This row's page is still alive here and sees its gardens go, so the next row starts from
        // the initial state and not from these gardens.
        gardens.set(application::GardenInitial{});
    }
}

TEST_F(HomePageTest, UnreadableMainGardenIdHidesTheActionsAndIsLogged)
{
    QStringList logged;
    // setLogSink() returns the sink it replaces. The new one appends to a local list by reference,
    // so the old sink has to be put back before that list goes out of scope.
    const auto previous = domain::setLogSink(
        [&](const QString &, const QString &message, const QString &, const QString &) { logged.append(message); });
    // Text that cannot be read as a number. The garden itself is present and active, so the id is
    // what keeps the actions away.
    mainGardenId = u"zwölf"_qs;
    gardens.set(GardenListLoaded{{sampleGarden(1, u"Eins"_qs)}});
    UiHarness ui;
    ASSERT_TRUE(load(ui, 1240));
    EXPECT_FALSE(shown(ui, u"homeFabBar"_qs));
    EXPECT_TRUE(logged.contains(u"Invalid mainGardenId parsing failed"_qs)) << logged.join(u'\n').toStdString();
    domain::setLogSink(previous);
}

TEST_F(HomePageTest, AppBarAndColumnsFollowTheWidth)
{
    gardens.set(GardenListEmpty{});
    // The widths sit on both sides of each limit: the chip appears from 400 and the messages icon
    // from 480.
    const struct
    {
        int width;
        bool chip, messages;
    } cases[] = {{399, false, false}, {400, true, false}, {479, true, false}, {480, true, true}, {1240, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        UiHarness ui;
        ASSERT_TRUE(load(ui, c.width));
        EXPECT_EQ(shown(ui, u"mossbitBalanceChip"_qs), c.chip);
        EXPECT_EQ(shown(ui, u"messageActionIcon"_qs), c.messages);
        // The menu takes over the messages exactly when the app bar has no room for their icon, so
        // they stay reachable at each width tried.
        EXPECT_EQ(ui.item(u"dropMenuButton"_qs)->property("showMessages").toBool(), !c.messages);
    }
    // The panel area itself decides on one or two columns: 899 one, 900 two.
    for (const int panelWidth : {899, 900}) {
        UiHarness ui;
        // Loads the body without the page around it. The window is 32 wider than the panel area it
        // should leave: 931 gives 899 and one column, 932 gives 900 and two.
        ASSERT_TRUE(ui.loadPage(u"Hortana.Home"_qs, u"HomeBody"_qs, {}, {panelWidth + 32, 900}))
            << ui.errors().join(u'\n').toStdString();
        EXPECT_EQ(ui.item(u"homePanels"_qs)->property("columns").toInt(), panelWidth >= 900 ? 2 : 1) << panelWidth;
        EXPECT_EQ(shown(ui, u"homeRightColumn"_qs), panelWidth >= 900) << panelWidth;
    }
}

TEST_F(HomePageTest, ScreenshotsAtThreeWidths)
{
    // A user id without a user record, so no role is known here.
    users.set({u"u1"_qs, std::nullopt});
    mainGardenId = u"1"_qs;
    gardens.set(GardenListLoaded{{sampleGarden(1, u"Waldgarten"_qs), sampleGarden(2, u"Hof"_qs)}});
    for (const int width : {599, 900, 1240}) {
        UiHarness ui;
        ASSERT_TRUE(load(ui, width, u"professional"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return shown(ui, u"homePanels"_qs); }));
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
        ui.screenshot(u"home_page_"_qs + QString::number(width));
    }
}

TEST_F(HomePageTest, MarketBadgeCapsAtNinetyNine)
{
    gardens.set(GardenListEmpty{});
    UiHarness ui;
    ASSERT_TRUE(load(ui, 599));
    // 99 is the last count written out; 100 is the first to become "99+". The counts change while
    // the page is open, so the badge has to update in place.
    for (const auto &[count, text] : {std::pair{99, u"99"_qs}, std::pair{100, u"99+"_qs}}) {
        presentation::BadgeCounts::instance().setMarket(count);
        QStringList texts;
        EXPECT_TRUE(UiHarness::waitFor([&] {
            // Cleared on each poll, so the list holds just the latest reading, which is also what
            // a failure prints.
            texts.clear();
            // More than one badge can carry this name, so the visible ones are collected and one
            // match is enough.
            for (QQuickItem *badge : ui.items(u"badgeCount"_qs))
                if (badge->isVisible())
                    texts.append(badge->property("text").toString());
            return texts.contains(text);
        })) << texts.join(u", "_qs).toStdString();
    }
}

TEST_F(HomePageTest, PhotoDialogOpensAGardenPlantAndStaysOpen)
{
    mainGardenId = u"1"_qs;
    gardens.set(GardenListLoaded{{sampleGarden(1, u"Waldgarten"_qs)}});
    UiHarness ui;
    ASSERT_TRUE(load(ui, 1240, u"professional"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(ui, u"homeFabCamera"_qs); }))
        << "fab bar shown: " << shown(ui, u"homeFabBar"_qs);
    ASSERT_TRUE(ui.click(u"homeFabCamera"_qs));
    QQuickItem *goToPlant = nullptr;
    // The assignment inside the predicate is intended: it stores the found item, and the pointer
    // itself ends the wait once it is not null.
    ASSERT_TRUE(UiHarness::waitFor([&] { return (goToPlant = homeui::findVisible(ui, u"gardenPhotoGoToPlant"_qs)); }));
    ui.settlePopups();
    ui.screenshot(u"home_photo_dialog"_qs);
    ASSERT_TRUE(ui.click(goToPlant));
    QQuickItem *field = nullptr;
    ASSERT_TRUE(UiHarness::waitFor([&] { return (field = homeui::findVisible(ui, u"goToIdField"_qs)); }));
    ui.settlePopups();
    // Not a whole number from 1: the dialog says so and stays.
    ASSERT_TRUE(ui.type(field, u"0"_qs));
    ASSERT_TRUE(ui.click(homeui::findVisible(ui, u"goToIdConfirm"_qs)));
    QQuickItem *error = homeui::findVisible(ui, u"goToIdError"_qs);
    ASSERT_NE(error, nullptr);
    // Compared with the translation of the key, so the check holds whatever language the harness
    // uses.
    EXPECT_EQ(error->property("text").toString(), ui.localization().translations().text(u"tINVALID_NUMBER"_qs));
    // Replaces the whole text, so the rejected 0 does not become part of the new number.
    field->setProperty("text", u"42"_qs);
    ASSERT_TRUE(ui.click(homeui::findVisible(ui, u"goToIdConfirm"_qs)));
    EXPECT_TRUE(UiHarness::waitFor([&] { return router.topRouteName() == u"GardenPlantDetailRoute"_qs; }));
    // 42 belongs to no plant in the state, whose one garden plant has id 100: the dialog passes
    // the number on without looking it up in the gardens.
    EXPECT_EQ(router.stack().last().args.value(u"gardenPlantId"_qs).toLongLong(), 42);
    ui.settlePopups();
    EXPECT_NE(ui.openPopup(u"gardenPhotoDialog"_qs), nullptr) << "the photo dialog stays open";
}

TEST_F(HomePageTest, DiscoverButtonLabelFitsTheRoomBesideTheTitle)
{
    // An empty key stands for no label at all, when even the short one has no room.
    const struct
    {
        int width;
        const char *labelKey;
    } cases[] = {{240, ""}, {320, "tMORE"}, {600, "tDISCOVER_MORE_PLANTS"}};
    for (const auto &c : cases) {
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"Hortana.Home"_qs, u"PlantOfTheDayPanel"_qs, {}, {c.width, 300}))
            << ui.errors().join(u'\n').toStdString();
        const QString key = QString::fromLatin1(c.labelKey);
        const QString expected = key.isEmpty() ? QString() : ui.localization().translations().text(key);
        EXPECT_EQ(ui.object(u"plantOfTheDayPanel"_qs)->property("discoverLabel").toString(), expected) << c.width;
        QQuickItem *label = ui.item(u"discoverLabel"_qs);
        EXPECT_EQ(label->isVisible(), !key.isEmpty()) << c.width;
        if (!key.isEmpty()) {
            EXPECT_FALSE(label->property("truncated").toBool()) << c.width << ": the chosen label fits";
        }
        QQuickItem *button = ui.item(u"discoverButton"_qs);
        // The button's right edge in scene coordinates must not pass the window's width, which
        // also covers the narrowest case, where the label is hidden.
        EXPECT_LE(button->mapToScene({button->width(), 0}).x(), c.width) << c.width;
    }
}

TEST_F(HomePageTest, OnlyTheRoleAdminExactlyShowsTheAdminBoard)
{
    gardens.set(GardenListEmpty{});
    // The near misses differ from "admin" by one capital or one trailing space, so a comparison
    // that ignores case or trims would fail here.
    const struct
    {
        QString role;
        bool board;
    } cases[] = {{u"admin"_qs, true}, {u"Admin"_qs, false}, {u"admin "_qs, false}, {u"user"_qs, false}, {u""_qs, false}};
    for (const auto &c : cases) {
        domain::CustomUser user;
        user.id = u"u1"_qs;
        user.role = c.role;
        users.set({u"u1"_qs, user});
        UiHarness ui;
        ASSERT_TRUE(load(ui, 900));
        // Without this wait the negative rows could pass merely because the body had not been
        // built yet.
        ASSERT_TRUE(UiHarness::waitFor([&] { return shown(ui, u"homePanels"_qs); }));
        if (c.board)
            EXPECT_TRUE(UiHarness::waitFor([&] { return shown(ui, u"adminControlsWidget"_qs); })) << c.role.toStdString();
        else
            EXPECT_FALSE(shown(ui, u"adminControlsWidget"_qs)) << c.role.toStdString();
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
}

TEST_F(HomePageTest, ALongPressOnTheLogoOffersTheResetAndCancellingKeepsTheDatabase)
{
    QTemporaryDir documents;
    const QString file = documents.filePath(u"db.sqlite"_qs);
    {
        // The inner scope closes the file, so its bytes are on disk and no handle is open when the
        // dialog comes up.
        QFile db(file);
        ASSERT_TRUE(db.open(QIODevice::WriteOnly));
        db.write("local rows");
    }
    // The reset is aimed at the temporary directory, so even a reset that did run would look for
    // its files there.
    presentation::LocalDatabaseReset::install(presentation::LocalDatabaseReset::Target{nullptr, nullptr, documents.path()});
    gardens.set(GardenListEmpty{});
    UiHarness ui;
    ASSERT_TRUE(load(ui, 900));
    QQuickItem *logo = ui.item(u"homeLogo"_qs);
    ASSERT_TRUE(logo);
    for (const char *leave : {"cancel", "escape"}) {
        const QPoint at = logo->mapToScene(QPointF(logo->width() / 2, logo->height() / 2)).toPoint();
        // The button stays down while the loop waits for the dialog, as a long press must be
        // noticed before the release. The outcome is kept in `opened` so that the release is sent
        // even when no dialog came; the assertion follows after it.
        QTest::mousePress(ui.window(), Qt::LeftButton, {}, at, UiHarness::newTapDelay());
        const bool opened = UiHarness::waitFor([&] { return ui.openPopup(u"databaseResetDialog"_qs) != nullptr; });
        QTest::mouseRelease(ui.window(), Qt::LeftButton, {}, at);
        ASSERT_TRUE(opened) << leave;
        ASSERT_TRUE(ui.settlePopups());
        ui.screenshot(u"home_database_reset_"_qs + QLatin1String(leave));
        // Wrapped in a QByteArray to compare the characters; == on two plain char pointers would
        // compare addresses.
        if (QByteArray(leave) == "cancel")
            ASSERT_TRUE(ui.click(homeui::findVisible(ui, u"databaseResetCancel"_qs)));
        else
            ui.key(Qt::Key_Escape);
        EXPECT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"databaseResetDialog"_qs) == nullptr; }));
        ASSERT_TRUE(ui.settlePopups());
        EXPECT_TRUE(QFile::exists(file)) << leave;
    }
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    // The target names a directory that is deleted when the test ends.
    presentation::LocalDatabaseReset::install(std::nullopt);
}
