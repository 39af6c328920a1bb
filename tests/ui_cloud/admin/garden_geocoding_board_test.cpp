// The admin board's garden geocoding on a cloud of its own and the map-services stand-in:
// the button runs one geocoding at a time and says when it has finished.
#include "app/navigation/snack_bar_queue.h"
#include "integration/cloud_client/cloud_client_fixture.h"
#include "presentation/admin/admin_cloud.h"
#include "presentation/core/snack_bars.h"
#include "support/map_services_stand_in.h"
#include "support/ui_harness.h"

#include <QQuickItem>

using namespace hortana;
using presentation::SnackBars;
using test::MapServicesStandIn;
using test::UiHarness;

namespace {

// Fixture that wires the board to a local map service and a readable snack bar queue. The wiring
// goes through process-wide installs and an environment variable, so whatever SetUp puts in place,
// TearDown has to take out again.
class GardenGeocodingBoardTest : public test::OwnCloudTest
{
protected:
    void SetUp() override
    {
        OwnCloudTest::SetUp();
        // Must be running before its host is put into the environment below. A failed ASSERT in
        // SetUp skips the test body, while TearDown still runs.
        ASSERT_TRUE(standIn.start());
        // The board's geocoder asks the installation's Nominatim host: here the stand-in.
        qputenv("HORTANA_NOMINATIM_URL", standIn.hosts().nominatim.toUtf8());
        cloud = client();
        const test::TestUser admin = signedInUser(*cloud, u"geocoding-board-admin"_qs);
        sql(u"UPDATE users SET role = 'admin' WHERE id = '%1'"_qs.arg(admin.id));
        // Leaves no garden without coordinates behind, so the two requests counted in the test
        // belong to the two gardens it inserts itself.
        sql(u"DELETE FROM gardens WHERE lat IS NULL OR lon IS NULL"_qs);
        // The lambda keeps its own shared pointer, typed as the interface, so the client lives at
        // least as long as the installed function does.
        std::shared_ptr<infrastructure::CloudService> shared = cloud;
        presentation::installAdminCloud([shared] { return shared; });
        SnackBars::install(queue, nullptr, nullptr);
    }
    void TearDown() override
    {
        presentation::installAdminCloud(std::nullopt);
        SnackBars::install(nullptr, nullptr, nullptr);
        qunsetenv("HORTANA_NOMINATIM_URL");
    }

    MapServicesStandIn standIn;
    std::shared_ptr<infrastructure::SupabaseCloudService> cloud;
    std::shared_ptr<app::SnackBarQueue> queue = std::make_shared<app::SnackBarQueue>();
    UiHarness ui;
};

} // namespace

TEST_F(GardenGeocodingBoardTest, TheButtonGeocodesTheGardensOnceAndSaysWhenItHasFinished)
{
    const QString owner = signedInUser(*client(), u"geocoding-board-owner"_qs).id;
    // Both gardens are stored without lat and lon and with different postal codes, 10115 and
    // 64283, so a complete run shows up as two requests.
    const QString gardenId = sqlValue(u"INSERT INTO gardens (user_id, name, postal_code, country_code) "
                                      "VALUES ('%1', 'Hofgarten', '10115', 'DE') RETURNING id"_qs.arg(owner));
    const QString other = sqlValue(u"INSERT INTO gardens (user_id, name, postal_code, country_code) "
                                   "VALUES ('%1', 'Wiese', '64283', 'DE') RETURNING id"_qs.arg(owner));
    ASSERT_TRUE(ui.loadPage(u"Hortana.Admin"_qs, u"AdminControlsWidget"_qs, {}, {640, 400}))
        << ui.errors().join(u'\n').toStdString();
    QQuickItem *button = ui.item(u"adminGeocodeGardensButton"_qs);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->property("text").toString(), u"Geocode all gardens"_qs);
    ASSERT_TRUE(ui.click(button));
    // Waiting for exactly one request puts the second press in the middle of the run: one garden
    // has been asked for, the other has not.
    ASSERT_TRUE(UiHarness::waitFor([&] { return standIn.postalCodeRequestTotal() == 1; }));
    // Pressed again while the first run waits for its second request.
    ASSERT_TRUE(ui.click(button));
    ASSERT_TRUE(UiHarness::waitFor([&] { return queue->current().has_value(); }, 30000));
    EXPECT_EQ(queue->current()->text, u"Geocoding finished"_qs);
    ui.screenshot(u"admin/geocoding_finished"_qs);
    // Counted only after the finishing message. A second run started by the extra press would have
    // pushed the total past 2.
    EXPECT_EQ(standIn.postalCodeRequestTotal(), 2) << "the second press started no run of its own";
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM gardens WHERE id IN (%1, %2) AND lat IS NOT NULL AND lon IS NOT NULL"_qs
                           .arg(gardenId, other)),
              u"2"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
