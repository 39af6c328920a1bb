// The offline preparation dialog in a rendered scene over a real database file,
// with a local picture server that answers 404 for one photo: the nothing-to-do
// state, a run ending in the partial result, and cancelling.
#include "support/ui_harness.h"

#include "infrastructure/datasources/note/note_local_data_source.h"
#include "infrastructure/db/open_connection.h"
#include "presentation/shared/photo_services.h"
#include "services/photos/offline_prepare_service.h"

#include <QDir>
#include <QQuickItem>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <QCoroTask>

#include <gtest/gtest.h>

using hortana::infrastructure::NoteLocalDataSource;
using hortana::infrastructure::NotePhotoLocalDataSource;
using hortana::presentation::PhotoServices;
using hortana::services::OfflinePrepareService;
using hortana::test::UiHarness;
namespace db = hortana::infrastructure::db;

namespace {

// "…/gone…" answers 404, every other path a small body.
class PhotoServer : public QTcpServer
{
public:
    // No port is given, so the system picks a free one and url() asks for it. Parallel test runs
    // do not collide this way.
    PhotoServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // Several connections may be waiting when the signal is handled, so the loop takes
            // them until none is left.
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    if (!request.contains("\r\n\r\n"))
                        return;
                    // Counted once the blank line that ends the request head has arrived.
                    ++seen;
                    // Looks at the request line only, so a header that happens to contain the word
                    // does not turn the answer into a 404.
                    const bool gone = request.left(request.indexOf('\n')).contains("gone");
                    // 1536 bytes are 1.5 KB, so two saved photos add up to the 3.0 KB that the
                    // partial result shows.
                    const QByteArray body(gone ? 0 : 1536, 'p');
                    // A little later, as a real download takes its time: a run can be cancelled while under way.
                    QTimer::singleShot(100, socket, [this, socket, gone, body] {
                        // The socket is the timer's context object: if it is destroyed within the
                        // delay, this lambda is not run and does not touch it.
                        socket->write((gone ? "HTTP/1.1 404 Not Found\r\n" : "HTTP/1.1 200 OK\r\n")
                                      + QByteArray("Connection: close\r\nContent-Length: ")
                                      + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                        // Pending data is still written before the connection closes, so the body
                        // is not cut off.
                        socket->disconnectFromHost();
                        ++answered;
                    });
                });
            }
        });
    }
    QString url(const QString &path) const { return u"http://127.0.0.1:%1/"_qs.arg(serverPort()) + path; }

    // Photo requests read, and answered.
    int seen = 0;
    int answered = 0;
};

// The parameters live in the coroutine's frame, so the lambda that calls this may be gone by the
// time the task is awaited. The path is kept in the address, which lets the server recognise
// "gone".
QCoro::Task<QString> signAt(PhotoServer *server, QString path)
{
    co_return server->url(path);
}

class SvcOfflinePrepareDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_database = std::make_unique<db::LocalDriftDatabase>(db::openConnection(m_dir.path()));
        m_photos = std::make_shared<NotePhotoLocalDataSource>(*m_database);
        PhotoServer *server = &m_server;
        auto photos = m_photos;
        const QString folder = QDir(m_dir.path()).filePath(u"note_photos"_qs);
        // The function builds a new service on each call, all of them over the same data source
        // and folder. What one run has saved is therefore known to the next dialog through the
        // database.
        PhotoServices::setOfflinePrepare([server, photos, folder] {
            return std::make_shared<OfflinePrepareService>(
                photos, [server](QString, QString path, int) { return signAt(server, path); }, folder);
        });
    }
    // Clears the static hook, whose function points to this fixture's server.
    void TearDown() override { PhotoServices::setOfflinePrepare({}); }

    // Creates a note for the garden and one photo row per path, without a device copy, so that
    // each of them is pending for the dialog.
    void photos(const QString &gardenId, const QStringList &remotePaths)
    {
        NoteLocalDataSource notes(*m_database);
        hortana::domain::Note note;
        note.id = u"note-"_qs + gardenId;
        note.userId = u"u1"_qs;
        note.createdAt = QDateTime::currentDateTime();
        note.gardenId = gardenId;
        QCoro::waitFor(notes.upsertNote(note, true));
        // Photo ids count from 1 in the order of the paths: for garden "12" the second path
        // becomes "12-2".
        int n = 0;
        for (const QString &path : remotePaths) {
            hortana::domain::NotePhoto photo{gardenId + u"-"_qs + QString::number(++n), note.id, path, std::nullopt,
                                             QDateTime::currentDateTime(), u"u1"_qs};
            QCoro::waitFor(m_photos->upsertPhoto(photo, true, std::nullopt, path));
        }
    }

    // Loads a fresh dialog each time and returns once it has left the "checking" phase, so callers
    // can read the result at once. False means that the dialog did not load or that the check did
    // not end in time.
    bool openDialog(const QString &gardenId)
    {
        if (!ui.loadPopup(u"Hortana.Core"_qs, u"OfflinePrepareDialog"_qs, {{u"gardenId"_qs, gardenId}}, {480, 420}))
            return false;
        QMetaObject::invokeMethod(page(), "open");
        return UiHarness::waitFor([&] { return page()->property("phase").toString() != u"checking"; });
    }
    QObject *page() const { return ui.window()->property("page").value<QObject *>(); }
    QString text(const char *name) const { return ui.item(QString::fromUtf8(name))->property("text").toString(); }

    // The directory is declared first and so removed last, after the scene and the database that
    // use it are gone.
    QTemporaryDir m_dir;
    PhotoServer m_server;
    std::unique_ptr<db::LocalDriftDatabase> m_database;
    std::shared_ptr<NotePhotoLocalDataSource> m_photos;
    UiHarness ui;
};

} // namespace

TEST_F(SvcOfflinePrepareDialogTest, AGardenWithEverythingOnDiskOffersOnlyDone)
{
    // No photo was added for garden 5, so there is nothing pending.
    ASSERT_TRUE(openDialog(u"5"_qs)) << ui.errors().join(u'\n').toStdString();
    EXPECT_EQ(page()->property("phase").toString(), u"nothing"_qs);
    EXPECT_TRUE(ui.item(u"offlineDone"_qs)->isVisible());
    EXPECT_FALSE(ui.item(u"offlineStart"_qs)->isVisible());
    EXPECT_FALSE(ui.item(u"offlineCancel"_qs)->isVisible());
    EXPECT_FALSE(ui.screenshot(u"offline_prepare_nothing"_qs).isEmpty());
}

TEST_F(SvcOfflinePrepareDialogTest, ARunWithAMissingPhotoEndsInThePartialResult)
{
    photos(u"12"_qs, {u"u1/garden12/a.jpg"_qs, u"u1/garden12/gone.jpg"_qs, u"u1/garden12/c.png"_qs});
    ASSERT_TRUE(openDialog(u"12"_qs)) << ui.errors().join(u'\n').toStdString();
    EXPECT_EQ(page()->property("phase").toString(), u"ready"_qs);
    EXPECT_EQ(text("offlineProgress"), u"0 of 3 photos · 0 B"_qs);

    ASSERT_TRUE(ui.click(u"offlineStart"_qs));
    // Each answer is delayed by 100 ms, and the run also signs, downloads and writes rows; the
    // longer limit leaves room for a slow machine.
    ASSERT_TRUE(UiHarness::waitFor([&] { return page()->property("phase").toString() == u"finished"; }, 10000));
    // Two bodies of 1536 bytes make 3072 bytes, which is 3.0 KB. The 404 adds neither a photo nor
    // bytes.
    EXPECT_EQ(text("offlineProgress"), u"2 of 3 photos · 3.0 KB"_qs);
    EXPECT_EQ(text("offlineResult"), u"2 photos saved (3.0 KB), 1 could not be downloaded."_qs);
    EXPECT_EQ(ui.item(u"offlineResult"_qs)->property("color").value<QColor>(), QColor(0xff, 0x98, 0x00));
    // The bar is full although just 2 of 3 photos were saved: it follows the photos dealt with,
    // failed ones included.
    EXPECT_DOUBLE_EQ(ui.item(u"offlineProgressBar"_qs)->property("value").toDouble(), 1.0);
    EXPECT_TRUE(ui.item(u"offlineDone"_qs)->isVisible());
    EXPECT_FALSE(ui.screenshot(u"offline_prepare_partial"_qs).isEmpty());
    // The second path, gone.jpg. Its row must stay without a device copy, or a later run would not
    // try it again.
    const auto missing = QCoro::waitFor(m_photos->getPhotoRow(u"12-2"_qs));
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->localPath);

    // Reopened: only the missing photo is still pending.
    ASSERT_TRUE(openDialog(u"12"_qs));
    EXPECT_EQ(text("offlineProgress"), u"0 of 1 photos · 0 B"_qs);
}

TEST_F(SvcOfflinePrepareDialogTest, CancellingWhileRunningClosesAndStopsBeforeTheNextPhoto)
{
    // With 100 ms per answer, 40 photos taken one after another need at least 4 seconds, which
    // leaves time to cancel in the middle.
    QStringList paths;
    for (int i = 0; i < 40; ++i)
        paths << u"u1/garden30/%1.jpg"_qs.arg(i);
    photos(u"30"_qs, paths);
    ASSERT_TRUE(openDialog(u"30"_qs));
    ASSERT_TRUE(ui.click(u"offlineStart"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return page()->property("phase").toString() == u"running"; }));
    ASSERT_TRUE(ui.click(u"offlineCancel"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return !page()->property("visible").toBool(); }));
    // A photo under way finishes and is kept; nothing starts after it.
    const auto pending = [&] { return int(QCoro::waitFor(m_photos->rowsNeedingCacheForGarden(u"30"_qs)).size()); };
    // Equal counters mean that no request is waiting for its answer, and the second condition that
    // the answered photos are recorded too. With 2 answers, for example, 38 rows must be pending.
    // None of these paths is a 404, so each answer stands for a saved photo.
    ASSERT_TRUE(UiHarness::waitFor([&] { return m_server.seen == m_server.answered && pending() == 40 - m_server.answered; }))
        << m_server.seen << " asked, " << m_server.answered << " answered, " << pending() << " pending";
    // A run that ignored the cancel and fetched all 40 would also meet the condition above, with 0
    // pending.
    EXPECT_GT(pending(), 0);
    const int asked = m_server.seen;
    // The run has taken the last answer in (its row is written); a next photo it should not ask
    // for would reach the photo server over a socket on a later turn, and nothing of the run's
    // comes after it to wait for: a pause gives it the chance.
    EXPECT_FALSE(UiHarness::waitFor([&] { return m_server.seen > asked; }, 500)) << "a photo was asked for after the cancel";
    // Reads the database again after the pause, so a row written late without a matching answer
    // would show.
    EXPECT_EQ(pending(), 40 - m_server.answered);
}
