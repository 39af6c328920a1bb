// The garden map page and its opening: the garden it shows and hands its map,
// the future-mode toolbar, leaving it, and a garden without boundary going to
// the boundary editor at its country's view.
#include "presentation/garden_map/garden_map_opener.h"
#include "presentation/garden_map/garden_map_page_state.h"
#include "ui/garden_map/garden_map_scene_fixture.h"

#include <QSignalSpy>

using namespace hortana::presentation;
using namespace hortana::test::gardenmap;
using hortana::domain::Garden;
using hortana::domain::GardenPlant;
using hortana::test::UiHarness;

namespace {

// Runs the page against a garden held in the fixture's field `shown`. The lookup installed in
// SetUp reads that field at every call, so a test changes the garden by assigning the field and
// then raising `gardenStates`, which calls the page back. openPage loads the page and takes the
// page state and the map state from its properties, and the assertions work on those two. A second
// fixture checks the opener alone, with a backend that records the pushed map and the editor's
// view instead of navigating. Both fixtures take their hooks out again in TearDown, because the
// hooks are installed statically and capture the test object.
QList<GardenPlant> plantsOfTheOrchard()
{
    // The apple has one point and the quince none. The filter on placed plants therefore takes the
    // count from 2 to 1, and the pair draws a single crown.
    return {gardenPlant({.id = 1, .catalogue = plant(1, u"Apfel"_qs), .points = {{50.0, 10.0}}, .diameter = 6}),
            gardenPlant({.id = 2, .catalogue = plant(2, u"Quitte"_qs), .points = {}, .diameter = 3})};
}

class GardenMapPageTest : public GardenMapSceneFixture
{
protected:
    void SetUp() override
    {
        // The base goes first: it installs the backend of the map state, which has to be there
        // before openPage loads a page.
        GardenMapSceneFixture::SetUp();
        GardenMapPageState::install(
            [this](qint64 id) -> std::optional<Garden> {
                // The id is compared with an optional, so a garden without an id matches no
                // lookup. Any other id gets nullopt.
                if (id == shown.id())
                    return shown;
                return std::nullopt;
            },
            [](const QString &key, const QVariantMap &) { return key; },
            [this](QObject *context, std::function<void()> changed) {
                // raise() renames the object, so the name change serves as the signal. With
                // `context` as receiver, the connection ends when that object is destroyed.
                QObject::connect(&gardenStates, &QObject::objectNameChanged, context, [changed] { changed(); });
            });
    }
    void TearDown() override
    {
        // The page is still loaded here; the base's TearDown destroys the window afterwards.
        GardenMapPageState::install(std::nullopt);
        GardenMapSceneFixture::TearDown();
    }

    // Has to return void, because the fatal ASSERT macros leave the function with a plain return.
    void openPage(QSize size = {1100, 760})
    {
        ui = std::make_unique<UiHarness>();
        // Only the id is handed over. Name, plants and boundary have to come from the lookup
        // installed in SetUp.
        ASSERT_TRUE(ui->loadPage(u"Hortana.GardenMap"_qs, u"GardenMapPage"_qs,
                                 {{u"garden"_qs, QVariantMap{{u"id"_qs, shown.id().value_or(0)}}}}, size))
            << ui->errors().join(u'\n').toStdString();
        QObject *root = ui->window()->property("page").value<QObject *>();
        page = root->property("pageState").value<GardenMapPageState *>();
        state = root->property("mapState").value<State *>();
        ASSERT_NE(page, nullptr);
        // The page's own provider stands in for the app root's.
        page->setFutureMode(&future);
        // Markers are built some time after the load returns, so a test that counts crowns right
        // away needs this wait.
        ASSERT_TRUE(UiHarness::waitFor([this] { return state->markerBuilds() > 0; }));
    }

    Garden shown = garden(7, plantsOfTheOrchard(), squareBoundary());
    GardenMapPageState *page = nullptr;
};

} // namespace

TEST_F(GardenMapPageTest, ShowsTheGardenNameAndItsMap)
{
    openPage();
    EXPECT_EQ(ui->item(u"gardenMapTitle"_qs)->property("text").toString(), u"Garden map – Waldgarten");
    // The quince counts as well, although it has no point to be drawn at.
    EXPECT_EQ(state->plantCount(), 2);
    EXPECT_EQ(page->toolbarHeight(), 0);
    ui->screenshot(u"garden_map_page_1100"_qs);
}

TEST_F(GardenMapPageTest, NarrowWindowsKeepTheTitleAndControls)
{
    openPage({420, 760});
    ui->screenshot(u"garden_map_page_420"_qs);
    EXPECT_TRUE(ui->item(u"zoomIn"_qs)->isVisible());
    EXPECT_TRUE(ui->item(u"toggleMeasureMode"_qs)->isVisible());
}

TEST_F(GardenMapPageTest, ToolbarHeightsAndFutureYears)
{
    openPage();
    ASSERT_TRUE(ui->click(u"gardenMapExpandToolbar"_qs));
    EXPECT_EQ(page->toolbarHeight(), 60);
    ASSERT_TRUE(ui->click(u"selfSufficiencyButton"_qs));
    // The open planning strip adds 110 to the 60 of the expanded toolbar.
    EXPECT_EQ(page->toolbarHeight(), 170);
    // The strip holds the five planning panels in their order, for the page's garden.
    ASSERT_TRUE(ui->waitForItem(u"panelCarousel"_qs));
    QQuickItem *carousel = ui->item(u"panelCarousel"_qs);
    EXPECT_EQ(carousel->property("count").toInt(), 5);
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui->item(u"gardenSelfSufficiencyPanel"_qs) != nullptr; }));
    EXPECT_EQ(page->gardenHandle()->name(), u"Waldgarten"_qs);
    ui->screenshot(u"garden_map_page_planning_panels"_qs);
    FutureModeProvider &root = future;
    root.toggleFutureMode(true);
    // 70 lies beyond what the page displays: shownYears ends at 50 and the text reads +50, while
    // the provider keeps 70 and the garden is simulated with it.
    root.setYearsAhead(70);
    EXPECT_TRUE(UiHarness::waitFor([&] { return page->shownYears() == 50; })) << page->shownYears();
    EXPECT_EQ(ui->item(u"futureYearsText"_qs)->property("text").toString(), u"+50");
    // The simulated garden uses the 70 years; dead and unplaced plants aside, both plants show.
    EXPECT_EQ(page->gardenToDisplay().name(), u"Waldgarten (Vision +70)");
    ui->screenshot(u"garden_map_page_future"_qs);
    // Disposing the page has to put the shared provider back: mode off, years at 0 and available
    // again. Otherwise the next screen would start in the future.
    page->dispose();
    EXPECT_FALSE(root.isFutureMode());
    EXPECT_EQ(root.yearsAhead(), 0);
    EXPECT_TRUE(root.available());
}

TEST_F(GardenMapPageTest, ToolbarStaysClosedWhilePlantingTakesFutureModeAway)
{
    openPage();
    future.setFutureModeAvailability(false);
    // The refusal shows twice, in the returned false and in the toolbar that stays closed.
    EXPECT_FALSE(page->toggleToolbar());
    EXPECT_FALSE(page->toolbarExpanded());
}

TEST_F(GardenMapPageTest, FiltersHideWithoutLosingPlantsWhenTheMapReports)
{
    openPage();
    page->setFilters({{u"onlyWithGeoData"_qs, true}});
    EXPECT_EQ(state->plantCount(), 1);
    // The map reports its working copy of the filtered garden: the hidden plant stays.
    state->refreshMap();
    ASSERT_TRUE(page->currentGarden());
    // The map knew only the apple when it reported. The quince is still here, so the report was
    // merged into the full garden and did not replace it.
    EXPECT_EQ(page->currentGarden()->gardenPlants().size(), 2);
    EXPECT_EQ(page->currentGarden()->name(), u"Waldgarten");
    // An empty filter map lifts the filter, and the quince counts again.
    page->setFilters({});
    EXPECT_EQ(state->plantCount(), 2);
}

// --- opening -----------------------------------------------------------------------

class GardenMapOpenerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GardenMapOpener::Backend b;
        b.garden = [this](qint64 id) -> std::optional<Garden> {
            for (const Garden &g : gardens)
                if (g.id() == id)
                    return g;
            return std::nullopt;
        };
        b.pushMap = [this](const QVariantMap &g) {
            pushed.append(g);
            return true;
        };
        // The garden map is ignored; only the centre and zoom are kept for comparison.
        b.openEditor = [this](const QVariantMap &, double lat, double lng, double zoom) { editor = {lat, lng, zoom}; };
        GardenMapOpener::install(b);
    }
    void TearDown() override { GardenMapOpener::install(std::nullopt); }

    // Garden 7 has a proper boundary, 8 has none, and 10 has text where the list of paths belongs.
    QList<Garden> gardens = {garden(7, {}, squareBoundary()), garden(8, {}),
                             garden(9, {}, hortana::domain::Json{{"paths", hortana::domain::Json::array({ring({{50, 10}})})}}),
                             garden(10, {}, hortana::domain::Json{{"paths", "broken"}})};
    QVariantList pushed;
    // Empty until openEditor is called, so a value here proves that the editor was opened.
    std::optional<std::tuple<double, double, double>> editor;
};

TEST_F(GardenMapOpenerTest, ABoundaryOpensTheMapNoneTheEditorCloseUpOverTheCountry)
{
    EXPECT_EQ(GardenMapOpener::open({{u"id"_qs, 7}}), u"map");
    EXPECT_EQ(pushed.size(), 1);
    EXPECT_EQ(GardenMapOpener::open({{u"id"_qs, 8}}), u"draw");
    ASSERT_TRUE(editor);
    // Germany's middle, at a garden's scale rather than the country's 5.2.
    EXPECT_EQ(*editor, std::make_tuple(51.16, 10.45, 18.0));
    // A boundary that can't be read as paths counts as none. The count of pushed maps stays at 1,
    // so drawing pushes no map.
    EXPECT_EQ(GardenMapOpener::open({{u"id"_qs, 10}}), u"draw");
    EXPECT_EQ(pushed.size(), 1);
    // An unknown id gives an empty answer instead of "map" or "draw".
    EXPECT_EQ(GardenMapOpener::open({{u"id"_qs, 99}}), QString());
}

TEST_F(GardenMapPageTest, PlantsThatJoinTheGardenAfterTheMapOpenedGetTheirCrownsOnce)
{
    // The garden as it was when the map opened: the apple's catalogue row was on the device, the
    // currants' was not yet.
    const auto currants = gardenPlant({.id = 3, .catalogue = plant(3, u"Johannisbeere"_qs),
                                       .points = {{50.00005, 10.0}, {50.0001, 10.0}}, .diameter = 1.5});
    // Crowns are counted per point, not per plant: the apple gives 1 and the currants with their
    // two points give 2.
    const auto crowns = [this] { return state->markerCounts().value(u"crowns"_qs).toInt(); };

    struct Case
    {
        const char *what;
        QVariantMap filters;
    };
    const Case cases[] = {{"the garden as it is", {}}, {"a filtered garden", {{u"onlyWithGeoData"_qs, true}}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The pass before left the currants in `shown`, so each case starts again from the two
        // orchard plants.
        shown = garden(7, plantsOfTheOrchard(), squareBoundary());
        // openPage builds the new harness before its assignment frees the old one. The reset here
        // keeps two windows from living at the same time.
        ui.reset();
        openPage();
        page->setFilters(c.filters);
        ASSERT_EQ(crowns(), 1);
        // The row arrives: the garden holds the currants from now on.
        Garden::Changes changes;
        changes.gardenPlants = plantsOfTheOrchard() << currants;
        shown = shown.copyWith(changes);
        // Assigning `shown` alone tells the page nothing; raising the signal makes it look the
        // garden up again.
        gardenStates.raise();
        EXPECT_TRUE(UiHarness::waitFor([&] { return crowns() == 3; })) << crowns();
        // The full garden holds 3 plants in both cases, as a filter only affects what the map
        // shows.
        EXPECT_EQ(page->currentGarden()->gardenPlants().size(), 3);
        // The same garden again (another state of the garden list) adds nothing twice.
        gardenStates.raise();
        EXPECT_EQ(crowns(), 3);
        // Without a filter apple, quince and currants count. With it the quince drops out and 2
        // remain.
        EXPECT_EQ(state->plantCount(), c.filters.isEmpty() ? 3 : 2);
    }
    ui->screenshot(u"garden_map_page_late_plant"_qs);
}
