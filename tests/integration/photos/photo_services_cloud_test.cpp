// The photo services against the local cloud and a real database file: note
// photo uploads under their garden path, offline preparation of a garden with
// a photo the cloud answers 404 for, the note photo resolution and its device
// copy, drone photos in the cloud and the cache, and the plant image overview.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "infrastructure/datasources/note/note_local_data_source.h"
#include "infrastructure/db/open_connection.h"
#include "services/images/plant_storage_service.h"
#include "services/photos/drone_photo_storage_helper.h"
#include "services/photos/note_photo_resolver.h"
#include "services/photos/note_photo_upload_service.h"
#include "services/photos/offline_prepare_service.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

using hortana::infrastructure::NoteLocalDataSource;
using hortana::infrastructure::NotePhotoLocalDataSource;
using hortana::infrastructure::SupabaseCloudService;
using hortana::test::awaitTask;
using namespace hortana::services;
namespace db = hortana::infrastructure::db;

namespace {

// Spins the event loop until `condition` holds, at most `ms`.
bool waitUntil(const std::function<bool()> &condition, int ms = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

QByteArray jpegBytes(QColor color)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

class SvcPhotoServicesCloudTest : public hortana::test::CloudClientTest
{
protected:
    void SetUp() override
    {
        CloudClientTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_cloud = client();
        m_user = signedInUser(*m_cloud, u"photos"_qs);
        m_database = std::make_unique<db::LocalDriftDatabase>(db::openConnection(m_dir.path()));
        m_notes = std::make_unique<NoteLocalDataSource>(*m_database);
        m_photos = std::make_shared<NotePhotoLocalDataSource>(*m_database);
        SupabaseCloudService *cloud = m_cloud.get();
        m_sign = [cloud](QString bucket, QString path, int seconds) { return cloud->createSignedUrl(bucket, path, seconds); };
    }

    QString folder() const { return QDir(m_dir.path()).filePath(u"note_photos"_qs); }

    // A note of garden `gardenId` on this device with one cloud photo per remote path.
    void notePhotos(const QString &gardenId, const QList<std::pair<QString, QString>> &photos)
    {
        hortana::domain::Note note;
        note.id = u"note-"_qs + gardenId;
        note.userId = m_user.id;
        note.createdAt = QDateTime::currentDateTime();
        note.gardenId = gardenId;
        awaitTask(m_notes->upsertNote(note, true));
        for (const auto &[id, remotePath] : photos) {
            hortana::domain::NotePhoto photo{id, note.id, remotePath, std::nullopt, QDateTime::currentDateTime(), m_user.id};
            awaitTask(m_photos->upsertPhoto(photo, true, std::nullopt, remotePath));
        }
    }

    QString upload(const QString &path, const QByteArray &bytes)
    {
        awaitTask(m_cloud->uploadBinary(u"note-photo"_qs, path, bytes));
        return path;
    }

    std::optional<QString> localPathOf(const QString &id)
    {
        const auto row = awaitTask(m_photos->getPhotoRow(id));
        return row ? row->localPath : std::nullopt;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<SupabaseCloudService> m_cloud;
    hortana::test::TestUser m_user;
    std::unique_ptr<db::LocalDriftDatabase> m_database;
    std::unique_ptr<NoteLocalDataSource> m_notes;
    std::shared_ptr<NotePhotoLocalDataSource> m_photos;
    SignUrl m_sign;
};

} // namespace

TEST_F(SvcPhotoServicesCloudTest, NotePhotosUploadUnderTheirGardenPathAndNeverOverwrite)
{
    const QString file = m_dir.filePath(u"photo.jpg"_qs);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(jpegBytes(Qt::red));
    out.close();
    const QDateTime at(QDate(2025, 3, 7), QTime(14, 5, 9), Qt::UTC);
    NotePhotoUploadService uploads(*m_cloud, [at] { return at; });
    const NotePhotoUploadMeta meta{12, u"Mein Garten"_qs, 345, u"Malus domestica"_qs, std::nullopt};
    const auto path = awaitTask(uploads.uploadNotePhoto(file, meta, m_user.id));
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, m_user.id + u"/garden12/gp345-malus_domestica/malus_domestica-_20250307T140509.jpg"_qs);
    EXPECT_EQ(awaitTask(m_cloud->download(u"note-photo"_qs, *path)), jpegBytes(Qt::red));
    // The same second again: the stored object stays and the second photo takes the next second.
    QFile other(file);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(jpegBytes(Qt::blue));
    other.close();
    const auto next = awaitTask(uploads.uploadNotePhoto(file, meta, m_user.id));
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, m_user.id + u"/garden12/gp345-malus_domestica/malus_domestica-_20250307T140510.jpg"_qs);
    EXPECT_EQ(awaitTask(m_cloud->download(u"note-photo"_qs, *path)), jpegBytes(Qt::red));
    EXPECT_EQ(awaitTask(m_cloud->download(u"note-photo"_qs, *next)), jpegBytes(Qt::blue));
    // Without a garden plant: the garden-only form.
    const NotePhotoUploadMeta gardenOnly{12, u"Mein Garten"_qs, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(awaitTask(uploads.uploadNotePhoto(file, gardenOnly, m_user.id)),
              m_user.id + u"/garden12/mein_garten_20250307T140509.jpg"_qs);
    // Another user's folder is refused.
    EXPECT_FALSE(awaitTask(uploads.uploadNotePhoto(file, meta, u"00000000-0000-4000-8000-000000000000"_qs)));
}

TEST_F(SvcPhotoServicesCloudTest, OfflinePreparationFetchesWhatIsMissingAndCountsTheFailures)
{
    const QString base = m_user.id + u"/garden12/"_qs;
    upload(base + u"a.png"_qs, jpegBytes(Qt::green));
    upload(base + u"c"_qs, jpegBytes(Qt::blue));
    // An object the cloud knows but whose bytes are gone: signed, then answered with 404.
    sql(u"INSERT INTO storage.objects (bucket_id, name, owner, metadata) VALUES ('note-photo', '%1', '%2', "
        "'{\"mimetype\": \"image/jpeg\"}')"_qs.arg(base + u"gone.jpg"_qs, m_user.id));
    notePhotos(u"12"_qs, {{u"p1"_qs, base + u"a.png"_qs}, {u"p2"_qs, base + u"gone.jpg"_qs}, {u"p3"_qs, base + u"c"_qs}});
    notePhotos(u"13"_qs, {{u"other"_qs, base + u"a.png"_qs}});

    OfflinePrepareService service(m_photos, m_sign, folder());
    EXPECT_EQ(awaitTask(service.countPending(u"12"_qs)), 3);
    QList<OfflinePrepareProgress> steps;
    awaitTask(service.prepareGarden(u"12"_qs, [&steps](const OfflinePrepareProgress &p) {
        steps.append(p);
        return true;
    }));
    ASSERT_EQ(steps.size(), 3);
    EXPECT_EQ(steps[0], (OfflinePrepareProgress{3, 1, 0, jpegBytes(Qt::green).size()}));
    EXPECT_EQ(steps[1].failed, 1);
    EXPECT_EQ(steps[2], (OfflinePrepareProgress{3, 2, 1, jpegBytes(Qt::green).size() + jpegBytes(Qt::blue).size()}));

    EXPECT_EQ(localPathOf(u"p1"_qs), QDir(folder()).filePath(u"p1.png"_qs));
    EXPECT_FALSE(localPathOf(u"p2"_qs));
    // A remote path without extension is stored as the id with ".jpg".
    EXPECT_EQ(localPathOf(u"p3"_qs), QDir(folder()).filePath(u"p3.jpg"_qs));
    QFile copy(QDir(folder()).filePath(u"p3.jpg"_qs));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), jpegBytes(Qt::blue));
    // Only this garden's photos were fetched.
    EXPECT_FALSE(localPathOf(u"other"_qs));

    // Again: only the failed one is left, and it fails again.
    steps.clear();
    awaitTask(service.prepareGarden(u"12"_qs, [&steps](const OfflinePrepareProgress &p) {
        steps.append(p);
        return true;
    }));
    ASSERT_EQ(steps.size(), 1);
    EXPECT_EQ(steps[0], (OfflinePrepareProgress{1, 0, 1, 0}));
}

TEST_F(SvcPhotoServicesCloudTest, OfflinePreparationStopsWhenCancelledOrWhenTheListenerLeaves)
{
    const QString base = m_user.id + u"/garden20/"_qs;
    QList<std::pair<QString, QString>> photos;
    for (int i = 1; i <= 3; ++i)
        photos.append({u"q%1"_qs.arg(i), upload(base + u"%1.jpg"_qs.arg(i), jpegBytes(Qt::yellow))});
    notePhotos(u"20"_qs, photos);

    OfflinePrepareService service(m_photos, m_sign, folder());
    QList<OfflinePrepareProgress> steps;
    awaitTask(service.prepareGarden(u"20"_qs, [&](const OfflinePrepareProgress &p) {
        steps.append(p);
        service.cancel();
        return true;
    }));
    // The photo under way completes; none after it starts.
    ASSERT_EQ(steps.size(), 1);
    EXPECT_EQ(steps[0].done, 1);
    EXPECT_EQ(awaitTask(service.countPending(u"20"_qs)), 2);

    // A listener that has gone ends the run after the photo under way.
    steps.clear();
    awaitTask(service.prepareGarden(u"20"_qs, [&](const OfflinePrepareProgress &p) {
        steps.append(p);
        return false;
    }));
    EXPECT_EQ(steps.size(), 1);
    EXPECT_EQ(awaitTask(service.countPending(u"20"_qs)), 1);

    // Nothing pending: one progress 0/0/0/0.
    OfflinePrepareService empty(m_photos, m_sign, folder());
    steps.clear();
    awaitTask(empty.prepareGarden(u"999"_qs, [&](const OfflinePrepareProgress &p) {
        steps.append(p);
        return true;
    }));
    ASSERT_EQ(steps.size(), 1);
    EXPECT_EQ(steps[0], OfflinePrepareProgress{});
}

TEST_F(SvcPhotoServicesCloudTest, ANotePhotoResolvesToItsDeviceCopyElseTheCloudWhichIsThenKept)
{
    const QString base = m_user.id + u"/garden30/"_qs;
    notePhotos(u"30"_qs, {{u"r1"_qs, upload(base + u"r1.png"_qs, jpegBytes(Qt::cyan))}, {u"r2"_qs, QString()}});
    auto resolver = std::make_shared<NotePhotoResolver>(m_photos, m_sign, folder());

    const ResolvedPhotoSource remote = awaitTask(resolver->resolve(u"r1"_qs));
    ASSERT_EQ(remote.kind, ResolvedPhotoSource::Kind::remote);
    EXPECT_TRUE(remote.address->contains(u"/storage/v1/object/sign/"_qs));
    // The background download lands in the note photo folder and on the row.
    ASSERT_TRUE(waitUntil([&] { return localPathOf(u"r1"_qs).has_value(); }));
    EXPECT_EQ(localPathOf(u"r1"_qs), QDir(folder()).filePath(u"r1.png"_qs));
    const ResolvedPhotoSource local = awaitTask(resolver->resolve(u"r1"_qs));
    EXPECT_EQ(local, (ResolvedPhotoSource{ResolvedPhotoSource::Kind::local, QDir(folder()).filePath(u"r1.png"_qs)}));

    // A deleted device copy falls back to the cloud again.
    QFile::remove(QDir(folder()).filePath(u"r1.png"_qs));
    EXPECT_EQ(awaitTask(resolver->resolve(u"r1"_qs)).kind, ResolvedPhotoSource::Kind::remote);
    // The download it started again lands before the test ends. The row is written right after
    // the file, on the database's queue: a read queued behind it returns once it is written.
    EXPECT_TRUE(waitUntil([&] { return QFileInfo::exists(QDir(folder()).filePath(u"r1.png"_qs)); }));
    EXPECT_EQ(localPathOf(u"r1"_qs), QDir(folder()).filePath(u"r1.png"_qs));

    // No remote path, no row, or a path the cloud will not sign: the placeholder.
    EXPECT_EQ(awaitTask(resolver->resolve(u"r2"_qs)), ResolvedPhotoSource{});
    EXPECT_EQ(awaitTask(resolver->resolve(u"nope"_qs)), ResolvedPhotoSource{});
    notePhotos(u"31"_qs, {{u"r3"_qs, base + u"never-uploaded.jpg"_qs}});
    EXPECT_EQ(awaitTask(resolver->resolve(u"r3"_qs)), ResolvedPhotoSource{});
}

TEST_F(SvcPhotoServicesCloudTest, DronePhotosLiveInTheCloudAndTheCacheAndAreDeletedFromBoth)
{
    const DronePhotoStorageHelper drone(m_dir.path());
    const QString storagePath = DronePhotoStorageHelper::buildStoragePath(7, u"Wald Garten"_qs, u"/x/DJI_0042.JPG"_qs, m_user.id);
    const QString file = m_dir.filePath(u"drone_1.jpg"_qs);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(jpegBytes(Qt::darkGreen));
    out.close();
    awaitTask(DronePhotoStorageHelper::uploadToCloud(file, storagePath, *m_cloud));
    // Uploading the same path again replaces the object.
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(jpegBytes(Qt::darkRed));
    out.close();
    awaitTask(DronePhotoStorageHelper::uploadToCloud(file, storagePath, *m_cloud));
    EXPECT_EQ(awaitTask(m_cloud->download(u"note-photo"_qs, storagePath)), jpegBytes(Qt::darkRed));

    const QString cache = drone.localCacheFile(storagePath);
    EXPECT_EQ(QFileInfo(cache).fileName(), m_user.id + u"__garden7__wald_garten_dji_0042.jpg"_qs);
    // An empty cache file counts as absent and is fetched again.
    QFile empty(cache);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_EQ(awaitTask(drone.resolveSubtitleToLocalFile(storagePath, *m_cloud)), cache);
    EXPECT_EQ(QFileInfo(cache).size(), jpegBytes(Qt::darkRed).size());

    awaitTask(drone.deleteEverywhere(storagePath, *m_cloud));
    EXPECT_FALSE(QFileInfo::exists(cache));
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM storage.objects WHERE name = '%1'"_qs.arg(storagePath)), u"0"_qs);
    EXPECT_FALSE(awaitTask(drone.resolveSubtitleToLocalFile(storagePath, *m_cloud)));
}

TEST_F(SvcPhotoServicesCloudTest, ThePlantImageOverviewListsCategoryFoldersAndTheirFiles)
{
    const QString plant = sqlValue(u"SELECT max(id) + 1000 FROM public.plants"_qs);
    const auto object = [&](const QString &name) {
        sql(u"INSERT INTO storage.objects (bucket_id, name, metadata) VALUES ('plant-images', '%1/%2', "
            "'{\"mimetype\": \"image/jpeg\", \"size\": 1}')"_qs.arg(plant, name));
    };
    object(u"image_card/b.jpg"_qs);
    object(u"image_card/a.jpg"_qs);
    object(u"image_card/.emptyFolderPlaceholder"_qs);
    object(u"image_bark/.emptyFolderPlaceholder"_qs);
    object(u"image_other/x.png"_qs);
    object(u".emptyFolderPlaceholder"_qs);

    PlantStorageService storage(*m_cloud);
    const PlantStorageOverview overview = awaitTask(storage.overviewFor(plant.toLongLong()));
    ASSERT_EQ(overview.folderCount(), 3);
    EXPECT_EQ(overview.folders[0], (PlantStorageFolder{u"image_bark"_qs, {}}));
    EXPECT_EQ(overview.folders[0].label(), u"Rinde"_qs);
    EXPECT_EQ(overview.folders[1], (PlantStorageFolder{u"image_card"_qs, {u"a.jpg"_qs, u"b.jpg"_qs}}));
    EXPECT_EQ(overview.folders[2].label(), u"image_other"_qs);
    EXPECT_EQ(overview.folders[2].count(), 1);
    EXPECT_EQ(overview.totalFiles(), 3);
    EXPECT_FALSE(overview.isEmpty());

    EXPECT_TRUE(awaitTask(storage.overviewFor(plant.toLongLong() + 1)).isEmpty());
    EXPECT_EQ(storage.publicUrl(5, u"image_card"_qs, u"a.jpg"_qs),
              m_cloud->publicUrl(u"plant-images"_qs, u"5/image_card/a.jpg"_qs));
}
