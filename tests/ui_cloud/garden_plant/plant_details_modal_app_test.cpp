// Adding plants through the add-plant modal in the started app on the local cloud: three
// duplicates reach the garden bloc and the cloud's garden as three rows, the garden's name
// is kept as the last one used, a care event of one of them is stored in the cloud, and
// offline the guarded entry opens nothing.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "support/app_run.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"
#include "ui_cloud/garden_in_app.h"

#include "app/connectivity/connectivity_cubit.h"
#include "app/connectivity/network_status_source.h"
#include "app/startup/app_startup.h"
#include "application/garden/garden_bloc.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/garden_plant/garden_plant_events_model.h"
#include "presentation/garden_plant/garden_plant_handle.h"

#include <QSignalSpy>

#include <QQuickItem>
#include <QTemporaryDir>

namespace app = hortana::app;
namespace application = hortana::application;
namespace domain = hortana::domain;
namespace statsui = hortana::test::statsui;
using hortana::presentation::GardenPlantHandle;
using hortana::test::UiHarness;

using PlantDetailsModalAppTest = hortana::test::CloudClientTest;

TEST_F(PlantDetailsModalAppTest, ThreeDuplicatesBecomeThreeRowsAndOfflineNothingOpens)
{
    const auto seeder = client();
    // Past the onboarding, and on the start-up's first page: the onboarding's
    // profile page would come over the dialog at a moment of its own.
    const hortana::test::TestUser user = signedInUser(*seeder, u"plant-modal"_qs, Json::object());
    QTemporaryDir dir;
    const auto run = hortana::test::AppRun::startSignedIn(env(), dir.path(), user.email, user.password);
    ASSERT_TRUE(run->reaches(u"HomeRoute"_qs)) << run->top().toStdString();
    app::ManualNetworkStatusSource &network = *run->network;
    app::AppStartup &startup = *run->startup;
    UiHarness &ui = *run->ui;
    const auto gardens = startup.services().get<application::GardenBloc>();
    const std::optional<domain::Garden> garden = hortana::test::firstGarden(*gardens, ui, u"Beerengarten"_qs);
    ASSERT_TRUE(garden && garden->id());

    domain::PlantArgs args;
    args.age_max = 30;
    args.width = domain::Number(2.0);
    args.category = u"C"_qs;
    const domain::Plant currant(77, u"Johannisbeere"_qs, u"Ribes rubrum"_qs, args);
    GardenPlantHandle plant(*garden, domain::GardenPlant(*garden->id(), currant));
    QString error;
    QQuickItem *opener = statsui::place(ui,
                                        "import QtQuick\nimport Hortana.GardenPlant\n"
                                        "Item { id: root; anchors.fill: parent; property var result: null; property int calls: 0\n"
                                        " function open(plant) { PlantDetailsModal.openAddPlantDetailsModalGuarded(root,"
                                        " {alterExistingPlant: false, garden: plant, plant: plant},"
                                        " r => { result = r; calls++ }) } }\n",
                                        &error);
    ASSERT_NE(opener, nullptr) << error.toStdString();
    const auto open = [&] {
        return QMetaObject::invokeMethod(opener, "open", Q_ARG(QVariant, QVariant::fromValue(static_cast<QObject *>(&plant))));
    };

    ASSERT_TRUE(open());
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"plantDetailsDialog"_qs) != nullptr; }));
    ASSERT_TRUE(ui.type(statsui::findItem(ui, u"duplicatesCounterInput"_qs), u"3"_qs));
    ui.screenshot(u"app_plant_details_modal_three"_qs);
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"plantDetailsSave"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return opener->property("calls").toInt() == 1; }));
    auto *last = qobject_cast<GardenPlantHandle *>(opener->property("result").value<QObject *>());
    ASSERT_NE(last, nullptr) << "the dialog closes with the last plant built";
    EXPECT_EQ(last->name(), u"Johannisbeere");

    const std::optional<domain::Garden> filled = hortana::test::listedGarden(*gardens, u"Beerengarten"_qs, 3);
    ASSERT_TRUE(filled) << "the bloc lists three plants";
    EXPECT_TRUE(UiHarness::waitFor(
        [&] {
            return sqlValue(u"SELECT count(*) FROM public.\"gardenPlants\" WHERE garden_id = %1"_qs.arg(*garden->id()))
                   == u"3";
        },
        60000))
        << "the cloud's garden holds three rows";
    const auto store = startup.services().get<hortana::infrastructure::KeyValueStore>();
    EXPECT_EQ(store->getString(u"last_used_garden_name"_qs), u"Beerengarten"_qs);

    // A care event of one of them reaches the cloud and comes back with the cloud's id.
    // The bloc may still list the temporary ids: the cloud's row names the plant.
    const std::optional<qint64> plantId =
        sqlValue(u"SELECT min(id) FROM public.\"gardenPlants\" WHERE garden_id = %1"_qs.arg(*garden->id())).toLongLong();
    ASSERT_TRUE(plantId && *plantId > 0);
    hortana::presentation::GardenPlantEventsModel events;
    events.setGardenPlantId(*plantId);
    QSignalSpy saved(&events, &hortana::presentation::GardenPlantEventsModel::saved);
    events.record(u"blossom_start"_qs);
    ASSERT_TRUE(saved.count() == 1 || saved.wait(15000));
    ASSERT_FALSE(events.rows().isEmpty());
    EXPECT_EQ(events.rows().last().toMap().value(u"type"_qs).toString(), u"blossom_start");
    EXPECT_GT(events.rows().last().toMap().value(u"id"_qs).toLongLong(), 0);
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM public.\"gardenPlant_events\" WHERE gardenplant_id = %1"_qs.arg(*plantId)),
              u"1");

    // Offline the guarded entry says so and opens nothing.
    network.set(QList<app::ConnectivityResult>{});
    const auto connectivity = startup.services().get<app::ConnectivityCubit>();
    ASSERT_TRUE(UiHarness::waitFor([&] { return connectivity->isOffline(); }, 20000));
    ASSERT_TRUE(open());
    EXPECT_EQ(opener->property("calls").toInt(), 2);
    EXPECT_EQ(opener->property("result").value<QObject *>(), nullptr);
    EXPECT_EQ(ui.openPopup(u"plantDetailsDialog"_qs), nullptr);
}
