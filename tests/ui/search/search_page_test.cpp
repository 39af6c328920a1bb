// The search page over state the test holds: the opening requests, both layouts by
// width, counts, reset, both forms' reactions and usage events, and the result options.
#include "ui/search/search_ui_fixture.h"
#include "ui/home/home_fixture.h"

#include "app/navigation/snack_bar_queue.h"
#include "application/snackbar/snackbar_messenger_cubit.h"
#include "presentation/core/app_settings.h"
#include "presentation/core/snack_bars.h"
#include "presentation/search/search_page_model.h"
#include "presentation/search_results/garden_filter_result_model.h"
#include "presentation/search_results/result_options_model.h"
#include "presentation/search_results/search_results_model.h"

#include <QtQuickTest/quicktest.h>

using namespace hortana;
using application::ObserverState;
using application::ObserverStateCode;
using domain::SearchFilterPlants;
using presentation::AppSettings;
using presentation::ResultOptionsModel;
using presentation::SearchPageModel;
using presentation::GardenFilterResultModel;
using presentation::SearchResultsModel;
using test::UiHarness;
using test::homeui::FakeState;
using test::homeui::plant;

// The fakes stand in for the states that the page reads, and the requests it sends are recorded
// instead of carried out, so a state changes only when a test sets it. Requests and filter changes
// share one list, `log`, which lets a test check their order as well as their number. Most tests
// open the page, clear `log` to drop the opening requests, act, and compare.
class SearchPageTest : public test::searchui::SearchSceneTest
{
protected:
    void SetUp() override
    {
        // The base class installs the filter model over `cubit`, the same cubit the page gets
        // below as its filter, so the form controls and the page work on one filter.
        SearchSceneTest::SetUp();
        // The settings are one shared instance, so the mode is fixed here. A test of the full form
        // sets the professional mode before it opens the page.
        AppSettings::instance().setUiMode(AppSettings::UiMode::simple);
        // Two plants are loaded from the start, which is why the plants badge reads 2 before a
        // test changes anything.
        observer.set(ObserverState{ObserverStateCode::SUCCESS, {plant(1, u"Apfel"_qs), plant(2, u"Birne"_qs)}});
        gardens.set(application::GardenListLoaded{});
        SearchPageModel::Sources sources;
        sources.filter = &cubit;
        sources.observer = &observer;
        sources.sendObserver = [this](application::ObserverEvent event) {
            // Only the filtered catalogue request is recorded, together with its filter. Other
            // observer events are dropped, and no request is answered with a new state.
            if (auto *e = std::get_if<application::GetFilteredPlantsEvent>(&event)) {
                log.append(u"catalogue"_qs);
                catalogueFilters.append(e->filter);
            }
        };
        sources.favorites = &favorites;
        sources.gardens.state = [this] { return gardens.state(); };
        sources.gardens.send = [this](application::GardenEvent event) {
            if (std::holds_alternative<application::GardenPlantSearchFilterEvent>(event))
                log.append(u"gardens"_qs);
        };
        // The connection is bound to the caller's `context`, so Qt ends it when that object is
        // destroyed and the callback can't run for a model that is gone.
        sources.gardens.onState = [this](QObject *context, std::function<void()> changed) {
            return QObject::connect(&gardens, &application::StateHolder::stateChanged, context, std::move(changed));
        };
        sources.aiSearch = &ai;
        // An event becomes its name, a space and the metadata as compact JSON. The ordered JSON
        // type keeps the keys in the order they were inserted, so the tests can compare whole
        // strings.
        sources.track = [this](const QString &event, const nlohmann::ordered_json &metadata) {
            events.append(event + u" "_qs + QString::fromStdString(metadata.dump()));
        };
        SearchPageModel::install(sources);
        SearchResultsModel::install(SearchResultsModel::Sources{&observer, &favorites, &results});
        // The garden results get the same garden source as the page, so requests from either of
        // them would land in the same log.
        GardenFilterResultModel::install(GardenFilterResultModel::Backend{sources.gardens, {}});
        ResultOptionsModel::install(&results, sources.track);
        queue = std::make_shared<app::SnackBarQueue>();
        presentation::SnackBars::install(queue, nullptr, nullptr);
        // The catalogue search follows every published filter, as the app's observer bloc does.
        cubit.listen(&cubit, [this](const SearchFilterPlants &) { log.append(u"follow"_qs); });
    }
    // The installed models hold addresses of this fixture's members and lambdas that capture it.
    // They have to be taken out here, while those members still exist, or the next test would
    // start with pointers to destroyed objects.
    void TearDown() override
    {
        presentation::SnackBars::install(nullptr, nullptr, nullptr);
        ResultOptionsModel::install(nullptr, {});
        SearchResultsModel::install(std::nullopt);
        GardenFilterResultModel::install(std::nullopt);
        SearchPageModel::install(std::nullopt);
        // The mode would otherwise outlive the test, and a test that chose the professional mode
        // would pass it on to later ones.
        AppSettings::instance().setUiMode(AppSettings::UiMode::simple);
        SearchSceneTest::TearDown();
    }
    bool open(int width, QVariantMap args = {})
    {
        const bool loaded = ui.loadPage(u"Hortana.Search"_qs, u"SearchPage"_qs, {{u"routeArgs"_qs, args}}, {width, 900});
        // The catalogue request comes second when the page opens, so once it is in the log the
        // garden request is there too. A timeout isn't reported by `open`, whose result covers
        // only the loading of the page. A test that needs the request has to check the log itself.
        UiHarness::waitFor([this] { return log.contains(u"catalogue"_qs); }, 3000);
        return loaded;
    }
    QObject *page() const { return item(u"searchPage"_qs); }
    // Scrolls the flickable that holds `target` until it is in view, as a user would, and
    // gives it back.
    QQuickItem *reveal(QQuickItem *target) const
    {
        // A null `target` skips the loop and comes back as null, so the result of a failed lookup
        // can be passed straight in.
        for (QQuickItem *up = target ? target->parentItem() : nullptr; up; up = up->parentItem()) {
            if (!up->inherits("QQuickFlickable"))
                continue;
            QQuickItem *content = up->property("contentItem").value<QQuickItem *>();
            // The position is taken in the content's own coordinates, which don't move with
            // scrolling. A target at 640 sets `contentY` to 540 and so sits 100 below the top
            // edge, while one at 60 leaves the view at 0.
            const qreal y = target->mapToItem(content, QPointF(0, 0)).y();
            up->setProperty("contentY", std::max<qreal>(0, y - 100));
            (void)QQuickTest::qWaitForPolish(up->window());
            break;
        }
        return target;
    }
    // Types `text` into the shown form's name field and submits it.
    void submitName(const QString &text)
    {
        QQuickItem *field = visibleItem(u"plantNameField"_qs);
        // A fatal assertion leaves only this helper. The calling test goes on and fails at its own
        // expectations.
        ASSERT_NE(field, nullptr);
        // The Return key goes to whichever item has the focus, so the field needs it before the
        // key is sent.
        field->forceActiveFocus();
        field->setProperty("text", text);
        ui.key(Qt::Key_Return);
    }
    // The layout tests count on null for an item that isn't on show, and so use this lookup to
    // tell the layouts apart.
    QQuickItem *visibleItem(const QString &name) const { return test::homeui::findVisible(ui, name); }

    FakeState<ObserverState> observer;
    FakeState<application::FavoritesState> favorites;
    FakeState<application::GardenState> gardens{application::GardenState{application::GardenInitial{}}};
    application::AiSearchCubit ai{nullptr};
    // `results` takes the address of this cubit when it is built, so this one has to be declared
    // first.
    application::SnackbarMessengerCubit messages;
    // The function given here returns the key it receives, so message texts don't depend on a
    // translation.
    application::ResultCubit results{&messages, [](const QString &key, const QVariantMap &) { return key; }};
    std::shared_ptr<app::SnackBarQueue> queue;
    // Holds "gardens", "catalogue" and "follow" in order of arrival. "follow" marks a filter
    // published by the cubit, the other two mark requests.
    QStringList log;
    // Has one filter for each "catalogue" entry in the log, in the same order.
    QList<SearchFilterPlants> catalogueFilters;
    QStringList events;
};

TEST_F(SearchPageTest, OpeningSearchesTheGardensThenTheCatalogueWithFullProfilesOnly)
{
    SearchFilterPlants filter;
    filter.onlyFullProfiles = false;
    filter.plantname = u"Apfel"_qs;
    cubit.filterChanged(filter);
    // Publishing the filter above has already logged a "follow", which would otherwise stand
    // before the opening requests.
    log.clear();
    ASSERT_TRUE(open(1280, {{u"showGardenAppliedSnackbar"_qs, true}}));
    EXPECT_EQ(log, (QStringList{u"gardens"_qs, u"catalogue"_qs}));
    ASSERT_EQ(catalogueFilters.size(), 1);
    SearchFilterPlants expected = filter;
    // The request carries a changed copy of the filter. The cubit keeps the user's own choice,
    // which is why its flag is still false below.
    expected.onlyFullProfiles = true;
    EXPECT_EQ(catalogueFilters.first(), expected);
    EXPECT_FALSE(cubit.state().onlyFullProfiles);
    // A garden without a name is named "Unknown Garden".
    ASSERT_TRUE(queue->current().has_value());
    EXPECT_TRUE(queue->current()->text.contains(u"Unknown Garden"_qs)) << queue->current()->text.toStdString();
    EXPECT_EQ(queue->current()->durationMs, 2000);
}

TEST_F(SearchPageTest, TheWindowWidthChoosesBarOrRailAndPagedOrTwoPane)
{
    struct Case
    {
        int width;
        bool pageBar;
        bool twoPane;
    };
    // The layout changes at 800: 799 is the last width with the bottom bar and single pages. 599
    // and 600 give the same result, which shows that there is no further break at 600.
    for (const Case &c : {Case{599, true, false}, Case{600, true, false}, Case{799, true, false}, Case{800, false, true}}) {
        SCOPED_TRACE(c.width);
        ASSERT_TRUE(open(c.width));
        EXPECT_EQ(visibleItem(u"searchBottomBar"_qs) != nullptr, c.pageBar);
        EXPECT_EQ(visibleItem(u"mainBottomNav"_qs), nullptr);
        EXPECT_EQ(page()->property("twoPane").toBool(), c.twoPane);
        EXPECT_EQ(visibleItem(u"desktopResultTabBar"_qs) != nullptr, c.twoPane);
        shot(u"search_page_%1"_qs.arg(c.width));
    }
}

TEST_F(SearchPageTest, GrowingWideOnTheFormShowsThePlantsTabAndTheToolbar)
{
    // 700 is below the two-pane width, so the page starts on tab 0, the form, without the toolbar.
    // The resize to 1200 then crosses the limit while the page is open.
    ASSERT_TRUE(open(700));
    EXPECT_EQ(page()->property("tabIndex").toInt(), 0);
    EXPECT_EQ(visibleItem(u"functionalToolbar"_qs), nullptr);
    ui.window()->resize(1200, 900);
    // The new layout follows the resize only after events have been processed, so the test waits
    // for it before looking up items.
    ASSERT_TRUE(UiHarness::waitFor([&] { return page()->property("twoPane").toBool(); }));
    (void)ui.waitUntilStill();
    EXPECT_TRUE(visibleItem(u"resultTab1Line"_qs) != nullptr);
    EXPECT_NE(visibleItem(u"functionalToolbar"_qs), nullptr);
    shot(u"search_page_grown_wide"_qs);
}

TEST_F(SearchPageTest, ResetOnTheDefaultFilterClearsTheAiSearchAndRequestsNothing)
{
    ASSERT_TRUE(open(1280));
    // The status must first leave `initial`, or the check after the reset would pass even if
    // nothing had been cleared.
    ai.markLoading();
    log.clear();
    ASSERT_TRUE(ui.click(visibleItem(u"searchReset"_qs)));
    EXPECT_EQ(ai.state().status, application::AiSearchStatus::initial);
    // An empty log also has no "follow", so resetting a filter that is already at its defaults
    // doesn't publish it again.
    EXPECT_TRUE(log.isEmpty()) << log.join(u',').toStdString();
}

TEST_F(SearchPageTest, BadgesShowLoadingAndTheGardenCountOfEachState)
{
    ASSERT_TRUE(open(700));
    EXPECT_EQ(visibleItem(u"searchBottomItem2Badge"_qs)->property("text").toString(), u"2"_qs);
    // The plant list is empty here too, so the dots show that loading takes precedence over a
    // count of 0.
    observer.set(ObserverState{ObserverStateCode::LOADING, {}});
    EXPECT_EQ(visibleItem(u"searchBottomItem2Badge"_qs)->property("text").toString(), u"..."_qs);
    gardens.set(application::NewGardenLoading{});
    EXPECT_EQ(visibleItem(u"searchBottomItem4Badge"_qs)->property("text").toString(), u"..."_qs);
    gardens.set(application::GardenListEmpty{});
    EXPECT_EQ(visibleItem(u"searchBottomItem4Badge"_qs)->property("text").toString(), u"0"_qs);
    application::GardenListLoaded loaded;
    domain::Garden::Fields fields;
    fields.id = 4;
    fields.name = u"Hof"_qs;
    // The badge counts plants and not gardens: one garden with two matching plants gives 2. The
    // key 4 of the plant map is the garden's id.
    loaded.gardens = {domain::Garden(fields)};
    loaded.searchFilteredGardenPlants[4] = {domain::GardenPlant(domain::GardenPlant::Fields{}),
                                            domain::GardenPlant(domain::GardenPlant::Fields{})};
    gardens.set(loaded);
    EXPECT_EQ(visibleItem(u"searchBottomItem4Badge"_qs)->property("text").toString(), u"2"_qs);
}

TEST_F(SearchPageTest, TheSimpleFormSearchesTrimmedNamesAndRecordsEveryChange)
{
    ASSERT_TRUE(open(1280));
    log.clear();
    submitName(u"  Apfel  "_qs);
    EXPECT_EQ(cubit.state().plantname, u"Apfel"_qs);
    EXPECT_EQ(events, (QStringList{u"filter_changed {\"plantname\":\"Apfel\"}"_qs}));
    // The filter is published first and the garden request follows. The blanks are gone before
    // publishing, so the filter and the event both carry the trimmed name.
    EXPECT_EQ(log, (QStringList{u"follow"_qs, u"gardens"_qs}));
    // The same name again is recorded again but searched for no more.
    submitName(u"Apfel"_qs);
    EXPECT_EQ(events.size(), 2);
    EXPECT_EQ(log.size(), 2);
    shot(u"search_form_simple"_qs);
}

TEST_F(SearchPageTest, ASeasonChangeRecordsTwoEventsAndSearchesOnce)
{
    ASSERT_TRUE(open(1280));
    log.clear();
    ASSERT_TRUE(ui.click(reveal(visibleItem(u"blossomSlot3"_qs))));
    // One click reports the blossom and the fruit months, even though the fruit list is empty.
    // Both belong to a single filter change, so the log below has only one "follow" and one garden
    // request.
    EXPECT_EQ(events, (QStringList{u"filter_changed {\"blossom_months\":[3]}"_qs,
                                   u"filter_changed {\"fruit_months\":[]}"_qs}));
    EXPECT_EQ(log, (QStringList{u"follow"_qs, u"gardens"_qs}));
}

TEST_F(SearchPageTest, AfterAResetTheNameFieldIsEmptyAndTheRequestsGoOnce)
{
    ASSERT_TRUE(open(1280));
    submitName(u"Apfel"_qs);
    // The search for the name has logged its own requests, so they are dropped to leave those of
    // the reset alone. Unlike a reset on the default filter, this one changes the filter and so
    // has to search again.
    log.clear();
    ASSERT_TRUE(ui.click(visibleItem(u"searchReset"_qs)));
    EXPECT_EQ(visibleItem(u"plantNameField"_qs)->property("text").toString(), QString());
    EXPECT_EQ(log, (QStringList{u"follow"_qs, u"gardens"_qs}));
}

TEST_F(SearchPageTest, TheFullFormKeepsBlanksStartsClosedAndSwitchingKeepsEveryCriterion)
{
    AppSettings::instance().setUiMode(AppSettings::UiMode::professional);
    SearchFilterPlants filter;
    // These two criteria are set directly on the cubit, so that a switch between the forms has
    // something to lose besides the name.
    filter.biomeList.coast = true;
    filter.ageRange = domain::AgeRange{10, 200};
    cubit.filterChanged(filter);
    ASSERT_TRUE(open(1280));
    for (const char *section : {"sectionClimate", "sectionAppearance", "sectionLocal", "sectionBlossom",
                                "sectionUsage", "sectionRating"})
        EXPECT_FALSE(item(QString::fromLatin1(section))->property("expanded").toBool()) << section;
    shot(u"search_form_pro"_qs);
    submitName(u"  Apfel "_qs);
    // Both the leading and the trailing blanks survive, whereas the simple form would publish
    // "Apfel". The full form also records no filter event for the change.
    EXPECT_EQ(cubit.state().plantname, u"  Apfel "_qs);
    EXPECT_TRUE(events.isEmpty());
    const SearchFilterPlants before = cubit.state();
    ASSERT_TRUE(ui.click(reveal(visibleItem(u"goToSimpleSearch"_qs))));
    ASSERT_TRUE(UiHarness::waitFor([&] { return visibleItem(u"searchFormSimple"_qs) != nullptr; }));
    // The list was empty before the click, so this also shows that switching forms records no
    // filter change of its own.
    EXPECT_EQ(events, (QStringList{u"go_to_simple_search {}"_qs}));
    ASSERT_TRUE(ui.click(reveal(visibleItem(u"goToProSearch"_qs))));
    ASSERT_TRUE(UiHarness::waitFor([&] { return visibleItem(u"searchFormPro"_qs) != nullptr; }));
    EXPECT_EQ(cubit.state(), before);
    EXPECT_EQ(events.last(), u"go_to_pro_search {}"_qs);
}

TEST_F(SearchPageTest, TheOptionsSliderViewToggleAndSortToggleChangeTheResultOptions)
{
    ASSERT_TRUE(open(1280));
    results.gridView(application::GridColumns::two);
    QQuickItem *slider = visibleItem(u"viewSlider"_qs);
    ASSERT_NE(slider, nullptr);
    // The arrow keys reach the slider only while it has the focus.
    slider->forceActiveFocus();
    for (int i = 0; i < 3; ++i)
        ui.key(Qt::Key_Right);
    EXPECT_EQ(results.state().numberColumns, application::GridColumns::four);
    ASSERT_TRUE(ui.click(visibleItem(u"dropMenuListOptions"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    // The entry's text is the translated word for the grid view followed directly by the number of
    // columns, here 4 from the slider.
    EXPECT_EQ(item(u"menuValue_listView"_qs)->property("text").toString(), ui.localization().translations().text(u"tGRIDVIEW"_qs) + u"4"_qs);
    shot(u"search_options_menu"_qs);
    // The menu is closed and settled before the toolbar is clicked, so the click can't land on the
    // open popup.
    ui.key(Qt::Key_Escape);
    ASSERT_TRUE(ui.settlePopups());

    ASSERT_TRUE(ui.click(visibleItem(u"toggleView"_qs)));
    EXPECT_EQ(results.state().viewType, application::ViewType::ListView);
    EXPECT_EQ(events.last(), u"to-listView {}"_qs);

    results.sorting(application::SortingOption::LATINNAME);
    // The serial tells a new message from the one before it, so comparing it shows whether a
    // message was sent without reading its text.
    const quint64 before = messages.state().serial;
    ASSERT_TRUE(ui.click(visibleItem(u"toggleSorting"_qs)));
    EXPECT_EQ(results.state().sortingOption, application::SortingOption::HEIGHT);
    EXPECT_EQ(events.last(), u"sorting-toggled {\"new-sorting\":\"SortingOption.HEIGHT\"}"_qs);
    EXPECT_NE(messages.state().serial, before);
    EXPECT_EQ(messages.state().durationMs, 2000);

    // The sorting sheet changes the key without a message.
    const quint64 afterToggle = messages.state().serial;
    ASSERT_TRUE(ui.click(visibleItem(u"dropMenuListOptions"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    ASSERT_TRUE(ui.click(item(u"menuEntry_sorting"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    // PLANTNAME differs from the HEIGHT left by the toggle, so the choice is a real change and the
    // unchanged serial below means that no message went with it.
    ASSERT_TRUE(ui.click(item(u"sheetChoice_tPLANTNAME"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_EQ(results.state().sortingOption, application::SortingOption::PLANTNAME);
    EXPECT_EQ(messages.state().serial, afterToggle);
}
