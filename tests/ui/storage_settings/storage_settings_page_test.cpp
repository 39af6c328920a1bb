// The storage settings over a real photo folder, database and queue: an empty folder shows 0
// and "0 B" with its button off; queued changes are counted live and cleared without a refresh;
// clearing the photos deletes the uploaded ones' files and forgets their paths but keeps a photo
// not yet uploaded, file and path, and says so; cancelling either dialog changes nothing.
#include "app/navigation/snack_bar_queue.h"
#include "domain/note/note_photo.h"
#include "infrastructure/datasources/note/note_local_data_source.h"
#include "infrastructure/db/open_connection.h"
#include "infrastructure/repositories/outbox/pending_operation.h"
#include "infrastructure/repositories/outbox/outbox_repository.h"
#include "presentation/core/snack_bars.h"
#include "presentation/storage_settings/storage_settings_model.h"
#include "services/photos/photo_storage_service.h"
#include "support/await_task.h"
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>

using namespace hortana;
using presentation::StorageSettingsModel;
using test::UiHarness;
namespace db = infrastructure::db;

namespace {

// Runs the storage settings page against a real database and photo folder in a temporary
// directory, and records each snack bar text that becomes current. SetUp installs the three data
// sources for the page's model, so a test loads the page only after that, and after writing any
// photos it wants counted. Tests then press a clearing button, answer its dialog and compare the
// page's texts, the files, the rows and the recorded messages. The members are destroyed in
// reverse order, so the database outlives the objects built on it and the directory goes last.
class StorageSettingsPageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_database = std::make_unique<db::LocalDriftDatabase>(db::openConnection(m_dir.filePath(u"db"_qs)));
        m_photos = std::make_unique<services::PhotoStorageService>(m_dir.path());
        m_rows = std::make_unique<infrastructure::NotePhotoLocalDataSource>(*m_database);
        // The outbox asks this function for the current user, who is the same one that owns the
        // photos below.
        m_outbox = std::make_unique<infrastructure::OutboxRepository>(*m_database, [] { return std::optional(u"ida"_qs); });
        // The model gets bare pointers and the fixture keeps ownership, so they have to be
        // withdrawn in TearDown.
        StorageSettingsModel::install(StorageSettingsModel::Sources{m_photos.get(), m_rows.get(), m_outbox.get()});
        m_queue = std::make_shared<app::SnackBarQueue>(std::make_shared<test::FakeScheduler>());
        // The signal also comes when no bar is current, hence the check. Texts are collected in
        // the order shown, so a test can tell that nothing was said at all.
        QObject::connect(m_queue.get(), &app::SnackBarQueue::currentChanged, m_queue.get(), [this] {
            if (m_queue->current())
                m_shown.append(m_queue->current()->text);
        });
        presentation::SnackBars::install(m_queue, nullptr, nullptr);
    }
    void TearDown() override
    {
        // Both installs are global and would otherwise leave the next test with pointers to
        // destroyed objects.
        presentation::SnackBars::install(nullptr, nullptr, nullptr);
        StorageSettingsModel::install(std::nullopt);
    }

    // Returns the full path, which the tests store as the photo's local path. The file is closed
    // on return, so its size on disk is final when the page counts it.
    QString writePhoto(const QString &name, int bytes)
    {
        // Creates the folder for the first photo and succeeds again when it is already there.
        QDir().mkpath(m_photos->folder());
        const QString path = QDir(m_photos->folder()).filePath(name);
        QFile file(path);
        // An ASSERT is not possible in a function that returns a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
        return path;
    }
    // The path goes into the remote path; the device file is passed to upsertPhoto() separately.
    static domain::NotePhoto photo(const QString &id, const QString &path)
    {
        return {id, u"n1"_qs, path, std::nullopt, QDateTime(QDate(2026, 5, 1), QTime(11, 0)), u"ida"_qs};
    }
    static QString text(UiHarness &ui, const QString &name) { return ui.item(name)->property("text").toString(); }

    // Opens the clearing's dialog with `button` and answers it with `answer` (or Escape).
    static void answer(UiHarness &ui, const QString &button, const QString &answer)
    {
        // A failed ASSERT ends this helper only, and the calling test goes on.
        ASSERT_TRUE(ui.click(button));
        ASSERT_NE(ui.waitForPopup(u"storageClearDialog"_qs), nullptr);
        // The dialog has to come to rest first, or the click could miss a button that is still
        // moving.
        ASSERT_TRUE(ui.settlePopups());
        if (answer.isEmpty())
            ui.key(Qt::Key_Escape);
        else
            ASSERT_TRUE(ui.click(answer));
        // Waits until the dialog is gone, so that calls can follow one another without meeting the
        // previous popup.
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopupNames().isEmpty(); }));
    }

    QTemporaryDir m_dir;
    std::unique_ptr<db::LocalDriftDatabase> m_database;
    std::unique_ptr<services::PhotoStorageService> m_photos;
    std::unique_ptr<infrastructure::NotePhotoLocalDataSource> m_rows;
    std::unique_ptr<infrastructure::OutboxRepository> m_outbox;
    std::shared_ptr<app::SnackBarQueue> m_queue;
    QStringList m_shown;
};

} // namespace

TEST_F(StorageSettingsPageTest, AnEmptyFolderShowsNothingToClearAndQueuedChangesAreCountedAndCleared)
{
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.StorageSettings"_qs, u"StorageSettingsPage"_qs, {}, {420, 800}))
        << ui.errors().join(u'\n').toStdString();
    EXPECT_EQ(text(ui, u"photoCacheStats"_qs), u"Files: 0 · 0 B");
    EXPECT_FALSE(ui.item(u"clearPhotoCache"_qs)->isEnabled());
    // The count comes from the database and may arrive after the page has loaded, unlike the photo
    // figures, which are read at once.
    ASSERT_TRUE(UiHarness::waitFor([&] { return text(ui, u"outboxCount"_qs) == u"Changes waiting: 0"; }));

    for (const char *note : {"a", "b", "c"})
        (void)test::awaitTask(m_outbox->enqueue(std::make_shared<infrastructure::PendingDeleteNoteOperation>(QString::fromLatin1(note))));
    // The page is not reloaded, so the number has to follow the queue by itself.
    ASSERT_TRUE(UiHarness::waitFor([&] { return text(ui, u"outboxCount"_qs) == u"Changes waiting: 3"; }));
    ui.screenshot(u"storage-settings"_qs);

    // Cancelled, or closed without an answer: the queue stays, and nothing is said.
    answer(ui, u"clearOutbox"_qs, u"storageClearCancel"_qs);
    // An empty answer stands for Escape.
    answer(ui, u"clearOutbox"_qs, QString());
    // Gives an unwanted clearing or message a few frames to appear; checked at once, the next
    // lines could pass too early.
    UiHarness::waitForFrames(ui.window(), 3);
    EXPECT_EQ(text(ui, u"outboxCount"_qs), u"Changes waiting: 3");
    EXPECT_TRUE(m_shown.isEmpty());

    answer(ui, u"clearOutbox"_qs, u"storageClearConfirm"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return text(ui, u"outboxCount"_qs) == u"Changes waiting: 0"; }));
    EXPECT_EQ(m_shown, QStringList{u"Sync queue cleared"_qs});
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(StorageSettingsPageTest, ClearingThePhotosKeepsThoseNotYetUploadedWithTheirPaths)
{
    // 1024 + 512 + 100 = 1636 bytes, shown as 1.6 KB. Clearing frees the two uploaded files, 1536
    // bytes or 1.5 KB, and leaves 100 B.
    const QString uploadedA = writePhoto(u"a.jpg"_qs, 1024);
    const QString uploadedB = writePhoto(u"b.jpg"_qs, 512);
    const QString waiting = writePhoto(u"c.jpg"_qs, 100);
    (void)test::awaitTask(m_rows->upsertPhoto(photo(u"a"_qs, u"ida/n1/a.jpg"_qs), true, uploadedA));
    (void)test::awaitTask(m_rows->upsertPhoto(photo(u"b"_qs, u"ida/n1/b.jpg"_qs), true, uploadedB));
    // Not yet uploaded: the row holds the device file as its only path, as a photo added offline does.
    (void)test::awaitTask(m_rows->upsertPhoto(photo(u"c"_qs, waiting), false, waiting));

    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.StorageSettings"_qs, u"StorageSettingsPage"_qs, {}, {1280, 800}))
        << ui.errors().join(u'\n').toStdString();
    EXPECT_EQ(text(ui, u"photoCacheStats"_qs), u"Files: 3 · 1.6 KB");
    ASSERT_TRUE(ui.item(u"clearPhotoCache"_qs)->isEnabled());

    answer(ui, u"clearPhotoCache"_qs, u"storageClearCancel"_qs);
    // Counted by the storage service and not read from the page, so it shows that the files
    // themselves are still there.
    EXPECT_EQ(m_photos->fileCount(), 3);
    EXPECT_TRUE(m_shown.isEmpty());

    answer(ui, u"clearPhotoCache"_qs, u"storageClearConfirm"_qs);
    // Clearing runs on after the dialog has closed. The checks below do not wait, so the message
    // must come only once files, rows and page are up to date.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !m_shown.isEmpty(); }));
    EXPECT_EQ(m_shown, QStringList{u"Photo cache cleared: 1.5 KB freed. Photos not yet uploaded, kept: 1"_qs});
    EXPECT_FALSE(QFile::exists(uploadedA));
    EXPECT_FALSE(QFile::exists(uploadedB));
    EXPECT_TRUE(QFile::exists(waiting));
    EXPECT_EQ(text(ui, u"photoCacheStats"_qs), u"Files: 1 · 100 B");
    // Reads the row afresh on each call, so the checks see what is stored now.
    const auto row = [&](const QString &id) { return test::awaitTask(m_rows->getPhotoRow(id)); };
    EXPECT_EQ(row(u"a"_qs)->localPath, std::nullopt);
    EXPECT_EQ(row(u"a"_qs)->remotePath, std::optional<QString>(u"ida/n1/a.jpg"_qs)) << "the cloud path stays";
    EXPECT_EQ(row(u"c"_qs)->localPath, std::optional<QString>(waiting));
    // For a waiting photo both paths name the device file, so forgetting either would lose track
    // of the picture before its upload.
    EXPECT_EQ(row(u"c"_qs)->remotePath, std::optional<QString>(waiting));
    ui.screenshot(u"storage-settings-cleared"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
