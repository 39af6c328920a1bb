// The plant details sheet's administrator entry "Storage-Inhalt ansehen" opens the storage
// overview of that plant, which without a cloud says it could not load.
#include "presentation/admin_photos/admin_photo_backend.h"
#include "support/ui_harness.h"
#include "ui/home/home_fixture.h"

#include <QQuickItem>

using namespace hortana;
using test::UiHarness;

// Loads the sheet's administrator entries for one plant, clicks the storage entry and checks the
// overview that opens. An admin photo backend with nothing set is installed before the page loads,
// so the listing ends in an error text while the path line is still filled.
TEST(PlantStorageEntryTest, TheDetailsSheetEntryOpensThePlantsStorageOverview)
{
    presentation::AdminPhotoBackend backend;
    presentation::AdminPhotoBackend::install(backend);
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.PlantEditors"_qs, u"PlantAdminSheetEntries"_qs,
                            {{u"plant"_qs, QVariantMap{{u"id"_qs, 77}, {u"name_latin"_qs, u"Prunus avium"_qs}}}},
                            {480, 640}))
        << ui.errors().join(u'\n').toStdString();
    ASSERT_TRUE(ui.click(u"sheetAdminStorage"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"plantStorageOverviewSheet"_qs) != nullptr; }));
    // The message item may be missing or hold other text at first, so both are polled. Only the
    // prefix is compared, leaving the error detail free.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        QQuickItem *message = test::homeui::findVisible(ui, u"storageOverviewMessage"_qs);
        return message && message->property("text").toString().startsWith(u"Fehler beim Laden:\n"_qs);
    }));
    // Both parts come from the plant map given to the page: the Latin name, then the folder built
    // from id 77.
    EXPECT_EQ(test::homeui::findVisible(ui, u"storageOverviewPath"_qs)->property("text").toString(),
              u"Prunus avium · plant-images/77/"_qs);
    ui.screenshot(u"admin_storage_overview_failed_load"_qs);
    presentation::AdminPhotoBackend::install(std::nullopt);
}
