// The time-lapse page under Xvfb on a fake ticker: the mode menu and what it hands the map,
// the fifty-year play on the page's own future mode with its badge, skips, keys and end, the
// one-year play's filtered map, badge and label hand-overs, the side panel's width by window
// and its cards, statistics row and empty state, a map that stores nothing, and on the app's
// router the map's button opening it, a play that ends under another page closing only its own
// route, and a restarted UI showing the play's garden again.
#include "app/router/app_router.h"
#include "app/startup/app_startup.h"
#include "presentation/garden_map/garden_map_page_state.h"
#include "presentation/garden_map/garden_map_state_storage.h"
#include "presentation/garden_map/marker_label_mode.h"
#include "presentation/statistics/garden_handle.h"
#include "presentation/timelapse/map_play_sequence_controller.h"
#include "presentation/timelapse/sequence_panel_figures.h"
#include "ui/garden_map/garden_map_scene_fixture.h"
#include "ui/timelapse/fake_sequence_ticker.h"

#include <QCoroTask>
#include <QDate>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace hortana;
using namespace hortana::test::gardenmap;
using namespace std::chrono_literals;
using hortana::domain::Garden;
using hortana::domain::GardenPlant;
using hortana::domain::PlantStatus;
using hortana::presentation::GardenHandle;
using hortana::presentation::MapPlaySequenceController;
using hortana::presentation::MarkerLabelMode;
using hortana::test::FakeClock;
using hortana::test::FakeTicker;
using hortana::test::UiHarness;

namespace {

struct Seasons
{
    std::optional<QString> blossom;
    std::optional<QString> harvest;
    std::optional<QString> colour;
};

domain::Plant seasonal(qint64 id, const QString &name, const Seasons &seasons)
{
    domain::PlantArgs args;
    args.growtype = u"B"_qs;
    args.category = u"B1"_qs;
    args.blossom_months = seasons.blossom;
    args.harvestmonth_fruit = seasons.harvest;
    args.blossom_color = seasons.colour;
    args.nectar = 4;
    args.fruits_after_years = 3;
    args.harvest_ton_per_ha = u"10"_qs;
    return domain::Plant(id, name, name + u" latina"_qs, args);
}

GardenPlant placedPlant(qint64 id, const domain::Plant &catalogue, QList<domain::LatLng> points,
                   PlantStatus status = PlantStatus::planted, double diameter = 4.0)
{
    GardenPlant plant = gardenPlant({.id = id, .catalogue = catalogue, .points = std::move(points), .diameter = diameter,
                                     .status = status});
    GardenPlant::Changes changes;
    changes.germYear = QDate::currentDate().year() - 6;
    return plant.copyWith(changes);
}

QString yearBadge(int offset)
{
    const int year = QDate::currentDate().year();
    return u"%1  +  %2 a  =  %3"_qs.arg(year).arg(offset).arg(year + offset);
}

class MapPlaySequencePageTest : public GardenMapSceneFixture
{
protected:
    void SetUp() override
    {
        GardenMapSceneFixture::SetUp();
        MapPlaySequenceController::installTicker([this] { return std::make_unique<FakeTicker>(clock); });
        MapPlaySequenceController::installTexts([](const QString &key, const QVariantMap &) { return key; });
    }
    void TearDown() override
    {
        ui.reset();
        MapPlaySequenceController::installTicker(std::nullopt);
        MapPlaySequenceController::installTexts(std::nullopt);
        GardenMapSceneFixture::TearDown();
    }

    void openPage(const Garden &g, QSize size = {1100, 760}, const QString &locale = u"en"_qs)
    {
        ui.reset();
        handle = std::make_unique<GardenHandle>(g);
        ui = std::make_unique<UiHarness>(locale);
        ASSERT_TRUE(ui->loadPage(u"Hortana.TimeLapse"_qs, u"MapPlaySequencePage"_qs,
                                 {{u"garden"_qs, QVariant::fromValue<QObject *>(handle.get())}}, size))
            << ui->errors().join(u'\n').toStdString();
        page = ui->window()->property("page").value<QObject *>();
        ASSERT_NE(page, nullptr);
        play = page->property("controller").value<MapPlaySequenceController *>();
        state = page->property("mapState").value<State *>();
        ASSERT_NE(play, nullptr);
        ASSERT_NE(state, nullptr);
        leaving = std::make_unique<QSignalSpy>(page, SIGNAL(leaving()));
        ASSERT_TRUE(UiHarness::waitFor([this] { return state->markerBuilds() > 0; }));
        settle();
    }

    // The label mode the map shows once the frame after a hand-over was drawn.
    [[nodiscard]] bool waitForLabelMode(MarkerLabelMode mode)
    {
        return UiHarness::waitFor([this, mode] {
            settle();
            return state->labelModeIndex() == int(mode);
        });
    }

    [[nodiscard]] QString text(const QString &objectName) const
    {
        QQuickItem *item = ui->item(objectName);
        return item ? item->property("text").toString() : u"<missing %1>"_qs.arg(objectName);
    }
    [[nodiscard]] bool shown(const QString &objectName) const
    {
        QQuickItem *item = ui->item(objectName);
        return item && item->isVisible();
    }

    FakeClock clock;
    std::unique_ptr<GardenHandle> handle;
    QObject *page = nullptr;
    MapPlaySequenceController *play = nullptr;
    std::unique_ptr<QSignalSpy> leaving;
};

const domain::Plant floweringApple = seasonal(1, u"Apfel"_qs, {u"1, 2,x"_qs, u"5"_qs, u"weiß"_qs});
const domain::Plant listlessMint = seasonal(2, u"Minze"_qs, {std::nullopt, std::nullopt, std::nullopt});
const domain::Plant deadQuince = seasonal(3, u"Quitte"_qs, {u"1"_qs, u"x"_qs, u"rosa"_qs});

Garden bloomOrchard()
{
    return garden(7,
                  {placedPlant(1, floweringApple, {{50.0, 10.0}}), placedPlant(2, listlessMint, {{50.0001, 10.0001}}),
                   placedPlant(3, deadQuince, {{49.9999, 9.9999}}, PlantStatus::dead)},
                  squareBoundary());
}

} // namespace

TEST_F(MapPlaySequencePageTest, TheMenuShowsTheUnchangedGardenHandsOverNoLabelModeAndCancelOrEscapeClose)
{
    openPage(bloomOrchard());
    const int startMode = state->labelModeIndex();
    EXPECT_TRUE(shown(u"sequenceModeMenu"_qs));
    EXPECT_FALSE(shown(u"sequenceControls"_qs));
    EXPECT_FALSE(shown(u"sequenceSidePanel"_qs));
    EXPECT_EQ(state->plantCount(), 3);
    EXPECT_FALSE(clock.interval);
    // The map is only shown: no map buttons, no drawing.
    EXPECT_FALSE(shown(u"gardenMapControls"_qs));
    UiHarness::waitForFrames(ui->window(), 2);
    settle();
    EXPECT_EQ(state->labelModeIndex(), startMode);
    ui->screenshot(u"timelapse_menu_1100"_qs);

    ASSERT_TRUE(ui->click(u"sequenceMenuCancel"_qs));
    EXPECT_EQ(leaving->count(), 1);
    EXPECT_TRUE(play->closed());

    // Escape closes it too, before a mode as during a play.
    openPage(bloomOrchard());
    ui->key(Qt::Key_Escape);
    EXPECT_EQ(leaving->count(), 1);
    openPage(bloomOrchard());
    ASSERT_TRUE(ui->click(u"sequenceChoiceOneYear"_qs));
    ui->key(Qt::Key_Escape);
    EXPECT_EQ(leaving->count(), 1);
    EXPECT_FALSE(clock.interval);
}

TEST_F(MapPlaySequencePageTest, FiftyYearsGrowTheGardenOnThePagesOwnFutureMode)
{
    openPage(bloomOrchard());
    ASSERT_TRUE(ui->click(u"sequenceChoiceFiftyYears"_qs));
    EXPECT_FALSE(shown(u"sequenceModeMenu"_qs));
    EXPECT_TRUE(shown(u"sequenceControls"_qs));
    EXPECT_TRUE(shown(u"sequenceYearBadge"_qs));
    EXPECT_FALSE(shown(u"sequenceSidePanel"_qs));
    EXPECT_TRUE(waitForLabelMode(MarkerLabelMode::harvesticon));
    EXPECT_EQ(text(u"sequenceYearText"_qs), yearBadge(0));
    // Year 0 is the garden as it is, its dead plant included.
    EXPECT_EQ(state->plantCount(), 3);
    EXPECT_TRUE(ui->item(u"sequenceSpeed_1×"_qs)->property("current").toBool());
    EXPECT_FALSE(ui->item(u"sequenceSkipBack"_qs)->property("active").toBool());

    clock.advance(999ms);
    EXPECT_EQ(play->yearOffset(), 0);
    clock.advance(1ms);
    settle();
    EXPECT_EQ(text(u"sequenceYearText"_qs), yearBadge(1));
    // Simulated one year ahead: the dead plant is left out.
    EXPECT_EQ(state->plantCount(), 2);
    EXPECT_TRUE(play->futureMode()->isFutureMode());
    EXPECT_EQ(play->futureMode()->yearsAhead(), 1);
    EXPECT_TRUE(ui->item(u"sequenceSkipBack"_qs)->property("active").toBool());
    ui->screenshot(u"timelapse_fifty_years_1100"_qs);

    // The speed chips: another speed restarts the ticker at its interval, the one in force
    // leaves it, and the chip in force is the highlighted one.
    ASSERT_TRUE(ui->click(u"sequenceSpeed_2×"_qs));
    EXPECT_EQ(clock.interval, 500ms);
    EXPECT_TRUE(ui->item(u"sequenceSpeed_2×"_qs)->property("current").toBool());
    EXPECT_FALSE(ui->item(u"sequenceSpeed_1×"_qs)->property("current").toBool());
    const int starts = clock.starts;
    ASSERT_TRUE(ui->click(u"sequenceSpeed_2×"_qs));
    EXPECT_EQ(clock.starts, starts);
    ASSERT_TRUE(ui->click(u"sequenceSpeed_0.5×"_qs));
    EXPECT_EQ(clock.interval, 2s);
    ASSERT_TRUE(ui->click(u"sequenceSpeed_1×"_qs));
    EXPECT_EQ(clock.interval, 1s);
    EXPECT_EQ(play->yearOffset(), 1);

    // The keys: arrows skip, Space pauses and resumes.
    for (int i = 0; i < 60; ++i)
        ui->key(Qt::Key_Right);
    settle();
    EXPECT_EQ(play->yearOffset(), 50);
    EXPECT_EQ(text(u"sequenceYearText"_qs), yearBadge(50));
    EXPECT_FALSE(ui->item(u"sequenceSkipForward"_qs)->property("active").toBool());
    ASSERT_TRUE(ui->click(u"sequenceSkipForward"_qs));
    EXPECT_EQ(play->yearOffset(), 50);
    ui->key(Qt::Key_Left);
    EXPECT_EQ(play->yearOffset(), 49);
    ui->key(Qt::Key_Right);
    ui->key(Qt::Key_Space);
    settle();
    EXPECT_TRUE(play->paused());
    EXPECT_EQ(ui->item(u"sequencePause"_qs)->property("glyph").toString(), u"play_arrow");
    clock.advance(10s);
    EXPECT_EQ(leaving->count(), 0);

    ui->key(Qt::Key_Space);
    EXPECT_FALSE(play->paused());
    clock.advance(1s);
    EXPECT_EQ(leaving->count(), 1);
    // The app-wide future mode never moved.
    EXPECT_FALSE(future.isFutureMode());
    EXPECT_EQ(future.yearsAhead(), presentation::FutureModeProvider().yearsAhead());
    EXPECT_TRUE(future.available());
}

TEST_F(MapPlaySequencePageTest, OneYearShowsWhatBloomsThenWhatBearsFruit)
{
    openPage(bloomOrchard());
    ASSERT_TRUE(ui->click(u"sequenceChoiceOneYear"_qs));
    EXPECT_TRUE(waitForLabelMode(MarkerLabelMode::pollinationicon));
    settle();
    // Bloom phase 0: nothing blooms.
    EXPECT_EQ(state->plantCount(), 0);
    EXPECT_TRUE(shown(u"sequenceSeasonBadge"_qs));
    EXPECT_GE(ui->item(u"sequenceSeasonBadge"_qs)->width(), 240);
    EXPECT_EQ(text(u"sequenceSeasonCaption"_qs), u"Bloom");
    EXPECT_EQ(text(u"sequencePanelCount"_qs), u"0");
    EXPECT_TRUE(shown(u"sequencePanelEmptyText"_qs));
    EXPECT_FALSE(shown(u"sequenceStatsRow"_qs));

    clock.advance(3s);
    settle();
    // Phase 1: the floweringApple ("1, 2,x") and the dead deadQuince ("1"), never the listlessMint without a list.
    EXPECT_EQ(play->seasonIndex(), 1);
    EXPECT_EQ(state->plantCount(), 2);
    EXPECT_EQ(text(u"sequencePanelCount"_qs), u"2");
    EXPECT_FALSE(shown(u"sequencePanelEmptyText"_qs));
    EXPECT_TRUE(shown(u"sequenceStatsRow"_qs));
    ui->screenshot(u"timelapse_bloom_1100"_qs);

    clock.advance(3s);
    settle();
    EXPECT_EQ(state->plantCount(), 1);

    // Skip to bloom 9, then across into the harvest half and back.
    for (int i = 2; i < 9; ++i)
        ui->key(Qt::Key_Right);
    EXPECT_EQ(play->seasonIndex(), 9);
    EXPECT_FALSE(play->harvestPhase());
    ui->key(Qt::Key_Right);
    EXPECT_TRUE(play->harvestPhase());
    EXPECT_EQ(play->seasonIndex(), 0);
    EXPECT_TRUE(waitForLabelMode(MarkerLabelMode::harvesticon));
    EXPECT_EQ(text(u"sequenceSeasonCaption"_qs), u"Harvest");
    ui->key(Qt::Key_Left);
    EXPECT_FALSE(play->harvestPhase());
    EXPECT_EQ(play->seasonIndex(), 9);
    EXPECT_TRUE(waitForLabelMode(MarkerLabelMode::pollinationicon));

    // Harvest phase 5: the floweringApple's fruit.
    for (int i = 0; i < 6; ++i)
        ui->key(Qt::Key_Right);
    settle();
    EXPECT_TRUE(play->harvestPhase());
    EXPECT_EQ(play->seasonIndex(), 5);
    EXPECT_EQ(state->plantCount(), 1);
    EXPECT_TRUE(shown(u"sequenceFruitTotal"_qs));
    ui->screenshot(u"timelapse_harvest_1100"_qs);

    // The end: phase 10 while closing, the badge and panel still at 9.
    for (int i = 0; i < 4; ++i)
        ui->key(Qt::Key_Right);
    clock.advance(3s);
    EXPECT_EQ(play->seasonIndex(), 10);
    EXPECT_EQ(play->shownSeasonIndex(), 9);
    EXPECT_EQ(play->phaseKey(), u"tSEASON9");
    EXPECT_EQ(leaving->count(), 1);
}

TEST_F(MapPlaySequencePageTest, TheSidePanelTakesItsWidthFromTheWindow)
{
    struct Case
    {
        QSize window;
        int panel;
    };
    const Case cases[] = {
        {{1000, 700}, 320},
        {{800, 600}, 280},
        {{1500, 800}, 420},
        // Portrait, and a landscape window below 600 high: no panel, the map spans all.
        {{700, 1000}, 0},
        {{1000, 560}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height());
        openPage(bloomOrchard(), c.window);
        ASSERT_TRUE(ui->click(u"sequenceChoiceOneYear"_qs));
        clock.advance(3s);
        settle();
        QQuickItem *panel = ui->item(u"sequenceSidePanel"_qs);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->isVisible(), c.panel > 0);
        if (c.panel > 0) {
            EXPECT_EQ(panel->width(), c.panel);
        }
        EXPECT_EQ(ui->item(u"gardenPlantsMap"_qs)->width(), c.window.width() - c.panel);
        // The controls and the badge stay clear of the panel.
        QQuickItem *controls = ui->item(u"sequenceControls"_qs);
        EXPECT_LE(controls->mapToScene(QPointF(controls->width(), 0)).x(), c.window.width() - c.panel - 8 + 0.5);
        QQuickItem *badge = ui->item(u"sequenceSeasonBadge"_qs);
        EXPECT_LE(badge->mapToScene(QPointF(badge->width(), 0)).x(), c.window.width() - c.panel);
        EXPECT_GE(badge->mapToScene(QPointF(0, 0)).x(), 0);
        ui->screenshot(u"timelapse_panel_%1x%2"_qs.arg(c.window.width()).arg(c.window.height()));
    }

    // The narrowest panel in German, whose texts run longest: the harvest half's title is cut
    // with an ellipsis, never wider than the panel.
    openPage(bloomOrchard(), {800, 600}, u"de"_qs);
    ASSERT_TRUE(ui->click(u"sequenceChoiceOneYear"_qs));
    for (int i = 0; i < 15; ++i)
        ui->key(Qt::Key_Right);
    settle();
    ASSERT_TRUE(play->harvestPhase());
    QQuickItem *title = ui->item(u"sequencePanelTitle"_qs);
    ASSERT_NE(title, nullptr);
    EXPECT_LE(title->mapToScene(QPointF(title->width(), 0)).x(), 800);
    ui->screenshot(u"timelapse_panel_800x600_de"_qs);
    openPage(bloomOrchard(), {800, 600}, u"de"_qs);
    ui->screenshot(u"timelapse_menu_800x600_de"_qs);
}

TEST_F(MapPlaySequencePageTest, PanelCardsGroupTheCopiesOfANameAndTheRowCountsOnlyLivingPlants)
{
    const domain::Plant elder = seasonal(4, u"Holunder"_qs, {u"0"_qs, std::nullopt, u"weiß"_qs});
    const domain::Plant hazel = seasonal(5, u"Hasel"_qs, {u"0"_qs, std::nullopt, u"gelb"_qs});
    const GardenPlant threeElders = placedPlant(1, elder, {{50.0, 10.0}, {50.00005, 10.0}, {50.0001, 10.0}});
    const GardenPlant twoDeadElders = placedPlant(2, elder, {{50.0, 10.0001}, {50.00005, 10.0001}}, PlantStatus::dead);
    const GardenPlant hazelBush = placedPlant(3, hazel, {{49.9999, 10.0}});
    openPage(garden(7, {hazelBush, threeElders, twoDeadElders}, squareBoundary()));
    ASSERT_TRUE(ui->click(u"sequenceChoiceOneYear"_qs));
    settle();

    // One card per name, the five elders first; the header counts cards, not copies.
    EXPECT_EQ(text(u"sequencePanelCount"_qs), u"2");
    const QList<QQuickItem *> cards = ui->items(u"sequencePlantCard"_qs);
    ASSERT_EQ(cards.size(), 2);
    const QVariantMap first = cards[0]->property("group").toMap();
    EXPECT_EQ(first.value(u"name"_qs).toString(), u"Holunder");
    EXPECT_EQ(first.value(u"count"_qs).toInt(), 5);
    EXPECT_EQ(cards[1]->property("group").toMap().value(u"count"_qs).toInt(), 1);
    const QList<QQuickItem *> chips = ui->items(u"sequenceCardCount"_qs);
    ASSERT_EQ(chips.size(), 2);
    EXPECT_TRUE(chips[0]->isVisible());
    EXPECT_FALSE(chips[1]->isVisible());
    // The honey badge of the elders: all five copies' honey, dead ones too.
    const auto groups = presentation::sequencePanelGroups({threeElders, twoDeadElders});
    ASSERT_EQ(groups.size(), 1);
    ASSERT_GT(groups[0].honeyKg, 0);
    EXPECT_EQ(first.value(u"badgeText"_qs).toString(), presentation::formatSequenceHoneyKg(groups[0].honeyKg));
    // The row: only the living plants' honey, and a flower of their colours.
    const auto living = presentation::SequenceStats::of({hazelBush, threeElders, twoDeadElders});
    EXPECT_EQ(ui->item(u"sequenceHoneyTotal"_qs)->property("rating").toString(),
              QString::number(living.honeyKg, 'f', 2) + u" kg"_qs);
    double allHoney = 0.0;
    for (const auto &group : presentation::sequencePanelGroups({hazelBush, threeElders, twoDeadElders}))
        allHoney += group.honeyKg;
    EXPECT_GT(allHoney, living.honeyKg + 0.005);
    EXPECT_TRUE(shown(u"sequenceFlowerChart"_qs));
    EXPECT_FALSE(shown(u"sequencePlaceholderDot"_qs));
    ui->screenshot(u"timelapse_panel_cards"_qs);

    // Only dead plants bloom: their card shows, the row takes no space, its divider stays.
    openPage(garden(7, {twoDeadElders}, squareBoundary()));
    ASSERT_TRUE(ui->click(u"sequenceChoiceOneYear"_qs));
    settle();
    EXPECT_EQ(ui->items(u"sequencePlantCard"_qs).size(), 1);
    QQuickItem *row = ui->item(u"sequenceStatsRow"_qs);
    EXPECT_FALSE(row->isVisible());
    EXPECT_EQ(row->height(), 0);
    EXPECT_TRUE(shown(u"sequenceStatsDivider"_qs));

    // Living plants without an occupied area: the placeholder instead of the flower.
    openPage(garden(7, {placedPlant(1, elder, {{50.0, 10.0}}, PlantStatus::planted, 0.0)}, squareBoundary()));
    ASSERT_TRUE(ui->click(u"sequenceChoiceOneYear"_qs));
    settle();
    EXPECT_TRUE(shown(u"sequenceStatsRow"_qs));
    EXPECT_TRUE(shown(u"sequencePlaceholderDot"_qs));
    EXPECT_FALSE(shown(u"sequenceFlowerChart"_qs));
}

TEST_F(MapPlaySequencePageTest, TheMapStoresNothingAndItsChangesGoNowhere)
{
    const Garden shownGarden = bloomOrchard();
    openPage(shownGarden);
    ASSERT_TRUE(ui->click(u"sequenceChoiceFiftyYears"_qs));
    ASSERT_TRUE(waitForLabelMode(MarkerLabelMode::harvesticon));
    // The map reports a change (a refresh): the play's garden and the map page's stay as they were.
    state->refreshMap();
    settle();
    EXPECT_EQ(handle->garden(), shownGarden);
    EXPECT_EQ(state->plantCount(), 3);
    EXPECT_TRUE(gardenEvents.empty());
    // A tap on the map opens nothing.
    state->handleMapTap(50.0, 10.0);
    EXPECT_TRUE(ui->errors().isEmpty());

    ui.reset();
    // Its view (and the time-lapse's label mode with it) was never stored for the garden.
    EXPECT_FALSE(presentation::GardenMapStateStorage::load(store.get(), 7).has_value());
}

namespace {

// The time-lapse on the app's router, over a started app whose map parts are the fixture's.
class MapPlaySequenceRouteTest : public MapPlaySequencePageTest
{
protected:
    void SetUp() override
    {
        MapPlaySequencePageTest::SetUp();
        presentation::GardenMapPageState::install(
            [](qint64 id) -> std::optional<Garden> {
                if (id == 7)
                    return bloomOrchard();
                return std::nullopt;
            },
            [](const QString &key, const QVariantMap &) { return key; });
        options.dataDir = appDir.path();
        options.locale = u"en"_qs;
        startup = std::make_unique<app::AppStartup>(options);
        ASSERT_TRUE(QCoro::waitFor(startup->start()));
        ui = std::make_unique<UiHarness>();
        ASSERT_TRUE(ui->loadApp()) << ui->errors().join(u'\n').toStdString();
        ASSERT_TRUE(ui->waitForItem(u"routerStack"_qs));
        router().setGuard(app::AuthGuard([] { return true; }));
        router().replaceAll({app::routes::home()});
        ASSERT_TRUE(UiHarness::waitFor([&] {
            QQuickItem *page = currentPage();
            return page && page->property("routeName").toString() == u"HomeRoute";
        }));
    }
    void TearDown() override
    {
        ui.reset();
        startup.reset();
        presentation::GardenMapPageState::install(std::nullopt);
        MapPlaySequencePageTest::TearDown();
    }

    app::AppRouter &router() { return startup->router(); }
    [[nodiscard]] QQuickItem *currentPage() const
    {
        QQuickItem *stack = ui->item(u"routerStack"_qs);
        return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
    }
    bool showsPage(const QString &objectName)
    {
        return UiHarness::waitFor([&] {
            QQuickItem *page = currentPage();
            return page && page->objectName() == objectName && !ui->item(u"routerStack"_qs)->property("busy").toBool();
        });
    }

    QTemporaryDir appDir;
    app::AppStartup::Options options;
    std::unique_ptr<app::AppStartup> startup;
};

} // namespace

TEST_F(MapPlaySequenceRouteTest, APlayEndingUnderAnotherPageClosesOnlyItsOwnRoute)
{
    handle = std::make_unique<GardenHandle>(bloomOrchard());
    const int home = router().depth();
    ASSERT_TRUE(router().pushPage(u"qrc:/qt/qml/Hortana/TimeLapse/MapPlaySequencePage.qml"_qs,
                                  {{u"garden"_qs, QVariant::fromValue<QObject *>(handle.get())}}));
    ASSERT_TRUE(showsPage(u"mapPlaySequencePage"_qs));
    QQuickItem *timeLapse = currentPage();
    ASSERT_NE(timeLapse->property("routeEntry").value<QObject *>(), nullptr) << "the router view hands the entry";
    play = timeLapse->property("controller").value<MapPlaySequenceController *>();
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(ui->click(u"sequenceChoiceFiftyYears"_qs));
    for (int i = 0; i < 50; ++i)
        play->stepSeason(1);

    // A page opens over the play (a link from outside, say); then the play's last tick comes.
    ASSERT_TRUE(router().pushPage(u"qrc:/qt/qml/Hortana/Accounts/OnboardingVerificationPage.qml"_qs,
                                  {{u"email"_qs, u"a@b.de"_qs}, {u"password"_qs, u"secret"_qs}}));
    ASSERT_TRUE(showsPage(u"onboardingVerificationPage"_qs));
    clock.advance(1s);
    EXPECT_TRUE(play->closed());
    QCoreApplication::processEvents();
    EXPECT_EQ(router().depth(), home + 2);
    EXPECT_EQ(currentPage()->objectName(), u"onboardingVerificationPage");

    // Back on the ended play, its close chip still leaves it.
    ASSERT_TRUE(router().popPage());
    ASSERT_TRUE(showsPage(u"mapPlaySequencePage"_qs));
    ASSERT_TRUE(ui->click(u"sequenceClose"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return router().depth() == home; }));
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(MapPlaySequenceRouteTest, TheMapsButtonOpensThePlayWhichKeepsItsGardenThroughARestartedUi)
{
    ASSERT_TRUE(router().navigate(u"GardenMapRoute"_qs, {{u"garden"_qs, QVariantMap{{u"id"_qs, 7}}}}));
    ASSERT_TRUE(showsPage(u"gardenMapPage"_qs));
    ASSERT_TRUE(ui->click(u"gardenMapPlaySequence"_qs));
    ASSERT_TRUE(showsPage(u"mapPlaySequencePage"_qs));
    const auto mapOfTheTop = [this] { return currentPage()->property("mapState").value<State *>(); };
    EXPECT_TRUE(UiHarness::waitFor([&] { return mapOfTheTop() && mapOfTheTop()->plantCount() == 3; }));

    // A restarted UI (the crash screen's) builds every page anew, the map page and the handle
    // of its garden too: the play shows the garden it was opened with.
    QObject *root = ui->engine().singletonInstance<QObject *>(qmlTypeId("Hortana.Shell", 1, 0, "AppRoot"));
    ASSERT_NE(root, nullptr);
    // Twice: the second time, the map page that opened the play is long gone.
    for (int restart = 0; restart < 2; ++restart) {
        QPointer<QQuickItem> before = currentPage();
        QMetaObject::invokeMethod(root, "restart");
        ASSERT_TRUE(UiHarness::waitFor([&] { return before.isNull() && currentPage(); }));
        ASSERT_TRUE(showsPage(u"mapPlaySequencePage"_qs));
        EXPECT_TRUE(UiHarness::waitFor([&] { return mapOfTheTop() && mapOfTheTop()->plantCount() == 3; }));
    }

    // A new page: its mode menu again, whose cancel leads back to the map.
    ASSERT_TRUE(ui->click(u"sequenceMenuCancel"_qs));
    EXPECT_TRUE(showsPage(u"gardenMapPage"_qs));
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}
