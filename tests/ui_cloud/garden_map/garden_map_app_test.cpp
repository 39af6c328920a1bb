// The demo account's garden on its map in the started app on the local cloud: the
// seeded garden opens on the map page from the map opener with its boundary, the
// crowns and labels of its plants and the map's controls.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "support/app_run.h"
#include "support/ui_harness.h"

#include "application/garden/garden_bloc.h"
#include "presentation/garden_map/garden_map_opener.h"
#include "presentation/garden_map/garden_plants_map_state.h"
#include "presentation/map/marker_layer.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

namespace application = hortana::application;
namespace domain = hortana::domain;
using hortana::presentation::GardenPlantsMapState;
using hortana::presentation::MarkerLayer;
using hortana::test::UiHarness;

namespace {

class GardenMapAppTest : public hortana::test::CloudClientTest
{
};

} // namespace

TEST_F(GardenMapAppTest, TheDemoGardenOpensOnItsMapWithBoundaryCrownsAndLabels)
{
    QTemporaryDir dir;
    const auto run = hortana::test::AppRun::startSignedIn(env(), dir.path(), env().demoEmail, env().demoPassword);
    UiHarness &ui = *run->ui;
    ASSERT_TRUE(run->reaches(u"HomeRoute"_qs)) << run->top().toStdString();
    const std::optional<domain::Garden> demo = run->loadedGarden(
        u"Demo-Waldgarten"_qs, [](const domain::Garden &garden) { return garden.gardenPlants().size() == 7; });
    ASSERT_TRUE(demo.has_value()) << "the seeded demo garden with its seven plants";

    EXPECT_EQ(hortana::presentation::GardenMapOpener::open({{u"id"_qs, *demo->id()}}), u"map");
    ASSERT_TRUE(run->reaches(u"GardenMapRoute"_qs));
    ASSERT_TRUE(ui.waitForItem(u"gardenMapPage"_qs, 10000));
    auto *state = ui.item(u"gardenMapPage"_qs)->property("mapState").value<GardenPlantsMapState *>();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(UiHarness::waitFor([&] { return state->markerBuilds() > 0 && state->layerCount() == 0; }, 20000));
    ASSERT_TRUE(UiHarness::waitFor([&] { return !ui.item(u"routerStack"_qs)->property("busy").toBool(); }));

    EXPECT_TRUE(state->borderShown());
    EXPECT_EQ(state->borderRings().size(), 1);
    // A crown per point: five single plants (the dead one in black), three copies and the
    // hedge's three points.
    const QVariantMap counts = state->markerCounts();
    EXPECT_EQ(counts[u"crowns"_qs].toInt(), 11);
    EXPECT_EQ(counts[u"hedges"_qs].toInt(), 1);
    EXPECT_GT(qobject_cast<MarkerLayer *>(ui.item(u"labelLayer"_qs))->count(), 0);
    for (const char *control : {"zoomIn", "zoomOut", "toggleGridMode", "toggleMapStyle", "toggleLabelMode",
                                "toggleMeasureMode", "toggleLocation", "centerLocation"})
        EXPECT_TRUE(ui.item(QString::fromLatin1(control))->isVisible()) << control;
    EXPECT_EQ(ui.item(u"gardenMapTitle"_qs)->property("text").toString(), u"Garden map – Demo-Waldgarten");
    ui.screenshot(u"app_garden_map_demo"_qs);

    // A marker opens the plant's sheet; the eye opens the layer panel; the filter its sheet.
    state->handlePlantTap(u"0"_qs);
    ASSERT_TRUE(ui.settlePopups());
    QObject *sheet = ui.openPopup(u"gardenPlantBottomSheet"_qs);
    ASSERT_NE(sheet, nullptr);
    ui.screenshot(u"app_garden_map_plant_sheet"_qs);
    QMetaObject::invokeMethod(sheet, "close");
    ASSERT_TRUE(ui.settlePopups());
    ASSERT_TRUE(ui.click(u"layerPanel"_qs));
    ASSERT_TRUE(ui.waitForItem(u"layerVisibilityPanel"_qs));
    ui.screenshot(u"app_garden_map_layer_panel"_qs);
    ASSERT_TRUE(ui.click(u"layerPanelClose"_qs));
    ASSERT_TRUE(ui.click(u"gardenMapFilter"_qs));
    ASSERT_TRUE(ui.settlePopups());
    ASSERT_NE(ui.openPopup(u"gardenFilterPanel"_qs), nullptr);
    ui.screenshot(u"app_garden_map_filter_sheet"_qs);
    ASSERT_TRUE(ui.click(u"gardenMapFilter"_qs));
    ASSERT_TRUE(ui.settlePopups());

    // The planting switch lays planting mode over the map, starting with the category sheet.
    ASSERT_TRUE(ui.click(u"plantMode"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"categorySelector"_qs) != nullptr; }));
    ui.screenshot(u"app_garden_map_planting_categories"_qs);
    QMetaObject::invokeMethod(ui.openPopup(u"categorySelector"_qs), "choose", Q_ARG(QVariant, u"growType"_qs),
                              Q_ARG(QVariant, QString()));
    ASSERT_TRUE(ui.settlePopups());
    ASSERT_TRUE(ui.waitForItem(u"plantingModeWrapper"_qs));
    ui.screenshot(u"app_garden_map_planting"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
