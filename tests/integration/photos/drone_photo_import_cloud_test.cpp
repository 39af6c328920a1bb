// The drone photo import against the local cloud with a scripted picker and dialogs: the
// EXIF road (a position builds and stores the layer, no GPS waits for a tap), the world-file
// road (scales on the shrunk photo, an unusable file falls back to the tap), refused names,
// signed out, same-name photos, a refused row, and the private temporary folder.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "application/layer/drone_layer_controller.h"
#include "services/photos/drone_photo_importer.h"
#include "services/photos/drone_photo_storage_helper.h"
#include "support/scripted_file_picker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop

using hortana::application::DroneLayerController;
using hortana::domain::GardenLayer;
using hortana::services::DronePhotoImporter;
using hortana::services::DronePhotoStorageHelper;
using hortana::services::FilePicker;
using hortana::test::awaitTask;
using hortana::test::ScriptedFilePicker;

namespace {

// Runs the drone photo importer from picked file to stored layer and checks what it leaves behind.
// The set-up signs a user in, inserts a garden row for it and installs a scripted picker. Each
// test queues file paths on that picker, then runImport builds a fresh importer, answers its
// dialogs from a list and blocks until the import ends. Results are read from state shared by the
// fixture: the recorded messages, the controller's layers, the photo handed over for a tap, the
// garden's folder in the bucket and the temporary folder.
class DronePhotoImportCloudTest : public hortana::test::CloudClientTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, and the sign-in precedes the garden insert so that the row
        // is created in this user's session. The returned id becomes part of the storage path that
        // objects() lists.
        CloudClientTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_cloud = client();
        m_user = signedInUser(*m_cloud, u"droneimport"_qs);
        m_garden = awaitTask(m_cloud->single(CloudQuery::from(u"gardens"_qs).insert(Json{{"name", "Obstwiese"}}).select()))
                       .at("id")
                       .get<qint64>();
        m_storage = std::make_unique<DronePhotoStorageHelper>(QDir(m_dir.path()).filePath(u"documents"_qs));
        m_controller = std::make_unique<DroneLayerController>(*m_cloud);
        FilePicker::install(m_picker);
    }
    // The picker is installed through a static call, so it is taken out again here; otherwise the
    // next test could still draw from this test's queue.
    void TearDown() override { FilePicker::install(nullptr); }

    // Writes a single-coloured picture without any GPS data. The format is passed explicitly, so
    // the content is JPEG whatever the extension of `name` says.
    QString photo(const QString &name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(90, 140, 70));
        const QString path = QDir(m_dir.path()).filePath(name);
        EXPECT_TRUE(image.save(path, "JPEG", 80));
        return path;
    }
    // Adds a position as EXIF stores it: degrees, minutes and seconds as fractions, with the
    // hemisphere in a separate tag. Here that is 48° 0' 0" N, so 48.0, and 11° 30' 0" E, so 11 +
    // 30/60 = 11.5.
    QString gpsPhoto(const QString &name)
    {
        const QString path = photo(name, 320, 240);
        auto image = Exiv2::ImageFactory::open(path.toStdString());
        image->readMetadata();
        image->exifData()["Exif.GPSInfo.GPSLatitude"] = "48/1 0/1 0/1";
        image->exifData()["Exif.GPSInfo.GPSLatitudeRef"] = "N";
        image->exifData()["Exif.GPSInfo.GPSLongitude"] = "11/1 30/1 0/1";
        image->exifData()["Exif.GPSInfo.GPSLongitudeRef"] = "E";
        // The tags set above exist in memory until this call writes them into the file.
        image->writeMetadata();
        return path;
    }
    QString text(const QString &name, const QByteArray &content)
    {
        const QString path = QDir(m_dir.path()).filePath(name);
        // The file is closed, and its content flushed, when `file` goes out of scope, so the
        // importer reads it complete.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    // Derived in one place because runImport hands this path to the importer and the tests inspect
    // the same folder afterwards.
    QString temporaryFolder() const { return DronePhotoImporter::privateTemporaryFolder(m_dir.filePath(u"cache"_qs)); }

    // One import with the dialogs answering `choices` in turn; `store` stores the layer (the
    // controller by default).
    void runImport(QStringList choices, std::optional<DronePhotoImporter::OnLayerCreated> store = std::nullopt,
                   hortana::infrastructure::CloudService *cloud = nullptr)
    {
        DronePhotoImporter::Ui ui;
        // Answers go by order alone, as the dialog asked for is ignored. The lambda consumes its
        // own copy of the list, and an exhausted list gives nullopt, the same as a cancelled
        // dialog.
        ui.choose = [choices](DronePhotoImporter::Dialog) mutable -> QCoro::Task<std::optional<QString>> {
            if (choices.isEmpty())
                co_return std::nullopt;
            co_return choices.takeFirst();
        };
        // An error is recorded with a leading "!", so one string list checks the order, the key
        // and the severity together.
        ui.showMessage = [this](const QString &key, bool error) { m_messages << (error ? u"!"_qs : QString()) + key; };
        DronePhotoImporter::OnLayerCreated created =
            store ? *store : [this](GardenLayer layer) { return m_controller->saveLayerLocally(std::move(layer)); };
        DronePhotoImporter importer(
            created, [this](DronePhotoImporter::PreparedPhoto p) { m_tapped = p; }, m_garden, u"Obstwiese"_qs,
            cloud ? *cloud : *m_cloud, *m_storage, ui, temporaryFolder());
        // Blocks until the coroutine has finished; the importer and the lambdas it uses are locals
        // of this function and must outlive it.
        awaitTask(importer.importPhoto());
    }
    QStringList objects()
    {
        const Json entries = awaitTask(m_cloud->listObjects(u"note-photo"_qs, m_user.id + u"/garden"_qs + QString::number(m_garden)));
        QStringList names;
        for (const auto &e : entries)
            names << QString::fromStdString(e.at("name").get<std::string>());
        // Sorted so that comparisons don't depend on the order in which the cloud lists the
        // objects.
        names.sort();
        return names;
    }

    QTemporaryDir m_dir;
    // Declared before the controller that is built on it, so it is destroyed after the controller.
    std::unique_ptr<hortana::infrastructure::SupabaseCloudService> m_cloud;
    hortana::test::TestUser m_user;
    qint64 m_garden = 0;
    std::unique_ptr<DronePhotoStorageHelper> m_storage;
    std::unique_ptr<DroneLayerController> m_controller;
    std::shared_ptr<ScriptedFilePicker> m_picker = std::make_shared<ScriptedFilePicker>();
    // Grows across imports; a test that runs several clears it in between.
    QStringList m_messages;
    // Holds the last photo handed over for a tap. runImport does not reset it.
    std::optional<DronePhotoImporter::PreparedPhoto> m_tapped;
};

} // namespace

TEST_F(DronePhotoImportCloudTest, AnExifPositionStoresTheLayerAndRemovesTheShrunkPhoto)
{
    m_picker->pickPath(gpsPhoto(u"DJI_0001.JPG"_qs));
    runImport({u"exif"_qs});
    // Compares the whole list, so an extra, missing or reordered message fails too.
    EXPECT_EQ(m_messages, (QStringList{u"tSELECTING_PHOTO"_qs, u"tREADING_METADATA"_qs, u"tCOMPRESSING_PHOTO"_qs,
                                       u"tPHOTO_IMPORTED_SUCCESS"_qs}));
    ASSERT_EQ(m_controller->layers().size(), 1);
    const GardenLayer::Fields &f = m_controller->layers().first().fields();
    EXPECT_EQ(f.title, std::optional<QString>(u"DJI_0001.JPG"_qs));
    // GeoJSON puts the longitude first, hence 11.5 before 48.0.
    EXPECT_EQ(f.geodata, std::optional<QString>(u"{\"type\":\"Point\",\"coordinates\":[11.5,48.0]}"_qs));
    EXPECT_EQ(f.scaleX, std::optional<double>(2.906e-7));
    EXPECT_EQ(f.scaleY, std::optional<double>(2.906e-7));
    EXPECT_EQ(f.rotation, std::optional<double>(0.0));
    // The subtitle carries the object's path in the bucket: user id, garden folder, then garden
    // name and file name in lower case. The cache lookup below starts from it.
    EXPECT_EQ(f.subtitle, std::optional<QString>(m_user.id + u"/garden"_qs + QString::number(m_garden) +
                                                 u"/obstwiese_dji_0001.jpg"_qs));
    EXPECT_EQ(objects(), QStringList{u"obstwiese_dji_0001.jpg"_qs});
    EXPECT_TRUE(QFileInfo(m_storage->localCacheFile(*f.subtitle)).size() > 0);
    // Uploaded and cached: nothing is left in the temporary folder.
    EXPECT_TRUE(QDir(temporaryFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(DronePhotoImportCloudTest, APhotoWithoutGpsWaitsForATapShrunkInAPrivateFolder)
{
    m_picker->pickPath(photo(u"IMG_0042.JPG"_qs, 2400, 1800));
    runImport({u"exif"_qs});
    ASSERT_FALSE(m_messages.isEmpty());
    EXPECT_EQ(m_messages.last(), u"tTAP_MAP_TO_PLACE_PHOTO"_qs);
    ASSERT_TRUE(m_tapped);
    // The longer side comes down to 1920 and the ratio stays: 2400 x 1800 times 0.8 is 1920 x
    // 1440.
    EXPECT_EQ(m_tapped->width, 1920);
    EXPECT_EQ(m_tapped->height, 1440);
    EXPECT_EQ(m_tapped->name, u"IMG_0042.JPG"_qs);
    EXPECT_EQ(QFileInfo(m_tapped->file).absolutePath(), QFileInfo(temporaryFolder()).absoluteFilePath());
    // Masks out the owner's bits; no right for group or others may remain.
    EXPECT_EQ(QFileInfo(temporaryFolder()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                            QFileDevice::WriteGroup | QFileDevice::WriteOther |
                                                            QFileDevice::ExeGroup | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    // Until the user taps the map there is neither a layer nor an uploaded object.
    EXPECT_TRUE(m_controller->layers().isEmpty());
    EXPECT_TRUE(objects().isEmpty());
}

TEST_F(DronePhotoImportCloudTest, AWorldFileScalesTheShrunkPhotoAndAnUnusableOneFallsBackToTheTap)
{
    const QString ortho = photo(u"ortho.jpg"_qs, 4000, 3000);
    m_picker->pickPath(ortho);
    // The six lines of a world file: x scale, two rotation terms, y scale, then the x and y of the
    // upper left pixel. The y scale is negative because rows run downwards while latitude grows
    // upwards.
    m_picker->pickPath(text(u"ortho.wld"_qs, "0.0000002\n0\n0\n-0.0000002\n11.0\n48.0\n"));
    // Two answers are needed because this road asks twice; the picker then yields the photo first
    // and the world file second.
    runImport({u"wld"_qs, u"wld"_qs});
    ASSERT_EQ(m_controller->layers().size(), 1) << m_messages.join(u", "_qs).toStdString();
    const GardenLayer::Fields &f = m_controller->layers().first().fields();
    // The file describes the 4000 pixel original, but the stored photo is 1920 wide, so each pixel
    // covers more ground: 0.0000002 * 4000 / 1920 is about 4.1667e-7. The height gives the same
    // factor, 3000 / 1440, with the sign kept.
    EXPECT_NEAR(*f.scaleX, 0.0000002 * 4000 / 1920, 1e-15);
    EXPECT_NEAR(*f.scaleX, 4.1667e-7, 1e-11);
    EXPECT_NEAR(*f.scaleY, -0.0000002 * 3000 / 1440, 1e-15);
    EXPECT_EQ(m_messages.last(), u"tPHOTO_IMPORTED_SUCCESS"_qs);

    m_messages.clear();
    m_picker->pickPath(ortho);
    // The sixth line, the y position, is missing, so the import goes on as a photo without a
    // position.
    m_picker->pickPath(text(u"five.wld"_qs, "0.0000002\n0\n0\n-0.0000002\n11.0\n"));
    runImport({u"wld"_qs, u"wld"_qs});
    EXPECT_EQ(m_messages.last(), u"tTAP_MAP_TO_PLACE_PHOTO"_qs);
    ASSERT_TRUE(m_tapped);
    EXPECT_EQ(m_tapped->width, 1920);

    m_messages.clear();
    m_picker->pickPath(ortho);
    // The content equals that of the first, accepted file, so the name alone leads to the error
    // here.
    m_picker->pickPath(text(u"ORTHO.WLD"_qs, "0.0000002\n0\n0\n-0.0000002\n11.0\n48.0\n"));
    runImport({u"wld"_qs, u"wld"_qs});
    EXPECT_EQ(m_messages.last(), u"!tNO_WLD_SELECTED_ERROR"_qs);
}

TEST_F(DronePhotoImportCloudTest, ANonJpegOrASignedOutUserEndsWithItsError)
{
    m_picker->pickPath(text(u"plan.png"_qs, "png"));
    runImport({u"manual"_qs});
    // The import stops before the metadata is read: tREADING_METADATA is absent.
    EXPECT_EQ(m_messages, (QStringList{u"tSELECTING_PHOTO"_qs, u"!tONLY_JPEG_ALLOWED"_qs}));

    m_messages.clear();
    // This client never signs in and goes to the importer alone; objects() still lists through the
    // signed-in m_cloud, so an empty result is meaningful.
    auto signedOut = client();
    m_picker->pickPath(gpsPhoto(u"DJI_0002.JPG"_qs));
    runImport({u"exif"_qs}, std::nullopt, signedOut.get());
    EXPECT_EQ(m_messages.last(), u"!tERROR_UPLOAD"_qs);
    EXPECT_TRUE(objects().isEmpty());
    EXPECT_TRUE(QDir(temporaryFolder()).entryList(QDir::Files).isEmpty());

    // Cancelling the first dialog ends quietly.
    m_messages.clear();
    runImport({});
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(DronePhotoImportCloudTest, TwoPhotosOfOneNameKeepBothObjects)
{
    m_picker->pickPath(gpsPhoto(u"DJI_0001.JPG"_qs));
    runImport({u"exif"_qs});
    // Rewrites the same local file, so the name is identical each time and the importer has to
    // find a free one: a counter before the extension, starting at _2.
    m_picker->pickPath(gpsPhoto(u"DJI_0001.JPG"_qs));
    runImport({u"exif"_qs});
    m_picker->pickPath(gpsPhoto(u"DJI_0001.JPG"_qs));
    runImport({u"exif"_qs});
    EXPECT_EQ(objects(), (QStringList{u"obstwiese_dji_0001.jpg"_qs, u"obstwiese_dji_0001_2.jpg"_qs,
                                      u"obstwiese_dji_0001_3.jpg"_qs}));
    ASSERT_EQ(m_controller->layers().size(), 3);
    // Layers keep the order of the imports, so index 1 is the second photo.
    EXPECT_TRUE(m_controller->layers().at(1).fields().subtitle->endsWith(u"_2.jpg"_qs));
}

TEST_F(DronePhotoImportCloudTest, ARefusedRowShowsNoSuccessAndLeavesNoObject)
{
    m_picker->pickPath(gpsPhoto(u"DJI_0003.JPG"_qs));
    std::optional<QString> handed;
    // Stands in for a store that refuses the row. It notes the path it was offered, and capturing
    // by reference works because runImport returns after the import has ended.
    runImport({u"exif"_qs}, [&handed](GardenLayer layer) -> QCoro::Task<std::optional<GardenLayer>> {
        handed = layer.fields().subtitle;
        co_return std::nullopt;
    });
    // Proves the import got as far as storing the layer; without it the checks for absent
    // leftovers could pass after an earlier failure.
    ASSERT_TRUE(handed);
    EXPECT_FALSE(m_messages.contains(u"tPHOTO_IMPORTED_SUCCESS"_qs));
    EXPECT_EQ(m_messages.last(), u"!tERROR_UPLOAD"_qs);
    EXPECT_TRUE(objects().isEmpty());
    EXPECT_FALSE(QFile::exists(m_storage->localCacheFile(*handed)));
}
