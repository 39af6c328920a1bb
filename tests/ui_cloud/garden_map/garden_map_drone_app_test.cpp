// The started app on the local cloud reaches the drone photos of a garden's map: the
// add-photo action on the map page and the garden's drone photo in the layer panel.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "support/app_run.h"
#include "support/ui_harness.h"

#include "application/garden/garden_bloc.h"
#include "presentation/drone/garden_drone_layers.h"
#include "presentation/garden_map/garden_map_opener.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

namespace application = hortana::application;
namespace domain = hortana::domain;
using hortana::presentation::GardenDroneLayers;
using hortana::test::UiHarness;

namespace {

class GardenMapDroneAppTest : public hortana::test::CloudClientTest
{
protected:
    qint64 m_layer = 0;
};

} // namespace

TEST_F(GardenMapDroneAppTest, TheDemoGardensMapOffersTheAddPhotoActionAndListsItsDronePhoto)
{
    // An account of the test's own with a copy of the demo garden: the drone photo
    // added below shows in no other test's garden.
    const hortana::test::TestUser me = signedInUser(*client(), u"drone-app"_qs, Json::object());
    (void)sqlValue(u"SELECT seed.demo_garden('%1')"_qs.arg(me.id));
    QTemporaryDir dir;
    const auto run = hortana::test::AppRun::startSignedIn(env(), dir.path(), me.email, me.password);
    UiHarness &ui = *run->ui;
    ASSERT_TRUE(run->reaches(u"HomeRoute"_qs)) << run->top().toStdString();
    const std::optional<domain::Garden> demo = run->loadedGarden(u"Demo-Waldgarten"_qs);
    ASSERT_TRUE(demo.has_value());
    m_layer = sqlValue(u"INSERT INTO garden_layers (garden_id, type, title, subtitle, geodata, display_order) VALUES "
                       "(%1, 'drone_image', 'Befliegung Mai', 'nowhere/garden%1/none.jpg', "
                       "'{\"type\":\"Point\",\"coordinates\":[11.5,48.0]}', 0) RETURNING id"_qs.arg(*demo->id()))
                  .toLongLong();

    EXPECT_EQ(hortana::presentation::GardenMapOpener::open({{u"id"_qs, *demo->id()}}), u"map");
    ASSERT_TRUE(run->reaches(u"GardenMapRoute"_qs));
    ASSERT_TRUE(ui.waitForItem(u"gardenPlantsMap"_qs, 10000));
    QQuickItem *add = ui.item(u"addDronePhoto"_qs);
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(add->isVisible());
    EXPECT_TRUE(add->isEnabled());
    auto *drones = ui.item(u"gardenPlantsMap"_qs)->property("droneLayers").value<GardenDroneLayers *>();
    ASSERT_NE(drones, nullptr);
    ASSERT_TRUE(UiHarness::waitFor([&] { return drones->layers().size() == 1; }, 20000));
    ASSERT_TRUE(UiHarness::waitFor([&] { return !ui.item(u"routerStack"_qs)->property("busy").toBool(); }));

    ASSERT_TRUE(ui.click(u"layerPanel"_qs));
    const QString rowName = u"drone-row-"_qs + QString::number(m_layer);
    ASSERT_TRUE(ui.waitForItem(rowName));
    EXPECT_TRUE(UiHarness::waitFor([&] { return ui.item(rowName) && ui.item(rowName)->isVisible(); }));
    ui.screenshot(u"app_garden_map_drone_row"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
