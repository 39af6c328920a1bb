// The confirmed reset of the local database, each run in a child process, since it ends
// the process: the dialog names the queued operations, the database thread stops, the file
// and its log files go, and the process ends with code 0, also when there was no file.
#include "infrastructure/db/local_drift_database.h"
#include "infrastructure/db/open_connection.h"
#include "infrastructure/repositories/outbox/outbox_repository.h"
#include "presentation/admin/local_database_reset.h"
#include "support/ui_harness.h"
#include "ui/home/home_fixture.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QUuid>

#include <cstdio>

using namespace hortana;
using test::UiHarness;
namespace homeui = hortana::test::homeui;

namespace {

// The child re-runs the test from its start: the folder is named once, by the parent.
QString sharedFolder(const char *variable)
{
    if (!qEnvironmentVariableIsSet(variable)) {
        const QString folder = QDir::temp().filePath(u"hortana-reset-"_qs + QUuid::createUuid().toString(QUuid::Id128));
        QDir().mkpath(folder);
        qputenv(variable, folder.toUtf8());
    }
    return qEnvironmentVariable(variable);
}

// In the child: opens the database (so its write-ahead log files exist), shows the dialog,
// writes what it says to stderr and confirms.
[[noreturn]] void confirmResetIn(const QString &folder, bool withDatabase)
{
    std::shared_ptr<infrastructure::db::LocalDriftDatabase> database;
    std::shared_ptr<infrastructure::OutboxRepository> outbox;
    if (withDatabase) {
        database = std::make_shared<infrastructure::db::LocalDriftDatabase>(infrastructure::db::openConnection(folder));
        outbox = std::make_shared<infrastructure::OutboxRepository>(*database, [] { return std::optional(u"u1"_qs); });
        const qint64 queued = QCoro::waitFor(outbox->countAllUsers());
        std::fprintf(stderr, "queued before: %lld, wal %d, shm %d\n", qlonglong(queued),
                     int(QFile::exists(folder + u"/db.sqlite-wal"_qs)), int(QFile::exists(folder + u"/db.sqlite-shm"_qs)));
    }
    presentation::LocalDatabaseReset::install(presentation::LocalDatabaseReset::Target{database, outbox, folder});
    UiHarness ui;
    if (!ui.loadPopup(u"Hortana.Admin"_qs, u"DatabaseResetDialog"_qs, {}, {640, 480}))
        std::_Exit(3);
    QObject *dialog = ui.object(u"databaseResetDialog"_qs);
    QMetaObject::invokeMethod(dialog, "open");
    if (!UiHarness::waitFor([&] { return dialog->property("opened").toBool(); }))
        std::_Exit(4);
    QQuickItem *pending = nullptr;
    UiHarness::waitFor([&] { return (pending = homeui::findVisible(ui, u"databaseResetPending"_qs)) != nullptr; }, 5000);
    std::fprintf(stderr, "dialog says: %s\n",
                 qPrintable(pending ? pending->property("text").toString() : u"no pending line"_qs));
    ui.screenshot(withDatabase ? u"database_reset_pending"_qs : u"database_reset_no_file"_qs);
    ui.click(homeui::findVisible(ui, u"databaseResetConfirm"_qs));
    // The confirmed reset ends this process itself, which the expectation reads from its exit:
    // the wait ends with it, and its limit only stops a reset that never ends the process.
    UiHarness::waitFor([] { return false; }, 10000);
    std::_Exit(5);
}

void queueOperations(const QString &folder, int count)
{
    auto database = std::make_shared<infrastructure::db::LocalDriftDatabase>(infrastructure::db::openConnection(folder));
    QCoro::waitFor(database->run([count](infrastructure::db::DbSession &session) {
        for (int i = 0; i < count; ++i)
            session.execute(QStringLiteral("INSERT INTO pending_ops (op_type, payload_json, user_id, created_at) "
                                           "VALUES ('garden_update', '{}', ?, 0)"),
                            {infrastructure::db::SqlValue{i % 2 ? u"u1"_qs : u"u2"_qs}});
    }));
}

} // namespace

TEST(DatabaseResetDialogTest, ConfirmedItNamesTheQueuedOperationsRemovesTheFilesAndEndsWithZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString folder = sharedFolder("HORTANA_RESET_TEST_QUEUED");
    if (!QFile::exists(folder + u"/db.sqlite"_qs))
        queueOperations(folder, 3);
    EXPECT_EXIT(confirmResetIn(folder, true), ::testing::ExitedWithCode(0),
                "queued before: 3, wal 1, shm 1(.|\n)*dialog says: 3 changes have not reached the cloud(.|\n)*"
                "App will now terminate");
    for (const char *name : {"db.sqlite", "db.sqlite-wal", "db.sqlite-shm"})
        EXPECT_FALSE(QFile::exists(folder + u'/' + QLatin1String(name))) << name;
    QDir(folder).removeRecursively();
}

TEST(DatabaseResetDialogTest, ConfirmedWithoutADatabaseFileItStillEndsWithZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString folder = sharedFolder("HORTANA_RESET_TEST_NO_FILE");
    ASSERT_FALSE(QFile::exists(folder + u"/db.sqlite"_qs));
    EXPECT_EXIT(confirmResetIn(folder, false), ::testing::ExitedWithCode(0),
                "dialog says: no pending line(.|\n)*App will now terminate");
    QDir(folder).removeRecursively();
}
