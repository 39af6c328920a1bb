// The round buttons over the garden map as a user sees and presses them: the
// contour and wetness looks per mode, the label and season pickers, and the
// position buttons' messages.
#include "app/navigation/snack_bar_queue.h"
#include "presentation/core/snack_bars.h"
#include "presentation/map/marker_layer.h"
#include "ui/garden_map/garden_map_scene_fixture.h"

#include <QQuickItem>
#include <QSignalSpy>

using namespace hortana::presentation;
using namespace hortana::test::gardenmap;
using hortana::test::UiHarness;

namespace {

class GardenMapControlsTest : public GardenMapSceneFixture
{
protected:
    void SetUp() override
    {
        GardenMapSceneFixture::SetUp();
        queue = std::make_shared<hortana::app::SnackBarQueue>(std::make_shared<hortana::test::FakeScheduler>());
        QObject::connect(queue.get(), &hortana::app::SnackBarQueue::currentChanged, queue.get(), [this] {
            if (queue->current())
                shown.append(queue->current()->text);
        });
        SnackBars::install(queue, nullptr, nullptr);
    }
    void TearDown() override
    {
        GardenMapSceneFixture::TearDown();
        SnackBars::install(nullptr, nullptr, nullptr);
    }

    void openWithTerrain()
    {
        open(garden(7, {gardenPlant({.id = 1, .catalogue = plant(1, u"Apfel"_qs), .diameter = 5})}, squareBoundary()));
    }

    [[nodiscard]] QString glyph(const char *control) const
    {
        return ui->item(QString::fromLatin1(control))->property("glyph").toString();
    }
    [[nodiscard]] QColor fill(const char *control) const
    {
        return ui->item(QString::fromLatin1(control))->property("fill").value<QColor>();
    }
    [[nodiscard]] QString tip(const char *control) const
    {
        return ui->item(QString::fromLatin1(control))->property("tip").toString();
    }

    std::shared_ptr<hortana::app::SnackBarQueue> queue;
    QStringList shown;
};

} // namespace

TEST_F(GardenMapControlsTest, ContourAndWetnessButtonsShowTheirMode)
{
    openWithTerrain();
    struct Contour
    {
        const char *glyph;
        const char *colour;
        const char *tip;
    };
    const Contour contours[] = {{"landscape", "#9E9E9E", "Contour lines off"},
                                {"landscape", "#009688", "7 contour lines"},
                                {"terrain", "#F44336", "Contour lines by zoom (1/3/5/10 m)"}};
    for (int mode = 0; mode < 3; ++mode) {
        EXPECT_EQ(state->contourMode(), mode);
        EXPECT_EQ(glyph("toggleContourMode"), QLatin1String(contours[mode].glyph));
        EXPECT_EQ(fill("toggleContourMode"), QColor(QLatin1String(contours[mode].colour)));
        EXPECT_EQ(tip("toggleContourMode"), QString::fromUtf8(contours[mode].tip));
        if (mode > 0) {
            state->onContourStatistics(212, 236, {212, 216, 220, 224, 228, 232, 236});
            settle();
            ui->screenshot(u"garden_map_contour_mode_%1"_qs.arg(mode));
        }
        ASSERT_TRUE(ui->click(u"toggleContourMode"_qs));
    }
    EXPECT_EQ(state->contourMode(), 0);
    EXPECT_FALSE(ui->item(u"contourPill"_qs)->isVisible());

    const char *wetGlyphs[] = {"water_drop", "water_drop", "water", "layers"};
    const char *wetColours[] = {"#9E9E9E", "#1E88E5", "#283593", "#00796B"};
    const char *wetTips[] = {"Show wet and dry zones", "Wet/dry (relief) – again for TWI",
                             "Wet/dry (TWI) – again for combined", "Wet/dry (relief + TWI combined) – again to turn off"};
    for (int mode = 0; mode < 4; ++mode) {
        EXPECT_EQ(state->wetnessMode(), mode);
        EXPECT_EQ(glyph("toggleWetnessMode"), QLatin1String(wetGlyphs[mode]));
        EXPECT_EQ(fill("toggleWetnessMode"), QColor(QLatin1String(wetColours[mode])));
        EXPECT_EQ(tip("toggleWetnessMode"), QString::fromUtf8(wetTips[mode]));
        ui->screenshot(u"garden_map_wetness_mode_%1"_qs.arg(mode));
        ASSERT_TRUE(ui->click(u"toggleWetnessMode"_qs));
    }
    EXPECT_EQ(state->wetnessMode(), 0);
}

TEST_F(GardenMapControlsTest, TerrainButtonsAreShownWithTheOtherControls)
{
    open(garden(7, {gardenPlant({.id = 1})}));
    EXPECT_TRUE(ui->item(u"toggleContourMode"_qs)->isVisible());
    EXPECT_TRUE(ui->item(u"toggleWetnessMode"_qs)->isVisible());
    EXPECT_TRUE(ui->item(u"plantMode"_qs)->isVisible());
    EXPECT_TRUE(ui->item(u"toggleGridMode"_qs)->isVisible());
}

TEST_F(GardenMapControlsTest, TheContourPillShowsLoadingAndTheRange)
{
    openWithTerrain();
    ASSERT_TRUE(ui->click(u"toggleContourMode"_qs));
    state->onContoursLoading(true);
    settle();
    EXPECT_TRUE(ui->item(u"contourPill"_qs)->isVisible());
    EXPECT_EQ(ui->item(u"contourPillText"_qs)->property("text").toString(), u"Höhenlinien werden berechnet …");
    ui->screenshot(u"garden_map_contour_pill_loading"_qs);
    state->onContoursLoading(false);
    state->onContourStatistics(212.3, 235.8, {215, 219, 223, 227, 231, 233, 235});
    settle();
    EXPECT_EQ(ui->item(u"contourPillText"_qs)->property("text").toString(), u"7 Höhenlinien · 212–236 m");
    ui->screenshot(u"garden_map_contour_pill"_qs);
}

TEST_F(GardenMapControlsTest, TheLabelPickerListsEveryModeAndPicksOne)
{
    openWithTerrain();
    ASSERT_TRUE(ui->click(u"toggleLabelMode2"_qs));
    ASSERT_TRUE(ui->waitForItem(u"labelModePickerList"_qs));
    ui->settlePopups();
    const QStringList expected = {u"tLABEL_NONE"_qs,       u"tLABEL_COMMON"_qs,     u"tLABEL_VARIANT"_qs,
                                  u"tLABEL_LATIN"_qs,      u"tLABEL_ID"_qs,         u"tLABEL_DISPLAY_CODE"_qs,
                                  u"tLABEL_TYPEICON"_qs,   u"tLABEL_POLLINATION"_qs, u"tLABEL_ROOT"_qs,
                                  u"tSHADOWTOLERANCE"_qs,  u"tGROWRATE"_qs,         u"tLABEL_EDIBLE"_qs,
                                  u"tLABEL_HARVEST"_qs,    u"tLABEL_RATING"_qs,     u"tLABEL_HONEY"_qs,
                                  u"tLABEL_ENERGY"_qs,     u"tLABEL_MONEY"_qs};
    EXPECT_EQ(ui->item(u"labelModePickerList"_qs)->property("model").toStringList(), expected);
    ui->screenshot(u"garden_map_label_picker"_qs);
    QSignalSpy changed(state, &State::changed);
    ASSERT_TRUE(ui->click(u"choice_tLABEL_LATIN"_qs));
    ui->settlePopups();
    EXPECT_EQ(state->labelMode(), MarkerLabelMode::latin);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_FALSE(ui->openPopup(u"labelModePicker"_qs));
}

TEST_F(GardenMapControlsTest, TheSeasonPickerOffersFourSeasons)
{
    openWithTerrain();
    ASSERT_TRUE(ui->click(u"setShadowMode"_qs));
    ASSERT_TRUE(ui->waitForItem(u"shadowModePickerList"_qs));
    ui->settlePopups();
    EXPECT_EQ(ui->item(u"shadowModePickerList"_qs)->property("model").toStringList(),
              (QStringList{u"tSHADOW_WINTER"_qs, u"tSHADOW_EQUINOX"_qs, u"tSHADOW_SUMMER"_qs, u"tSHADOW_NONE"_qs}));
    ASSERT_TRUE(ui->click(u"choice_tSHADOW_WINTER"_qs));
    ui->settlePopups();
    EXPECT_EQ(state->season(), MapSeason::winterSolstice);
    settle();
    ui->screenshot(u"garden_map_winter_shadows"_qs);
}

TEST_F(GardenMapControlsTest, PositionButtonsTellWhatTheyDid)
{
    openWithTerrain();
    const double lat = map->latitude(), lng = map->longitude();
    ASSERT_TRUE(ui->click(u"centerLocation"_qs));
    EXPECT_EQ(shown, QStringList{u"Please turn on location first"_qs});
    EXPECT_EQ(queue->current()->durationMs, 1000);
    EXPECT_EQ(map->latitude(), lat);
    EXPECT_EQ(map->longitude(), lng);

    shown.clear();
    queue->hideCurrent(true);
    ASSERT_TRUE(ui->click(u"toggleLocation"_qs));
    ASSERT_TRUE(UiHarness::waitFor([this] { return state->trackingLocation(); }));
    ASSERT_TRUE(UiHarness::waitFor([this] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown.last(), u"Location on");
    queue->hideCurrent(true);
    ASSERT_TRUE(ui->click(u"toggleLocation"_qs));
    EXPECT_FALSE(state->trackingLocation());
    EXPECT_EQ(shown.last(), u"Location off");
}

// --- many plants and the seasons -------------------------------------------------

namespace {

QList<hortana::domain::GardenPlant> demoPlants()
{
    using hortana::domain::PlantLayer;
    using hortana::domain::PlantStatus;
    QList<hortana::domain::GardenPlant> list;
    const auto tree = [](qint64 id, const char *name, const char *growtype, bool evergreen, int tolerance) {
        hortana::domain::PlantArgs args;
        args.growtype = QString::fromLatin1(growtype);
        args.category = u"B1"_qs;
        args.evergreen = evergreen;
        args.shadowtolerance = tolerance;
        args.height = 6;
        return hortana::domain::Plant(id, QString::fromLatin1(name), QString::fromLatin1(name) + u" latina"_qs, args);
    };
    list.append(gardenPlant({.id = 1, .catalogue = tree(1, "Apfel", "B", false, 3), .points = {{49.87225, 8.65125}}, .diameter = 6}));
    list.append(gardenPlant({.id = 2, .catalogue = tree(2, "Walnuss", "B", false, 4), .points = {{49.87232, 8.65145}},
                             .diameter = 8, .status = PlantStatus::idea, .layer = PlantLayer::A, .isPlanted = false}));
    list.append(gardenPlant({.id = 3, .catalogue = tree(3, "Johannisbeere", "S", false, 2),
                             .points = {{49.87214, 8.65120}, {49.87214, 8.65124}, {49.87214, 8.65128}}, .diameter = 1.5,
                             .layer = PlantLayer::C}));
    list.append(gardenPlant({.id = 4, .catalogue = tree(4, "Hainbuche", "S", false, 3),
                             .points = {{49.87236, 8.65113}, {49.87237, 8.65135}, {49.87236, 8.65157}}, .diameter = 1,
                             .hedge = true}));
    list.append(gardenPlant({.id = 5, .catalogue = tree(5, "Haselnuss", "S", false, 2), .points = {{49.87218, 8.65150}},
                             .diameter = 4, .status = PlantStatus::inpot, .layer = PlantLayer::C}));
    list.append(gardenPlant({.id = 6, .catalogue = tree(6, "Eibe", "B", true, 4), .points = {{49.87220, 8.65138}},
                             .diameter = 3, .layer = PlantLayer::B}));
    return list;
}

hortana::domain::Json demoBoundary()
{
    using hortana::domain::Json;
    return Json{{"paths", Json::array({ring({{49.87210, 8.65110}, {49.87210, 8.65160}, {49.87240, 8.65160}, {49.87240, 8.65110}})})}};
}

} // namespace

TEST_F(GardenMapControlsTest, TheDemoGardenInThreeSeasons)
{
    open(garden(31, demoPlants(), demoBoundary()), {1000, 760});
    state->resetToInitialView();
    for (MapSeason season : {MapSeason::winterSolstice, MapSeason::equinox, MapSeason::summerSolstice}) {
        state->selectSeason(int(season));
        settle();
        EXPECT_EQ(qobject_cast<MarkerLayer *>(ui->item(u"shadowLayer"_qs))->count(), 10);
        ui->screenshot(u"garden_map_demo_%1"_qs.arg(mapSeasonName(season)));
    }
}

TEST_F(GardenMapControlsTest, FiveThousandPlantsZoomedOutDrawNoOverlappingLabels)
{
    QList<hortana::domain::GardenPlant> many;
    const int side = 71;
    const double step = 2.5 / 111320.0;
    for (int i = 0; i < 5000; ++i) {
        many.append(gardenPlant({.id = i + 1, .catalogue = plant(1 + i % 7, u"Pflanze %1"_qs.arg(1 + i % 7)),
                                 .points = {{50.0 + (i / side - side / 2.0) * step, 10.0 + (i % side - side / 2.0) * step / 0.643}},
                                 .diameter = 1.0 + (i % 4) * 0.5, .layer = hortana::domain::PlantLayer(i % 10)}));
    }
    open(garden(32, many), {1000, 760});
    map->moveTo(50.0, 10.0, 17.0);
    scheduler.advance(100);
    settle();
    auto *labels = qobject_cast<MarkerLayer *>(ui->item(u"labelLayer"_qs));
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->count(), 5000);
    const auto &boxes = labels->builtBoxes();
    ASSERT_GT(boxes.size(), 10u);
    EXPECT_LT(boxes.size(), 5000u);
    for (size_t a = 0; a < boxes.size(); ++a)
        for (size_t b = a + 1; b < boxes.size(); ++b)
            ASSERT_FALSE(boxes[a].intersects(boxes[b])) << a << " " << b;
    ui->screenshot(u"garden_map_5000_plants"_qs);
}
