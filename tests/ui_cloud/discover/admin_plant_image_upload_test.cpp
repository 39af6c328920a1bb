// The administrators' photo upload of a plant against the local cloud: the photos land in
// their category folder under names that never repeat, every run prepares the eight
// folders, the image column names every photo of its folder (also past one listing page),
// the snack bar counts successes and failures, and a user who is no administrator can
// neither upload nor change a plant's photos while still correcting its other columns.
#include "app/navigation/snack_bar_queue.h"
#include "integration/cloud_client/cloud_client_fixture.h"
#include "presentation/core/snack_bars.h"
#include "presentation/discover/admin_plant_image_upload.h"
#include "presentation/discover/image_picker_devices.h"
#include "presentation/shared/plant_variant.h"
#include "support/await_task.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QTemporaryDir>

using hortana::presentation::AdminPlantImageUploadModel;
using hortana::presentation::AdminUploadBackend;
using hortana::presentation::ImagePickerDevices;
using hortana::presentation::SnackBars;
using hortana::test::UiHarness;

namespace {

using Json = nlohmann::ordered_json;

// Drives the upload dialog as an administrator would and checks the result in the database. A test
// makes a plant, installs a backend around a signed-in client, opens the dialog with picked files
// and starts the upload; the storage objects, the image column and the snack bar text then tell
// what happened. openDialog() sets `model`, which upload() and the tests use, so it has to come
// first. The snack bar queue, the backend and the camera answer are installed outside the fixture
// object, so TearDown takes them back after each test.
class DiscoverAdminUploadTest : public hortana::test::CloudClientTest
{
protected:
    void SetUp() override
    {
        CloudClientTest::SetUp();
        // The fixture keeps a share of this queue, which is how snackText() can read the message a
        // run left behind.
        SnackBars::install(queue, nullptr, nullptr);
        // Asking the media backend for cameras starts GStreamer's device
        // providers, which keep two blocks of their own to the end of the
        // process; the camera button is not what these tests are about.
        ImagePickerDevices::setCameraPresent(false);
    }
    void TearDown() override
    {
        ImagePickerDevices::setCameraPresent(std::nullopt);
        // The installed backend's compress function captures this fixture, so it has to be
        // withdrawn before the fixture is destroyed.
        AdminUploadBackend::install(std::nullopt);
        SnackBars::install(nullptr, nullptr, nullptr);
    }

    // A new catalogue plant with a card picture already named.
    qint64 newPlant(const QString &label)
    {
        const QString latin = u"Malus %1 %2"_qs.arg(label, freshTag());
        // The card column names keep.jpg although no such object is stored. That lets a test tell
        // a column left alone (still keep.jpg) from one rebuilt out of the folder (keep.jpg gone).
        return sqlValue(u"INSERT INTO plants (name_latin, name_common, image_card, read_permission) VALUES ('%1', 'Apfel', 'keep.jpg', 'TEST') "
                        "RETURNING id"_qs.arg(latin))
            .toLongLong();
    }

    // A signed-in client, an administrator when `admin`.
    std::shared_ptr<hortana::infrastructure::SupabaseCloudService> signedIn(const QString &label, bool admin)
    {
        std::shared_ptr<hortana::infrastructure::SupabaseCloudService> cloud = client();
        const hortana::test::TestUser user = signedInUser(*cloud, label);
        // The role is written after the sign-in because the row is found by the user id the
        // sign-in returned.
        if (admin)
            sql(u"UPDATE public.users SET role = 'admin' WHERE id = '%1'"_qs.arg(user.id));
        return cloud;
    }

    // `count` JPEG photos of a few colours in the test's folder.
    QStringList photos(int count)
    {
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            QImage image(640, 480, QImage::Format_RGB32);
            // The hue moves on by 70 degrees a photo and wraps at 360: photos 0 to 3 get 0, 70,
            // 140 and 210, and photo 6 would get 60.
            image.fill(QColor::fromHsv((i * 70) % 360, 160, 200));
            // File names start at photo_0.jpg on each call, so a later call writes over the files
            // of an earlier one in the same test.
            const QString path = dir.filePath(u"photo_%1.jpg"_qs.arg(i));
            image.save(path, "JPEG", 90);
            paths.append(path);
        }
        return paths;
    }

    // Every photo uploaded in the same millisecond: the names must still differ.
    void install(std::shared_ptr<hortana::infrastructure::CloudService> cloud, bool compress = true)
    {
        AdminUploadBackend backend;
        backend.cloud = std::move(cloud);
        if (compress)
            backend.compress = [this](const QString &path) -> std::optional<QString> {
                ++compressed;
                return path;
            };
        // The clock stands still, so the time alone cannot tell two photos of a run apart. Three
        // photos are expected as 1765000000000, 1765000000001 and 1765000000002.
        backend.nowMs = [] { return qint64(1765000000000); };
        AdminUploadBackend::install(backend);
    }

    // The dialog for plant `id`, with `files` handed over by the gallery picker.
    QObject *openDialog(qint64 id, const QStringList &files)
    {
        const hortana::domain::Plant plant(id, u"Apfel"_qs, u"Malus"_qs);
        if (!ui.loadPopup(u"Hortana.Discover"_qs, u"AdminPlantImageUploadDialog"_qs,
                          {{u"plant"_qs, hortana::presentation::plantToVariant(plant)}}, {720, 720})) {
            // The QML errors go into the test log here; the null result makes the caller's
            // ASSERT_NE stop the test.
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
            return nullptr;
        }
        QObject *dialog = ui.object(u"adminPlantImageUploadDialog"_qs);
        if (!dialog)
            return nullptr;
        QMetaObject::invokeMethod(dialog, "open");
        ui.settlePopups();
        if (!files.isEmpty()) {
            QVariantList urls;
            for (const QString &file : files)
                urls.append(QUrl::fromLocalFile(file));
            QObject *picker = dialog->property("picker").value<QObject *>();
            // The picker's signal is raised directly, so no file chooser has to open. The list is
            // wrapped in one QVariant because the signal takes a single argument, not one per
            // file.
            QMetaObject::invokeMethod(picker, "galleryChosen", Q_ARG(QVariant, QVariant(urls)));
        }
        // Read again on each opening, so that upload() and the tests work on the dialog opened
        // last.
        model = dialog->property("upload").value<AdminPlantImageUploadModel *>();
        return dialog;
    }

    // Runs the upload through the start button; (ok, failed).
    std::pair<int, int> upload()
    {
        // -1 means not finished yet. Zero could not serve for that, since a run in which each
        // photo fails ends with 0 successes.
        std::pair<int, int> counts{-1, -1};
        QObject::connect(model, &AdminPlantImageUploadModel::finished, model, [&](int ok, int failed) {
            counts = {ok, failed};
        });
        // The connection above is made before the click, so even a run that finishes at once is
        // counted.
        EXPECT_TRUE(ui.click(statsItem(u"adminUploadStart"_qs)));
        // If the run does not finish within 60 s, the pair stays (-1, -1) and the caller's
        // comparison fails as well.
        EXPECT_TRUE(UiHarness::waitFor([&] { return counts.first >= 0; }, 60000));
        return counts;
    }

    QQuickItem *statsItem(const QString &name) const { return hortana::test::statsui::findItem(ui, name); }

    QStringList folder(qint64 plant, const QString &key) const
    {
        // QString::arg knows no escape for a percent sign, so LIKE receives two wildcards, which
        // match the same as one. The names come back sorted, which the list comparisons rely on.
        const QString names = sqlValue(u"SELECT string_agg(name, ',' ORDER BY name) FROM storage.objects "
                                       "WHERE bucket_id = 'plant-images' AND name LIKE '%1/%2/%%'"_qs.arg(plant).arg(key));
        QStringList files;
        // Drops the two leading path parts: 12/image_fruit/12_image_fruit_1.jpg becomes
        // 12_image_fruit_1.jpg. An empty folder gives an empty list, as the split skips empty
        // parts.
        for (const QString &name : names.split(u',', Qt::SkipEmptyParts))
            files.append(name.section(u'/', 2));
        return files;
    }

    QString textOf(const QString &name) const
    {
        QQuickItem *item = statsItem(name);
        // A missing item gives a text naming it, so the comparison fails with a readable message
        // instead of following a null pointer.
        return item ? item->property("text").toString() : u"(no %1)"_qs.arg(name);
    }

    QString snackText() const { return queue->current() ? queue->current()->text : QString(); }

    QTemporaryDir dir;
    std::shared_ptr<hortana::app::SnackBarQueue> queue = std::make_shared<hortana::app::SnackBarQueue>();
    // Declared after the folder and the queue, so it is destroyed before them.
    UiHarness ui;
    AdminPlantImageUploadModel *model = nullptr;
    int compressed = 0;
};

} // namespace

// Follows one folder through two runs: an earlier photo, three new ones, then one more. Covers the
// dialog's count, the file names, the rebuilt column, the untouched columns and the placeholders.
TEST_F(DiscoverAdminUploadTest, ThreeFruitPhotosGetDistinctNamesAndTheColumnNamesTheWholeFolder)
{
    const qint64 plant = newPlant(u"fruit"_qs);
    // A photo from an earlier run stays named.
    sql(u"INSERT INTO storage.objects (bucket_id, name, metadata) VALUES ('plant-images', '%1/image_fruit/%1_image_fruit_1.jpg', "
        "'{\"mimetype\": \"image/jpeg\", \"size\": 1}')"_qs.arg(plant));
    install(signedIn(u"upload-admin"_qs, true));
    QObject *dialog = openDialog(plant, photos(4));
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(model->count(), 4);
    EXPECT_EQ(textOf(u"adminUploadStartLabel"_qs), u"Upload (4)"_qs);
    // Removing one before the start lowers the count.
    ASSERT_NE(statsItem(u"adminUploadRemove3"_qs), nullptr);
    // The last of the four goes, so the others keep the indices 0 to 2 used below.
    QMetaObject::invokeMethod(statsItem(u"adminUploadRemove3"_qs), "clicked");
    EXPECT_EQ(textOf(u"adminUploadStartLabel"_qs), u"Upload (3)"_qs);
    for (int i = 0; i < 3; ++i)
        model->setCategory(i, u"image_fruit"_qs);
    model->setCategory(0, QString());
    EXPECT_EQ(model->items().first().toMap().value(u"category"_qs).toString(), u"image_fruit"_qs)
        << "a cleared choice is ignored";
    ASSERT_TRUE(UiHarness::waitFor([&] {
        QQuickItem *thumbnail = statsItem(u"adminUploadThumbnail"_qs);
        return thumbnail && thumbnail->property("status").toInt() == 1;
    }));
    EXPECT_FALSE(ui.screenshot(u"discover_admin_upload_dialog"_qs).isEmpty());

    const auto [ok, failed] = upload();
    EXPECT_EQ(ok, 3);
    EXPECT_EQ(failed, 0);
    // The photo taken out before the start is not compressed either.
    EXPECT_EQ(compressed, 3);
    const QString p = QString::number(plant);
    const QStringList files = folder(plant, u"image_fruit"_qs);
    EXPECT_EQ(files, (QStringList{u".emptyFolderPlaceholder"_qs, p + u"_image_fruit_1.jpg"_qs,
                                  p + u"_image_fruit_1765000000000.jpg"_qs, p + u"_image_fruit_1765000000001.jpg"_qs,
                                  p + u"_image_fruit_1765000000002.jpg"_qs}));
    // mid(1) leaves out the placeholder, which sorts first. The column must hold the other four
    // names, the earlier run's photo included, in the folder's order.
    EXPECT_EQ(sqlValue(u"SELECT image_fruit FROM plants WHERE id = %1"_qs.arg(plant)),
              QStringList(files.mid(1)).join(u','));
    // Columns of categories without new photos stay as they were, their folders prepared.
    EXPECT_EQ(sqlValue(u"SELECT image_card FROM plants WHERE id = %1"_qs.arg(plant)), u"keep.jpg"_qs);
    for (const auto &category : hortana::presentation::plantImageCategories())
        EXPECT_TRUE(folder(plant, category.key).contains(u".emptyFolderPlaceholder"_qs)) << category.key.toStdString();
    // Joining text with NULL gives NULL in SQL, so coalesce keeps the type readable and shows a
    // missing size as a question mark.
    EXPECT_EQ(sqlValue(u"SELECT metadata->>'mimetype' || ' ' || coalesce(metadata->>'size', '?') FROM storage.objects "
                       "WHERE name = '%1/image_bark/.emptyFolderPlaceholder'"_qs.arg(plant)),
              u"text/plain 0"_qs);
    EXPECT_EQ(sqlValue(u"SELECT metadata->>'cacheControl' FROM storage.objects WHERE name = '%1/image_fruit/%1_image_fruit_1765000000000.jpg'"_qs
                           .arg(plant)),
              u"max-age=3600"_qs);
    EXPECT_EQ(snackText(), u"3 photos uploaded"_qs);
    // The dialog closes by itself after a run; photosUploaded stays readable on it afterwards.
    EXPECT_TRUE(UiHarness::waitFor([&] { return !dialog->property("visible").toBool(); }));
    EXPECT_TRUE(dialog->property("photosUploaded").toBool());

    // A second run overwrites the placeholders again and adds its photo after the others.
    ASSERT_NE(openDialog(plant, photos(1)), nullptr);
    model->setCategory(0, u"image_fruit"_qs);
    EXPECT_EQ(upload(), std::make_pair(1, 0));
    // The placeholder, the earlier photo and three timestamped ones make five. The second run
    // starts again at 1765000000000 and replaces that object, so names are kept apart within a
    // run, by the clock between runs.
    EXPECT_EQ(folder(plant, u"image_fruit"_qs).size(), 5) << "the same millisecond overwrote the first photo";
}

// The folder is filled by SQL with 120 objects, numbered 1001 to 1120, so that reading it takes
// more than one listing page.
TEST_F(DiscoverAdminUploadTest, AFolderOfMorePhotosThanAListingPageKeepsEveryName)
{
    const qint64 plant = newPlant(u"many"_qs);
    sql(u"INSERT INTO storage.objects (bucket_id, name, metadata) SELECT 'plant-images', "
        "'%1/image_leaf/%1_image_leaf_' || (1000 + n) || '.jpg', '{\"mimetype\": \"image/jpeg\", \"size\": 1}' "
        "FROM generate_series(1, 120) AS n"_qs.arg(plant));
    install(signedIn(u"upload-many"_qs, true));
    ASSERT_NE(openDialog(plant, photos(1)), nullptr);
    model->setCategory(0, u"image_leaf"_qs);
    EXPECT_EQ(upload(), std::make_pair(1, 0));
    const QStringList names = sqlValue(u"SELECT image_leaf FROM plants WHERE id = %1"_qs.arg(plant)).split(u',');
    // The 120 stored names and the new photo. A listing cut off after its first page would lose
    // names from the column.
    EXPECT_EQ(names.size(), 121);
    EXPECT_EQ(names.first(), u"%1_image_leaf_1001.jpg"_qs.arg(plant));
    EXPECT_TRUE(names.contains(u"%1_image_leaf_1120.jpg"_qs.arg(plant)));
    // The run puts a placeholder into the folder, but it must not reach the column as if it were a
    // photo.
    EXPECT_FALSE(names.contains(u".emptyFolderPlaceholder"_qs));
}

TEST_F(DiscoverAdminUploadTest, AFailingUploadIsCountedAndTheOthersGoOn)
{
    const qint64 plant = newPlant(u"partial"_qs);
    install(signedIn(u"upload-partial"_qs, true), false);
    QStringList files = photos(2);
    // A picked file that is gone by the time of the upload.
    files.insert(1, dir.filePath(u"gone\\away.jpg"_qs));
    // The missing file sits between two good ones, so the photo behind it proves that the run goes
    // on after a failure.
    ASSERT_NE(openDialog(plant, files), nullptr);
    EXPECT_EQ(upload(), std::make_pair(2, 1));
    EXPECT_EQ(snackText(), u"2 photos uploaded, 1 failed"_qs);
    // No category was chosen in this test, and the photos land under image_card: two photos and
    // the placeholder.
    EXPECT_EQ(folder(plant, u"image_card"_qs).size(), 3);
    EXPECT_EQ(sqlValue(u"SELECT image_card FROM plants WHERE id = %1"_qs.arg(plant)).split(u',').size(), 2)
        << "the earlier name was not in the folder: the folder decides";
}

// The cloud, not the dialog, does the refusing here: the start button works, and each photo comes
// back as failed. The second half sends updates straight to the plants table to find which column
// changes are let through.
TEST_F(DiscoverAdminUploadTest, AUserWhoIsNoAdministratorCanNeitherUploadNorRenamePhotos)
{
    const qint64 plant = newPlant(u"refused"_qs);
    const auto cloud = signedIn(u"upload-user"_qs, false);
    install(cloud);
    QObject *dialog = openDialog(plant, photos(2));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(upload(), std::make_pair(0, 2));
    EXPECT_EQ(snackText(), u"0 photos uploaded, 2 failed"_qs);
    EXPECT_TRUE(UiHarness::waitFor([&] { return !dialog->property("visible").toBool(); }));
    // The dialog closes after a failed run too, so only this flag tells that nothing was uploaded.
    EXPECT_FALSE(dialog->property("photosUploaded").toBool());
    // Not even a placeholder was stored: preparing the folders is refused like the photos
    // themselves.
    EXPECT_EQ(folder(plant, u"image_card"_qs), QStringList());

    // The image columns are the administrators'; the other columns stay correctable.
    auto refused = cloud->execute(hortana::infrastructure::CloudQuery::from(u"plants"_qs)
                                      .update(Json{{"image_card", "mine.jpg"}, {"name_common", "Apfel"}})
                                      .eq(u"id"_qs, plant));
    // The task throws when it is awaited. One changed image column is enough to refuse the whole
    // update, although the name sent with it is unchanged.
    EXPECT_THROW(hortana::test::awaitTask(std::move(refused)), std::exception);
    auto corrected = cloud->execute(
        hortana::infrastructure::CloudQuery::from(u"plants"_qs).update(Json{{"name_common", "Kulturapfel"}}).eq(u"id"_qs, plant));
    EXPECT_NO_THROW(hortana::test::awaitTask(std::move(corrected)));
    // Both columns in one value: the correction arrived, and the refused picture name did not.
    EXPECT_EQ(sqlValue(u"SELECT name_common || ' ' || image_card FROM plants WHERE id = %1"_qs.arg(plant)),
              u"Kulturapfel keep.jpg"_qs);
    // Writing the row back whole, the photos unchanged, passes too.
    auto whole = cloud->execute(hortana::infrastructure::CloudQuery::from(u"plants"_qs)
                                    .update(Json{{"image_card", "keep.jpg"}, {"name_common", "Apfel"}})
                                    .eq(u"id"_qs, plant));
    // The refusal depends on the value changing, not on the column being sent: keep.jpg is what
    // the row already holds.
    EXPECT_NO_THROW(hortana::test::awaitTask(std::move(whole)));

    // An administrator changes them.
    const auto admin = signedIn(u"upload-admin-columns"_qs, true);
    // The same kind of update on the same plant, sent by a second client, so the role is what
    // makes the difference.
    auto allowed = admin->execute(
        hortana::infrastructure::CloudQuery::from(u"plants"_qs).update(Json{{"image_card", "new.jpg"}}).eq(u"id"_qs, plant));
    EXPECT_NO_THROW(hortana::test::awaitTask(std::move(allowed)));
    EXPECT_EQ(sqlValue(u"SELECT image_card FROM plants WHERE id = %1"_qs.arg(plant)), u"new.jpg"_qs);
}
