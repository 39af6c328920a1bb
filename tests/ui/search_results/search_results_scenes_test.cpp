// The result views as a user meets them: what each list status shows, the empty search
// with its way to the plant wizard, the layouts by view type, the garden view's headers
// and cards, the swipe actions and the add-to-garden sheet.
#include "app/navigation/snack_bar_queue.h"
#include "app/router/app_router.h"
#include "app/router/auth_guard.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/core/snack_bars.h"
#include "presentation/plant_cards/card_designs.h"
#include "presentation/plant_details/details_page_state.h"
#include "presentation/plant_details/plant_details_routes.h"
#include "presentation/plant_details/plant_favorites.h"
#include "presentation/search_results/ai_recommendations_model.h"
#include "presentation/search_results/garden_filter_result_model.h"
#include "presentation/search_results/result_actions.h"
#include "presentation/search_results/search_results_model.h"
#include "presentation/shared/plant_variant.h"
#include "support/await_task.h"
#include "support/captured_logs.h"
#include "support/fake_scheduler.h"
#include "support/fake_plant_catalogue.h"
#include "ui/home/home_fixture.h"
#include "ui/search_results/search_results_fixture.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QQmlComponent>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace hortana;
using application::FavoritesState;
using application::GardenState;
using application::ObserverState;
using application::ObserverStateCode;
using presentation::GardenFilterResultModel;
using presentation::ResultActions;
using presentation::SearchResultsModel;
using test::UiHarness;
using test::homeui::FakeState;

namespace {

// Drives the result pages in a real window and checks what stands on screen. The base fixture
// installs fake states, a real options cubit and recording hooks into the shared models; a test
// sets a state, loads a page, waits for the expected picture and then clicks, swipes or scrolls.
// What an action did is read from the fixture's lists of sent plants and favourite ids. The
// derived fixture adds the app's router, so that a tapped card opens the paged details above the
// results. Sources have to be installed before a page is loaded and are removed after it.
domain::Plant scenePlant(qint64 id, const QString &name, const QString &category = u"B"_qs)
{
    return test::resultsui::resultPlant(id, name, category);
}

QList<domain::Plant> sceneManyPlants(int n)
{
    QList<domain::Plant> plants;
    // Ids and numbers start at 1 and the names are padded to three digits, so up to 999 plants
    // sort by name in the order of their ids. Every third plant is in category A: i = 0, 3, 6 and
    // so on.
    for (int i = 0; i < n; ++i)
        plants.append(scenePlant(i + 1, u"Pflanze %1"_qs.arg(i + 1, 3, 10, QChar(u'0')), i % 3 ? u"B"_qs : u"A"_qs));
    return plants;
}

// The hooks capture the fixture and the models are shared by the whole program, so what SetUp
// installs has to be removed before the members go.
class SearchResultsScenesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SearchResultsModel::install(SearchResultsModel::Sources{&observer, &favorites, &options});
        GardenFilterResultModel::Backend gardenRows;
        gardenRows.gardens = gardenAccess();
        // The fixed year makes ages predictable: a plant germinated in 2019 shows as six years
        // old.
        gardenRows.currentYear = [] { return 2025; };
        GardenFilterResultModel::install(gardenRows);

        ResultActions::Backend actions;
        actions.gardens = gardenAccess();
        actions.readLastUsedGarden = [this] { return stored; };
        actions.writeLastUsedGarden = [this](const QString &id) { stored = id; };
        actions.now = [] { return QDateTime(QDate(2025, 5, 1), QTime(9, 0)); };
        // The empty search hands this name on to the plant wizard as its first entry.
        actions.searchedName = [] { return u"Quitte"_qs; };
        actions.showNoGardens = [this](std::function<void()>) { ++noGardenMessages; };
        ResultActions::instance().setBackend(actions);

        presentation::PlantFavorites::Hooks hooks;
        hooks.ids = [this] { return favoriteIds; };
        // The hook has to signal the change itself after updating the ids. Without the signal the
        // cards would keep the old label on their favourite action.
        hooks.add = [this](const domain::Plant &p) {
            favoriteIds.append(p.plantId());
            emit favoritesChanged.stateChanged();
        };
        hooks.remove = [this](const domain::Plant &p) {
            favoriteIds.removeAll(p.plantId());
            emit favoritesChanged.stateChanged();
        };
        hooks.onChange = [this](QObject *context, std::function<void()> changed) {
            return QObject::connect(&favoritesChanged, &application::StateHolder::stateChanged, context,
                                    std::move(changed));
        };
        presentation::PlantFavorites::instance().setHooks(hooks);
        queue = std::make_shared<app::SnackBarQueue>();
        presentation::SnackBars::install(queue, nullptr, nullptr);
        presentation::AiRecommendationsModel::install(presentation::AiRecommendationsModel::Sources{&observer, {}});
    }
    // Everything is removed in the reverse order of its installation, while the members that the
    // hooks and sources refer to are still alive.
    void TearDown() override
    {
        presentation::AiRecommendationsModel::install(std::nullopt);
        presentation::SnackBars::install(nullptr, nullptr, nullptr);
        presentation::PlantFavorites::instance().setHooks({});
        ResultActions::instance().setBackend(std::nullopt);
        GardenFilterResultModel::install(std::nullopt);
        SearchResultsModel::install(std::nullopt);
    }
    // The garden rows and the card actions get access to the same fake state, so one set() on it
    // is seen by both. Of the events sent, only added garden plants are recorded.
    presentation::GardenBlocAccess gardenAccess()
    {
        presentation::GardenBlocAccess access;
        access.state = [this] { return gardens.state(); };
        access.send = [this](application::GardenEvent event) {
            if (auto *add = std::get_if<application::AddGardenPlantEvent>(&event))
                sent.append(add->gardenPlant);
        };
        access.onState = [this](QObject *context, std::function<void()> changed) {
            return QObject::connect(&gardens, &application::StateHolder::stateChanged, context, std::move(changed));
        };
        return access;
    }
    bool load(const char *type, QSize size = {430, 800})
    {
        // The page is waited for even when loading failed; the caller learns of the failure from
        // the returned value and should assert on it.
        const bool loaded = ui.loadPage(u"Hortana.SearchResults"_qs, QString::fromLatin1(type), {}, size);
        ui.waitUntilDrawn();
        return loaded;
    }
    // Slides `card` open on `side` ("start", "end") once a slide under way has ended, and
    // waits until its pane stands still: a click on a pane still sliding in may land beside
    // its button.
    static bool reveal(QQuickItem *card, const QString &side)
    {
        QObject *swipe = card->property("swipe").value<QObject *>();
        if (!swipe)
            return false;
        // The position is a floating-point value that an animation drives, so it is compared with
        // a small tolerance.
        const auto at = [swipe](double position) {
            return std::abs(swipe->property("position").toDouble() - position) < 1e-6;
        };
        // A card is at rest closed (0), open at the start (1) or open at the end (-1). Any other
        // position means that a slide is under way.
        const auto resting = [&] { return at(0.0) || at(1.0) || at(-1.0); };
        if (!UiHarness::waitFor(resting))
            return false;
        // A slide asked for while the closing one still ends is dropped: asked again then.
        const double open = side == u"start" ? 1.0 : -1.0;
        // Each attempt takes one step from where the card stands. A card open at the end (-1) that
        // shall open at the start (1) is closed in the first attempt and revealed in a later one,
        // once it rests at 0.
        for (int attempt = 0; attempt < 10; ++attempt) {
            // A card open on the other side closes first, as a hand slides it back.
            if (at(-open))
                QMetaObject::invokeMethod(swipe, "close");
            else if (at(0.0))
                QMetaObject::invokeMethod(card, "reveal", Q_ARG(QVariant, side));
            else if (!at(open))
                (void)UiHarness::waitFor(resting);
            // The position alone may reach its end before the slide has finished, so the complete
            // flag is required as well.
            if (UiHarness::waitFor([&] { return swipe->property("complete").toBool() && at(open); }, 2000))
                return true;
            (void)UiHarness::waitFor(resting);
        }
        ADD_FAILURE() << "the card rests at " << swipe->property("position").toDouble() << ", complete "
                      << swipe->property("complete").toBool();
        return false;
    }
    QQuickItem *item(const QString &name) const { return test::statsui::findItem(ui, name); }
    bool shown(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found && found->isVisible();
    }
    QList<QQuickItem *> visibleItems(const QString &name) const
    {
        QList<QQuickItem *> all;
        // An item can be visible without taking up space. Such items of zero width are left out,
        // because a user would not see them.
        for (QQuickItem *found : ui.items(name))
            if (found->isVisible() && found->width() > 0)
                all.append(found);
        return all;
    }
    // Both lists get the same plants, so a view shows them whether it reads the full favourites or
    // the filtered ones.
    void favouritesWith(QList<domain::Plant> plants, ObserverStateCode code = ObserverStateCode::SUCCESS)
    {
        FavoritesState state;
        state.state = code;
        state.favoritePlants = plants;
        state.filteredFavoritePlants = plants;
        favorites.set(state);
    }

    FakeState<ObserverState> observer;
    FakeState<FavoritesState> favorites;
    FakeState<GardenState> gardens{GardenState{application::GardenInitial{}}};
    // Only its change signal is used, by the favourites hooks; its value carries no meaning.
    FakeState<int> favoritesChanged;
    application::ResultCubit options;
    std::shared_ptr<app::SnackBarQueue> queue;
    QList<domain::GardenPlant> sent;
    QList<qint64> favoriteIds;
    std::optional<QString> stored;
    int noGardenMessages = 0;
    // Declared last and therefore destroyed first: the window and its items go while the states
    // above them still exist.
    UiHarness ui;
};

} // namespace

TEST_F(SearchResultsScenesTest, EachListStatusShowsItsOwnState)
{
    struct Case
    {
        ObserverStateCode code;
        bool loading;
        bool failure;
        bool plantRows;
        bool favouriteRows;
    };
    // The two lists differ in the last row: a filtered success shows rows for the plants but none
    // for the favourites.
    const Case cases[] = {
        {ObserverStateCode::INITIAL, false, false, false, false},
        {ObserverStateCode::LOADING, true, false, false, false},
        {ObserverStateCode::FAILURE, false, true, false, false},
        {ObserverStateCode::SUCCESS, false, false, true, true},
        {ObserverStateCode::SUCCESS_FILTERED, false, false, true, false},
    };
    options.listView();
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.code));
        for (const char *source : {"plants", "favorites"}) {
            SCOPED_TRACE(source);
            ASSERT_TRUE(ui.loadPage(u"Hortana.SearchResults"_qs, u"SearchResultPane"_qs,
                                    {{u"source"_qs, QString::fromLatin1(source)}}, {430, 800}))
                << ui.errors().join(u'\n').toStdString();
            // The state is set after the page was loaded, so the page must react to the change and
            // not only read its state when made. Plants are supplied only with the two success
            // codes.
            observer.set(ObserverState{c.code, c.code == ObserverStateCode::SUCCESS || c.code == ObserverStateCode::SUCCESS_FILTERED
                                                   ? QList<domain::Plant>{scenePlant(1, u"Apfel"_qs)}
                                                   : QList<domain::Plant>{}});
            favouritesWith({scenePlant(2, u"Birne"_qs)}, c.code);
            // Both lists receive the same code, but each source has its own expected column for
            // the rows.
            const bool rows = QByteArray(source) == "plants" ? c.plantRows : c.favouriteRows;
            const auto showsRows = [&] { return !visibleItems(u"plantListCard"_qs).isEmpty(); };
            const auto showsFailure = [&] {
                // The two panes name their state items differently. Asking for either name lets
                // one check serve both sources.
                return !visibleItems(u"searchResultPlantsFailure"_qs).isEmpty()
                       || !visibleItems(u"favoritesResultPlantsFailure"_qs).isEmpty();
            };
            const auto showsLoading = [&] {
                return !visibleItems(u"searchResultPlantsLoading"_qs).isEmpty()
                       || !visibleItems(u"favoritesResultPlantsLoading"_qs).isEmpty();
            };
            // The expected state once it shows, then what shows after a frame more: a part that
            // should not show fails here even when it comes late.
            (void)UiHarness::waitFor([&] { return showsRows() == rows && showsFailure() == c.failure && showsLoading() == c.loading; });
            ui.waitUntilDrawn();
            EXPECT_EQ(showsRows(), rows);
            EXPECT_EQ(showsFailure(), c.failure);
            EXPECT_EQ(showsLoading(), c.loading);
        }
    }
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(SearchResultsScenesTest, AnEmptySearchOffersTheWizardWithTheSearchedNameAndEmptyFavouritesSaySo)
{
    // A successful search without plants is a state of its own, different from the initial one,
    // and only this one offers to add the missing plant.
    observer.set(ObserverState{ObserverStateCode::SUCCESS, {}});
    ASSERT_TRUE(load("SearchResult"));
    ASSERT_TRUE(shown(u"searchResultEmpty"_qs));
    ui.screenshot(u"search_result_empty_430"_qs);
    ASSERT_TRUE(ui.click(item(u"addMissingPlantButton"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([this] { return ui.openPopup(u"addCustomPlantWizard"_qs) != nullptr; }))
        << ui.errors().join(u'\n').toStdString();
    EXPECT_EQ(ui.openPopup(u"addCustomPlantWizard"_qs)->property("initialName").toString(), u"Quitte"_qs);
    ui.screenshot(u"search_result_empty_wizard_430"_qs);

    favouritesWith({});
    ASSERT_TRUE(load("FavoritesResult"));
    // The favourites show their own empty text and must not offer the search's, whose button would
    // open the wizard with the searched name.
    EXPECT_TRUE(visibleItems(u"searchResultEmpty"_qs).isEmpty());
    EXPECT_TRUE(shown(u"favoritesResultEmpty"_qs));
    EXPECT_TRUE(visibleItems(u"resultRow"_qs).isEmpty());
    ui.screenshot(u"favorites_result_empty_430"_qs);
}

TEST_F(SearchResultsScenesTest, GroupedListsPutAHeaderWhereTheGroupChangesAndGridsFitTheirPane)
{
    observer.set(ObserverState{ObserverStateCode::SUCCESS,
                               {scenePlant(1, u"Apfel"_qs, u"A"_qs), scenePlant(2, u"Birne"_qs, u"A"_qs), scenePlant(3, u"Dost"_qs, u"B"_qs)}});
    options.listView();
    options.grouping(application::GroupingOption::LAYER);
    ASSERT_TRUE(load("SearchResult", {430, 800}));
    QList<QQuickItem *> headers;
    // A row can hold a header item that is not shown. Its parent's visibility tells whether the
    // header really stands above the row; three plants in layers A, A and B leave two.
    for (QQuickItem *header : ui.items(u"resultGroupHeader"_qs))
        if (header->parentItem()->isVisible())
            headers.append(header);
    ASSERT_EQ(headers.size(), 2);
    // The order of the found items need not be their order on screen, so the positions are
    // compared in window coordinates.
    EXPECT_LT(headers.at(0)->mapToScene({0, 0}).y(), headers.at(1)->mapToScene({0, 0}).y());
    ui.screenshot(u"search_result_grouped_430"_qs);

    // A 1200 x 800 window and two columns: tiles of at most 400, three in a 1000 px pane.
    observer.set(ObserverState{ObserverStateCode::SUCCESS, sceneManyPlants(12)});
    options.grouping(application::GroupingOption::NONE);
    options.gridView(application::GridColumns::two);
    // The window and the pane differ in size on purpose: the tile width comes from the window's
    // shorter side, 800 / 2 = 400, and the column count from the 1000 px pane. A grid measured by
    // its pane alone would not test that.
    ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {1200, 800}));
    QString error;
    QQuickItem *root = test::statsui::place(ui, "import QtQuick\nimport Hortana.SearchResults\n"
                                                "Item { width: 1000; height: 800\n"
                                                "  SearchResult { anchors.fill: parent } }\n", &error);
    ASSERT_NE(root, nullptr) << error.toStdString();
    QQuickItem *grid = nullptr;
    ASSERT_TRUE(UiHarness::waitFor([&] {
        grid = item(u"searchResultPlantsGrid"_qs);
        return grid && grid->property("shownColumns").toInt() == 3 && !visibleItems(u"plantCardDetails"_qs).isEmpty();
    })) << "columns " << (grid ? grid->property("shownColumns").toInt() : -1);
    // Three columns share 1000 px, which leaves about 333 px each, below the maximum of 400.
    EXPECT_LE(grid->property("cellWidth").toDouble(), 400.0);
    // The cards' pictograms fade in once decoded: the picture is taken once they all show whole.
    EXPECT_TRUE(ui.waitForPictures());
    EXPECT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    ui.screenshot(u"search_result_grid_1200"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

// A view keeps making the rows just below the window while the next frames are drawn. A new
// search arriving meanwhile takes the layout away, which is deleted only later: the grid and
// the grouped list alike must leave the terminal quiet and show the next list.
TEST_F(SearchResultsScenesTest, ANewSearchWhileRowsAreStillBeingMadeLeavesNoWarning)
{
    // The layout is chosen by a function, not a value, because it has to be applied to the options
    // before each page is loaded.
    const std::pair<const char *, std::function<void()>> layouts[] = {
        {"grid", [this] {
             options.grouping(application::GroupingOption::NONE);
             options.gridView(application::GridColumns::three);
         }},
        {"list by layer", [this] {
             options.listView();
             options.grouping(application::GroupingOption::LAYER);
         }},
    };
    const QList<domain::Plant> many = sceneManyPlants(60);
    for (const auto &[layout, choose] : layouts) {
        SCOPED_TRACE(layout);
        choose();
        observer.set(ObserverState{ObserverStateCode::LOADING, {}});
        ASSERT_TRUE(load("SearchResult", {430, 800}));
        // Rows are made in the gaps between frames as in the app's own window, whose engine
        // incubates through it.
        if (!ui.engine().incubationController())
            ui.engine().setIncubationController(ui.window()->incubationController());
        QQmlIncubationController *incubation = ui.engine().incubationController();
        ASSERT_NE(incubation, nullptr);
        // Log capture starts after the page was loaded, so only messages caused by the changes of
        // the list are judged.
        const test::CapturedLogs logs;
        observer.set(ObserverState{ObserverStateCode::SUCCESS, many});
        // The test is worth something only if the new search arrives while rows are being made. It
        // therefore waits for a moment with a layout on screen and at least one object still
        // incubating.
        ASSERT_TRUE(UiHarness::waitFor([&] {
            return !visibleItems(u"searchResultPlantsLayout"_qs).isEmpty() && incubation->incubatingObjectCount() > 0;
        })) << "no row was being made below the window";
        observer.set(ObserverState{ObserverStateCode::LOADING, {}});
        // Checked without waiting: the loading state has to replace the layout in the same step as
        // the status changes, not some frames later.
        EXPECT_TRUE(shown(u"searchResultPlantsLoading"_qs));
        const QList<domain::Plant> next = sceneManyPlants(5);
        observer.set(ObserverState{ObserverStateCode::SUCCESS, next});
        ASSERT_TRUE(UiHarness::waitFor([&] {
            QQuickItem *view = item(u"searchResultPlantsLayout"_qs);
            // The layout item only holds the real view, list or grid, in its item property. During
            // a change that property can be empty, so the wait checks it before it reads the
            // count.
            const auto *shownView = view ? view->property("item").value<QQuickItem *>() : nullptr;
            return shownView && shownView->property("count").toInt() == 5 && incubation->incubatingObjectCount() == 0;
        }));
        // Warnings from the late deletion of the old layout may come after the new rows are
        // complete. Two more frames give them the time to appear.
        UiHarness::waitForFrames(ui.window(), 2);
        EXPECT_FALSE(logs.anyContains(u"DelegateModel"_qs)) << logs.all().join(u'\n').toStdString();
    }
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

// A new search lets go of the list shown before: its rows are deleted only later, and until
// then none of them reads its row again, which the search has emptied (its pictures would make
// their no-image boxes for nothing), nor a row of the list after it.
TEST_F(SearchResultsScenesTest, ANewSearchLeavesTheRowsOfTheListBeforeAsTheyWere)
{
    // The values field names the property of the card that holds its row's data. Its change signal
    // shows that the card read its row again.
    struct Layout
    {
        const char *name;
        std::function<void()> choose;
        QString card;
        const char *values;
    };
    const Layout layouts[] = {
        {"list by layer",
         [this] {
             options.listView();
             options.grouping(application::GroupingOption::LAYER);
         },
         u"plantListCard"_qs, "shownValues"},
        {"grid",
         [this] {
             options.grouping(application::GroupingOption::NONE);
             options.gridView(application::GridColumns::three);
         },
         u"plantCardDetails"_qs, "plants"},
    };
    for (const Layout &layout : layouts) {
        SCOPED_TRACE(layout.name);
        layout.choose();
        observer.set(ObserverState{ObserverStateCode::SUCCESS, sceneManyPlants(20)});
        ASSERT_TRUE(load("SearchResult", {430, 800}));
        ASSERT_TRUE(UiHarness::waitFor([&] { return visibleItems(layout.card).size() >= 3; }));
        std::vector<QPointer<QQuickItem>> before;
        std::vector<std::unique_ptr<QSignalSpy>> readAgain;
        // All cards are watched, hidden ones included, because rows made outside the window must
        // stay quiet too.
        for (QQuickItem *card : ui.items(layout.card)) {
            const QMetaObject *type = card->metaObject();
            const QMetaProperty values = type->property(type->indexOfProperty(layout.values));
            // A property without a change signal could not be watched, and the test would then
            // pass without having checked anything.
            ASSERT_TRUE(values.hasNotifySignal());
            // A QPointer turns null when its object is deleted, which is how the test sees below
            // that the old rows are really gone.
            before.emplace_back(card);
            // A spy keeps its count after the watched card is deleted, so it can still be read at
            // the end.
            readAgain.push_back(std::make_unique<QSignalSpy>(card, values.notifySignal()));
        }

        observer.set(ObserverState{ObserverStateCode::LOADING, {}});
        EXPECT_TRUE(shown(u"searchResultPlantsLoading"_qs));
        observer.set(ObserverState{ObserverStateCode::SUCCESS, sceneManyPlants(7)});
        // The counts are read only after every old card has been deleted. Before that, a card
        // still alive could read its row again after the check.
        ASSERT_TRUE(UiHarness::waitFor([&] {
            return std::ranges::all_of(before, [](const QPointer<QQuickItem> &card) { return card.isNull(); });
        })) << "the rows before are deleted";
        ASSERT_TRUE(UiHarness::waitFor([&] { return visibleItems(layout.card).size() >= 3; }));
        for (size_t i = 0; i < readAgain.size(); ++i)
            EXPECT_EQ(readAgain[i]->count(), 0) << "row " << i << " of the list before read its row again";
    }
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

// A grouped list longer than the rows it finds first, a new list in its place and a scroll far
// beyond those rows: every row made shows the plant of its place in the whole sort, under a
// header exactly where its layer begins; none keeps the plant of a list before.
TEST_F(SearchResultsScenesTest, EveryRowOfALongGroupedListShowsItsPlantAfterANewListAndAfterScrolling)
{
    // 241 and 600 have no common factor, so each number is used exactly once while the list itself
    // is unsorted: i = 1 gives 241, i = 2 gives 482, i = 3 gives 123. The offset shifts ids and
    // layers, which makes the two lists differ in more than their names.
    const auto longList = [](const QString &name, int offset) {
        const QStringList layers{u"C"_qs, u"A"_qs, u"E"_qs, u"B"_qs};
        QList<domain::Plant> plants;
        for (int i = 0; i < 600; ++i)
            plants.append(scenePlant(offset + i, name.arg((i * 241) % 600, 3, 10, QChar(u'0')), layers[(i + offset) % 4]));
        return plants;
    };
    const QList<domain::Plant> first = longList(u"Pflanze %1"_qs, 1);
    const QList<domain::Plant> second = longList(u"Kraut %1"_qs, 1002);
    ASSERT_GT(first.size(), SearchResultsModel::firstRows * 2);
    options.listView();
    options.grouping(application::GroupingOption::LAYER);
    // Searches the visual children below one row. The names and headers repeat in each row, so a
    // search of the whole page could return a neighbour's.
    const auto findIn = [](QQuickItem *root, const QString &name) {
        const std::function<QQuickItem *(QQuickItem *)> find = [&](QQuickItem *at) -> QQuickItem * {
            if (at->objectName() == name)
                return at;
            for (QQuickItem *child : at->childItems())
                if (QQuickItem *found = find(child))
                    return found;
            return nullptr;
        };
        return find(root);
    };
    // What is wrong with the rows made, empty when each shows its place's plant and header.
    const auto wrongRows = [&](const QList<domain::Plant> &shown) {
        // The expected order is worked out anew from the plants given, with the application's sort
        // on the whole list, so it does not depend on how the model found its rows.
        QList<domain::Plant> sorted = shown;
        application::sortPlants(sorted, application::GroupingOption::LAYER, application::SortingDirection::ASC,
                                application::SortingOption::PLANTNAME);
        QStringList wrong;
        int rows = 0;
        for (QQuickItem *row : ui.items(u"resultRow"_qs)) {
            const int index = row->property("index").toInt();
            // Hidden rows, and rows whose index lies outside the list, stand for no place at the
            // moment and are passed over.
            if (!row->isVisible() || index < 0 || index >= sorted.size())
                continue;
            ++rows;
            QQuickItem *name = findIn(row, u"listCardName"_qs);
            const QString text = name ? name->property("text").toString() : u"(no name)"_qs;
            // The header is expected where the category changes, since the layers in this list
            // follow the category.
            const bool headed = index == 0 || sorted[index].category() != sorted[index - 1].category();
            QQuickItem *header = findIn(row, u"resultGroupHeader"_qs);
            const bool headerShown = header && header->isVisible() && header->parentItem()->isVisible();
            if (text != sorted[index].name_common() || headerShown != headed)
                wrong.append(u"row %1: %2%3 instead of %4%5"_qs.arg(index).arg(headerShown ? u"header, "_qs : u""_qs, text,
                                                                           headed ? u"header, "_qs : u""_qs,
                                                                           sorted[index].name_common()));
        }
        // If no rows were made there would be nothing wrong to find. The lower limit of eight
        // keeps an empty list from passing.
        if (rows < 8)
            wrong.append(u"only %1 rows made"_qs.arg(rows));
        return wrong;
    };
    const auto expectRows = [&](const QList<domain::Plant> &shown) {
        (void)UiHarness::waitFor([&] { return wrongRows(shown).isEmpty(); });
        // The wait ends silently when time runs out. This comparison with an empty text then
        // prints which rows were wrong and what they showed.
        EXPECT_EQ(wrongRows(shown).join(u"; "_qs).toStdString(), "");
    };
    const auto list = [this] { return item(u"searchResultPlantsList"_qs); };

    observer.set(ObserverState{ObserverStateCode::SUCCESS, first});
    ASSERT_TRUE(load("SearchResult", {430, 800}));
    expectRows(first);

    // The loading state in between takes the old list away, as a real search does, and both
    // changes arrive without a frame between them.
    observer.set(ObserverState{ObserverStateCode::LOADING, {}});
    observer.set(ObserverState{ObserverStateCode::SUCCESS, second});
    ASSERT_TRUE(UiHarness::waitFor([&] { return list() && list()->property("count").toInt() == 600; }));
    expectRows(second);

    // The first two jumps go beyond the rows found first, 599 to the very last one, and 0 returns
    // to rows that were made before. The second argument, 1, is the view's centre mode.
    for (const int row : {450, 599, 0}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(QMetaObject::invokeMethod(list(), "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 1)));
        UiHarness::waitForFrames(ui.window(), 2);
        expectRows(second);
    }
    // A new order of the same list, while the view stands far down it.
    ASSERT_TRUE(QMetaObject::invokeMethod(list(), "positionViewAtIndex", Q_ARG(int, 300), Q_ARG(int, 1)));
    // Unlike the change above, no loading state comes between, so the view itself has to exchange
    // its rows while it stands around row 300.
    observer.set(ObserverState{ObserverStateCode::SUCCESS, first});
    expectRows(first);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

// A page made while its search already holds a long result (the search page opened again,
// the favourites opened with many plants) makes the rows of its first screen, not one for
// every plant: made before the page had its size, a list's rows had no height and every row
// fit. Counted as the page is made, before a frame or a layout pass could drop rows.
TEST_F(SearchResultsScenesTest, APageOpenedOnALongResultMakesOnlyTheRowsOfItsFirstScreen)
{
    const std::pair<const char *, std::function<void()>> layouts[] = {
        {"list", [this] {
             options.listView();
             options.grouping(application::GroupingOption::NONE);
         }},
        {"list by layer", [this] {
             options.listView();
             options.grouping(application::GroupingOption::LAYER);
         }},
        {"grid", [this] {
             options.grouping(application::GroupingOption::NONE);
             options.gridView(application::GridColumns::three);
         }},
    };
    const QList<domain::Plant> many = sceneManyPlants(3000);
    // The lists are filled before any page is made. The other order would test a growing list, not
    // a page opened on a long one.
    observer.set(ObserverState{ObserverStateCode::SUCCESS, many});
    favouritesWith(many);
    // Counts rows and tiles through the tree of visual children, so the same count serves lists
    // and grids.
    const std::function<int(QQuickItem *)> rowsUnder = [&](QQuickItem *at) {
        int rows = at->objectName() == u"resultRow" || at->objectName() == u"resultTile" ? 1 : 0;
        for (QQuickItem *child : at->childItems())
            rows += rowsUnder(child);
        return rows;
    };
    for (const auto &[layout, choose] : layouts) {
        for (const char *page : {"SearchResult", "FavoritesResult"}) {
            SCOPED_TRACE(std::string(layout) + ", " + page);
            choose();
            // The page is made directly from a component and not loaded into the window. No frame
            // is drawn that could drop surplus rows before they are counted.
            QQmlComponent component(&ui.engine());
            component.setData(u"import QtQuick\nimport Hortana.SearchResults\n"
                              "Item { width: 430; height: 800; %1 { anchors.fill: parent } }\n"_qs.arg(QString::fromLatin1(page))
                                  .toUtf8(),
                              QUrl(u"qrc:/harness/LongResult.qml"_qs));
            std::unique_ptr<QObject> made(component.create());
            ASSERT_TRUE(made) << component.errorString().toStdString();
            const int rows = rowsUnder(qobject_cast<QQuickItem *>(made.get()));
            EXPECT_GT(rows, 0);
            // The bound leaves room for rows prepared outside the visible part, but lies far below
            // the 3000 plants that a page without a size would make rows for.
            EXPECT_LT(rows, 100);
        }
    }
}

TEST_F(SearchResultsScenesTest, TheFavouritesGridKeepsItsOwnColumnsAndCtrlWheelChangesThem)
{
    favouritesWith(sceneManyPlants(9));
    options.gridView(application::GridColumns::two);
    ASSERT_TRUE(load("FavoritesResult", {800, 800}));
    // The same grid item is kept for the whole test: the columns have to change on the living
    // grid, not through a new page.
    QQuickItem *grid = item(u"favoritesResultPlantsGrid"_qs);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->property("columns").toInt(), 2);
    // The option changes from two to four while the grid is on screen; the grid takes the option
    // only as its starting value.
    options.gridView(application::GridColumns::four);
    ui.waitUntilDrawn();
    EXPECT_EQ(grid->property("columns").toInt(), 2) << "a grid on screen keeps its columns";

    const QPoint centre = grid->mapToScene({grid->width() / 2, grid->height() / 2}).toPoint();
    // A downward step of 120 with Ctrl held adds one column, from 2 to 3. The event goes to the
    // window at the grid's centre, so it takes the same way as a real wheel turn.
    QWheelEvent wheel(centre, centre, {}, {0, -120}, Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(ui.window(), &wheel);
    EXPECT_TRUE(UiHarness::waitFor([&] { return grid->property("columns").toInt() == 3; }))
        << "columns " << grid->property("columns").toInt();
    ui.screenshot(u"favorites_grid_800"_qs);
}

TEST_F(SearchResultsScenesTest, TheGardenViewListsOnlyGardensWithMatchesWithTheirCountsAndChips)
{
    application::GardenListLoaded loaded;
    // Three cases in one list: a garden without a type, one with a type but no match, and one with
    // two matches.
    loaded.gardens = {test::resultsui::resultGarden(1, u"Waldgarten"_qs, std::nullopt), test::resultsui::resultGarden(2, u"Balkon"_qs, domain::GardenType::indoor),
                      test::resultsui::resultGarden(3, u"Vorgarten"_qs, domain::GardenType::front)};
    domain::GardenPlant::Fields hedge;
    hedge.id = 11;
    hedge.gardenId = 1;
    hedge.plant = scenePlant(4, u"Haselnuss"_qs);
    hedge.variant = u"Rote Zeller"_qs;
    hedge.germYear = 2019;
    // The numbers give the chips expected below: 2025 - 2019 is an age of 6, and a hedge 1.5 m
    // wide and 4 m long covers 6.0 m².
    hedge.diameter = 1.5;
    hedge.isHedge = true;
    hedge.hedgeLength = 4.0;
    domain::GardenPlant::Fields bare;
    bare.id = 31;
    bare.gardenId = 3;
    bare.plant = scenePlant(5, u"Thymian"_qs);
    // Copied from the first entry and then given its own id, so the two entries share their plant
    // and garden but stay separate rows.
    domain::GardenPlant::Fields second = bare;
    second.id = 32;
    // The second garden is present in the map with an empty list. It must get no header, just like
    // a garden missing from the map.
    loaded.searchFilteredGardenPlants = {{1, {domain::GardenPlant(hedge)}}, {2, {}},
                                         {3, {domain::GardenPlant(bare), domain::GardenPlant(second)}}};
    gardens.set(loaded);
    ASSERT_TRUE(load("GardenFilterResult"));

    QStringList counts;
    for (QQuickItem *count : ui.items(u"gardenFilterHeaderCount"_qs))
        counts.append(count->property("text").toString());
    // Two headers for three gardens, and the word changes between one plant and several.
    EXPECT_EQ(counts, (QStringList{u"1 Plant found"_qs, u"2 Plants found"_qs}));
    QStringList icons;
    for (QQuickItem *icon : ui.items(u"gardenFilterHeaderIcon"_qs))
        icons.append(icon->property("text").toString());
    EXPECT_EQ(icons, (QStringList{u"yard"_qs, u"house_siding"_qs})) << "a garden without a type counts as open";

    QStringList chips;
    for (QQuickItem *chip : ui.items(u"gardenFilterResultChip"_qs))
        chips.append(chip->property("text").toString());
    // All three chips come from the hedge. The two thyme entries have no variant, year or size and
    // so add none.
    EXPECT_EQ(chips, (QStringList{u"Rote Zeller"_qs, u"Age: 6"_qs, u"Area: 6.0 m²"_qs}));
    EXPECT_EQ(visibleItems(u"gardenFilterResultNoImage"_qs).size(), 3);
    ui.screenshot(u"garden_filter_result_430"_qs);

    struct Case
    {
        GardenState state;
        const char *message;
    };
    // The first state has gardens but no matches, the last has no gardens at all. They need
    // different messages, since only the first can be helped by changing the filter.
    const Case states[] = {
        {GardenState{application::GardenListLoaded{loaded.gardens}}, "No plants match the filter in any garden"},
        {GardenState{application::NewGardenLoading{}}, "Loading gardens..."},
        {GardenState{application::GardenInitial{}}, "No gardens available"},
    };
    for (const Case &c : states) {
        gardens.set(c.state);
        // The message item is looked up again at each check, because a change of state may have
        // replaced it.
        const auto message = [this] { return item(u"gardenFilterResultMessage"_qs)->property("text").toString(); };
        EXPECT_TRUE(UiHarness::waitFor([&] { return message() == QString::fromUtf8(c.message); })) << message().toStdString();
        EXPECT_TRUE(UiHarness::waitFor([this] { return shown(u"gardenFilterResultMessage"_qs); }));
    }
}

TEST_F(SearchResultsScenesTest, SwipingACardOffersTheFavouriteActionThatFlipsWithTheFavourites)
{
    observer.set(ObserverState{ObserverStateCode::SUCCESS, {scenePlant(1, u"Apfel"_qs), scenePlant(2, u"Birne"_qs)}});
    options.listView();
    ASSERT_TRUE(load("SearchResult"));
    QList<QQuickItem *> cards = visibleItems(u"slidablePlant"_qs);
    ASSERT_FALSE(cards.isEmpty());
    QQuickItem *card = cards.first();
    ASSERT_TRUE(reveal(card, u"start"_qs));
    ui.screenshot(u"search_result_swipe_favourite_430"_qs);
    QQuickItem *action = item(u"favoriteSwipeAction"_qs);
    ASSERT_NE(action, nullptr);
    // The label is checked before the click and again afterwards, so the test covers both
    // directions of the action.
    EXPECT_TRUE(action->isVisible());
    EXPECT_EQ(action->property("label").toString(), u"Add favourite"_qs);
    ASSERT_TRUE(ui.click(action));
    EXPECT_EQ(favoriteIds, QList<qint64>{1});
    // The list may have built its cards anew for the changed favourites.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        cards = visibleItems(u"slidablePlant"_qs);
        return !cards.isEmpty();
    }));
    // The pointer taken before the click may belong to a deleted card, so the first card is
    // fetched again before it is used.
    card = cards.first();
    ASSERT_TRUE(reveal(card, u"start"_qs));
    ASSERT_NE(item(u"favoriteSwipeAction"_qs), nullptr);
    EXPECT_EQ(item(u"favoriteSwipeAction"_qs)->property("label").toString(), u"Remove favourite"_qs);

    // The other side: the express add into the first garden, which then is the last used.
    gardens.set(application::GardenListLoaded{{test::resultsui::resultGarden(5, u"Vorgarten"_qs)}});
    ASSERT_TRUE(UiHarness::waitFor([&] {
        cards = visibleItems(u"slidablePlant"_qs);
        return !cards.isEmpty();
    }));
    // The pane on the start side may still be open. In that case reveal() closes it before it
    // opens the end side.
    ASSERT_TRUE(reveal(cards.first(), u"end"_qs));
    ui.screenshot(u"search_result_swipe_garden_430"_qs);
    ASSERT_TRUE(ui.click(item(u"expressAddSwipeAction"_qs)));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().fields().gardenId, 5);
    EXPECT_EQ(stored, u"5"_qs);

    // Its garden button opens the garden choice (it raised a TypeError and opened nothing).
    ASSERT_TRUE(UiHarness::waitFor([&] {
        cards = visibleItems(u"slidablePlant"_qs);
        return !cards.isEmpty();
    }));
    ASSERT_TRUE(reveal(cards.first(), u"end"_qs));
    // The button in the same pane adds nothing by itself: it opens the sheet in which the user
    // chooses a garden.
    ASSERT_TRUE(ui.click(item(u"addToGardenSwipeAction"_qs)));
    EXPECT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"newAddGardenBottomSheet"_qs) != nullptr; }))
        << ui.errors().join(u'\n').toStdString();
}

// A row's pane open on either side closes as soon as the list is dragged on, and the list
// then moves on without it.
TEST_F(SearchResultsScenesTest, AnOpenPaneClosesWhenTheListIsScrolled)
{
    observer.set(ObserverState{ObserverStateCode::SUCCESS, sceneManyPlants(30)});
    options.listView();
    ASSERT_TRUE(load("SearchResult"));
    QQuickItem *list = item(u"searchResultPlantsList"_qs);
    ASSERT_NE(list, nullptr);
    for (const QString side : {u"start"_qs, u"end"_qs}) {
        QList<QQuickItem *> cards = visibleItems(u"slidablePlant"_qs);
        ASSERT_GE(cards.size(), 3);
        QQuickItem *card = cards.first();
        ASSERT_TRUE(reveal(card, side)) << side.toStdString();
        // The swipe object is kept so that the position of this very card can be followed while
        // the list moves.
        QObject *swipe = card->property("swipe").value<QObject *>();

        // A hand on a lower row drags the list up.
        QQuickItem *lower = cards.at(2);
        const QPoint from = lower->mapToScene({lower->width() / 4, lower->height() / 2}).toPoint();
        QTest::mousePress(ui.window(), Qt::LeftButton, {}, from, UiHarness::newTapDelay());
        // Ten moves of 12 px make a drag of 120 px. Small steps over time are recognised as a
        // drag, where a single jump might not be.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(ui.window(), from - QPoint(0, 12 * step), 16);
        QTest::mouseRelease(ui.window(), Qt::LeftButton, {}, from - QPoint(0, 120), 16);
        EXPECT_TRUE(UiHarness::waitFor([&] { return swipe->property("position").toDouble() == 0.0; }))
            << side.toStdString() << ": the pane rests at " << swipe->property("position").toDouble();
        // Closing the pane must not use up the gesture: the list has to have moved by the same
        // drag.
        EXPECT_GT(list->property("contentY").toDouble(), 0) << side.toStdString() << ": the list moved";
        // The second pass needs its first card in view again, so the list returns to its start and
        // is waited for before the next side is opened.
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        ASSERT_TRUE(UiHarness::waitFor([&] { return list->property("atYBeginning").toBool(); }));
        ui.waitUntilDrawn();
    }
}

TEST_F(SearchResultsScenesTest, ARightClickOrTheMenuKeyOffersTheSlideActionsForItsOwnRow)
{
    observer.set(ObserverState{ObserverStateCode::SUCCESS, {scenePlant(1, u"Apfel"_qs), scenePlant(2, u"Birne"_qs)}});
    options.listView();
    ASSERT_TRUE(load("SearchResult"));
    // Finds the row by its plant's id each time it is called, because a change of the favourites
    // may have replaced the cards. Null means that no such row is shown.
    const auto rowOf = [this](qint64 plantId) -> QQuickItem * {
        for (QQuickItem *card : visibleItems(u"slidablePlant"_qs))
            if (card->property("plantId").toLongLong() == plantId)
                return card;
        return nullptr;
    };
    const auto menuTexts = [this]() {
        QStringList texts;
        QObject *menu = ui.openPopup(u"slidablePlantMenu"_qs);
        // A menu that is not open counts as having no entries, so the comparison fails with an
        // empty list instead of reading from null.
        const int count = menu ? menu->property("count").toInt() : 0;
        for (int i = 0; i < count; ++i) {
            QQuickItem *entry = nullptr;
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, entry), Q_ARG(int, i));
            texts.append(entry ? entry->property("text").toString() : QString());
        }
        return texts;
    };
    // Clicks the first entry, which is the favourite action, and reports whether there was an
    // entry to click.
    const auto chooseFirst = [this] {
        QObject *menu = ui.openPopup(u"slidablePlantMenu"_qs);
        QQuickItem *entry = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, entry), Q_ARG(int, 0));
        return entry && ui.click(entry);
    };
    const QStringList offered{u"Add favourite"_qs, u"To garden"_qs, u"Express add"_qs};

    // The second row is used on purpose. A menu that acted on the first or the current row would
    // add plant 1 and fail the check.
    QQuickItem *birne = rowOf(2);
    ASSERT_NE(birne, nullptr);
    QTest::mouseClick(ui.window(), Qt::RightButton, {}, birne->mapToScene({birne->width() / 2, birne->height() / 2}).toPoint());
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"slidablePlantMenu"_qs) != nullptr; }));
    EXPECT_EQ(menuTexts(), offered);
    ui.screenshot(u"search_result_row_menu_430"_qs);
    ASSERT_TRUE(chooseFirst());
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"slidablePlantMenu"_qs) == nullptr; }));
    EXPECT_EQ(favoriteIds, QList<qint64>{2}) << "the clicked row's plant, not another row's";

    QQuickItem *apfel = rowOf(1);
    ASSERT_NE(apfel, nullptr);
    // The menu key has no position, so the row that holds the focus decides whose menu opens.
    apfel->forceActiveFocus();
    QTest::keyClick(ui.window(), Qt::Key_Menu);
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"slidablePlantMenu"_qs) != nullptr; }));
    EXPECT_EQ(menuTexts(), offered);
    ASSERT_TRUE(chooseFirst());
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"slidablePlantMenu"_qs) == nullptr; }));
    // Plant 2 was added through the mouse and plant 1 through the key, so the ids stand in the
    // order of the clicks.
    EXPECT_EQ(favoriteIds, (QList<qint64>{2, 1}));

    // Asked again, a row's menu follows the favourites it changed.
    ASSERT_TRUE(UiHarness::waitFor([&] { return rowOf(2) != nullptr; }));
    // The row is fetched again, since the pointer from the first click may be out of date after
    // two changes of the favourites.
    birne = rowOf(2);
    QTest::mouseClick(ui.window(), Qt::RightButton, {}, birne->mapToScene({birne->width() / 2, birne->height() / 2}).toPoint());
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"slidablePlantMenu"_qs) != nullptr; }));
    EXPECT_EQ(menuTexts().value(0), u"Remove favourite"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(SearchResultsScenesTest, TheSheetAddsAtOnceToTheLastUsedGardenAndCountsEntries)
{
    // The first garden has three entries of ten copies and the second none, which tells apart a
    // count of entries from a sum of copies.
    gardens.set(application::GardenListLoaded{{test::resultsui::resultGarden(5, u"Vorgarten"_qs, std::nullopt, 3), test::resultsui::resultGarden(12, u"Waldgarten"_qs, std::nullopt)}});
    const QVariantMap apple = presentation::plantToVariant(scenePlant(1, u"Apfel"_qs));
    ASSERT_TRUE(ui.loadPopup(u"Hortana.SearchResults"_qs, u"NewAddGardenBottomSheet"_qs, {{u"plant"_qs, apple}}, {430, 800}));
    QObject *sheet = ui.object(u"newAddGardenBottomSheet"_qs);
    ASSERT_NE(sheet, nullptr);
    QMetaObject::invokeMethod(sheet, "open");
    ui.settlePopups();
    QQuickItem *express = item(u"expressAddButton"_qs);
    ASSERT_NE(express, nullptr);
    // Two gardens are loaded but none is remembered. The sheet then offers no target and disables
    // the button instead of choosing the first garden.
    EXPECT_FALSE(express->isEnabled()) << "no garden was used yet";
    EXPECT_EQ(express->property("text").toString(), u"Express add to: ..."_qs);
    QStringList counts;
    for (QQuickItem *count : ui.items(u"addToGardenRowCount"_qs))
        counts.append(count->property("text").toString());
    EXPECT_EQ(counts, (QStringList{u"3 Plants"_qs, u"0 Plants"_qs})) << "entries, not copies";
    ui.screenshot(u"add_to_garden_sheet_430"_qs);

    // Remembering a garden while the sheet is open has to reach the button at once, without
    // opening the sheet again.
    ResultActions::instance().rememberGarden(12);
    EXPECT_TRUE(UiHarness::waitFor([&] { return express->property("text").toString() == u"Express add to: Waldgarten"_qs; }))
        << express->property("text").toString().toStdString();
    ASSERT_TRUE(ui.click(express));
    ui.settlePopups();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().fields().gardenId, 12);
    // An entry made by the express add carries this sign as its variant, which tells it from one
    // filled in by hand.
    EXPECT_EQ(sent.first().fields().variant, u"⚡"_qs);
    // A successful add closes the sheet, so a second click cannot add the plant again.
    EXPECT_FALSE(sheet->property("visible").toBool());
}

namespace {

// Fills in a common name and a reason, so that a test states only the Latin name, by which plants
// are matched, and the properties it checks.
domain::AiPlantRecommendation recommended(const QString &latin, QStringList climate = {}, QString form = {},
                                          bool edible = false, bool poisonous = false)
{
    return {latin, latin + u" common"_qs, u"Fits the wish"_qs, std::move(climate), std::move(form), edible, poisonous};
}

} // namespace

TEST_F(SearchResultsScenesTest, TheAiPanelFollowsTheResultsWithWhatTheyLackAndNothingElse)
{
    // Plants the wide card draws completely (its growth-rate pictures run from 1 to 5).
    const auto cardPlant = [](qint64 id, const QString &name) {
        domain::PlantArgs args;
        args.growrate = 3;
        return domain::Plant(id, name, name + u" latina"_qs, args);
    };
    const domain::Plant listed = cardPlant(1, u"Apfel"_qs);
    const domain::Plant other = cardPlant(2, u"Hasel"_qs);
    // The catalogue knows two of the plants recommended below. The search cubit looks each
    // recommendation up in it by its Latin name, and that decides between a card and a missing
    // tile.
    auto catalogue = std::make_shared<test::FakePlantCatalogue>(QList<domain::Plant>{listed, other});
    application::AiSearchCubit ai(std::make_shared<domain::GetPlantByLatinName>(catalogue));
    // Only the first catalogue plant is also among the results. The second one is known but not
    // listed, so it is worth a card.
    observer.set(ObserverState{ObserverStateCode::SUCCESS, {listed, cardPlant(3, u"Dost"_qs)}});
    ASSERT_TRUE(ui.loadPage(u"Hortana.SearchResults"_qs, u"SearchResult"_qs,
                            {{u"aiSearch"_qs, QVariant::fromValue<QObject *>(&ai)}}, {430, 1400}));
    ui.waitUntilDrawn();
    // Gives 0 when the panel is missing and when it is hidden, so the checks need not tell these
    // cases apart.
    const auto panelHeight = [this] {
        QQuickItem *panel = item(u"aiRecommendationsPanel"_qs);
        return panel && panel->isVisible() ? panel->height() : 0.0;
    };
    EXPECT_EQ(panelHeight(), 0.0) << "no AI search yet";

    // Only an interpretation: nothing to show.
    test::awaitTask(ai.setResult(domain::AiSearchResult{u"Looking for: tree"_qs, {}, {}}));
    ui.waitUntilDrawn();
    EXPECT_EQ(panelHeight(), 0.0);

    domain::AiSearchResult answer;
    answer.interpretation = u"Looking for: tree, edible"_qs;
    // The four recommendations cover the cases: the first is already listed and left out, the
    // second becomes a card, and the last two are unknown to the catalogue and become tiles.
    answer.recommendations = {recommended(listed.name_latin()), recommended(other.name_latin()),
                              recommended(u"Franklinia alatamaha"_qs, {u"M"_qs, u"W"_qs}, u"tree"_qs, true, true),
                              recommended(u"Plainus nudus"_qs)};
    test::awaitTask(ai.setResult(answer));
    ASSERT_TRUE(UiHarness::waitFor([&] { return panelHeight() > 0; }));
    (void)UiHarness::waitFor([&] {
        return visibleItems(u"aiRecommendationCard"_qs).size() == 1 && visibleItems(u"aiMissingTile"_qs).size() == 2;
    });
    ui.waitUntilDrawn();
    const QList<QQuickItem *> cards = visibleItems(u"aiRecommendationCard"_qs);
    ASSERT_EQ(cards.size(), 1) << "the listed plant is not repeated";
    EXPECT_LE(cards.first()->width(), 500.0);
    EXPECT_EQ(item(u"aiRecommendationsInterpretation"_qs)->property("text").toString(), answer.interpretation);
    ASSERT_EQ(visibleItems(u"aiMissingTile"_qs).size(), 2);
    EXPECT_EQ(item(u"aiMissingLatin"_qs)->property("text").toString(), u"Franklinia alatamaha"_qs);
    // The climate letters M and W are shown as translated words and not as the codes in the
    // answer.
    EXPECT_EQ(item(u"aiMissingClimate"_qs)->property("text").toString(), u"Climate: Moderate, Warm"_qs);
    const QList<QQuickItem *> tags = ui.items(u"aiMissingTags"_qs);
    ASSERT_EQ(tags.size(), 2);
    // Only the first missing plant has a growth form and is marked edible and poisonous; the
    // second has none of these, so its tag row stays hidden.
    EXPECT_TRUE(tags.at(0)->isVisible());
    EXPECT_FALSE(tags.at(1)->isVisible()) << "no growth form, not edible, not poisonous: no tags";
    QQuickItem *list = item(u"searchResultPlantsList"_qs);
    ASSERT_NE(list, nullptr);
    // The panel stands after the results, so the list is scrolled to its end to bring it into view
    // for the picture.
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    EXPECT_TRUE(UiHarness::waitFor([&] { return list->property("atYEnd").toBool(); }));
    EXPECT_TRUE(ui.waitForPictures());
    EXPECT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    ui.screenshot(u"ai_recommendations_panel_430"_qs);

    // The wizard, cancelled, leaves the tile; a plant it makes moves to the cards.
    ASSERT_TRUE(ui.click(ui.items(u"aiAddToDb"_qs).first()));
    ASSERT_TRUE(UiHarness::waitFor([this] { return ui.openPopup(u"addCustomPlantWizard"_qs) != nullptr; }))
        << ui.errors().join(u'\n').toStdString();
    QObject *wizard = ui.openPopup(u"addCustomPlantWizard"_qs);
    EXPECT_EQ(wizard->property("initialName").toString(), u"Franklinia alatamaha"_qs);
    // Closing the wizard without finishing counts as cancelling. The counts checked next must be
    // unchanged: two tiles and one card.
    QMetaObject::invokeMethod(wizard, "close");
    ui.settlePopups();
    EXPECT_EQ(visibleItems(u"aiMissingTile"_qs).size(), 2);
    EXPECT_EQ(visibleItems(u"aiRecommendationCard"_qs).size(), 1);

    ASSERT_TRUE(ui.click(ui.items(u"aiAddToDb"_qs).first()));
    ASSERT_TRUE(UiHarness::waitFor([this] { return ui.openPopup(u"addCustomPlantWizard"_qs) != nullptr; }));
    domain::PlantArgs madeArgs;
    madeArgs.growrate = 2;
    // The new plant has the same Latin name as the recommendation. That match is what turns the
    // tile into a card.
    const domain::Plant made(40, u"Franklin tree"_qs, u"Franklinia alatamaha"_qs, madeArgs);
    QMetaObject::invokeMethod(ui.openPopup(u"addCustomPlantWizard"_qs), "finish",
                              Q_ARG(QVariant, QVariant(presentation::plantToVariant(made))));
    ui.settlePopups();
    // One tile moves over: two tiles and one card become one tile and two cards, without a new AI
    // search.
    ASSERT_TRUE(UiHarness::waitFor([this] { return visibleItems(u"aiMissingTile"_qs).size() == 1; }));
    EXPECT_EQ(visibleItems(u"aiRecommendationCard"_qs).size(), 2);

    // A new search, an error and a cleared state hide it.
    ai.markLoading();
    EXPECT_TRUE(UiHarness::waitFor([&] { return panelHeight() == 0.0; })) << panelHeight();
    ai.markError();
    ui.waitUntilDrawn();
    EXPECT_EQ(panelHeight(), 0.0);
    ai.clear();
    ui.waitUntilDrawn();
    EXPECT_EQ(panelHeight(), 0.0);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

namespace {

// The result pane as the first page of the app's router, so that a tap opens the paged
// details above it as in the app.
class ResultDetailsScenesTest : public SearchResultsScenesTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the results page needs its sources before the
        // router opens it.
        SearchResultsScenesTest::SetUp();
        presentation::NavigationDestinations::useRouter(&router);
        presentation::CardDesigns::instance().install(designs);
        presentation::DetailsPageState::install(presentation::DetailsPageState::Hooks{
            std::make_shared<test::FakeScheduler>(),
            // Each details page made asks for its plant's photo credit.
            [this](qint64 plantId) -> QCoro::Task<domain::PlantCreditPtr> {
                // The credit request serves as a counter. One id is added for each details page
                // made, which shows whether paging makes more pages than needed.
                pagesMade.append(plantId);
                co_return domain::PlantCreditPtr();
            },
            [](domain::PlantCreditPtr) -> QCoro::Task<QString> { co_return QString(); },
            [](const QString &, const QString &) {}});
    }
    // Removed in reverse order, with the base fixture's part last, as the details were installed
    // on top of it.
    void TearDown() override
    {
        presentation::DetailsPageState::install(std::nullopt);
        presentation::CardDesigns::instance().install(nullptr);
        presentation::NavigationDestinations::useRouter(nullptr);
        SearchResultsScenesTest::TearDown();
    }
    // Shows `page` (a QML file of the result views) as the router's only page, at rest.
    bool open(const QString &page, QSize size = {430, 800})
    {
        const QString address = u"qrc:/qt/qml/Hortana/SearchResults/"_qs + page;
        // The first call loads the router's view and pushes the page. Later calls in the same test
        // keep that view, go back to the first page and replace it, so the depth is 1 either way.
        if (!ui.window() || !item(u"routerStack"_qs)) {
            if (!ui.loadPage(u"Hortana.Shell"_qs, u"RouterView"_qs,
                             {{u"router"_qs, QVariant::fromValue<QObject *>(&router)}}, size)) {
                ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
                return false;
            }
            router.pushPage(address);
        } else {
            while (router.canPop())
                router.pop();
            router.replaceWithPage(address);
        }
        // Each of these pages is named as its file, in lower camel case.
        QString name = page.chopped(4);
        // The file name without its last four characters and with a small first letter gives the
        // object name to wait for: SearchResult.qml becomes searchResult.
        name[0] = name[0].toLower();
        return UiHarness::waitFor([&] {
            QQuickItem *stack = item(u"routerStack"_qs);
            // The page counts as open only when the stack has finished its transition. A click
            // during the transition could miss its target.
            return router.depth() == 1 && topPage() && topPage()->objectName() == name && !stack->property("busy").toBool();
        });
    }
    QQuickItem *topPage() const
    {
        QQuickItem *stack = item(u"routerStack"_qs);
        return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
    }
    QQuickItem *pager() const
    {
        QQuickItem *page = topPage();
        // Null unless the details page is on top, so a caller notices when a tap opened nothing or
        // another page.
        return page && page->objectName() == u"detailsPageWithPageView" ? UiHarness::visualChild(page, u"detailsPager"_qs)
                                                                         : nullptr;
    }
    // The catalogue id of the plant of the details page on screen, -1 without one.
    qint64 shownPlantId() const
    {
        QQuickItem *view = pager();
        QQuickItem *current = view ? view->property("currentItem").value<QQuickItem *>() : nullptr;
        return current ? current->property("plant").toMap().value(u"id"_qs, -1).toLongLong() : -1;
    }
    // Waits until the pager rests at `index` (its page in view), showing the plant `id`.
    bool showsAt(int index, qint64 id) const
    {
        const bool shown = UiHarness::waitFor([&] {
            // The index can change before the page has slid into place. The view therefore also
            // has to rest within half a pixel of the current page and show the expected plant.
            QQuickItem *view = pager();
            QQuickItem *current = view ? view->property("currentItem").value<QQuickItem *>() : nullptr;
            return current && view->property("currentIndex").toInt() == index
                   && std::abs(current->x() - view->property("contentX").toDouble()) < 0.5 && shownPlantId() == id;
        });
        if (!shown)
            ADD_FAILURE() << "the pager is at " << (pager() ? pager()->property("currentIndex").toInt() : -1)
                          << " showing " << shownPlantId() << " instead of " << index << ", " << id;
        return shown;
    }
    // The card `name` of the result row `index` once it is shown, or null.
    QQuickItem *cardAt(const QString &name, int index) const
    {
        QQuickItem *card = nullptr;
        (void)UiHarness::waitFor([&] {
            // Looks the card up again on each round of the wait, because rows may still be under
            // construction when the page has just opened.
            for (QQuickItem *found : ui.items(name))
                if (found->isVisible() && found->property("index").toInt() == index)
                    card = found;
            return card != nullptr;
        });
        return card;
    }
    // Puts the pager's page `index` in view at once, as a long swipe would, without making
    // every page on the way.
    void jumpTo(int index) const
    {
        QMetaObject::invokeMethod(pager(), "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 0));
    }
    // The ids of the rows of the results on the router's first page, in their order.
    QList<qint64> rowIds(QQuickItem *results) const
    {
        QList<qint64> ids;
        // The ids come from the page's own model and not from the items on screen, so rows that
        // were never made are included. Without a model the list is empty.
        auto *model = results->findChild<SearchResultsModel *>();
        for (int row = 0; model && row < model->rowCount(); ++row)
            ids.append(model->plantIdAt(row).toLongLong());
        return ids;
    }
    // A plant list of `n` whose layer order differs from its own order.
    static QList<domain::Plant> longList(int n, qint64 firstId, const QString &name)
    {
        const QStringList layers{u"C"_qs, u"A"_qs, u"E"_qs, u"B"_qs};
        QList<domain::Plant> plants;
        // 241 is prime and shares no factor with the lengths used here, 1000, 400 and 3, so each
        // number appears once and no two plants have the same name.
        for (int i = 0; i < n; ++i)
            plants.append(scenePlant(firstId + i, name.arg((i * 241) % n, 4, 10, QChar(u'0')), layers[i % 4]));
        return plants;
    }

    // The guard lets every route pass, so no sign-in page comes between the results and the
    // details.
    app::AppRouter router{app::AuthGuard([] { return true; })};
    std::shared_ptr<application::ResultCubit> designs = std::make_shared<application::ResultCubit>();
    QList<qint64> pagesMade;
};

} // namespace

// A tap on a row of a long list opens its plant's details, selected, which page to the
// neighbours and to both ends in the list's order; a new search meanwhile leaves them
// paging the list they were opened from, and back shows the new list.
TEST_F(ResultDetailsScenesTest, ALongListsRowOpensItsPlantAndPagesThroughThatListToBothEnds)
{
    options.listView();
    options.grouping(application::GroupingOption::LAYER);
    observer.set(ObserverState{ObserverStateCode::SUCCESS, longList(1000, 1, u"Pflanze %1"_qs)});
    ASSERT_TRUE(open(u"SearchResult.qml"_qs));
    QQuickItem *results = topPage();
    // The order is noted before the tap. All later checks compare with this list, even after the
    // results have changed.
    const QList<qint64> ids = rowIds(results);
    ASSERT_EQ(ids.size(), 1000);
    ASSERT_TRUE(ui.click(cardAt(u"plantListCard"_qs, 2)));
    ASSERT_TRUE(showsAt(2, ids[2]));
    // Exactly one page for the tapped row. A pager that started at 0 and moved to row 2 would have
    // made pages on the way.
    EXPECT_EQ(pagesMade, QList<qint64>{ids[2]}) << "no page for the plants before it";
    EXPECT_EQ(pager()->property("count").toInt(), 1000);
    ASSERT_TRUE(designs->state().plant.has_value());
    EXPECT_EQ(designs->state().plant->plantId(), ids[2]) << "the tapped plant is the shown one";

    ui.key(Qt::Key_Right);
    ASSERT_TRUE(showsAt(3, ids[3]));
    // Two steps to the left from index 3 lead to 1, past the plant that was tapped.
    ui.key(Qt::Key_Left);
    ui.key(Qt::Key_Left);
    ASSERT_TRUE(showsAt(1, ids[1]));
    ui.screenshot(u"result_details_long_list_430"_qs);

    // A new search while the details are open: they page the list they were opened from.
    observer.set(ObserverState{ObserverStateCode::LOADING, {}});
    observer.set(ObserverState{ObserverStateCode::SUCCESS, longList(3, 5001, u"Kraut %1"_qs)});
    // The page below the details has to take up the new search while it is covered. Only then does
    // the unchanged pager show that the details keep their own list.
    ASSERT_TRUE(UiHarness::waitFor([&] { return rowIds(results).size() == 3; }));
    EXPECT_EQ(pager()->property("count").toInt(), 1000);
    EXPECT_EQ(shownPlantId(), ids[1]);
    for (const int end : {999, 0}) {
        SCOPED_TRACE(end);
        jumpTo(end);
        ASSERT_TRUE(showsAt(end, ids[end]));
        // One more key press beyond either end must change nothing: the pager neither wraps around
        // nor leaves the list.
        ui.key(end == 0 ? Qt::Key_Left : Qt::Key_Right);
        UiHarness::waitForFrames(ui.window(), 2);
        ASSERT_TRUE(showsAt(end, ids[end])) << "the end of the list";
    }
    ui.key(Qt::Key_Right);
    ASSERT_TRUE(showsAt(1, ids[1]));

    ASSERT_TRUE(ui.click(UiHarness::visualChild(pager()->property("currentItem").value<QQuickItem *>(), u"detailsBack"_qs)));
    // Compared by pointer: going back shows the same results page as before, not a new one.
    ASSERT_TRUE(UiHarness::waitFor([&] { return topPage() == results; }));
    EXPECT_EQ(rowIds(results).size(), 3);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

// A grid card, of the results and of the favourites, opens its plant's details without
// selecting it (the grid follows the active design), and every plant of the list is there
// to page to, not only those the grid has shown.
TEST_F(ResultDetailsScenesTest, AGridCardOpensItsPlantWithEveryOtherOfItsListToPageTo)
{
    struct Case
    {
        const char *page;
        const char *source;
    };
    for (const Case c : {Case{"SearchResult.qml", "plants"}, Case{"FavoritesResult.qml", "favorites"}}) {
        SCOPED_TRACE(c.page);
        // The view options are set before the page opens, so the grid is the first layout made in
        // both passes.
        options.gridView(application::GridColumns::two);
        options.grouping(application::GroupingOption::NONE);
        if (QString::fromLatin1(c.source) == u"plants")
            observer.set(ObserverState{ObserverStateCode::SUCCESS, longList(400, 1, u"Pflanze %1"_qs)});
        else
            favouritesWith(longList(400, 1, u"Pflanze %1"_qs));
        ASSERT_TRUE(open(QString::fromLatin1(c.page)));
        QQuickItem *results = topPage();
        const QList<qint64> ids = rowIds(results);
        ASSERT_EQ(ids.size(), 400);
        ASSERT_TRUE(ui.click(cardAt(u"plantCardDetails"_qs, 1)));
        ASSERT_TRUE(showsAt(1, ids[1]));
        // A row of the list selects its plant, but a grid card must not, since a selection would
        // change the cards' design while the grid is still below the details.
        EXPECT_FALSE(designs->state().plant.has_value()) << "the grid selects no plant";
        // Index 250 lies far beyond the tiles on screen, 399 is the last plant and 0 lies before
        // the card tapped.
        for (const int far : {250, 399, 0}) {
            jumpTo(far);
            ASSERT_TRUE(showsAt(far, ids[far]));
        }
    }
}

// A list of one plant (as a statistics card opens it) shows that plant alone.
TEST_F(ResultDetailsScenesTest, AListOfOnePlantOpensItAlone)
{
    observer.set(ObserverState{ObserverStateCode::SUCCESS, {}});
    ASSERT_TRUE(open(u"SearchResult.qml"_qs));
    // The plant is not among the results, which are empty, so the details must work from the list
    // they are given and not from the search.
    const domain::Plant quince = scenePlant(77, u"Quitte"_qs);
    ASSERT_TRUE(presentation::PlantDetailsRoutes::openPaged(QVariantList{presentation::plantToVariant(quince)}, 0));
    ASSERT_TRUE(showsAt(0, 77));
    EXPECT_EQ(pager()->property("count").toInt(), 1);
    // With a single page there is nowhere to swipe to, so the pager does not take drags.
    EXPECT_FALSE(pager()->property("interactive").toBool());
    ASSERT_TRUE(designs->state().plant.has_value());
    EXPECT_EQ(designs->state().plant->plantId(), 77);
    ui.key(Qt::Key_Right);
    // Two frames give a wrong move the time to show before the position is checked again.
    UiHarness::waitForFrames(ui.window(), 2);
    EXPECT_TRUE(showsAt(0, 77));
}
