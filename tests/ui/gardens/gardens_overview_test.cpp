// The gardens overview as a user sees it on a fake app: which states rebuild it, one or two
// columns by width, list items or business cards by UI mode, the empty view, the totals,
// the one message per failure, and the list items' and cards' figures.
#include "gardens_ui_fixture.h"

#include "app/navigation/snack_bar_helper.h"
#include "app/navigation/snack_bar_queue.h"
#include "app/router/app_router.h"
#include "domain/core/db_failure.h"
#include "presentation/core/app_settings.h"
#include "presentation/core/future_mode_provider.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/core/snack_bars.h"
#include "presentation/gardens/garden_cover_source.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QQmlEngine>
#include <gtest/gtest.h>

using hortana::application::GardenFailure;
using hortana::application::GardenListLoaded;
using hortana::application::GardenState;
using hortana::domain::Garden;
using hortana::domain::PlantStatus;
using hortana::presentation::GardensOverviewState;
using hortana::presentation::overviewBuildWhen;
using hortana::test::UiHarness;
namespace gardensui = hortana::test::gardensui;
namespace statsui = hortana::test::statsui;

namespace {

// Each of the `plants` records has an amount of 1 and the status planted, so record count and
// amount are the same here. gardenOf(2, 0) yields a garden without plants, and the name follows
// from the id, such as "Garten 1".
Garden gardenOf(qint64 id, int plants)
{
    QList<std::pair<qint64, PlantStatus>> list;
    for (int i = 0; i < plants; ++i)
        list.append({1, PlantStatus::planted});
    return gardensui::garden(id, u"Garten %1"_qs.arg(id), list);
}

} // namespace

TEST(GardensOverviewRuleTest, RebuildsOnlyForWhatTheOverviewShows)
{
    // The edits below reach into gardens[0] and its first plant, so this garden needs at least one
    // plant record. The second garden starts empty, so that a later row can give it a plant.
    const Garden a = gardenOf(1, 2);
    const Garden b = gardenOf(2, 0);
    // Garden 1 is expanded and gets an entry in the search map, so the rows on the expanded set
    // and on the map start from values that are not empty.
    GardenListLoaded base = gardensui::listOf({a, b}, {1});
    base.searchFilteredGardenPlants.insert(1, a.gardenPlants());

    // Copies the base, applies one change and returns the copy. The base itself stays untouched,
    // so each row differs from it in a single respect and the order of the rows does not matter.
    const auto with = [&](const std::function<void(GardenListLoaded &)> &change) {
        GardenListLoaded next = base;
        change(next);
        return next;
    };
    // Gardens and plants are changed by copying their fields, editing them and building a new
    // object. The plant is therefore rebuilt first, put back into the garden's fields, and only
    // then is the garden rebuilt.
    const auto plantChanged = [&](const std::function<void(hortana::domain::GardenPlant::Fields &)> &edit) {
        return with([&](GardenListLoaded &next) {
            Garden::Fields f = next.gardens[0].fields();
            hortana::domain::GardenPlant::Fields p = f.gardenPlants[0].fields();
            edit(p);
            f.gardenPlants[0] = hortana::domain::GardenPlant(p);
            next.gardens[0] = Garden(f);
        });
    };
    const auto gardenChanged = [&](const std::function<void(Garden::Fields &)> &edit) {
        return with([&](GardenListLoaded &next) {
            Garden::Fields f = next.gardens[0].fields();
            edit(f);
            next.gardens[0] = Garden(f);
        });
    };

    // `rebuild` is the expected answer for going from `previous` to `current`, and `name` is what
    // a failing row prints.
    struct Case
    {
        const char *name;
        GardenState previous;
        GardenState current;
        bool rebuild;
    };
    // Plants matter by their number and not by their contents: a new height or status leaves
    // garden 1 at two records and expects false, while garden 2 going from 0 to 1 record expects
    // true. Of the garden's own fields, the name, cover, zone, postal code and awards call for a
    // rebuild, but the size does not.
    const Case cases[] = {
        {"a garden was created", base, hortana::application::GardenCreatedSuccessfully{a}, false},
        {"another class", base, hortana::application::NewGardenLoading{}, true},
        {"two loadings", hortana::application::NewGardenLoading{}, hortana::application::NewGardenLoading{}, true},
        {"the same list again", base, base, false},
        {"a plant more", base, with([&](GardenListLoaded &n) { n.gardens[1] = gardenOf(2, 1); }), true},
        {"a changed height", base, plantChanged([](auto &p) { p.height = hortana::domain::Number(7.5); }), false},
        {"a changed status", base, plantChanged([](auto &p) { p.plantStatus = PlantStatus::dead; }), false},
        {"a changed size", base, gardenChanged([](Garden::Fields &f) { f.size = 9; }), false},
        {"a changed name", base, gardenChanged([](Garden::Fields &f) { f.name = u"Neu"_qs; }), true},
        {"a changed cover", base, gardenChanged([](Garden::Fields &f) { f.coverImageUrl = u"u/c.jpg"_qs; }), true},
        {"a changed zone", base, gardenChanged([](Garden::Fields &f) { f.hardinessZone = 7; }), true},
        {"a changed postal code", base, gardenChanged([](Garden::Fields &f) { f.postalCode = u"79098"_qs; }), true},
        {"one more award", base, gardenChanged([](Garden::Fields &f) { f.unlockedAwards = {u"bee_friend"_qs}; }), true},
        {"another expanded set", base, with([](GardenListLoaded &n) { n.expandedIds = {2}; }), true},
        {"another selected id", base, with([&](GardenListLoaded &n) { n.selectedGarden = b; }), true},
        {"an equal search map of another object", base,
         with([&](GardenListLoaded &n) {
             // QMap shares its data between copies, so the maps in the other rows still share
             // theirs with the base. This one is filled anew with equal contents, and the row
             // expects a rebuild: equal contents alone do not make two search maps the same for
             // the rule.
             QMap<qint64, QList<hortana::domain::GardenPlant>> copy;
             copy.insert(1, a.gardenPlants());
             n.searchFilteredGardenPlants = copy;
         }),
         true},
        {"a garden less", base, gardensui::listOf({a}, {1}), true},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports every wrong row by its name.
    for (const Case &c : cases)
        EXPECT_EQ(overviewBuildWhen(c.previous, c.current), c.rebuild) << c.name;

    // The same selected garden by id, however it changed otherwise.
    GardenListLoaded selected = with([&](GardenListLoaded &n) { n.selectedGarden = b; });
    // Both states have garden 2 selected, first with no plants and then with three. Since the id
    // stays 2, no rebuild is expected, unlike the row above where the selection goes from none to
    // garden 2.
    GardenListLoaded sameSelection = selected;
    sameSelection.selectedGarden = gardenOf(2, 3);
    EXPECT_FALSE(overviewBuildWhen(selected, sameSelection));
}

TEST(GardensOverviewRuleTest, FailuresAreNamedByTheirKind)
{
    // The function yields translation keys, so these checks do not depend on a language. A lost
    // connection and an unexpected database error have keys of their own, while a failed deletion
    // gets the generic one.
    EXPECT_EQ(hortana::presentation::gardenFailureTextKey(GardenFailure{std::make_shared<hortana::domain::NoInternetFailure>()}),
              u"tNO_INTERNET_CACHED"_qs);
    EXPECT_EQ(hortana::presentation::gardenFailureTextKey(GardenFailure{hortana::domain::DBFailure::unexpected()}),
              u"tUNEXPECTED_ERROR"_qs);
    EXPECT_EQ(hortana::presentation::gardenFailureTextKey(GardenFailure{std::make_shared<hortana::domain::DeleteFailure>()}),
              u"tGENERIC_ERROR"_qs);
}

namespace {

// Tests put a state into the fake, open the page and look items up by their object name. Members
// are destroyed in reverse order of declaration, so `ui` has to stay last: the page then goes
// before the queue, the router and the fake that it works with.
class GardensOverviewTest : public ::testing::Test
{
protected:
    // The hooks installed here reach beyond the fixture, so they have to be in place before a test
    // opens the page, and TearDown has to take them back.
    void SetUp() override
    {
        fake.installScene(&router);
        hortana::presentation::SnackBars::install(queue, nullptr, nullptr);
        // Stands in for the signing of cover paths: it notes each requested path and answers with
        // a bundled picture. The lambda holds `this`, so it must not stay installed once the
        // fixture is gone.
        hortana::presentation::GardenCoverSource::install([this](QString path) -> QCoro::Task<QString> {
            signedPaths.append(path);
            co_return u"qrc:/assets/photos/gt_winter.jpg"_qs;
        });
        // Leaves the overview as the single entry on the stack. The tests on taps compare the
        // router's depth and count from this 1.
        router.replaceAll({{u"GardenRoutes"_qs, {}}});
    }
    // Clears the hooks while the members they refer to still exist. The UI mode lives in a
    // process-wide object, so a test that ran in expert mode would otherwise pass it on to the
    // next one.
    void TearDown() override
    {
        gardensui::FakeGardens::uninstall();
        hortana::presentation::SnackBars::install(nullptr, nullptr, nullptr);
        hortana::presentation::GardenCoverSource::install(std::nullopt);
        settings()->setUiMode(hortana::presentation::AppSettings::UiMode::simple);
    }

    // Loads a blank item as the window's page and places the garden pages inside it. A test may
    // call this several times to get a new page in another size or mode, and has to fetch its item
    // pointers again afterwards.
    QQuickItem *openPage(QSize size, bool simple = false)
    {
        if (!ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, size))
            return nullptr;
        // Set before the page is created, so the page is built in the wanted mode from the start
        // and does not switch while the test looks at it.
        settings()->setUiMode(simple ? hortana::presentation::AppSettings::UiMode::simple
                                     : hortana::presentation::AppSettings::UiMode::expert);
        QString error;
        QQuickItem *page = statsui::place(
            ui, "import QtQuick\nimport Hortana.Gardens\nGardenPages { anchors.fill: parent; routeName: 'GardenRoutes' }\n",
            &error);
        // An ASSERT would return without a value, which does not compile in a function that
        // returns a pointer. The failure is recorded here and the callers stop on the null result.
        EXPECT_NE(page, nullptr) << error.toStdString();
        // The side rail opens with an animation that moves the page.
        (void)ui.waitUntilStill();
        return page;
    }
    // The state object behind the page, read from its `overview` property. It is null for a null
    // page or when the property holds something else, so callers that go on to use it should check
    // it first.
    GardensOverviewState *overview(QQuickItem *page) const
    {
        return page ? qvariant_cast<GardensOverviewState *>(page->property("overview")) : nullptr;
    }
    // The process-wide instance every engine shares: the type registry knows Hortana.Core's
    // types only once an engine has imported the module, which the page has not done yet.
    static hortana::presentation::AppSettings *settings() { return &hortana::presentation::AppSettings::instance(); }
    // A missing item, a width of zero and an invisible ancestor all count as not shown. Opacity
    // and position are left out, so an item scrolled out of the window can still count as shown.
    bool shown(const QString &name) const
    {
        QQuickItem *item = statsui::findItem(ui, name);
        if (!item || item->width() <= 0)
            return false;
        for (QQuickItem *it = item; it; it = it->parentItem()) {
            if (!it->isVisible())
                return false;
        }
        return true;
    }
    // An empty result can mean an empty text or a missing item, so this suits comparisons with a
    // text that is not empty.
    QString text(const QString &name) const
    {
        QQuickItem *item = statsui::findItem(ui, name);
        return item ? item->property("text").toString() : QString();
    }
    // Resizes the window until `name` is `target` wide (the rail and margins stay as they are).
    bool widenTo(const QString &name, qreal target)
    {
        // Each pass changes the window by what the item lacks. If an item is 1000 wide in a window
        // of 1280 and should be 700, the window goes to 980; if the layout does not follow one to
        // one, later passes correct the rest. The item is looked up each time because a resize may
        // switch the layout and replace it.
        for (int attempt = 0; attempt < 6; ++attempt) {
            QQuickItem *item = statsui::findItem(ui, name);
            if (!item)
                return false;
            if (qFuzzyCompare(item->width(), target))
                return true;
            // The cast drops fractions, so a gap of less than one pixel leaves the window as it
            // is.
            ui.window()->resize(ui.window()->width() + int(target - item->width()), ui.window()->height());
            (void)ui.waitUntilStill();
        }
        // The loop tests the width before it resizes, so the result of the sixth resize still has
        // to be checked here.
        QQuickItem *item = statsui::findItem(ui, name);
        return item && qFuzzyCompare(item->width(), target);
    }

    gardensui::FakeGardens fake;
    std::shared_ptr<hortana::app::SnackBarQueue> queue = std::make_shared<hortana::app::SnackBarQueue>();
    // The guard's condition is always true, so the tests can navigate without signing in.
    hortana::app::AppRouter router{hortana::app::AuthGuard([] { return true; })};
    // The cover paths that were asked for, in the order of the requests.
    QStringList signedPaths;
    UiHarness ui;
};

} // namespace

TEST_F(GardensOverviewTest, TwoColumnsFrom700WideAndTheListWithItsFooterBelow)
{
    // Three gardens give the positions 0, 1 and 2, the smallest list in which the left column gets
    // a second entry.
    fake.setState(gardensui::listOf({gardenOf(1, 3), gardenOf(2, 0), gardenOf(3, 1)}));
    QQuickItem *page = openPage({1280, 800});
    ASSERT_NE(page, nullptr);
    // 700 and, further down, 699 are the two sides of the limit. What counts is the width of the
    // area and not of the window, since the side rail takes its share of the window.
    ASSERT_TRUE(widenTo(u"gardensArea"_qs, 700));
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"gardensTwoColumns"_qs); }));
    EXPECT_FALSE(shown(u"gardensList"_qs));
    // Even positions on the left, odd ones on the right.
    QQuickItem *left = statsui::findItem(ui, u"gardensColumn0"_qs);
    QQuickItem *right = statsui::findItem(ui, u"gardensColumn1"_qs);
    ASSERT_TRUE(left && right);
    QQuickItem *first = statsui::findItem(ui, u"gardenEntry_1"_qs);
    QQuickItem *second = statsui::findItem(ui, u"gardenEntry_2"_qs);
    QQuickItem *third = statsui::findItem(ui, u"gardenEntry_3"_qs);
    ASSERT_TRUE(first && second && third);
    // The entries sit in different columns, so their own x values cannot be compared. Mapping them
    // to the page gives both a common origin.
    EXPECT_LT(first->mapToItem(page, {0, 0}).x(), second->mapToItem(page, {0, 0}).x());
    EXPECT_EQ(first->mapToItem(page, {0, 0}).x(), third->mapToItem(page, {0, 0}).x());
    EXPECT_TRUE(shown(u"gardensFooter"_qs));
    ui.screenshot(u"gardens_overview_two_columns_700"_qs);

    ASSERT_TRUE(widenTo(u"gardensArea"_qs, 699));
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"gardensList"_qs); }));
    EXPECT_FALSE(shown(u"gardensTwoColumns"_qs));
    ui.screenshot(u"gardens_overview_one_column_699"_qs);
    auto *list = statsui::findItem(ui, u"gardensList"_qs);
    // In this layout the footer belongs to the list view, which hands it out through its
    // `footerItem` property.
    QQuickItem *footer = qvariant_cast<QQuickItem *>(list->property("footerItem"));
    ASSERT_NE(footer, nullptr);
    EXPECT_GT(footer->y(), statsui::findItem(ui, u"gardenEntry_3"_qs)->y()) << "the footer is the list's last entry";
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(GardensOverviewTest, ScreenshotsWideAndNarrowInExpertAndSimpleMode)
{
    // The three gardens cover a full entry with awards, likes, views and a dead plant, an indoor
    // one with a single potted plant, and one with neither plants, type nor country.
    Garden main = gardensui::garden(1, u"Obstwiese am Hang"_qs,
                                    {{1, PlantStatus::planted}, {1, PlantStatus::planted}, {10, PlantStatus::planted},
                                     {4, PlantStatus::dead}},
                                    [](Garden::Fields &f) {
                                        f.hardinessZone = 7;
                                        f.postalCode = u"79098"_qs;
                                        f.unlockedAwards = {u"bee_friend"_qs};
                                        f.likesCount = 4;
                                        f.viewsCount = 31;
                                    });
    Garden balcony = gardensui::garden(2, u"Balkon"_qs, {{2, PlantStatus::inpot}},
                                       [](Garden::Fields &f) { f.gardenType = hortana::domain::GardenType::indoor; });
    Garden empty = gardensui::garden(3, u"Neue Wiese"_qs, {}, [](Garden::Fields &f) {
        f.gardenType = std::nullopt;
        f.countryCode = QString();
    });
    fake.mainGardenId = u"1"_qs;
    fake.setState(gardensui::listOf({main, balcony, empty}, {2}));
    // Four passes, each with a newly opened page. Mode and width go into the picture's name, as in
    // gardens_overview_expert_1280, so no pass overwrites another.
    for (const bool simple : {false, true}) {
        for (const QSize size : {QSize(1280, 800), QSize(420, 800)}) {
            // Adds the width to the message of a failure inside this pass; the mode is not part of
            // it.
            SCOPED_TRACE(size.width());
            ASSERT_NE(openPage(size, simple), nullptr);
            ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"gardenEntry_1"_qs); }));
            ui.screenshot(u"gardens_overview_%1_%2"_qs.arg(simple ? u"simple"_qs : u"expert"_qs).arg(size.width()));
        }
    }
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(GardensOverviewTest, SimpleModeShowsTheCardAloneBelow412AndWithThePanelFrom412)
{
    fake.setState(gardensui::listOf({gardenOf(1, 2)}));
    ASSERT_NE(openPage({480, 800}, true), nullptr);
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"businessGardenCard_1"_qs); }));
    // The limit applies to the entry's width, so the window is resized until the entry itself
    // measures 412 and later 411.
    ASSERT_TRUE(widenTo(u"gardenEntry_1"_qs, 412));
    EXPECT_TRUE(UiHarness::waitFor([&] { return shown(u"entrySelfSufficiency"_qs); }));
    EXPECT_FALSE(shown(u"gardenListItem_1"_qs));
    ASSERT_TRUE(widenTo(u"gardenEntry_1"_qs, 411));
    // The panel goes only after the resize has reached the layout, hence a wait for its absence.
    // The card is checked afterwards, to show that just the panel went.
    EXPECT_TRUE(UiHarness::waitFor([&] { return !shown(u"entrySelfSufficiency"_qs); }));
    EXPECT_TRUE(shown(u"businessGardenCard_1"_qs));
}

TEST_F(GardensOverviewTest, EmptyListsNoListAndFailuresShowTheEmptyView)
{
    // Four different ways of having nothing to list: a loaded list without gardens, the state for
    // an empty list, a failure and the initial state.
    const GardenState states[] = {gardensui::listOf({}), hortana::application::GardenListEmpty{},
                                  GardenFailure{hortana::domain::DBFailure::unexpected()},
                                  hortana::application::GardenInitial{}};
    ASSERT_NE(openPage({1280, 800}), nullptr);
    for (const GardenState &state : states) {
        // A list with one garden comes between the cases and the empty view has to vanish first.
        // Without this step the view left from the previous case would satisfy the next check.
        fake.setState(gardensui::listOf({gardenOf(1, 1)}));
        ASSERT_TRUE(UiHarness::waitFor([&] { return !shown(u"gardensEmptyView"_qs); }));
        fake.setState(state);
        EXPECT_TRUE(UiHarness::waitFor([&] { return shown(u"gardensEmptyView"_qs); })) << state.index();
        EXPECT_TRUE(shown(u"emptyAddGarden"_qs));
    }
    ui.screenshot(u"gardens_overview_empty"_qs);
    fake.setState(hortana::application::NewGardenLoading{});
    EXPECT_TRUE(UiHarness::waitFor([&] { return shown(u"gardenPagesLoading"_qs); }));
    EXPECT_FALSE(shown(u"gardenPagesAppBar"_qs)) << "loading shows no app bar";
    fake.setState(hortana::application::GardenCreatedSuccessfully{gardenOf(5, 0)});
    // The indicator is expected to stay, so there is no change to wait for. Waiting for a drawn
    // frame gives a wrong change the chance to appear before the check.
    ui.waitUntilDrawn();
    EXPECT_TRUE(shown(u"gardenPagesLoading"_qs)) << "a created garden keeps the indicator until the list comes";
}

TEST_F(GardensOverviewTest, TheFooterCountsPlantRecordsOfEveryStatus)
{
    // The amounts add up to 3 + 1 + 1 = 5, but the footer is to show 3: it counts records and not
    // amounts, and the dead and the transplanted ones count too. The second garden adds to the
    // gardens only.
    fake.setState(gardensui::listOf({gardensui::garden(1, u"A"_qs,
                                                       {{3, PlantStatus::planted}, {1, PlantStatus::dead},
                                                        {1, PlantStatus::transplanted}}),
                                     gardenOf(2, 0)}));
    ASSERT_NE(openPage({420, 800}), nullptr);
    ASSERT_TRUE(UiHarness::waitFor([&] { return statsui::findItem(ui, u"gardensFooterText"_qs) != nullptr; }));
    EXPECT_EQ(text(u"gardensFooterText"_qs), u"Gardens: 2   |   Plants: 3"_qs);
}

TEST_F(GardensOverviewTest, OneMessagePerFailureUntilTheNextList)
{
    QQuickItem *page = openPage({1280, 800});
    GardensOverviewState *state = overview(page);
    ASSERT_NE(state, nullptr);
    // Sends the same kind of failure each time, so a missing second message comes from the flag
    // and not from a different failure.
    const auto fail = [&] { fake.setState(GardenFailure{hortana::domain::DBFailure::unexpected()}); };
    fail();
    ASSERT_EQ(fake.failures, QStringList{u"tUNEXPECTED_ERROR"_qs});
    EXPECT_TRUE(state->errorShown());
    ASSERT_TRUE(fake.retry);
    // Runs the action that came with the message, as a press on its button would.
    fake.retry();
    EXPECT_EQ(fake.count<hortana::application::WatchAllGardensEvent>(), 1) << "the action watches the own gardens again";

    fail();
    EXPECT_EQ(fake.failures.size(), 1) << "a second failure in a row shows nothing";
    // A loaded list clears the flag, which makes the next failure visible again. Over the whole
    // test the number of messages goes 1, 1, 2 and then stays at 2.
    fake.setState(gardensui::listOf({gardenOf(1, 1)}));
    EXPECT_FALSE(state->errorShown());
    fake.setState(GardenFailure{std::make_shared<hortana::domain::NoInternetFailure>()});
    EXPECT_EQ(fake.failures.size(), 2);
    EXPECT_EQ(fake.failures.last(), u"tNO_INTERNET_CACHED"_qs);

    // Over the add-plants page nothing is seen, but the failure counts as shown.
    fake.setState(gardensui::listOf({gardenOf(1, 1)}));
    fake.topRoute = u"AddPlantsRoute"_qs;
    fail();
    EXPECT_EQ(fake.failures.size(), 2);
    EXPECT_TRUE(state->errorShown());
    fake.topRoute = u"GardenRoutes"_qs;
    // Back on the overview, this failure follows the hidden one without a list in between. The
    // flag is still set, so it stays silent as well.
    fail();
    EXPECT_EQ(fake.failures.size(), 2);
}

TEST_F(GardensOverviewTest, TheFailureMessageIsOrangeForThreeSecondsWithRetry)
{
    bool retried = false;
    // Calls the helper directly on the queue, so no page is opened here. The other tests see
    // failures through the fake and do not reach the look of the message.
    hortana::app::SnackBarHelper::showRetryableFailure(*queue, u"Fehler"_qs, [&] { retried = true; });
    ASSERT_TRUE(queue->current().has_value());
    EXPECT_EQ(queue->current()->tone, hortana::app::SnackBar::Tone::warning);
    EXPECT_EQ(queue->current()->durationMs, 3000);
    EXPECT_TRUE(queue->current()->floating);
    EXPECT_FALSE(queue->current()->actionLabel.isEmpty());
    queue->triggerAction();
    EXPECT_TRUE(retried);
}

TEST_F(GardensOverviewTest, CreatingAGardenNeedsTheConnectionAndFromTheFooterTheUser)
{
    // The user stays unavailable for the whole test. The later steps change only the connection
    // and the list, which shows which button asks for what.
    fake.userReady = false;
    fake.setState(gardensui::listOf({gardenOf(1, 1)}));
    ASSERT_NE(openPage({420, 800}), nullptr);
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"footerAddGarden"_qs); }));
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"footerAddGarden"_qs)));
    ASSERT_TRUE(queue->current().has_value());
    EXPECT_EQ(queue->current()->text, u"Your profile is still loading. Please try again in a moment."_qs);
    EXPECT_EQ(ui.openPopup(u"createGardenModal"_qs), nullptr);

    fake.setOnline(false);
    // Removes the first message, so the text read below has to come from the second click.
    queue->hideCurrent(true);
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"footerAddGarden"_qs)));
    ASSERT_TRUE(queue->current().has_value());
    // The user is still not ready, yet the message is about the connection: that check comes
    // before the one for the user.
    EXPECT_EQ(queue->current()->text, u"No internet connection: a garden can only be created online."_qs);

    // The empty view's button does not ask for the user.
    fake.setOnline(true);
    fake.setState(gardensui::listOf({}));
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"emptyAddGarden"_qs); }));
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"emptyAddGarden"_qs)));
    EXPECT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"createGardenModal"_qs) != nullptr; }));
}

TEST_F(GardensOverviewTest, ItemCountsEveryPlantMarksTheMainGardenAndKeepsItsNameInFutureMode)
{
    // Six records with the amounts 1 + 1 + 10 + 3 + 3 + 3 = 21, one for each of six statuses. The
    // item therefore reads "6 (21) Plants", with the records first and the sum in brackets.
    const Garden copies = gardensui::garden(1, u"Obstwiese"_qs,
                                            {{1, PlantStatus::planted}, {1, PlantStatus::inpot},
                                             {10, PlantStatus::idea_of_removal}, {3, PlantStatus::dead},
                                             {3, PlantStatus::transplanted}, {3, PlantStatus::idea}});
    // Three records with an amount of 1 each. The sum equals the number of records, so the
    // brackets are left out and the item reads "3 Plants".
    const Garden singles = gardensui::garden(2, u"Beet"_qs,
                                             {{1, PlantStatus::planted}, {1, PlantStatus::planted},
                                              {1, PlantStatus::planted}});
    fake.mainGardenId = u"2"_qs;
    fake.setState(gardensui::listOf({copies, singles}));
    QQuickItem *page = openPage({1280, 800});
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"gardenListItem_2"_qs); }));
    QQuickItem *first = statsui::findItem(ui, u"gardenListItem_1"_qs);
    QQuickItem *second = statsui::findItem(ui, u"gardenListItem_2"_qs);
    EXPECT_EQ(UiHarness::visualChild(first, u"gardenListItemCount"_qs)->property("text").toString(), u"6 (21) Plants"_qs)
        << "every plant of the garden, as its page and its plants by type count them";
    EXPECT_EQ(UiHarness::visualChild(second, u"gardenListItemCount"_qs)->property("text").toString(), u"3 Plants"_qs);
    EXPECT_EQ(UiHarness::visualChild(second, u"gardenListItemTitle"_qs)->property("text").toString(), u"⭐ Beet"_qs);
    EXPECT_TRUE(UiHarness::visualChild(second, u"mainGardenStar"_qs)->isVisible());
    EXPECT_EQ(UiHarness::visualChild(second, u"gardenListItemFrame"_qs)->property("radius").toDouble(), 12.0);
    EXPECT_FALSE(UiHarness::visualChild(first, u"mainGardenStar"_qs)->isVisible());

    GardensOverviewState *state = overview(page);
    state->setFutureMode(true);
    EXPECT_EQ(UiHarness::visualChild(first, u"gardenListItemTitle"_qs)->property("text").toString(), u"Obstwiese"_qs)
        << "future mode keeps the real name";

    // A main garden id that is in no list marks none.
    fake.mainGardenId = u"99"_qs;
    // The third garden makes the list longer, which calls for a rebuild, and its item tells the
    // wait that the new state has arrived. The items are looked up again below, since the earlier
    // pointers may belong to replaced ones.
    fake.setState(gardensui::listOf({copies, singles, gardenOf(3, 0)}));
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"gardenListItem_3"_qs); }));
    for (const char *name : {"gardenListItem_1", "gardenListItem_2", "gardenListItem_3"})
        EXPECT_FALSE(UiHarness::visualChild(statsui::findItem(ui, QString::fromLatin1(name)), u"mainGardenStar"_qs)->isVisible())
            << name;
}

TEST_F(GardensOverviewTest, TheChevronTogglesTheExpansionAndAnExpandedItemShowsItsPanels)
{
    fake.setState(gardensui::listOf({gardenOf(1, 3), gardenOf(2, 1)}, {1}));
    ASSERT_NE(openPage({1280, 800}), nullptr);
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"gardenListItem_2"_qs); }));
    QQuickItem *first = statsui::findItem(ui, u"gardenListItem_1"_qs);
    QQuickItem *second = statsui::findItem(ui, u"gardenListItem_2"_qs);
    EXPECT_TRUE(UiHarness::visualChild(first, u"gardenListItemExpanded"_qs)->isVisible());
    // The expanded part has to exist in the collapsed item too, because its visibility is read
    // without a null check.
    EXPECT_FALSE(UiHarness::visualChild(second, u"gardenListItemExpanded"_qs)->isVisible());
    EXPECT_TRUE(UiHarness::visualChild(first, u"panelCarousel"_qs) != nullptr);
    ui.screenshot(u"gardens_overview_expanded"_qs);

    ASSERT_TRUE(ui.click(UiHarness::visualChild(second, u"gardenListItemExpand"_qs)));
    // The click is judged by the event it sends. Which gardens are expanded is part of the state,
    // so the item does not have to open here.
    ASSERT_EQ(fake.count<hortana::application::ToggleGardenExpansionEvent>(), 1);
    // std::get throws if the last event is of another kind, so this line also requires the toggle
    // to be the latest event.
    EXPECT_EQ(std::get<hortana::application::ToggleGardenExpansionEvent>(fake.sent.last()).gardenId, 2);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(GardensOverviewTest, ATapOnAnItemReplacesTheOverviewAndOnACardPushesTheGarden)
{
    fake.setState(gardensui::listOf({gardenOf(1, 1)}));
    ASSERT_NE(openPage({1280, 800}), nullptr);
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"gardenListItem_1"_qs); }));
    ASSERT_TRUE(ui.click(UiHarness::visualChild(statsui::findItem(ui, u"gardenListItem_1"_qs), u"gardenListItemTitle"_qs)));
    // The depth stays at 1 because the detail page takes the place of the overview.
    ASSERT_EQ(router.depth(), 1);
    EXPECT_EQ(router.topRouteName(), u"GardenDetailRoute"_qs);

    // The first tap left the detail page on the stack. Going back to the overview alone makes the
    // depth of 2 below mean one pushed page.
    router.replaceAll({{u"GardenRoutes"_qs, {}}});
    ASSERT_NE(openPage({1280, 800}, true), nullptr);
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"businessGardenCard_1"_qs); }));
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"businessGardenCard_1"_qs)));
    ASSERT_EQ(router.depth(), 2);
    EXPECT_EQ(router.topRouteName(), u"GardenDetailRoute"_qs);
}

TEST_F(GardensOverviewTest, CardsShowTheCoverChoiceTheTopRowFiguresAndAwards)
{
    // This garden has a stored cover and, through the fake, a chosen one, so the test can tell
    // which is used. Its only plants are a dead one and an idea, so a visible plant figure has to
    // come from these two.
    const Garden chosen = gardensui::garden(1, u"Mit Titelbild"_qs, {{1, PlantStatus::dead}, {1, PlantStatus::idea}},
                                            [](Garden::Fields &f) {
                                                f.coverImageUrl = u"u1/stored.jpg"_qs;
                                                f.unlockedAwards = {u"bee_friend"_qs};
                                                f.postalCode = u"79098"_qs;
                                            });
    // An empty country code and a missing postal code, together with no plants and no awards,
    // leave the top row and the figures with nothing to show.
    const Garden bare = gardensui::garden(2, u"Leer"_qs, {}, [](Garden::Fields &f) {
        f.countryCode = QString();
        f.postalCode = std::nullopt;
    });
    fake.covers.insert(1, u"u1/chosen.jpg"_qs);
    fake.setState(gardensui::listOf({chosen, bare}));
    ASSERT_NE(openPage({1280, 800}, true), nullptr);
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"businessGardenCard_2"_qs); }));
    QQuickItem *card = statsui::findItem(ui, u"businessGardenCard_1"_qs);
    QQuickItem *empty = statsui::findItem(ui, u"businessGardenCard_2"_qs);
    // Paths are recorded when the card asks for its picture, which can be after the card appears.
    // The check that the stored path is absent means something only once the chosen one has been
    // requested.
    ASSERT_TRUE(UiHarness::waitFor([&] { return signedPaths.contains(u"u1/chosen.jpg"_qs); }));
    EXPECT_FALSE(signedPaths.contains(u"u1/stored.jpg"_qs)) << "the cover choice wins over the stored cover";

    // Dead and idea plants count in the card's flower count.
    EXPECT_TRUE(UiHarness::visualChild(card, u"cardPlants"_qs)->isVisible());
    EXPECT_TRUE(UiHarness::visualChild(card, u"cardAwards"_qs)->isVisible());
    EXPECT_TRUE(UiHarness::visualChild(card, u"businessCardFlag"_qs)->isVisible());
    EXPECT_TRUE(UiHarness::visualChild(card, u"businessCardPostalCode"_qs)->isVisible());

    EXPECT_FALSE(UiHarness::visualChild(empty, u"businessCardFlag"_qs)->isVisible());
    EXPECT_FALSE(UiHarness::visualChild(empty, u"businessCardPostalCode"_qs)->isVisible());
    // Figures without a value are hidden and not shown as zero.
    for (const char *name : {"cardPlants", "cardSpecies", "cardLayers", "cardAwards"})
        EXPECT_FALSE(UiHarness::visualChild(empty, QString::fromLatin1(name))->isVisible()) << name;
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
