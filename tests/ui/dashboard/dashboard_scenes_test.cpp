// The dashboard's components as a user sees them: the garden picture, the summary with its
// size editor, plants by type, blossom colour bars, photo grids, the awards and the
// dashboard tab of a garden's page, at 1280 and 420 wide.
#include "app/router/app_router.h"
#include "presentation/core/future_mode_provider.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/dashboard/dashboard_backend.h"
#include "presentation/dashboard/garden_dashboard_page_state.h"
#include "presentation/core/carousel_ticker.h"
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"
#include "ui/garden/garden_ui_fixture.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QQmlEngine>
#include <gtest/gtest.h>

#include <cmath>

using hortana::app::AppRouter;
using hortana::presentation::CarouselTicker;
using hortana::presentation::GardenDetailPageState;
using hortana::presentation::GardenHandle;
using hortana::presentation::NavigationDestinations;
using hortana::test::UiHarness;
namespace gardenui = hortana::test::gardenui;
namespace statsui = hortana::test::statsui;
using namespace hortana;

namespace {

// Tests here load QML against recorders: the dashboard backend's callbacks append to the lists
// below instead of doing any work, and the tests then read those lists. SetUp installs the hooks
// before a page is loaded, and TearDown takes them out again, because the callbacks hold a pointer
// to this fixture.
class DashboardScenesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        presentation::DashboardBackend backend;
        // The event is recorded and goes no further, so a save leaves the garden handle as it was.
        // A test that needs a changed garden afterwards sets it itself.
        backend.sendGarden = [this](application::GardenEvent event) { sent.append(std::move(event)); };
        // The garden's whole size serves as the reference area, and a garden without a size counts
        // as 0. A size of 800 gives 800.0.
        backend.referenceArea = [](const domain::Garden &garden) { return double(garden.fields().size.value_or(0)); };
        backend.selectPlant = [this](const domain::Plant &plant) { selected.append(plant.name_common()); };
        // Neither coroutine lambda awaits anything, and a QCoro task starts running when it is
        // called, so the count or id is recorded by the time the call returns.
        backend.hidePlanning = [this]() -> QCoro::Task<void> {
            ++planningHidden;
            co_return;
        };
        // An empty id is recorded like any other, which lets the tab test see the main garden
        // being removed.
        backend.setMainGardenId = [this](QString id) -> QCoro::Task<void> {
            mainGardenIds.append(id);
            co_return;
        };
        backend.snack = [this](const QString &key) { snacks.append(key); };
        backend.navigate = [this](const QVariantMap &destination) { destinations.append(destination); };
        presentation::installDashboardBackend(backend);
        fake.install();
        CarouselTicker::install(scheduler);
        NavigationDestinations::useRouter(&router);
        // The first callback runs what it is given at once, with no question in between, and the
        // second drops its data. Whatever waits for this provider therefore goes ahead within the
        // same call.
        presentation::FutureModeProvider::install([](QObject *, std::function<void()> run) { run(); },
                                                  [](const QString &, const nlohmann::ordered_json &) {});
        // The stack starts with one route, so a depth of 2 later on means exactly one page was
        // pushed on top of it.
        router.replaceAll({{u"HomeRoute"_qs, {}}});
    }
    // The backend lambdas capture the fixture, and GoogleTest makes a new fixture for each test.
    // Left installed, they would write into lists that no longer exist. This runs before the
    // members are destroyed, so the router and the scheduler are still alive while they are being
    // unhooked.
    void TearDown() override
    {
        presentation::installDashboardBackend(std::nullopt);
        GardenDetailPageState::install(std::nullopt);
        CarouselTicker::install(nullptr);
        NavigationDestinations::useRouter(nullptr);
        presentation::FutureModeProvider::install({}, {});
    }

    // Loads an empty Item of the given size and puts the QML body into it. Each call loads a new
    // page, so items found before it must be looked up again. The body is created without a
    // garden: callers set that property afterwards, and the components have to cope with null
    // until then.
    QQuickItem *scene(const QByteArray &body, QSize size)
    {
        // This failure is not reported here. The caller's ASSERT_NE on the returned pointer is
        // what stops the test.
        if (!ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, size))
            return nullptr;
        QString error;
        QQuickItem *item = statsui::place(ui,
                                          "import QtQuick\nimport QtQuick.Controls\nimport Hortana.Statistics\n"
                                          "import Hortana.Dashboard\n" + body,
                                          &error);
        // An ASSERT would not compile here, because GoogleTest's fatal checks return without a
        // value and this function returns a pointer.
        EXPECT_NE(item, nullptr) << error.toStdString();
        return item;
    }
    QQuickItem *find(const QString &name) const { return statsui::findItem(ui, name); }

    gardenui::FakeApp fake;
    QList<application::GardenEvent> sent;
    QStringList selected;
    int planningHidden = 0;
    QStringList mainGardenIds;
    QStringList snacks;
    QList<QVariantMap> destinations;
    // Shared with the carousel ticker. No test in this fixture advances it, so nothing that waits
    // for its time moves between a check and a screenshot.
    std::shared_ptr<hortana::test::FakeScheduler> scheduler = std::make_shared<hortana::test::FakeScheduler>();
    // The guard's callback answers true each time, so a push is not turned away for want of a
    // login.
    AppRouter router{hortana::app::AuthGuard([] { return true; })};
    // Declared last and so destroyed first: the items go before the router, the scheduler and the
    // lists they may still reach.
    UiHarness ui;
};

// Has no plants, which is why the picture shows 0.0 for both figures. Its three soil conditions
// and two ecosystems set the number of condition and landscape images the picture test expects, so
// a change here changes those counts. The size editor test starts from the same garden and
// replaces the size.
domain::Garden pictureGarden()
{
    domain::Garden::Fields f;
    f.id = 12;
    f.name = u"Obstwiese"_qs;
    f.hardinessZone = 7;
    f.soilType = domain::SoilType::S;
    f.soilFertility = 3;
    f.landscapeType = QList<domain::Ecosystem>{domain::Ecosystem::F, domain::Ecosystem::W};
    f.soilConditions = QList<domain::SoilConditions>{domain::SoilConditions::S, domain::SoilConditions::K,
                                                     domain::SoilConditions::R};
    f.size = 800;
    return domain::Garden(f);
}

// Positions are compared as fractions of 300, the width given to the picture. Heights use the same
// divisor, so these checks hold only while the picture is as high as it is wide.
TEST_F(DashboardScenesTest, TheGardenPictureIsLaidOutByFractionsOfItsWidth)
{
    GardenHandle handle(pictureGarden());
    QQuickItem *root = scene("GardenSummaryVisual { width: 300 }", {400, 400});
    ASSERT_NE(root, nullptr);
    root->setProperty("garden", QVariant::fromValue(&handle));
    // The images come from the garden that was set a line earlier, after the component was made.
    // Waiting for all three keeps the geometry checks from reading a half-built picture.
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.items(u"conditionImage"_qs).size() == 3; }));

    QQuickItem *pollen = find(u"pollenFigure"_qs);
    ASSERT_NE(pollen, nullptr);
    // The pixel size is a whole number, so the tolerance of 1 accepts 21, 22 or 23.
    EXPECT_NEAR(pollen->property("font").value<QFont>().pixelSize(), 22, 1);
    EXPECT_EQ(pollen->property("text").toString(), u"0.0P"_qs);
    EXPECT_EQ(find(u"nectarFigure"_qs)->property("text").toString(), u"0.0N"_qs);
    // The nectar figure stands above the pollen figure: centred at 0.35 and 0.42 of the height.
    const auto centreY = [](QQuickItem *item) { return (item->y() + item->height() / 2) / 300.0; };
    // At 300 pixels the nectar figure is centred at 105 and the pollen figure at 126.
    EXPECT_NEAR(centreY(find(u"nectarFigure"_qs)), 0.35, 1e-6);
    EXPECT_NEAR(centreY(pollen), 0.42, 1e-6);
    // QColor ignores the alpha byte of a plain RGB number and makes an opaque colour. The
    // comparison includes alpha, so a translucent dome would fail it.
    EXPECT_EQ(find(u"zoneDome"_qs)->property("zoneColor").value<QColor>(), QColor(0xFFFCFF7C));

    // Right edges at 0.16, 0.27 and 0.38 of the width from the right side.
    QList<double> edges;
    // Measures the gap between an image's right edge and the picture's right side. At 300 pixels
    // the expected gaps are 48, 81 and 114, a step of 33 from one image to the next.
    for (QQuickItem *image : ui.items(u"conditionImage"_qs))
        edges.append((300.0 - (image->x() + image->width())) / 300.0);
    // Sorting makes the check independent of the order in which the images were created.
    std::sort(edges.begin(), edges.end());
    ASSERT_EQ(edges.size(), 3);
    EXPECT_NEAR(edges[0], 0.16, 1e-6);
    EXPECT_NEAR(edges[1], 0.27, 1e-6);
    EXPECT_NEAR(edges[2], 0.38, 1e-6);
    // Forest first, then the wetland over it.
    const auto scenes = ui.items(u"landscapeImage"_qs);
    // The two reads below index into the list, so a wrong count has to end the test here.
    ASSERT_EQ(scenes.size(), 2);
    EXPECT_TRUE(scenes[0]->property("path").toString().endsWith(u"biome_forest.png"_qs));
    EXPECT_TRUE(scenes[1]->property("path").toString().endsWith(u"biome_wetland.png"_qs));
    ui.screenshot(u"dashboard_summary_visual_300"_qs);

    // No zone gives the grey dome.
    auto plain = pictureGarden().fields();
    // The field is set to 14 rather than emptied, so what is checked is the colour for that
    // number. The garden is swapped inside the same handle, and the dome has to follow without the
    // page being loaded again.
    plain.hardinessZone = 14;
    handle.setGarden(domain::Garden(plain));
    EXPECT_TRUE(UiHarness::waitFor(
        [&] { return find(u"zoneDome"_qs)->property("zoneColor").value<QColor>() == QColor(0xFF9E9E9E); }));
}

// One garden handle goes through two rounds of the editor: a save with a size of 5, then a cancel
// with no size. The list of sent events is not cleared in between, so the final count of 1 is the
// event from the first round.
TEST_F(DashboardScenesTest, TheSizeEditorSavesWhatItShowsAndCancelChangesNothing)
{
    auto f = pictureGarden().fields();
    f.size = 5;
    // The braces matter. With round brackets this line would declare a function named handle that
    // takes a garden, not a variable.
    GardenHandle handle{domain::Garden(f)};
    QQuickItem *root = scene("GardenSummary { width: 400 }", {600, 700});
    ASSERT_NE(root, nullptr);
    root->setProperty("garden", QVariant::fromValue(&handle));
    QQuickItem *row = find(u"gardenInfoRowText"_qs);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->property("text").toString().contains(u"5 m²"_qs));
    // Without a page state the areas count as loading: nothing under the divider.
    EXPECT_FALSE(find(u"noAreasDefined"_qs)->isVisible());
    EXPECT_FALSE(find(u"gardenAreaOverview"_qs)->isVisible());

    ASSERT_TRUE(ui.click(row));
    // The editor is a popup, so its items are looked up only once it has settled.
    ASSERT_TRUE(ui.settlePopups());
    ASSERT_NE(find(u"sizeEditValue"_qs), nullptr);
    // With a size of 5 the editor shows 10 m² while its field keeps the 5. Plus counts from the
    // value shown, giving 11 rather than 6, and that 11 is what gets saved.
    EXPECT_EQ(find(u"sizeEditValue"_qs)->property("text").toString(), u"10 m²"_qs);
    EXPECT_EQ(find(u"sizeEditField"_qs)->property("text").toString(), u"5"_qs);
    ASSERT_TRUE(ui.click(find(u"sizeEditPlus"_qs)));
    EXPECT_EQ(find(u"sizeEditValue"_qs)->property("text").toString(), u"11 m²"_qs);
    ui.screenshot(u"dashboard_size_editor"_qs);
    ASSERT_TRUE(ui.click(find(u"sizeEditSave"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    ASSERT_EQ(sent.size(), 1);
    // std::get throws if the event is of another kind, which fails the test as well.
    EXPECT_EQ(std::get<application::EditGardenEvent>(sent.first()).garden.fields().size, 11);

    // A garden without size shows "Unknown"; cancelling sends nothing.
    f.size = std::nullopt;
    // The page is not loaded again, so the row found at the start is still the one on screen and
    // has to follow the new garden.
    handle.setGarden(domain::Garden(f));
    EXPECT_TRUE(UiHarness::waitFor([&] { return row->property("text").toString().contains(u"Unknown"_qs); }));
    ASSERT_TRUE(ui.click(row));
    ASSERT_TRUE(ui.settlePopups());
    // The field opens with "10"; the user clears it and types.
    find(u"sizeEditField"_qs)->setProperty("text", QString());
    // Typing adds to what the field holds, hence the clearing before it. The text is read as a
    // number with an exponent, so 1e3 shows as 1000 m².
    ASSERT_TRUE(ui.type(find(u"sizeEditField"_qs), u"1e3"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return find(u"sizeEditValue"_qs)->property("text").toString() == u"1000 m²"_qs; }));
    ASSERT_TRUE(ui.click(find(u"sizeEditCancel"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    // Still the one event from the save above: the 1000 typed before cancelling was not sent.
    EXPECT_EQ(sent.size(), 1);
}

// The tests that use these plants rely on their blossoms giving six colours, with white belonging
// to the first plant.
QList<domain::GardenPlant> colourfulPlants()
{
    return statsui::sampleGarden();
}

// The page is built afresh for each width, while both passes read the same garden handle.
TEST_F(DashboardScenesTest, TypeTilesBlossomBarsAndPhotoGridAtBothWidths)
{
    auto plants = colourfulPlants();
    GardenHandle handle(statsui::garden(plants));
    for (const QSize size : {QSize(1280, 900), QSize(420, 900)}) {
        // The garden property is null until it is set below, so the bindings that reach for its
        // plants test it first. Without that test they would raise a type error while the column
        // is being made.
        QQuickItem *root = scene("Column { width: parent ? parent.width : 0; spacing: 12\n"
                                 "  property GardenHandle garden\n"
                                 "  GardenPlantsByTypeWidget { garden: parent.garden }\n"
                                 "  GardenPlantsByTypeWidgetFromPlants { gardenPlants: parent.garden ? parent.garden.plants : null }\n"
                                 "  BlossomColorBarFromGardenPlants { gardenPlants: parent.garden ? parent.garden.plants : null }\n"
                                 "  BlossomColorBarFromGardenPlantsByArea { gardenPlants: parent.garden ? parent.garden.plants : null }\n"
                                 "  GardenPlantListGridPhotos { height: 400; garden: parent.garden }\n"
                                 "}",
                                 size);
        ASSERT_NE(root, nullptr);
        root->setProperty("garden", QVariant::fromValue(&handle));
        // Waits for at least four tiles, not an exact number, because how many exist may depend on
        // how much of the grid is in view.
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.items(u"photoTile"_qs).size() >= 4; }));
        // Weiß, gelb, rosa, violett, grün, rot: six colours in first-plant order.
        EXPECT_EQ(ui.items(u"blossomSegment"_qs).size(), 12);
        // The grid has four columns on the wide page and two on the narrow one. A grid 1280 wide
        // gives tiles of 320, and one 420 wide gives tiles of 210.
        EXPECT_EQ(ui.items(u"photoTile"_qs).first()->width(),
                  (find(u"photoGridView"_qs)->width()) / (size.width() > 800 ? 4 : 2));
        ui.screenshot(size.width() > 800 ? u"dashboard_components_wide"_qs : u"dashboard_components_narrow"_qs);
    }
}

// Follows one path from end to end: a tap on a segment opens the dialog with that colour's plants,
// and a tap on a tile there selects the plant and pushes its details page.
TEST_F(DashboardScenesTest, AColourSegmentOpensThePhotosOfItsPlantsAndATileTheDetails)
{
    auto plants = colourfulPlants();
    GardenHandle handle(statsui::garden(plants));
    QQuickItem *root = scene("BlossomColorBarFromGardenPlants { width: 600 }", {800, 800});
    ASSERT_NE(root, nullptr);
    root->setProperty("gardenPlants", QVariant::fromValue(handle.plants()));
    // Six colours, laid out side by side.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        const auto all = ui.items(u"blossomSegment"_qs);
        return all.size() == 6 && std::any_of(all.begin(), all.end(), [](QQuickItem *s) { return s->x() > 100; });
    }));
    // Segments in the order of their first plants: white (Apfel, Kirsche) first.
    auto segments = ui.items(u"blossomSegment"_qs);
    std::sort(segments.begin(), segments.end(), [](QQuickItem *a, QQuickItem *b) { return a->x() < b->x(); });
    QQuickItem *white = segments.first();
    EXPECT_EQ(white->property("key").toString(), u"weiß"_qs);
    ASSERT_TRUE(ui.click(white));
    ASSERT_TRUE(ui.settlePopups());
    QQuickItem *title = find(u"blossomPlantsTitle"_qs);
    ASSERT_NE(title, nullptr);
    // The title says 3 although the grid below shows two tiles, so this figure is not the number
    // of tiles.
    EXPECT_EQ(title->property("text").toString(), u"White Flowering plants (3)"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.items(u"photoTile"_qs).size() == 2; }));
    ui.screenshot(u"dashboard_blossom_dialog"_qs);

    ASSERT_TRUE(ui.click(ui.items(u"photoTile"_qs).last()));
    // The selection is checked straight after the click, while the route is waited for: the plant
    // has to be chosen before the details page is relied on.
    EXPECT_EQ(selected, QStringList{u"Kirsche"_qs});
    ASSERT_TRUE(UiHarness::waitFor([&] { return router.topRouteName() == u"DetailsRouteWithRouteView"; }));
    EXPECT_EQ(router.depth(), 2);
    // The index counts from 0, so 1 belongs to the second tile, the one that was tapped.
    EXPECT_EQ(router.stack().last().args.value(u"currentPlantIndex"_qs).toInt(), 1);
}

TEST_F(DashboardScenesTest, SixteenLockedAwardsFadeInRowsOfThree)
{
    QVariantList statuses;
    for (int i = 0; i < 16; ++i)
        statuses.append(QVariantMap{{u"id"_qs, u"a%1"_qs.arg(i)}, {u"achieved"_qs, i == 0 && false},
                                    {u"description"_qs, u"Plant %1 trees"_qs.arg(i)},
                                    {u"titleKey"_qs, u"tAWARD"_qs}, {u"icon"_qs, u"assets/awards/green_thumb.png"_qs}});
    ASSERT_TRUE(ui.loadPopup(u"Hortana.Statistics"_qs, u"AwardsDialog"_qs, {{u"statuses"_qs, statuses}}, {600, 900}));
    // The harness keeps the loaded popup as the window's page without opening it. It is reached as
    // a plain QObject, so open and close are called by name.
    QObject *dialog = ui.window()->property("page").value<QObject *>();
    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_TRUE(ui.settlePopups());
    const auto tiles = ui.items(u"awardTile"_qs);
    ASSERT_EQ(tiles.size(), 16);
    // Tiles of one row share the same y, so the number of distinct values is the number of rows.
    // Sixteen tiles in threes fill five rows and leave one over, which makes six.
    QSet<double> rows;
    for (QQuickItem *tile : tiles) {
        EXPECT_DOUBLE_EQ(tile->opacity(), 0.2);
        EXPECT_FALSE(ui.visualChild(tile, u"awardTitle"_qs)->isVisible());
        rows.insert(tile->y());
    }
    EXPECT_EQ(rows.size(), 6);
    // The last row is the one with the greatest y. It holds the single tile left after fifteen.
    EXPECT_EQ(std::count_if(tiles.begin(), tiles.end(), [&](QQuickItem *t) { return t->y() == *std::max_element(rows.begin(), rows.end()); }), 1);
    ui.screenshot(u"dashboard_awards_locked"_qs);
    // Closed and settled before the test returns, so the popup is not torn down halfway through a
    // transition.
    QMetaObject::invokeMethod(dialog, "close");
    ui.settlePopups();
}

// The whole garden page runs on the fake app here. Both widths go through the same checks, and the
// steps after the loop then act on the narrow page, which is the one left loaded.
TEST_F(DashboardScenesTest, TheDashboardTabOfAGardenShowsItsSummaryAtBothWidths)
{
    // Layers, garden list and notes are in place before the page loads, so it finds its garden,
    // number 12, from the start.
    fake.layers = {gardenui::zoneLayer()};
    fake.setState(application::GardenListLoaded{{gardenui::sampleGarden()}});
    fake.setNotes(gardenui::sampleNotes(12, 0));
    for (const QSize size : {QSize(1280, 1000), QSize(420, 1000)}) {
        if (!ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, size))
            FAIL();
        QString error;
        // Placed directly instead of through scene(), whose imports do not include the garden
        // module.
        QQuickItem *page = statsui::place(ui,
                                          "import QtQuick\nimport Hortana.Garden\n"
                                          "GardenDetailPage { anchors.fill: parent; routeName: 'GardenDetailRoute';"
                                          " routeArgs: ({gardenId: 12}) }\n",
                                          &error);
        ASSERT_NE(page, nullptr) << error.toStdString();
        ASSERT_TRUE(ui.waitForItem(u"gardenDashboardContent"_qs));
        (void)ui.waitUntilStill();
        // The summary opens on a tap of its header; the areas show once the layers are read.
        QQuickItem *summaryTile = find(u"summaryTile"_qs);
        ASSERT_NE(summaryTile, nullptr);
        // The planning guide stands above it: the header is tapped where it is, scrolled or not.
        QMetaObject::invokeMethod(summaryTile, "handleTap");
        // The overview may not exist yet when this is first asked, so both its presence and its
        // visibility are tested on each try.
        ASSERT_TRUE(UiHarness::waitFor([&] { return find(u"gardenAreaOverview"_qs) && find(u"gardenAreaOverview"_qs)->isVisible(); }));
        // The drawn zone is listed above the plantable space.
        QStringList labels;
        for (QQuickItem *label : ui.items(u"areaRowLabel"_qs))
            labels.append(label->property("text").toString());
        EXPECT_TRUE(labels.contains(u"Zones"_qs)) << labels.join(u", "_qs).toStdString();
        EXPECT_NE(find(u"plantTypeTile_B"_qs), nullptr);
        EXPECT_NE(find(u"gardenSummaryVisual"_qs), nullptr);
        // A closed tile's content is made when it is first opened (the calendar stays open for the session).
        QQuickItem *calendarTile = find(u"calendarTile"_qs);
        ASSERT_NE(calendarTile, nullptr);
        // The open state outlasts the page. The first pass opens the calendar, so the second finds
        // it expanded, and another tap would close it.
        if (!calendarTile->property("expanded").toBool()) {
            EXPECT_EQ(find(u"dashboardCalendar"_qs), nullptr);
            QMetaObject::invokeMethod(calendarTile, "handleTap");
        }
        EXPECT_TRUE(UiHarness::waitFor([&] { return find(u"dashboardCalendar"_qs) != nullptr; }));
        // The garden has no creation date: its line is left out.
        ASSERT_NE(find(u"gardenCreatedAt"_qs), nullptr);
        // The line is hidden, not removed: the check above has already found the item.
        EXPECT_FALSE(find(u"gardenCreatedAt"_qs)->isVisible());
        ui.screenshot(size.width() > 800 ? u"dashboard_tab_wide"_qs : u"dashboard_tab_narrow"_qs);
    }
    // Hiding the guide takes its tile away at once and stores the choice.
    QQuickItem *planning = find(u"planningTile"_qs);
    ASSERT_NE(planning, nullptr);
    EXPECT_TRUE(planning->isVisible());
    QQuickItem *hide = find(u"hidePlanningCheck"_qs);
    // In Qt Quick Controls toggle() changes the checked state, but the toggled signal is meant for
    // a user's own action. It is therefore raised by hand, so that the handler runs too.
    QMetaObject::invokeMethod(hide, "toggle");
    QMetaObject::invokeMethod(hide, "toggled");
    ASSERT_TRUE(UiHarness::waitFor([&] { return !planning->isVisible(); }));
    EXPECT_EQ(planningHidden, 1);
    // Making the garden the main garden keeps the page and tells so.
    QQuickItem *mainButton = find(u"mainGardenButton"_qs);
    EXPECT_EQ(mainButton->property("text").toString(), u"Make this my main garden"_qs);
    // Raising the signal by name runs the button's handler wherever the button is, even when it is
    // scrolled out of view.
    QMetaObject::invokeMethod(mainButton, "clicked");
    ASSERT_TRUE(UiHarness::waitFor([&] { return snacks.size() == 1; }));
    EXPECT_EQ(mainGardenIds, QStringList{u"12"_qs});
    EXPECT_EQ(snacks, QStringList{u"tMainGardenUpdated"_qs});
    // Becoming the main garden must not navigate. The fixture records each destination without
    // following it, so an empty list proves that nothing was asked for.
    EXPECT_TRUE(destinations.isEmpty());
    EXPECT_EQ(mainButton->property("text").toString(), u"Remove as main garden"_qs);
    // Removing it returns to the home page alone.
    QMetaObject::invokeMethod(mainButton, "clicked");
    ASSERT_TRUE(UiHarness::waitFor([&] { return destinations.size() == 1; }));
    // Removal hands over a string with nothing in it. QString's comparison does not tell a null
    // string from an empty one, so either would pass.
    EXPECT_EQ(mainGardenIds.last(), QString());
    EXPECT_EQ(destinations[0].value(u"verb"_qs).toString(), u"replaceAll"_qs);
    EXPECT_EQ(destinations[0].value(u"route"_qs).toString(), u"HomeRoute"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

// The page reads its gardens from the fake app and narrows them by filter. The counts show that a
// filter changes only what the page presents: seven plants, then one, then seven again.
TEST_F(DashboardScenesTest, TheStatisticsPageShowsTheFilteredPlantsAtBothWidths)
{
    presentation::GardenDashboardPageState::Backend backend;
    const auto app = fake.backend();
    backend.gardenState = app.gardenState;
    backend.onGardenState = app.onGardenState;
    QStringList errors;
    // Captures a local list by reference, which is why the backend is uninstalled at the end of
    // the test.
    backend.error = [&](const QString &line) { errors.append(line); };
    presentation::GardenDashboardPageState::install(backend);
    auto plants = statsui::sampleGarden();
    // fields() gives a copy to edit, and a new plant is built from it. Only the second plant
    // becomes an idea, so a filter on that status leaves exactly one.
    auto idea = plants[1].fields();
    idea.plantStatus = domain::PlantStatus::idea;
    plants[1] = domain::GardenPlant(idea);
    auto g = gardenui::sampleGarden(domain::GardenType::forestgarden, plants).fields();
    fake.setState(application::GardenListLoaded{{domain::Garden(g)}});
    for (const QSize size : {QSize(1280, 1000), QSize(420, 1000)}) {
        if (!ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, size))
            FAIL();
        QString error;
        QQuickItem *page = statsui::place(ui,
                                          "import QtQuick\nimport Hortana.Dashboard\n"
                                          "GardenDetailDashboardPage { anchors.fill: parent;"
                                          " routeName: 'GardenDetailDashboardRoute'; routeArgs: ({gardenId: 12}) }\n",
                                          &error);
        ASSERT_NE(page, nullptr) << error.toStdString();
        auto *state = page->property("pageState").value<presentation::GardenDashboardPageState *>();
        ASSERT_NE(state, nullptr);
        ASSERT_TRUE(UiHarness::waitFor([&] { return state->found(); }));
        EXPECT_EQ(find(u"dashboardPageTitle"_qs)->property("text").toString(), u"Obstwiese am Hang"_qs);
        EXPECT_EQ(state->garden()->plantCount(), 7);
        ui.screenshot(size.width() > 800 ? u"dashboard_statistics_wide"_qs : u"dashboard_statistics_narrow"_qs);

        // The idea alone passes a status filter of idea; every chart reads that one plant.
        state->setFilters({{u"status"_qs, QStringList{u"idea"_qs}}});
        // Read without waiting, so setFilters has to apply the filter before it returns.
        EXPECT_EQ(state->garden()->plantCount(), 1);
        // Compares pointers: the chart must hold the very object the page state offers, not
        // another with equal content.
        EXPECT_EQ(find(u"statisticsNectarChart"_qs)->property("gardenPlants").value<QObject *>(), state->garden()->plants());
        state->setFilters({});
        EXPECT_EQ(state->garden()->plantCount(), 7);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    presentation::GardenDashboardPageState::install(std::nullopt);
}

} // namespace
