// The note photo component in a rendered scene over a real database file: a
// device copy, else the cloud copy through a signed address (served here by a
// local picture server) that is then kept on the device, else the broken-image
// box; rounded corners clip the picture.
#include "support/picture_server.h"
#include "support/ui_harness.h"

#include "infrastructure/datasources/note/note_local_data_source.h"
#include "infrastructure/db/open_connection.h"
#include "presentation/shared/photo_services.h"
#include "services/photos/note_photo_resolver.h"

#include <QDir>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <QCoroTask>

#include <gtest/gtest.h>

using hortana::infrastructure::NoteLocalDataSource;
using hortana::infrastructure::NotePhotoLocalDataSource;
using hortana::presentation::PhotoServices;
using hortana::services::NotePhotoResolver;
using hortana::test::PictureServer;
using hortana::test::UiHarness;
namespace db = hortana::infrastructure::db;

namespace {

// A free coroutine with by-value parameters, because these are copied into the coroutine's frame.
// The captures of a lambda that is itself a coroutine would vanish with the lambda. The server is
// held as a bare pointer and must outlive the task.
QCoro::Task<QString> signAt(PictureServer *server, QString path)
{
    co_return server->url(u"sign/"_qs + path);
}

class SvcNotePhotoImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_database = std::make_unique<db::LocalDriftDatabase>(db::openConnection(m_dir.path()));
        m_photos = std::make_shared<NotePhotoLocalDataSource>(*m_database);
        // The parent note for the photo rows: row() files each photo under "n1" and user "u1".
        NoteLocalDataSource notes(*m_database);
        hortana::domain::Note note;
        note.id = u"n1"_qs;
        note.userId = u"u1"_qs;
        note.createdAt = QDateTime::currentDateTime();
        note.gardenId = u"12"_qs;
        QCoro::waitFor(notes.upsertNote(note, true));
        // The signing lambda captures this pointer instead of the fixture, so it depends on
        // nothing but the server.
        PictureServer *server = &m_server;
        m_resolver = std::make_shared<NotePhotoResolver>(
            m_photos, [server](QString, QString path, int) { return signAt(server, path); }, folder());
        // The hook takes a function that hands out the resolver. The captured shared pointer keeps
        // the resolver alive and gives each caller the same one.
        auto resolver = m_resolver;
        PhotoServices::setNotePhotoResolver([resolver] { return resolver; });
    }
    // The hook is static and would otherwise pass this fixture's resolver, with its database and
    // server, on to the next test.
    void TearDown() override { PhotoServices::setNotePhotoResolver({}); }

    // Both the resolver's cache folder and the place where the tests expect kept copies. It is
    // only named here, not created.
    QString folder() const { return QDir(m_dir.path()).filePath(u"note_photos"_qs); }

    // Leaving out localPath means that no device copy is known, and an empty remotePath that there
    // is no cloud copy either. The remote path goes into the photo and into the upsert's own
    // argument.
    void row(const QString &id, std::optional<QString> localPath, const QString &remotePath)
    {
        hortana::domain::NotePhoto photo{id, u"n1"_qs, remotePath, std::nullopt, QDateTime::currentDateTime(), u"u1"_qs};
        QCoro::waitFor(m_photos->upsertPhoto(photo, true, localPath, remotePath));
    }

    // Looked up anew on each call, because a further loadPage replaces the page and a stored
    // pointer would go stale.
    QObject *page() const { return ui.window()->property("page").value<QObject *>(); }
    // Takes the path that screenshot() returns and reads the middle pixel, for example (60, 60) of
    // a 120 by 120 picture, well away from rounded corners.
    QColor centre(const QString &screenshot) const
    {
        const QImage shot(screenshot);
        return shot.pixelColor(shot.width() / 2, shot.height() / 2);
    }

    // Members are destroyed in reverse order: the scene first, then the resolver, the data source
    // and the database, and the directory last. The database file is thus closed before its
    // directory is removed, so keep this order.
    QTemporaryDir m_dir;
    // The server's picture is red and the device copy in the first test is green, so the colour on
    // screen tells which source was used.
    PictureServer m_server{PictureServer::png(Qt::red, {40, 40})};
    std::unique_ptr<db::LocalDriftDatabase> m_database;
    std::shared_ptr<NotePhotoLocalDataSource> m_photos;
    std::shared_ptr<NotePhotoResolver> m_resolver;
    UiHarness ui;
};

} // namespace

TEST_F(SvcNotePhotoImageTest, ADeviceCopyShowsWithoutAnyRequest)
{
    // Saving an image does not create missing directories, so the folder has to exist first.
    QDir().mkpath(folder());
    const QString file = QDir(folder()).filePath(u"local.png"_qs);
    QImage green(40, 40, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(file));
    // The row has a remote path too. Without it, zero requests would say nothing about the device
    // copy being preferred.
    row(u"local"_qs, file, u"u1/garden12/local.png"_qs);

    ASSERT_TRUE(ui.loadPage(u"Hortana.Core"_qs, u"NotePhotoImage"_qs, {{u"photoId"_qs, u"local"_qs}}, {120, 120}))
        << ui.errors().join(u'\n').toStdString();
    ASSERT_TRUE(UiHarness::waitFor([&] { return page()->property("shown").toString() == u"image"; }));
    EXPECT_EQ(page()->property("kind").toString(), u"local"_qs);
    EXPECT_EQ(centre(ui.screenshot(u"note_photo_local"_qs)), QColor(Qt::green));
    EXPECT_EQ(m_server.requests(), 0);
}

TEST_F(SvcNotePhotoImageTest, ACloudPhotoShowsFromItsSignedAddressAndIsKeptForNextTime)
{
    row(u"remote"_qs, std::nullopt, u"u1/garden12/remote.png"_qs);
    // Two opposite corners get a radius of 30. The pixel (1, 1) read below lies about 41 pixels
    // from the arc's centre at (30, 30), so it is outside the rounded shape.
    ASSERT_TRUE(ui.loadPage(u"Hortana.Core"_qs, u"NotePhotoImage"_qs,
                            {{u"photoId"_qs, u"remote"_qs}, {u"topLeftRadius"_qs, 30}, {u"bottomRightRadius"_qs, 30}},
                            {120, 120}));
    ASSERT_TRUE(UiHarness::waitFor([&] { return page()->property("shown").toString() == u"image"; }));
    EXPECT_EQ(page()->property("kind").toString(), u"remote"_qs);
    const QString shot = ui.screenshot(u"note_photo_remote_rounded"_qs);
    EXPECT_EQ(centre(shot), QColor(Qt::red));
    // The rounded corner is clipped: the window's own background shows there.
    EXPECT_NE(QImage(shot).pixelColor(1, 1), QColor(Qt::red));

    // The copy landed in the note photo folder; the next component shows it from disk.
    const QString kept = QDir(folder()).filePath(u"remote.png"_qs);
    // The picture may be on screen before the copy is recorded in the database, so the row is
    // polled until it names the kept file.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        const auto r = QCoro::waitFor(m_photos->getPhotoRow(u"remote"_qs));
        return r && r->localPath == kept;
    }));
    // Taken after the copy was kept. The second component has to leave this number unchanged,
    // however many requests the first one needed.
    const int requests = m_server.requests();
    ASSERT_TRUE(ui.loadPage(u"Hortana.Core"_qs, u"NotePhotoImage"_qs, {{u"photoId"_qs, u"remote"_qs}}, {120, 120}));
    ASSERT_TRUE(UiHarness::waitFor([&] { return page()->property("shown").toString() == u"image"; }));
    EXPECT_EQ(page()->property("kind").toString(), u"local"_qs);
    EXPECT_EQ(m_server.requests(), requests);
}

TEST_F(SvcNotePhotoImageTest, NoPhotoToShowGivesTheBrokenImageBoxAndAChangedIdResolvesAnew)
{
    // Neither a device copy nor a remote path, so there is nothing left to try.
    row(u"empty"_qs, std::nullopt, QString());
    ASSERT_TRUE(ui.loadPage(u"Hortana.Core"_qs, u"NotePhotoImage"_qs, {{u"photoId"_qs, u"empty"_qs}}, {120, 120}));
    ASSERT_TRUE(UiHarness::waitFor([&] { return page()->property("shown").toString() == u"broken"; }));
    EXPECT_TRUE(ui.item(u"notePhotoBroken"_qs)->isVisible());
    EXPECT_FALSE(ui.screenshot(u"note_photo_broken"_qs).isEmpty());
    EXPECT_EQ(m_server.requests(), 0) << "no request without a remote path";

    // The lookup of a missing row may finish before the setter returns, so the
    // spinner is seen as the state change away from and back to the box.
    QSignalSpy shownChanges(page(), SIGNAL(shownChanged()));
    // The spy must be connected before this line to catch both changes: box to spinner, then
    // spinner to box, hence at least 2. Waiting for "broken" alone would prove nothing, as that
    // was already the state.
    page()->setProperty("photoId", u"no-such-row"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return page()->property("shown").toString() == u"broken"; }));
    EXPECT_GE(shownChanges.count(), 2) << "a new id shows the spinner first";

    // A row whose device copy was deleted falls back to the cloud copy.
    row(u"stale"_qs, QDir(folder()).filePath(u"gone.png"_qs), u"u1/garden12/stale"_qs);
    // The row names gone.png, which was never written, so the path in the database is not enough
    // to count as a device copy.
    page()->setProperty("photoId", u"stale"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return page()->property("shown").toString() == u"image"; }));
    EXPECT_EQ(page()->property("kind").toString(), u"remote"_qs);
    // Cached without extension in the remote path: "<id>.jpg".
    const QString kept = QDir(folder()).filePath(u"stale.jpg"_qs);
    // Both have to hold: the row no longer names gone.png but stale.jpg, and that file is really
    // on disk.
    EXPECT_TRUE(UiHarness::waitFor([&] {
        const auto r = QCoro::waitFor(m_photos->getPhotoRow(u"stale"_qs));
        return r && r->localPath == kept && QFileInfo::exists(kept);
    }));
}
