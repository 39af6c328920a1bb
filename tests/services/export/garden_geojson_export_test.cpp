// The GeoJSON export of a garden's plants, written into a real export folder: the
// collection's form and key order, which plants are left out, free file names that
// never leave the folder, the share that follows and what a failed write or share shows.
#include "services/export/garden_geojson_export.h"
#include "services/sharing/share_service.h"

#include "support/await_task.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <stdexcept>

namespace hortana::test {
namespace {

using domain::GardenPlant;
using domain::Json;
using services::GardenGeoJsonExport;
using services::MessageColor;
using services::ScreenMessage;

// Keeps messages in the order they were shown, so a test can check that the green one came before
// the red one.
class RecordingScreen final : public services::ExportScreen
{
public:
    void showMessage(ScreenMessage message) override { messages.append(std::move(message)); }
    void openFolder(QString folder) override { opened.append(folder); }

    QList<ScreenMessage> messages;
    QStringList opened;
};

// The request is recorded before the failure is raised, so a failed share still counts as
// attempted. The throw happens inside a coroutine, so the caller meets it when it awaits the task.
class RecordingShares final : public services::ShareService
{
public:
    QCoro::Task<void> share(services::ShareRequest request) override
    {
        requests.append(request);
        if (fail)
            throw std::runtime_error("no share target");
        // This keyword makes the function a coroutine; without it the exception would leave the
        // plain call and no task would be returned.
        co_return;
    }

    QList<services::ShareRequest> requests;
    bool fail = false;
};

domain::Garden garden(const QString &name)
{
    domain::Garden::Fields fields;
    fields.id = 4;
    fields.name = name;
    return domain::Garden(fields);
}

// Sets just the id, the garden, the species and the geometry. What the export shows for the other
// properties therefore comes from the defaults of the fields, which the null checks rely on.
GardenPlant plant(qint64 id, Json geoData)
{
    GardenPlant::Fields f;
    f.id = id;
    f.gardenId = 4;
    f.plant = domain::Plant(9, u"Apple"_qs, u"Malus domestica"_qs);
    f.geoData = std::move(geoData);
    return GardenPlant(f);
}

// Returns the key in angle brackets and ignores the arguments, so expectations name the
// translation key and do not depend on a language.
QString texts(const QString &key, const QVariantMap &) { return u"<"_qs + key + u">"_qs; }

class GardenGeoJsonExportTest : public ::testing::Test
{
protected:
    // The garden built here is a temporary that lives until the whole expression ends, so the task
    // has to be awaited within that same expression and not stored for later.
    std::optional<QString> run(const QString &name, const QList<GardenPlant> &plants)
    {
        return awaitTask(services::exportGardenToGeoJSON(garden(name), plants, documents.path(), screen, shares, texts));
    }

    // One directory serves all runs of a test, so a second run meets the file left by the first.
    // It is removed with the fixture.
    QTemporaryDir documents;
    RecordingScreen screen;
    RecordingShares shares;
};

TEST(SvcGardenGeoJsonExportTest, SinglePointPlantsBecomeFeaturesAndGroupsAndHedgesAreLeftOut)
{
    // Starts from the helper's fields and fills in the optional ones, so one feature shows every
    // property with a value.
    GardenPlant::Fields full = plant(11, Json::parse(R"({"type":"Point","coordinates":[10.5,50.25]})")).fields();
    full.diameter = 2.0;
    full.germYear = 2020;
    full.copies = 1;
    full.isPlanted = false;
    full.hedgeLength = 3.5;
    full.sublayerPossible = true;
    full.variant = u"Boskoop"_qs;
    full.layer = domain::PlantLayer::B;
    full.plantStatus = domain::PlantStatus::idea;
    // Only 11 and 16 become features. Left out are the point group (12), the hedge paths (13), a
    // type the export does not take (14) and a plant without geometry (15).
    const QList<GardenPlant> plants{
        GardenPlant(full),
        plant(12, Json::parse(R"({"points":[{"type":"Point","coordinates":[10.0,50.0]}]})")),
        plant(13, Json::parse(R"({"paths":[[[10.0,50.0],[10.1,50.1]]]})")),
        plant(14, Json::parse(R"({"type":"Circle","coordinates":[10.0,50.0]})")),
        plant(15, Json()),
        plant(16, Json::parse(R"({"type":"LineString","coordinates":[[10,50],[10.1,50.1]]})")),
    };

    const Json collection = GardenGeoJsonExport::featureCollection(plants);

    // Key order, number kinds and nulls as a GIS program reads them back.
    EXPECT_EQ(collection.dump().substr(0, 40), R"({"type":"FeatureCollection","features":[)");
    // Comparing the dumped text also fixes the key order and the kind of number: a diameter of 2.0
    // keeps its decimal, a year has none. The hedge flag stays false although a hedge length is
    // set, so the length alone does not decide it.
    EXPECT_EQ(collection["features"][0].dump(),
              R"({"type":"Feature","geometry":{"type":"Point","coordinates":[10.5,50.25]},)"
              R"("properties":{"id":11,"diameter":2.0,"germYear":2020,"copies":1,"isPlanted":false,"isHedge":false,"hedgeLength":3.5,)"
              R"("sublayerPossible":true,"variant":"Boskoop","name_latin":"Malus domestica","name_common":"Apple","layer":"B","plantStatus":"idea"}})");
    // Must stop the test on a wrong count, because the next lines read the second element.
    ASSERT_EQ(collection["features"].size(), 2u);
    const Json &line = collection["features"][1];
    EXPECT_EQ(line["properties"]["id"], 16);
    EXPECT_EQ(line["geometry"].dump(), R"({"type":"LineString","coordinates":[[10,50],[10.1,50.1]]})");
    // Unset values are null, not left out or zero.
    EXPECT_TRUE(line["properties"]["layer"].is_null());
    EXPECT_TRUE(line["properties"]["diameter"].is_null());
    EXPECT_TRUE(line["properties"]["variant"].is_null());
    // The status is the exception among the unset values: the default is written as "planted" and
    // not as null.
    EXPECT_EQ(line["properties"]["plantStatus"], "planted");

    // No plants still give a complete collection with an empty array, so the file remains valid
    // GeoJSON.
    EXPECT_EQ(GardenGeoJsonExport::featureCollection({}).dump(), R"({"type":"FeatureCollection","features":[]})");
}

TEST(SvcGardenGeoJsonExportTest, FileNamesReplaceSpacesAndCharactersNoFileNameHolds)
{
    struct Case
    {
        const char *garden;
        const char *file;
    };
    // One underscore replaces each unwanted character: the eight between the letters a to i give
    // eight underscores. Tabs and line breaks are treated like spaces, while dots and umlauts
    // stay.
    const Case cases[] = {
        {"Mein Garten", "Mein_Garten_geodata.geojson"},
        {"../etc/passwd", ".._etc_passwd_geodata.geojson"},
        {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i_geodata.geojson"},
        {"Tab\tNew\nline", "Tab_New_line_geodata.geojson"},
        {"Gärten ü", "Gärten_ü_geodata.geojson"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GardenGeoJsonExport::fileNameFor(QString::fromUtf8(c.garden)), QString::fromUtf8(c.file)) << c.garden;
}

TEST_F(GardenGeoJsonExportTest, ExportsTwiceIntoFreshFilesAndSharesEach)
{
    const QList<GardenPlant> plants{plant(1, Json::parse(R"({"type":"Point","coordinates":[10.5,50.25]})"))};
    const QString folder = QDir(documents.path()).filePath(u"exports"_qs);

    const std::optional<QString> first = run(u"Mein Garten"_qs, plants);
    // Same garden name and same folder: the file of the first run is already on disk, so this one
    // gets "_1" before ".geojson".
    const std::optional<QString> second = run(u"Mein Garten"_qs, plants);

    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, QDir(folder).filePath(u"Mein_Garten_geodata.geojson"_qs));
    EXPECT_EQ(*second, QDir(folder).filePath(u"Mein_Garten_geodata_1.geojson"_qs));
    QFile file(*first);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // The file must be compact. The search for these pairs works because no text of this plant
    // holds a colon or comma followed by a space.
    EXPECT_FALSE(written.contains(": ") || written.contains(", ") || written.contains('\n')) << written.toStdString();
    EXPECT_EQ(Json::parse(written.toStdString()), GardenGeoJsonExport::featureCollection(plants));

    ASSERT_EQ(shares.requests.size(), 2);
    EXPECT_EQ(shares.requests[0].files, QStringList{*first});
    EXPECT_EQ(shares.requests[0].text, u"<tGEOJSON_EXPORT_OF>"_qs) << "its own translated words";

    ASSERT_EQ(screen.messages.size(), 2);
    const ScreenMessage &saved = screen.messages[0];
    EXPECT_EQ(saved.text, u"<tGEOJSON_SUCCESSFULLY_SAVED>: "_qs + *first);
    EXPECT_EQ(saved.color, MessageColor::green);
    // Success leaves the duration unset, whereas the failed write below asks for 2000 ms.
    EXPECT_FALSE(saved.durationMs.has_value());
    EXPECT_EQ(saved.actionText, u"<tOPEN>"_qs);
    ASSERT_TRUE(saved.action);
    // The button's action runs only when called, and it opens the export folder, not the file
    // itself.
    saved.action();
    EXPECT_EQ(screen.opened, QStringList{folder});
}

TEST_F(GardenGeoJsonExportTest, AGardenNameWithSeparatorsStaysInsideTheExportFolder)
{
    // The separators become underscores before the path is built, giving
    // ".._.._outside_x_geodata.geojson". The empty plant list is no reason to fail: a file is
    // still written.
    const std::optional<QString> path = run(u"../../outside/x"_qs, {});
    ASSERT_TRUE(path);
    EXPECT_EQ(QFileInfo(*path).absolutePath(), QDir(documents.path()).filePath(u"exports"_qs));
    EXPECT_FALSE(QFileInfo::exists(QDir(documents.path()).filePath(u"outside"_qs)));
}

TEST_F(GardenGeoJsonExportTest, AFailedWriteShowsRedAndSharesNothing)
{
    // A file where the export folder should be: the folder cannot be made.
    QFile blocker(QDir(documents.path()).filePath(u"exports"_qs));
    // Opening for writing creates the empty file that takes the folder's name.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    EXPECT_FALSE(run(u"Mein Garten"_qs, {}).has_value());

    EXPECT_TRUE(shares.requests.isEmpty());
    // Exactly one message: after a failed write there is neither a green message nor a share
    // attempt.
    ASSERT_EQ(screen.messages.size(), 1);
    EXPECT_EQ(screen.messages[0].text, u"<tERROR_WHILE_SAVING_FILE>"_qs);
    EXPECT_EQ(screen.messages[0].color, MessageColor::red);
    EXPECT_EQ(screen.messages[0].durationMs, 2000);
}

TEST_F(GardenGeoJsonExportTest, AFailedShareKeepsTheFileAndFollowsTheGreenMessageWithARedOne)
{
    shares.fail = true;

    const std::optional<QString> path = run(u"Mein Garten"_qs, {});

    // The result tells whether the file was written, so a failed share still returns the path.
    ASSERT_TRUE(path);
    EXPECT_TRUE(QFileInfo(*path).isFile());
    // The green message is shown before sharing starts, so the failure adds a second message and
    // does not replace the first. Its text key is the one a failed write uses.
    ASSERT_EQ(screen.messages.size(), 2);
    EXPECT_EQ(screen.messages[0].color, MessageColor::green);
    EXPECT_EQ(screen.messages[1].text, u"<tERROR_WHILE_SAVING_FILE>"_qs);
    EXPECT_EQ(screen.messages[1].color, MessageColor::red);
}

} // namespace
} // namespace hortana::test
