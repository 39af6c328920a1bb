// The export pages' GeoJSON button as a user presses it: the garden's page writes all
// of the garden's placed plants, the single plant's page that plant only; the file is
// shared and the green message's action opens the export folder, after the page is gone.
#include "presentation/garden_export/geojson_export_action.h"
#include "presentation/shared/plant_variant.h"
#include "services/sharing/share_service.h"
#include "support/ui_harness.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

using hortana::domain::GardenPlant;
using hortana::domain::Json;
using hortana::presentation::GeoJsonExportAction;
using hortana::services::ScreenMessage;
using hortana::test::UiHarness;

namespace {

// Drives the GeoJSON export from a loaded page to the written file, with the app's services
// replaced by members of the fixture. SetUp installs a backend whose functions record shares,
// messages and opened folders; pressExport loads a page, clicks through to the button and waits
// for a share request. The tests then read the file named in that request and compare its features
// with the garden held by the fixture.
class SharesOfTheTest final : public hortana::services::ShareService
{
public:
    QCoro::Task<void> share(hortana::services::ShareRequest request) override
    {
        requests.append(request);
        co_return;
    }
    QList<hortana::services::ShareRequest> requests;
};

// A plant without `geo` has no position; the garden's export is expected to leave it out.
GardenPlant placedPlant(qint64 id, const char *name, std::optional<Json> geo)
{
    GardenPlant::Fields f;
    f.id = id;
    f.gardenId = 3;
    f.plant = hortana::domain::Plant(id, QString::fromLatin1(name), QString::fromLatin1(name) + u" latina"_qs);
    f.geoData = std::move(geo);
    return GardenPlant(f);
}

class GeoJsonExportPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        hortana::domain::Garden::Fields g;
        g.id = 3;
        g.name = u"Mein Garten"_qs;
        // Only plants 1 and 4 have a position, so the garden's file must hold two features.
        // pointObject takes the latitude first: (50.5, 10.75) is latitude 50.5, longitude 10.75.
        g.gardenPlants = {placedPlant(1, "Apfel", hortana::domain::GeoPoint::pointObject(50.25, 10.5)),
                          placedPlant(2, "Birne", std::nullopt),
                          placedPlant(4, "Quitte", hortana::domain::GeoPoint::pointObject(50.5, 10.75))};
        held = hortana::domain::Garden(g);
        GeoJsonExportAction::Backend b;
        // Any id but 3 finds no garden, so the page's route arguments must carry id 3.
        b.garden = [this](qint64 id) { return id == 3 ? std::optional(held) : std::nullopt; };
        b.shares = [this]() -> hortana::services::ShareService * { return &shares; };
        b.documentsDir = [this] { return documents.path(); };
        b.show = [this](ScreenMessage message) { messages.append(std::move(message)); };
        b.openFolder = [this](const QString &folder) { opened.append(folder); };
        // The placeholder comes back unfilled because the arguments are ignored here; the
        // exporting code has to put the garden's name in. Other keys stand for their own text.
        b.texts = [](const QString &key, const QVariantMap &) {
            return key == u"tGEOJSON_EXPORT_OF" ? u"GeoJSON export of {garden}"_qs : key;
        };
        GeoJsonExportAction::install(b);
    }
    void TearDown() override
    {
        // The page goes first, while the backend it may call is still installed. The backend is
        // then removed because its functions hold `this`, which ends with the test.
        ui.reset();
        GeoJsonExportAction::install(std::nullopt);
    }
    // Uses EXPECT because ASSERT returns without a value and cannot stand in a method with a
    // result.
    Json writtenFeatures(const QString &path) const
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return Json::parse(file.readAll().toStdString())["features"];
    }
    void pressExport(const QString &page, const QVariantMap &args)
    {
        ui = std::make_unique<UiHarness>();
        ASSERT_TRUE(ui->loadPage(u"Hortana.GardenExport"_qs, page, {{u"routeArgs"_qs, args}}, {800, 1000}))
            << ui->errors().join(u'\n').toStdString();
        ui->screenshot(page);
        // The single plant's page keeps its GeoJSON section closed until it is opened.
        if (QQuickItem *section = ui->item(u"gardenPlantExportGeoJsonHeader"_qs)) {
            ASSERT_TRUE(ui->click(section));
        }
        // The garden's page keeps its GeoJSON button in a closed panel.
        if (QQuickItem *panel = ui->item(u"exportPanelGeoJsonHeader"_qs)) {
            ASSERT_TRUE(ui->click(panel));
        }
        ASSERT_TRUE(ui->click(u"geoJsonExport"_qs));
        // The share is requested some time after the click, so the test waits until one is
        // recorded; callers then read the first request.
        ASSERT_TRUE(UiHarness::waitFor([this] { return !shares.requests.isEmpty(); }));
    }

    // Garden is built from Fields, so an empty one stands here until SetUp puts in the real
    // garden.
    hortana::domain::Garden held{hortana::domain::Garden::Fields{}};
    QTemporaryDir documents;
    SharesOfTheTest shares;
    QList<ScreenMessage> messages;
    QStringList opened;
    std::unique_ptr<UiHarness> ui;
};

TEST_F(GeoJsonExportPageTest, TheGardensPageWritesItsPlacedPlantsAndTheFolderOpensAfterThePageIsGone)
{
    pressExport(u"GardenExportPage"_qs, {{u"garden"_qs, QVariantMap{{u"id"_qs, 3}, {u"name"_qs, u"Mein Garten"_qs}}}});
    const QString path = shares.requests.first().files.first();
    // The blank in the garden's name becomes an underscore in the file's name, and the file lies
    // in `exports` below the documents folder.
    EXPECT_EQ(path, QDir(documents.path()).filePath(u"exports/Mein_Garten_geodata.geojson"_qs));
    EXPECT_EQ(shares.requests.first().text, u"GeoJSON export of Mein Garten"_qs);
    const Json features = writtenFeatures(path);
    ASSERT_EQ(features.size(), 2u);
    EXPECT_EQ(features[0]["properties"]["id"], 1);
    EXPECT_EQ(features[1]["properties"]["id"], 4);

    ASSERT_FALSE(messages.isEmpty());
    // The message outlives the page in `messages`. Its action must therefore work without anything
    // the page owned.
    ui.reset();
    ASSERT_TRUE(messages.first().action);
    messages.first().action();
    EXPECT_EQ(opened, QStringList{QDir(documents.path()).filePath(u"exports"_qs)});
}

TEST_F(GeoJsonExportPageTest, ThePlantsPageWritesThatPlantOnly)
{
    // The last plant is the one with id 4, which has a position.
    pressExport(u"GardenPlantExportPage"_qs,
                {{u"garden"_qs, QVariantMap{{u"id"_qs, 3}, {u"name"_qs, u"Mein Garten"_qs}}},
                 {u"gardenPlant"_qs, hortana::presentation::gardenPlantToVariant(held.gardenPlants().last())}});
    const Json features = writtenFeatures(shares.requests.first().files.first());
    ASSERT_EQ(features.size(), 1u);
    EXPECT_EQ(features[0]["properties"]["id"], 4);
    // GeoJSON puts the longitude first, so the pair given to pointObject comes out in reverse.
    EXPECT_EQ(features[0]["geometry"]["coordinates"].dump(), "[10.75,50.5]");
}

} // namespace
