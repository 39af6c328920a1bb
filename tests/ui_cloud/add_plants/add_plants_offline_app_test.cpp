// Adding a checked table in the started app with no connection: "Add all" stores the
// plants on the device at once and opens the garden's page, and they reach the local cloud
// once the connection is back.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "support/app_run.h"
#include "support/ui_harness.h"
#include "ui_cloud/garden_in_app.h"

#include "app/connectivity/connectivity_cubit.h"
#include "app/connectivity/network_status_source.h"
#include "app/router/app_router.h"
#include "app/startup/app_startup.h"
#include "application/garden/garden_bloc.h"
#include "domain/repositories/plant_repository.h"
#include "presentation/shared/plant_variant.h"

#include <QQuickItem>
#include <QTemporaryDir>

#include <algorithm>

namespace app = hortana::app;
namespace application = hortana::application;
namespace domain = hortana::domain;
using hortana::test::UiHarness;

namespace {

// Runs the started app against the local cloud and switches its connection off and on through a
// network source the test controls. The order matters: the account, the garden and the plant
// catalogue have to be on the device before the connection goes, because the table is checked
// without the cloud. The result is then read in two places, first from the garden bloc, which
// shows what the device stored, and after reconnecting from the cloud's own table.
class AddPlantsOfflineAppTest : public hortana::test::CloudClientTest
{
protected:
    // Whether the device's catalogue holds a plant of that Latin name.
    static bool catalogueHolds(domain::PlantRepository &plants, const QString &latin)
    {
        // The catalogue arrives in the background, so the whole list is read again until the name
        // appears or a minute has passed. A read that fails counts as not there yet.
        return UiHarness::waitFor(
            [&] {
                const domain::Result<QList<domain::Plant>> all = QCoro::waitFor(plants.getAll());
                return all && std::any_of(all->cbegin(), all->cend(),
                                          [&](const domain::Plant &p) { return p.name_latin() == latin; });
            },
            60000);
    }
};

} // namespace

TEST_F(AddPlantsOfflineAppTest, OfflineAddAllStoresTheTableOnTheDeviceOpensTheGardenAndTheCloudGetsItLater)
{
    const auto seeder = client();
    const hortana::test::TestUser user = signedInUser(*seeder, u"add-plants-offline"_qs, Json::object());
    QTemporaryDir dir;
    const auto run = hortana::test::AppRun::startSignedIn(env(), dir.path(), user.email, user.password);
    ASSERT_TRUE(run->reaches(u"HomeRoute"_qs)) << run->top().toStdString();
    app::AppStartup &startup = *run->startup;
    UiHarness &ui = *run->ui;
    const auto gardens = startup.services().get<application::GardenBloc>();
    const std::optional<domain::Garden> garden = hortana::test::firstGarden(*gardens, ui, u"Birnengarten"_qs);
    ASSERT_TRUE(garden && garden->id());
    ASSERT_TRUE(catalogueHolds(*startup.services().get<domain::PlantRepository>(), u"Pyrus communis"_qs));

    // An empty list means no connection at all. The app learns of it through its cubit, so the
    // test waits for that before it opens the page.
    run->network->set(QList<app::ConnectivityResult>{});
    const auto connectivity = startup.services().get<app::ConnectivityCubit>();
    ASSERT_TRUE(UiHarness::waitFor([&] { return connectivity->isOffline(); }));

    app::AppRouter &router = startup.router();
    ASSERT_TRUE(router.navigate(u"AddPlantsFromTableRoute"_qs,
                                {{u"garden"_qs, hortana::presentation::gardenRouteMap(*garden)}}));
    // An enabled button is not enough: while the router's stack is busy the page is still moving
    // into place, and a click could miss.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        QQuickItem *check = ui.item(u"checkTable"_qs);
        return check && check->isVisible() && check->isEnabled()
               && !ui.item(u"routerStack"_qs)->property("busy").toBool();
    }));
    // Two blanks separate the columns, so the single blank inside the Latin name stays part of it.
    // The 2 becomes the number of copies checked below.
    ASSERT_TRUE(ui.type(ui.item(u"tableField"_qs), u"Pyrus communis  2  4"_qs));
    ASSERT_TRUE(ui.click(u"checkTable"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] {
        QQuickItem *addAll = ui.item(u"batchAddAll"_qs);
        return addAll && addAll->isVisible();
    }));
    ui.screenshot(u"add_plants/offline_table_checked"_qs);
    ASSERT_TRUE(ui.click(u"batchAddAll"_qs));

    ASSERT_TRUE(UiHarness::waitFor([&] { return router.topRouteName() == u"GardenDetailRoute"_qs; }))
        << router.topRouteName().toStdString();
    EXPECT_EQ(router.stack().last().args.value(u"gardenId"_qs).toLongLong(), *garden->id());
    // The entry just below the top of the stack, so the garden was opened over the table page and
    // did not replace it.
    EXPECT_EQ(router.stack().at(router.stack().size() - 2).name, u"AddPlantsFromTableRoute"_qs)
        << "the table page stays beneath";
    const std::optional<domain::Garden> filled = hortana::test::listedGarden(*gardens, u"Birnengarten"_qs, 1);
    ASSERT_TRUE(filled) << "the bloc lists the pear";
    const domain::GardenPlant &pear = filled->gardenPlants().first();
    EXPECT_EQ(pear.plant().name_latin(), u"Pyrus communis"_qs);
    EXPECT_EQ(pear.fields().copies, 2);
    ASSERT_TRUE(pear.id().has_value());
    EXPECT_LT(*pear.id(), 0) << "stored on the device only";

    run->network->set(QList{app::ConnectivityResult::ethernet});
    EXPECT_TRUE(UiHarness::waitFor(
        [&] {
            // Asks the cloud's database directly, past the app. The count has to be exactly 1, so
            // a pear that was sent twice would not pass either.
            return sqlValue(u"SELECT count(*) FROM public.\"gardenPlants\" WHERE garden_id = %1 AND copies = 2"_qs.arg(
                       *garden->id()))
                   == u"1";
        },
        60000))
        << "the cloud's garden holds the pear once the connection is back";
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
