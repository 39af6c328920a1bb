// The note photo folder and the drone photo cache on a real disk: kept
// originals, counts and sizes that skip folders and links, clearing, and
// local references that never reach outside the app's folder.
#include "services/photos/drone_photo_storage_helper.h"
#include "services/photos/photo_storage_service.h"
#include "infrastructure/cloud/memory_session_store.h"
#include "infrastructure/cloud/supabase_cloud_service.h"

#include <QCoroTask>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using hortana::services::DronePhotoStorageHelper;
using hortana::services::PhotoStorageService;

namespace {

// Runs the photo storage and the drone photo helper against temporary folders, so that real files,
// sub-folders and links decide the outcome. This helper lays down files of a known size, and the
// tests then compare counts, byte sums and what is left on disk. One temporary folder plays the
// app's documents folder and a second one the outside world; the refusals are about not crossing
// from the first into the second. The drone calls are coroutines and are waited for in place.
void writeBytes(const QString &path, qint64 size)
{
    // Opening a file for writing does not create its folders, so they are made first. This lets
    // the tests write to "sub/3.jpg" or into a photo folder that may not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // An ASSERT macro returns from the function it stands in, which is why this helper has to
    // return void.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'x'));
}

// The test framework builds a new fixture for each test, so each one starts with empty folders
// that are removed again afterwards.
class SvcPhotoStorageServiceTest : public ::testing::Test
{
protected:
    QTemporaryDir m_documents;
    QTemporaryDir m_picked;
    // Members are built in the order they are declared. This one reads the path of m_documents and
    // so has to stay below it.
    PhotoStorageService m_storage{m_documents.path()};
};

} // namespace

TEST_F(SvcPhotoStorageServiceTest, OriginalsAreKeptUnderTheirIdWithALowerCaseExtension)
{
    const QString source = m_picked.filePath(u"IMG_0001.JPG"_qs);
    writeBytes(source, 3000);
    const QString kept = m_storage.persistOriginal(u"a1"_qs, source);
    EXPECT_EQ(kept, QDir(m_documents.path()).filePath(u"note_photos/a1.jpg"_qs));
    EXPECT_EQ(QFileInfo(kept).size(), 3000);
    // The original is copied, not moved: the picked file belongs to the user and must still be
    // there.
    EXPECT_TRUE(QFileInfo::exists(source));

    // A source without an extension is kept under the bare id, with no trailing dot and no assumed
    // "jpg".
    const QString plain = m_picked.filePath(u"scan"_qs);
    writeBytes(plain, 10);
    EXPECT_EQ(QFileInfo(m_storage.persistOriginal(u"b2"_qs, plain)).fileName(), u"b2"_qs);
}

TEST_F(SvcPhotoStorageServiceTest, AMissingSourceOrAnUnsafeIdIsRefused)
{
    // The message is checked as well as the type, which EXPECT_THROW alone does not do.
    // ADD_FAILURE is reached only if nothing was thrown.
    try {
        (void)m_storage.persistOriginal(u"a1"_qs, m_picked.filePath(u"gone.jpg"_qs));
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "persistOriginal: source file does not exist");
    }
    // This source does exist, so the refusals below can only come from the ids.
    const QString source = m_picked.filePath(u"x.jpg"_qs);
    writeBytes(source, 5);
    for (const QString &id : {u"../escape"_qs, u"a/b"_qs, QString()})
        EXPECT_THROW((void)m_storage.persistOriginal(id, source), std::runtime_error) << id.toStdString();
    // Taken literally, "../escape" would climb out of note_photos and land exactly here, one level
    // up.
    EXPECT_FALSE(QFileInfo::exists(QDir(m_documents.path()).filePath(u"escape.jpg"_qs)));
    EXPECT_EQ(m_storage.fileCount(), 0);
}

TEST_F(SvcPhotoStorageServiceTest, CountsAndSizesTakeOnlyThePlainFilesOfTheFolder)
{
    EXPECT_EQ(m_storage.fileCount(), 0);
    EXPECT_EQ(m_storage.totalUsedBytes(), 0);
    const QDir folder(m_storage.folder());
    // The sizes are chosen so that a wrong count gives itself away: 1000 + 24 = 1024, while
    // including the sub-folder would give 6024 and following the link 10024.
    writeBytes(folder.filePath(u"1.jpg"_qs), 1000);
    writeBytes(folder.filePath(u"2.png"_qs), 24);
    writeBytes(folder.filePath(u"sub/3.jpg"_qs), 5000);
    const QString outside = m_picked.filePath(u"big.bin"_qs);
    writeBytes(outside, 9000);
    // Asserted, because without the link the checks below would pass without testing anything.
    ASSERT_TRUE(QFile::link(outside, folder.filePath(u"link.jpg"_qs)));
    EXPECT_EQ(m_storage.fileCount(), 2);
    EXPECT_EQ(m_storage.totalUsedBytes(), 1024);

    EXPECT_TRUE(PhotoStorageService::exists(folder.filePath(u"1.jpg"_qs)));
    EXPECT_FALSE(PhotoStorageService::exists(folder.filePath(u"9.jpg"_qs)));
    EXPECT_FALSE(PhotoStorageService::exists(QString()));
    EXPECT_FALSE(PhotoStorageService::exists(std::nullopt));

    // Clearing frees the plain files only: the link's target and the sub-folder stay.
    EXPECT_EQ(m_storage.clearAllOriginals(), 1024);
    EXPECT_EQ(m_storage.fileCount(), 0);
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(u"sub/3.jpg"_qs)));
    // The return value is the number of bytes freed by this call, so a second clearing reports 0.
    EXPECT_EQ(m_storage.clearAllOriginals(), 0);
}

TEST(SvcDronePhotoLocalTest, LocalReferencesAreOpenedAndDeletedOnlyInsideTheAppsFolder)
{
    QTemporaryDir documents;
    QTemporaryDir elsewhere;
    const DronePhotoStorageHelper drone(documents.path());
    const QString inside = QDir(documents.path()).filePath(u"imports/a.jpg"_qs);
    const QString outside = elsewhere.filePath(u"a.jpg"_qs);
    writeBytes(inside, 10);
    writeBytes(outside, 10);

    // A cloud nobody answers at: a local reference must not need it.
    hortana::infrastructure::SupabaseCloudService noCloud(
        {QUrl(u"http://127.0.0.1:9"_qs), u"anon"_qs}, std::make_unique<hortana::infrastructure::MemorySessionStore>());
    // Waiting for the coroutine here lets the checks below read like ordinary calls.
    auto resolve = [&](const QString &reference) {
        return QCoro::waitFor(drone.resolveSubtitleToLocalFile(reference, noCloud));
    };
    EXPECT_EQ(resolve(inside).value_or(QString()), QDir::cleanPath(inside));
    EXPECT_FALSE(resolve(outside));
    // The two ".." steps leave first "imports" and then the documents folder, so the place lies
    // beside it.
    EXPECT_FALSE(resolve(QDir(documents.path()).filePath(u"imports/../../x/a.jpg"_qs)));
    // A link inside the folder pointing outside counts as outside.
    const QString link = QDir(documents.path()).filePath(u"imports/link.jpg"_qs);
    ASSERT_TRUE(QFile::link(outside, link));
    // The link's own path lies inside the folder, so comparing path texts is not enough: its
    // target has to be looked up.
    EXPECT_FALSE(resolve(link));

    // Deleting a reference outside the folder leaves the file alone and raises no error.
    QCoro::waitFor(drone.deleteEverywhere(outside, noCloud));
    EXPECT_TRUE(QFileInfo::exists(outside));
    QCoro::waitFor(drone.deleteEverywhere(inside, noCloud));
    EXPECT_FALSE(QFileInfo::exists(inside));
}

TEST(SvcDronePhotoLocalTest, CacheFilesFlattenTheStoragePathAndRefuseEscapes)
{
    QTemporaryDir documents;
    const DronePhotoStorageHelper drone(documents.path());
    EXPECT_EQ(drone.localCacheFile(u"u1/garden7/wald_garten_dji_0042.jpg"_qs),
              QDir(documents.path()).filePath(u"drone_photos/u1__garden7__wald_garten_dji_0042.jpg"_qs));
    // There is no slash to replace here, so flattening would leave ".." itself as the file name.
    EXPECT_THROW((void)drone.localCacheFile(u".."_qs), std::invalid_argument);
    // Backslashes are not turned into "__" as slashes are. A path holding them is refused.
    EXPECT_THROW((void)drone.localCacheFile(u"u1\\..\\x"_qs), std::invalid_argument);
    // "/" becomes "__": a ".." segment is part of one plain name, inside the cache folder.
    EXPECT_EQ(QFileInfo(drone.localCacheFile(u"u1/../x.jpg"_qs)).absolutePath(),
              QDir(documents.path()).filePath(u"drone_photos"_qs));
}
