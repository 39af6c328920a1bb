// The on-map planner page under Xvfb, in German, over the map-services stand-in: where a
// fresh map opens and which tiles it asks for (street map or satellite imagery with the
// topographic map over either), pins set by taps and taken by long presses, the zoom
// buttons, which changes of the page take the pins away and which keep them, the app bar,
// an element marker's drag, and the map on its own fitted to the pins it is given.
#include "ui/statistics/statistics_ui_fixture.h"

#include "app/navigation/snack_bar_queue.h"
#include "presentation/core/snack_bars.h"
#include "presentation/core/user_photo_picker.h"
#include "presentation/map/map_view.h"
#include "presentation/planner/garden_planning_page_state.h"
#include "presentation/planner/geo_garden_plan.h"
#include "presentation/positions/position_maps.h"
#include "support/fake_scheduler.h"
#include "support/map_services_stand_in.h"

#include <QImage>
#include <QJSValue>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

using namespace hortana;
using presentation::GardenPlanningPageState;
using presentation::GeoGardenPlan;
using presentation::MapView;
using presentation::SnackBars;
using test::MapServicesStandIn;
using test::UiHarness;
namespace statsui = test::statsui;

namespace {

// The garden that the lookup in SetUp returns for id 12. Its two plants differ in category and
// growth type, and their number is checked in the palette later.
domain::Garden mappedGarden()
{
    const domain::Plant apple = statsui::plant(101, u"Apfel"_qs, [](domain::PlantArgs &a) {
        a.category = u"A1"_qs;
        a.growtype = u"B"_qs;
    });
    const domain::Plant mint = statsui::plant(102, u"Minze"_qs, [](domain::PlantArgs &a) {
        a.category = u"E"_qs;
        a.growtype = u"PP"_qs;
    });
    return statsui::garden({statsui::gardenPlant(1, apple), statsui::gardenPlant(2, mint)});
}

// A QML list property read from C++.
QVariantList jsListOf(const QVariant &value)
{
    // A list held in a QML `var` property can arrive in C++ as a QJSValue, which
    // QVariant::toList() does not unpack. Lists set from C++ can come as plain variants, so both
    // are handled.
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant().toList();
    return value.toList();
}

// The tile of Web Mercator that holds a position at zoom `z`: column, row.
QPoint tileOf(double latitude, double longitude, int z)
{
    // There are 2^z tiles along each side. For longitude 11 at zoom 17 the column is floor(191 /
    // 360 * 131072) = 69540. Rows are counted from the north, so the formula falls as the latitude
    // grows.
    const double n = std::exp2(z);
    const double phi = latitude * M_PI / 180.0;
    return {int(std::floor((longitude + 180.0) / 360.0 * n)),
            int(std::floor((1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / M_PI) / 2.0 * n))};
}

class MapPlannerScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The server must be running first, as its hosts are handed to the map settings on the
        // next line.
        ASSERT_TRUE(server.start());
        presentation::PositionMaps::install(presentation::PositionMaps::Settings{server.hosts(), {}});
        queue = std::make_shared<app::SnackBarQueue>(std::make_shared<test::FakeScheduler>());
        // Keeps the text and duration of each message as it becomes the current one. The signal
        // also comes when the queue runs empty, and that case is skipped.
        QObject::connect(queue.get(), &app::SnackBarQueue::currentChanged, queue.get(), [this] {
            if (queue->current())
                shown.append({queue->current()->text, queue->current()->durationMs});
        });
        SnackBars::install(queue, nullptr, nullptr);
        GardenPlanningPageState::install([](qint64 id) -> std::optional<domain::Garden> {
            // Only id 12 exists, the one openPage() passes in. Any other id yields no garden.
            if (id == 12)
                return mappedGarden();
            return std::nullopt;
        });
    }
    void TearDown() override
    {
        // The install functions are static, so what they set would outlast the fixture and reach
        // the next test. The photo picker is reset here too, although only one test installs it.
        presentation::UserPhotoPicker::install(std::nullopt);
        GardenPlanningPageState::install(std::nullopt);
        SnackBars::install(nullptr, nullptr, nullptr);
        presentation::PositionMaps::install(std::nullopt);
    }

    // An ASSERT in a helper leaves only the helper. Tests therefore check HasFatalFailure() after
    // this call, before they use `map`, `canvas`, `state` or `plan`.
    void openPage()
    {
        const QVariantMap garden{{u"id"_qs, 12}, {u"name"_qs, u"Mein Garten"_qs}, {u"type"_qs, u"garden"_qs}};
        ASSERT_TRUE(ui.loadPage(u"Hortana.Planner"_qs, u"GardenPlanningMapPage"_qs, {{u"garden"_qs, garden}},
                                {1000, 760}))
            << ui.errors().join(u'\n').toStdString();
        page = ui.item(u"gardenPlanningMapPage"_qs);
        ASSERT_TRUE(page);
        // The page creates its state and its plan itself; the tests read them through its
        // properties and watch the same objects the page works with.
        state = page->property("pageState").value<GardenPlanningPageState *>();
        plan = page->property("plan").value<GeoGardenPlan *>();
        findCanvas();
    }
    // Kept apart from openPage() because the test of the map on its own has no page but needs the
    // same lookup and waiting.
    void findCanvas()
    {
        canvas = ui.item(u"geoGardenMapCanvas"_qs);
        map = qobject_cast<MapView *>(ui.item(u"geoCanvasMap"_qs));
        ASSERT_TRUE(canvas && map);
        // The fit after the start can still move the camera, so a position projected earlier might
        // no longer be where a tap lands.
        ASSERT_TRUE(UiHarness::waitFor([&] { return map->isReady() && canvas->property("fitDone").toBool(); }));
        ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    }

    [[nodiscard]] QVariantList pins() const { return jsListOf(canvas->property("_points")); }
    // The number of pins drawn, as against the list in pins(). Tests wait for both, since the
    // drawing can follow the list later.
    [[nodiscard]] int shownPins() const { return ui.item(u"geoCanvasPins"_qs)->property("count").toInt(); }
    // The zoom value the buttons step from. It can differ from map->zoom(), which a wheel changes
    // on its own.
    [[nodiscard]] double buttonZoom() const { return canvas->property("zoom").toDouble(); }
    // Mouse events take window coordinates, while the tests reckon in the map's own.
    [[nodiscard]] QPoint scenePoint(QPointF onMap) const { return map->mapToScene(onMap).toPoint(); }

    // A tap at `onMap` (map coordinates), far enough in time from the last to be no double tap.
    void tapAt(QPointF onMap) { QTest::mouseClick(ui.window(), Qt::LeftButton, {}, scenePoint(onMap), UiHarness::newTapDelay()); }
    // A press held until `done` holds (the long press has been taken), then let go.
    bool longPressAt(QPointF onMap, const std::function<bool()> &done)
    {
        QTest::mousePress(ui.window(), Qt::LeftButton, {}, scenePoint(onMap), UiHarness::newTapDelay());
        // The button stays down while this waits, which is what makes the press a long one. It is
        // released even if the wait runs out, so that no held button leaks into later steps.
        const bool taken = UiHarness::waitFor(done);
        QTest::mouseRelease(ui.window(), Qt::LeftButton, {}, scenePoint(onMap));
        return taken;
    }
    // A place on the map that neither a pin nor a button covers.
    QPointF freeSpot()
    {
        // Tries a grid from (60, 60) to (690, 410) row by row and takes the first place where the
        // map itself would be hit. Pins already set rule out their places, so repeated calls give
        // new ones.
        for (int row = 0; row < 6; ++row) {
            for (int col = 0; col < 8; ++col) {
                const QPointF at(60 + col * 90, 60 + row * 70);
                // Besides the hit test, 80 pixels at the right edge and 20 at the bottom are kept
                // free.
                if (map->hitTestAt(at.x(), at.y()).value(u"kind"_qs) == u"map"_qs && at.x() < map->width() - 80 &&
                    at.y() < map->height() - 20)
                    return at;
            }
        }
        return {map->width() / 3, map->height() / 3};
    }
    // Returns only when the pin is in the list and also drawn, so the next freeSpot() can see it.
    bool addPin()
    {
        const qsizetype before = pins().size();
        tapAt(freeSpot());
        return UiHarness::waitFor([&] { return pins().size() == before + 1 && shownPins() == before + 1; });
    }
    bool pickFromMenu(const char *entry)
    {
        // The menu must be open before an entry can be clicked, and settled again afterwards so
        // that it does not cover the map for the next tap.
        if (!ui.click(u"gardenPlanningMenu"_qs) || !ui.waitForPopup(u"gardenPlanningMenuList"_qs))
            return false;
        return ui.click(QString::fromLatin1(entry)) && ui.settlePopups();
    }
    // Requests the stand-in saw since the last clear, whose path starts with `prefix`.
    [[nodiscard]] QList<MapServicesStandIn::Request> requestsTo(const QString &prefix) const
    {
        // Matches by the start of the path, so "/osm/" finds all street tiles and a full tile path
        // finds that one.
        QList<MapServicesStandIn::Request> found;
        for (const auto &request : server.requests())
            if (request.path.startsWith(prefix))
                found.append(request);
        return found;
    }
    bool requested(const QString &prefix) const { return !requestsTo(prefix).isEmpty(); }

    MapServicesStandIn server;
    // German, because the tests compare the visible texts.
    UiHarness ui{u"de"_qs};
    std::shared_ptr<app::SnackBarQueue> queue;
    // The messages shown so far, each as its text and its duration in milliseconds.
    QList<std::pair<QString, int>> shown;
    QQuickItem *page = nullptr;
    QQuickItem *canvas = nullptr;
    MapView *map = nullptr;
    GardenPlanningPageState *state = nullptr;
    GeoGardenPlan *plan = nullptr;
};

TEST_F(MapPlannerScene, AFreshMapOpensAt48And11OnZoom17AndAsksTheStandInForEachLayer)
{
    openPage();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_DOUBLE_EQ(map->latitude(), 48.0) << "no pin: the fit after the start leaves the camera";
    EXPECT_DOUBLE_EQ(map->longitude(), 11.0);
    EXPECT_DOUBLE_EQ(map->zoom(), 17.0);
    EXPECT_DOUBLE_EQ(map->bearing(), 0.0);
    EXPECT_TRUE(map->property("rotationEnabled").toBool());
    EXPECT_EQ(map->backgroundColor(), QColor(0xFFE0E0E0));
    EXPECT_EQ(ui.item(u"gardenPlanningTitle"_qs)->property("text").toString(), u"Gartenkarte – Mein Garten"_qs);
    EXPECT_EQ(state->gardenPlants().size(), 2) << "the garden's plants reach the palette";

    // The street map with the topographic map over it, from the centre's tile outwards.
    const QPoint centre = tileOf(48.0, 11.0, 17);
    // Street and topographic tiles are named zoom, column, row.
    const QString streetTile = u"/osm/17/%1/%2.png"_qs.arg(centre.x()).arg(centre.y());
    const QString topoTile = u"/opentopomap/17/%1/%2.png"_qs.arg(centre.x()).arg(centre.y());
    ASSERT_TRUE(UiHarness::waitFor([&] { return requested(streetTile) && requested(topoTile); }));
    // While the street map is shown, no imagery may be loaded in the background.
    EXPECT_FALSE(requested(u"/esri"_qs));
    for (const auto &request : requestsTo(u"/osm/"_qs))
        EXPECT_TRUE(request.userAgent.contains("com.quillmere.hortana")) << request.userAgent.toStdString();
    ui.screenshot(u"planner/map_fresh"_qs);

    // The satellite imagery names its tiles row before column; the topographic map stays over it.
    EXPECT_EQ(ui.item(u"toggleMapCanvasIcon"_qs)->property("text").toString(), u"satellite"_qs);
    ASSERT_TRUE(ui.click(u"toggleMapCanvas"_qs));
    EXPECT_EQ(ui.item(u"toggleMapCanvasIcon"_qs)->property("text").toString(), u"map"_qs);
    const QString imageryTile =
        u"/esri/ArcGIS/rest/services/World_Imagery/MapServer/tile/17/%1/%2"_qs.arg(centre.y()).arg(centre.x());
    ASSERT_TRUE(UiHarness::waitFor([&] { return requested(imageryTile); }));
    // Clearing first means that whatever is found below was asked for after the switch to imagery
    // and the step to zoom 16.
    server.clearRequests();
    ASSERT_TRUE(ui.click(u"zoomOutCanvas"_qs));
    // One zoom out halves the tile numbers: column 69540 at zoom 17 becomes 34770 at zoom 16.
    const QPoint wider = tileOf(48.0, 11.0, 16);
    ASSERT_TRUE(UiHarness::waitFor([&] {
        return requested(u"/esri/ArcGIS/rest/services/World_Imagery/MapServer/tile/16/%1/%2"_qs.arg(wider.y()).arg(wider.x())) &&
               requested(u"/opentopomap/16/%1/%2.png"_qs.arg(wider.x()).arg(wider.y()));
    }));
    // The log was cleared after the switch, so any street tile here would mean that the hidden
    // layer still loads.
    EXPECT_FALSE(requested(u"/osm/"_qs));
    for (const auto &request : requestsTo(u"/esri/"_qs))
        EXPECT_TRUE(request.userAgent.contains("com.quillmere.hortana")) << request.userAgent.toStdString();
    ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    ui.screenshot(u"planner/map_satellite"_qs);
    ASSERT_TRUE(ui.click(u"toggleMapCanvas"_qs));
    EXPECT_EQ(ui.item(u"toggleMapCanvasIcon"_qs)->property("text").toString(), u"satellite"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(MapPlannerScene, TapsSetPinsALongPressOnOneTakesItAndATapOnAPinDoesNothing)
{
    openPage();
    ASSERT_FALSE(HasFatalFailure());
    // The points lie more than 200 pixels apart, so the pins, 40 pixels wide, do not overlap and
    // each tap meets the bare map.
    const QList<QPointF> taps{{200, 150}, {400, 250}, {600, 350}};
    for (const QPointF &at : taps)
        tapAt(at);
    ASSERT_TRUE(UiHarness::waitFor([&] { return pins().size() == 3 && shownPins() == 3; })) << pins().size();
    for (qsizetype i = 0; i < taps.size(); ++i) {
        const QVariantMap pin = pins()[i].toMap();
        // Takes the stored position back to map pixels. A pin must come out where the tap was,
        // within a pixel of rounding.
        const QPointF on = map->project(pin.value(u"latitude"_qs).toDouble(), pin.value(u"longitude"_qs).toDouble());
        EXPECT_NEAR(on.x(), taps[i].x(), 1.0);
        EXPECT_NEAR(on.y(), taps[i].y(), 1.0);
    }
    ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    ui.screenshot(u"planner/map_three_pins"_qs);

    // Drawn 40 × 40, centred on its point: a tap a little off the middle still lands on it.
    tapAt(taps[1] + QPointF(15, 15));
    // That nothing happens cannot be waited for. Two frames and the pending events give a wrongly
    // set pin the time to appear.
    UiHarness::waitForFrames(ui.window(), 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(pins().size(), 3) << "a tap on a pin sets none";

    // Kept from before the long press, to show that exactly the middle pin goes and the others
    // keep their order.
    const QVariant first = pins()[0];
    const QVariant third = pins()[2];
    ASSERT_TRUE(longPressAt(taps[1], [&] { return pins().size() == 2; }));
    EXPECT_EQ(pins(), (QVariantList{first, third}));
    EXPECT_TRUE(UiHarness::waitFor([&] { return shownPins() == 2; }));

    // A long press beside every pin takes none.
    QSignalSpy longPresses(map, &MapView::longPressed);
    // Waiting for the map's own signal proves that a long press took place. Without it an
    // unchanged list could simply mean that the press was too short.
    ASSERT_TRUE(longPressAt({500, 450}, [&] { return longPresses.count() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(pins().size(), 2);
}

TEST_F(MapPlannerScene, TheZoomButtonsStepFromTheirOwnLastValueBetween1And19)
{
    openPage();
    ASSERT_FALSE(HasFatalFailure());
    QList<double> seen;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ui.click(u"zoomInCanvas"_qs));
        seen.append(map->zoom());
    }
    // From 17 the steps give 18 and 19, and the third click stays at the upper limit. Two clicks
    // back then lead to 17.
    EXPECT_EQ(seen, (QList<double>{18, 19, 19}));
    ASSERT_TRUE(ui.click(u"zoomOutCanvas"_qs));
    ASSERT_TRUE(ui.click(u"zoomOutCanvas"_qs));
    EXPECT_DOUBLE_EQ(map->zoom(), 17.0);

    // A wheel zoom moves the map but not the buttons' value.
    const QPointF middle(map->width() / 2, map->height() / 2);
    // The wheel turns at the middle of the map, and 240 means two notches.
    const QPointF at = map->mapToScene(middle);
    QWheelEvent wheel(at, ui.window()->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(ui.window(), &wheel);
    // The zoom may take several frames to follow the wheel, so the test waits for it to pass 17.5.
    ASSERT_TRUE(UiHarness::waitFor([&] { return map->zoom() > 17.5; })) << map->zoom();
    EXPECT_DOUBLE_EQ(buttonZoom(), 17.0);
    ASSERT_TRUE(ui.click(u"zoomOutCanvas"_qs));
    EXPECT_DOUBLE_EQ(map->zoom(), 16.0) << "from the buttons' 17, not from the wheel's zoom";

    // Fifteen clicks lead from 16 down to 1. The sixteenth already meets the limit, and the one
    // after the loop confirms that it holds.
    for (int i = 0; i < 16; ++i)
        ASSERT_TRUE(ui.click(u"zoomOutCanvas"_qs));
    EXPECT_DOUBLE_EQ(map->zoom(), 1.0);
    ASSERT_TRUE(ui.click(u"zoomOutCanvas"_qs));
    EXPECT_DOUBLE_EQ(map->zoom(), 1.0);
    EXPECT_DOUBLE_EQ(buttonZoom(), 1.0);
}

TEST_F(MapPlannerScene, ThePagesOwnChangesTakeThePinsAwayAndTheMapsOwnKeepThem)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(u"plan.png"_qs);
    QImage red(32, 32, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(picture));
    // The picker's reply, read when the page asks. Cases set it before they open the menu: no
    // value means the user cancelled, a path means a picture was chosen.
    std::optional<QString> answer;
    // Counts how often the picker was asked, the only sign that a cancelled pick has run.
    int picks = 0;
    presentation::UserPhotoPicker::install(presentation::UserPhotoPicker::Backend{
        [&]() -> QCoro::Task<std::optional<QString>> {
            ++picks;
            co_return answer;
        },
        [](const QString &) -> std::optional<QString> { return std::nullopt; }});
    // Comes after the picker is installed, so the page finds it from the start.
    openPage();
    ASSERT_FALSE(HasFatalFailure());

    struct Case
    {
        const char *change;
        std::function<void()> act;
        bool keepsPins;
    };
    const auto click = [this](const char *name) {
        return [this, name] { ASSERT_TRUE(ui.click(QString::fromLatin1(name))); };
    };
    // The cases share one page and depend on their order. The size slider and the colour button
    // belong to the chosen brush, the second brush click lets it go, and the categories stay off
    // until the end. The first eight cases keep their pins, so 16 are on the map before the brush
    // takes them away.
    const Case cases[] = {
        {"zoom in", click("zoomInCanvas"), true},
        {"zoom out", click("zoomOutCanvas"), true},
        {"satellite", click("toggleMapCanvas"), true},
        {"street map", click("toggleMapCanvas"), true},
        {"categories off", click("gardenPlanningCategories"), true},
        {"size dialog confirmed",
         [this] {
             ASSERT_TRUE(ui.click(u"gardenPlanningNew"_qs));
             ASSERT_TRUE(ui.waitForPopup(u"gardenSizeDialog"_qs));
             ASSERT_TRUE(ui.type(ui.item(u"gardenSizeWidth"_qs), u"55"_qs));
             ASSERT_TRUE(ui.click(u"gardenSizeConfirm"_qs));
             ASSERT_TRUE(ui.settlePopups());
         },
         true},
        {"undo and redo with nothing to do",
         [this] {
             // Nothing has been recorded, so neither button has a step to take and the page does
             // not change. With a history an undo does take the pins away, as the marker test
             // shows.
             ASSERT_TRUE(ui.click(u"gardenPlanningUndo"_qs));
             ASSERT_TRUE(ui.click(u"gardenPlanningRedo"_qs));
         },
         true},
        {"a cancelled background pick",
         [&] {
             answer = std::nullopt;
             const int before = picks;
             ASSERT_TRUE(pickFromMenu("gardenPlanningMenu_background"));
             // Without this wait the pins would be compared before the picker had answered, and
             // the case would pass without testing anything.
             ASSERT_TRUE(UiHarness::waitFor([&] { return picks == before + 1; }));
         },
         true},
        {"the brush chosen", click("paletteTool_brush"), false},
        {"a brush size",
         [this] {
             QQuickItem *slider = ui.item(u"paletteBrushSize"_qs);
             // The slider is there only while the brush is chosen, which the case before has done.
             ASSERT_TRUE(slider && slider->isVisible());
             QTest::mouseClick(ui.window(), Qt::LeftButton, {},
                               slider->mapToScene({slider->width() * 0.8, slider->height() / 2}).toPoint());
         },
         false},
        {"a colour",
         [this] {
             ASSERT_TRUE(ui.click(u"paletteColorButton"_qs));
             ASSERT_TRUE(ui.waitForPopup(u"brushColorDialog"_qs));
             QQuickItem *area = ui.item(u"colorArea"_qs);
             ASSERT_TRUE(area);
             QTest::mouseClick(ui.window(), Qt::LeftButton, {}, area->mapToScene({150, 10}).toPoint());
             ASSERT_TRUE(ui.settlePopups());
         },
         false},
        {"the brush let go", click("paletteTool_brush"), false},
        {"the eraser chosen", click("paletteTool_eraser"), false},
        {"a picked background",
         [&] {
             answer = picture;
             ASSERT_TRUE(pickFromMenu("gardenPlanningMenu_background"));
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        // Two new pins for each case, so that one that takes them away has something to take,
        // whatever the case before left.
        ASSERT_TRUE(addPin());
        ASSERT_TRUE(addPin());
        const QVariantList before = pins();
        c.act();
        // An ASSERT inside `act` ends only that function, so the loop has to stop here itself.
        if (HasFatalFailure())
            return;
        // Keeping is checked after two frames, since there is no event to wait for. Removal is
        // waited for, in the list and in the drawing.
        if (c.keepsPins) {
            UiHarness::waitForFrames(ui.window(), 2);
            EXPECT_EQ(pins(), before);
            EXPECT_EQ(shownPins(), before.size());
        } else {
            EXPECT_TRUE(UiHarness::waitFor([&] { return pins().isEmpty() && shownPins() == 0; })) << pins().size();
        }
    }
    EXPECT_EQ(ui.item(u"gardenPlanningCategories"_qs)->property("glyph").toString(), u"info"_qs);
    // An index of -1 stands for an empty history. Pins and tool changes must not be recorded in
    // the plan.
    EXPECT_EQ(plan->history().currentIndex(), -1) << "nothing was placed, so nothing was recorded";
    EXPECT_TRUE(plan->elements().isEmpty());
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(MapPlannerScene, LoadSaysItIsNotBuiltForFourSecondsAndNewChangesNothingOnTheMap)
{
    openPage();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ui.click(u"gardenPlanningLoad"_qs));
    // The message goes through the snack bar queue, so the test waits until it has become the
    // current one.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown.first().first, u"Laden noch nicht implementiert"_qs);
    EXPECT_EQ(shown.first().second, 4000);

    ASSERT_TRUE(ui.click(u"gardenPlanningNew"_qs));
    ASSERT_TRUE(ui.waitForPopup(u"gardenSizeDialog"_qs));
    ui.screenshot(u"planner/map_size_dialog"_qs);
    ASSERT_TRUE(ui.type(ui.item(u"gardenSizeWidth"_qs), u"12.5"_qs));
    ASSERT_TRUE(ui.type(ui.item(u"gardenSizeHeight"_qs), u"30"_qs));
    // The page counts its rebuilds here. An equal number after the confirmation shows that the new
    // size did not rebuild it, which is also why pins survive the dialog.
    const int builds = page->property("builds").toInt();
    ASSERT_TRUE(ui.click(u"gardenSizeConfirm"_qs));
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_EQ(page->property("builds").toInt(), builds);
    EXPECT_DOUBLE_EQ(map->zoom(), 17.0);
    EXPECT_DOUBLE_EQ(map->latitude(), 48.0);
    EXPECT_TRUE(ui.openPopupNames().isEmpty());
    // Only the message of the load button has been shown; the size dialog adds none.
    EXPECT_EQ(shown.size(), 1) << "nothing else was said";
}

TEST_F(MapPlannerScene, AnElementMarkersDragHandsItsUnchangedPlaceToThePageAndATapOnItDoesNothing)
{
    openPage();
    ASSERT_FALSE(HasFatalFailure());
    // The element sits at the position a fresh map is centred on, so its marker is expected in the
    // middle of the map.
    plan->setElements({presentation::PlacedElementGeo{u"e1"_qs, 7, u"Apfel"_qs, {48.0, 11.0}, QUrl()}});
    QQuickItem *marker = nullptr;
    ASSERT_TRUE(UiHarness::waitFor([&] { return (marker = ui.item(u"geoCanvasElement"_qs)) != nullptr; }));
    ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    EXPECT_EQ(marker->size(), QSizeF(40, 40));
    // (20, 20) is the middle of the marker's 40 by 40 pixels.
    const QPointF middle = marker->mapToItem(map, {20, 20});
    EXPECT_NEAR(middle.x(), map->width() / 2, 1.0) << "centred on its position";
    EXPECT_NEAR(middle.y(), map->height() / 2, 1.0);

    tapAt(middle);
    UiHarness::waitForFrames(ui.window(), 2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(pins().isEmpty()) << "a tap on an element reaches no map tap";
    EXPECT_EQ(plan->history().currentIndex(), -1);

    const QPoint from = scenePoint(middle);
    QTest::mousePress(ui.window(), Qt::LeftButton, {}, from, UiHarness::newTapDelay());
    // Four moves of (15, 10) add up to the (60, 40) of the release. The move comes in steps so
    // that a drag is recognised and passes through several positions.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(ui.window(), from + QPoint(step * 15, step * 10));
    ASSERT_TRUE(UiHarness::waitFor([&] { return canvas->property("draggingId").toString() == u"e1"_qs; }));
    QTest::mouseRelease(ui.window(), Qt::LeftButton, {}, from + QPoint(60, 40));
    // A null id means that no marker is being dragged any more.
    EXPECT_TRUE(UiHarness::waitFor([&] { return canvas->property("draggingId").isNull(); }));
    // The index starts at -1, so 1 means at least two records, although the position in them never
    // changed.
    EXPECT_GE(plan->history().currentIndex(), 1) << "every step of the drag is recorded";
    ASSERT_EQ(plan->elements().size(), 1);
    EXPECT_EQ(plan->elements().first().position, (domain::GeoPoint{48.0, 11.0}));
    EXPECT_DOUBLE_EQ(map->latitude(), 48.0) << "the drag did not pan the map";

    // With two records behind it the history has a step to take: that is a change of the page.
    ASSERT_TRUE(addPin());
    // The same button left the pins alone while the history was empty. Now it goes back a record,
    // and that change takes them away.
    ASSERT_TRUE(ui.click(u"gardenPlanningUndo"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return pins().isEmpty(); }));
}

TEST_F(MapPlannerScene, TheMapOnItsOwnFitsThePinsItIsGivenAndALongPressTakesTheFirstOfTwoAlike)
{
    // Two equal pins and one to the north-east. The box around them has its middle at (48 +
    // 48.0006) / 2 = 48.0003 and (11 + 11.0008) / 2 = 11.0004, which is where the camera must end
    // up.
    const QVariantMap same{{u"latitude"_qs, 48.0}, {u"longitude"_qs, 11.0}};
    const QVariantMap other{{u"latitude"_qs, 48.0006}, {u"longitude"_qs, 11.0008}};
    ASSERT_TRUE(ui.loadPage(u"Hortana.Planner"_qs, u"GeoGardenMapCanvas"_qs,
                            {{u"points"_qs, QVariantList{same, same, other}}}, {800, 600}))
        << ui.errors().join(u'\n').toStdString();
    findCanvas();
    ASSERT_FALSE(HasFatalFailure());
    // The middle of the pins' bounding box, at the zoom it had.
    EXPECT_NEAR(map->latitude(), 48.0003, 1e-9);
    EXPECT_NEAR(map->longitude(), 11.0004, 1e-9);
    // The fit only moves the camera. It does not zoom in on the small box.
    EXPECT_DOUBLE_EQ(map->zoom(), 17.0);
    EXPECT_EQ(shownPins(), 3);
    ui.screenshot(u"planner/map_given_pins"_qs);

    const QPointF at = map->project(48.0, 11.0);
    // Both equal pins lie under this point, and a long press may take just one of them. The second
    // press at the same place takes the other.
    ASSERT_TRUE(longPressAt(at, [&] { return pins().size() == 2; }));
    EXPECT_EQ(pins(), (QVariantList{same, other}));
    ASSERT_TRUE(longPressAt(at, [&] { return pins().size() == 1; }));
    EXPECT_EQ(pins(), (QVariantList{other}));
}

} // namespace
