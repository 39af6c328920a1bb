// The database object: clearing the user's data, watched queries, transactions, batches,
// outbox order, lazy opening, the start-up reset and the values freed while the worker is idle.
#include "db_test_fixture.h"

#include <QFile>
#include <QSignalSpy>

#include <condition_variable>
#include <future>
#include <mutex>

using namespace hortana::test;
using db::SqlValue;

namespace {

const QStringList userTables = {"garden_plants", "gardens", "groups_of_garden_plants", "groups",
                                "garden_plant_events", "garden_layers", "favorites", "day_plants", "users"};
const QStringList keptTables = {"plants", "tables_last_modified", "pending_ops", "notes", "note_photos"};

class DatabaseTest : public DbTest {
protected:
    void fillEveryTable()
    {
        await(database().run([&](db::DbSession &session) {
            session.insert(database().plants(), fullPlant(1));
            for (const char *sql : {
                     "INSERT INTO users VALUES ('u', 'A', 'B', 'a@b', NULL)",
                     "INSERT INTO tables_last_modified VALUES ('plants', 100)",
                     "INSERT INTO favorites VALUES ('u', 100, '[1]')",
                     "INSERT INTO day_plants VALUES (1, 1, 100)",
                     "INSERT INTO gardens (id, user_id, name) VALUES (1, 'u', 'g')",
                     "INSERT INTO garden_plants (id, garden_id, plant_id) VALUES (1, 1, 1)",
                     "INSERT INTO groups (id, name) VALUES (1, 'hedge')",
                     "INSERT INTO groups_of_garden_plants VALUES (1, 1, 0)",
                     "INSERT INTO garden_plant_events (id, gardenplant_id, type, event_date) VALUES (1, 1, 'pruning', 1)",
                     "INSERT INTO garden_layers (id, garden_id, type) VALUES (1, 1, 'zones')",
                     "INSERT INTO pending_ops (op_type, payload_json, created_at) VALUES ('t', '{}', 1)",
                     "INSERT INTO notes (id, user_id, created_at) VALUES ('n', 'u', 1)",
                     "INSERT INTO note_photos (id, note_id, user_id, upload_time) VALUES ('p', 'n', 'u', 1)",
                 }) {
                session.execute(QString::fromUtf8(sql));
            }
        }));
    }

    [[nodiscard]] qint64 count(const QString &table) const
    {
        return std::get<qint64>(scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)));
    }
};

TEST_F(DatabaseTest, ClearAllUserDataEmptiesTheNineUserTablesInOrderAndKeepsTheRest)
{
    // Emptying tables that are empty already is no error.
    await(database().clearAllUserData());
    fillEveryTable();
    // Each delete records the table it came from, so the log shows the order of deletes.
    auto connection = rawConnection();
    connection->execute(QStringLiteral("CREATE TABLE delete_log (name TEXT)"));
    for (const QString &table : userTables) {
        connection->execute(QStringLiteral("CREATE TRIGGER log_%1 BEFORE DELETE ON \"%1\" BEGIN "
                                           "INSERT INTO delete_log VALUES ('%1'); END;")
                                .arg(table));
    }
    await(database().clearAllUserData());

    for (const QString &table : userTables) {
        EXPECT_EQ(count(table), 0) << table.toStdString();
    }
    for (const QString &table : keptTables) {
        EXPECT_EQ(count(table), 1) << table.toStdString();
    }
    QStringList order;
    for (const auto &row : connection->query(QStringLiteral("SELECT name FROM delete_log ORDER BY rowid"))) {
        order.append(std::get<QString>(row.at(0)));
    }
    EXPECT_EQ(order, userTables);
}

TEST_F(DatabaseTest, ClearAllUserDataRollsBackAsAWholeWhenADeleteFails)
{
    fillEveryTable();
    rawConnection()->execute(QStringLiteral(
        "CREATE TRIGGER keep_users BEFORE DELETE ON users BEGIN SELECT RAISE(ABORT, 'users are kept'); END;"));
    EXPECT_THROW(await(database().clearAllUserData()), db::SqliteError);
    for (const QString &table : userTables + keptTables) {
        EXPECT_EQ(count(table), 1) << table.toStdString();
    }
    // The connection is usable afterwards: nothing was left open.
    EXPECT_EQ(await(database().select(database().gardens())).size(), 1u);
}

TEST_F(DatabaseTest, BatchInsertIsAllOrNothing)
{
    std::vector<db::PlantsCompanion> plants;
    for (int id = 1; id <= 5; ++id) {
        plants.push_back(fullPlant(id));
    }
    plants[3].language = db::Slot<QString>::absent();
    EXPECT_THROW(await(database().batchInsert(database().plants(), plants)), db::InvalidDataError);
    EXPECT_EQ(count(QStringLiteral("plants")), 0);

    plants[3] = fullPlant(4);
    await(database().batchInsert(database().plants(), plants));
    EXPECT_EQ(count(QStringLiteral("plants")), 5);
    plants[0].nameLatin = QStringLiteral("Malus domestica");
    await(database().batchUpsert(database().plants(), plants));
    EXPECT_EQ(count(QStringLiteral("plants")), 5);
    EXPECT_EQ(std::get<QString>(scalar(QStringLiteral("SELECT name_latin FROM plants WHERE id = 1"))),
              u"Malus domestica");
}

TEST_F(DatabaseTest, WatchedQueryEmitsAfterWritesToItsTableOnly)
{
    std::vector<size_t> seen;
    auto watch = database().watch(database().notes(), {}, [&](const std::vector<db::NoteRow> &rows) {
        seen.push_back(rows.size());
    });
    QSignalSpy failures(watch.get(), &db::WatchedQueryBase::failed);
    // A write's announcement reaches the watch before the writer resumes, so a job
    // queued afterwards runs after the re-run, and its result arrives before this one's.
    auto settle = [&] { await(database().run([](db::DbSession &) {})); };
    settle();
    ASSERT_EQ(seen, std::vector<size_t>{0});

    await(database().run([](db::DbSession &session) {
        session.execute(QStringLiteral("INSERT INTO gardens (user_id, name) VALUES ('u', 'g')"), {},
                        {QStringLiteral("gardens")});
    }));
    settle();
    EXPECT_EQ(seen, std::vector<size_t>{0});

    db::NotesCompanion note;
    note.id = QStringLiteral("n");
    note.userId = QStringLiteral("u");
    note.createdAt = QDateTime::currentDateTime();
    await(database().run([&](db::DbSession &session) { session.insert(database().notes(), note); }));
    settle();
    EXPECT_EQ(seen, (std::vector<size_t>{0, 1}));

    // A failed transaction wrote nothing, so nothing is announced.
    EXPECT_THROW(await(database().transaction([&](db::DbSession &session) {
                     note.id = QStringLiteral("m");
                     session.insert(database().notes(), note);
                     session.insert(database().notes(), note);
                 })),
                 db::SqliteError);
    settle();
    EXPECT_EQ(seen, (std::vector<size_t>{0, 1}));
    EXPECT_EQ(failures.count(), 0);

    watch.reset();
    await(database().run([&](db::DbSession &session) { session.deleteWhere(database().notes()); }));
    settle();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(DatabaseTest, OutboxInOrderBreaksSameSecondTiesById)
{
    const QDateTime sameSecond(QDate(2024, 3, 1), QTime(9, 0, 0, 100), Qt::LocalTime);
    await(database().run([&](db::DbSession &session) {
        for (const char *type : {"first", "second", "third"}) {
            db::PendingOpsCompanion op;
            op.opType = QString::fromUtf8(type);
            op.payloadJson = QStringLiteral("{}");
            op.createdAt = sameSecond.addMSecs(std::string_view(type) == "third" ? -100 : 300);
            session.insert(database().pendingOps(), op);
        }
    }));
    // With this index SQLite hands out equal created_at values newest id first, so an
    // order by created_at alone would replay them backwards.
    rawConnection()->execute(QStringLiteral("CREATE INDEX ties_backwards ON pending_ops(created_at, id DESC)"));
    const auto ops = await(database().select(database().pendingOps(), {{}, {}, db::outboxOrder, {}}));
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].opType, u"first");
    EXPECT_EQ(ops[1].opType, u"second");
    EXPECT_EQ(ops[2].opType, u"third");
    EXPECT_EQ(ops[0].createdAt, ops[2].createdAt);
    EXPECT_EQ(ops[0].attemptCount, 0);
    EXPECT_FALSE(ops[0].lastAttemptAt);
    EXPECT_FALSE(ops[0].lastError);
}

TEST_F(DatabaseTest, NothingOpensBeforeTheFirstJob)
{
    db::LocalDriftDatabase &local = database();
    (void)local.gardenDao();
    EXPECT_FALSE(QFile::exists(dbPath()));
    EXPECT_FALSE(await(local.gardenDao().getGardenById(1)));
    EXPECT_TRUE(QFile::exists(dbPath()));
}

TEST_F(DatabaseTest, TheStepBeforeOpeningFinishesBeforeAnyStatement)
{
    {
        db::SqliteConnection old(dbPath());
        old.execute(QStringLiteral("CREATE TABLE leftover (x)"));
    }
    // As the start-up reset does with an outdated file.
    bool removed = false;
    db::LocalDriftDatabase local(db::openConnection(m_dir.path(), [&] { removed = QFile::remove(dbPath()); }));
    const auto rows = await(local.run([](db::DbSession &session) {
        return session.query(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN ('leftover', 'plants')"));
    }));
    EXPECT_TRUE(removed);
    // Only the new file's plants table: the old file was gone before the opening.
    EXPECT_EQ(std::get<qint64>(rows.front().at(0)), 1);
}

// At shut-down no event loop runs again: every caller still waiting for the
// database is resumed there and then, and so is the job its resumption queued.
TEST_F(DatabaseTest, WaitingCallersAndTheJobsTheyQueueResumeWithoutAnEventLoop)
{
    db::DatabaseExecutor &executor = database().executor();
    QStringList steps;
    const auto twoReads = [](db::DatabaseExecutor &executor, QStringList &steps) -> QCoro::Task<> {
        const auto one = [](db::DbSession &session) { return session.query(QStringLiteral("SELECT 1")); };
        (void)co_await executor.run(one);
        steps << QStringLiteral("first");
        (void)co_await executor.run(one);
        steps << QStringLiteral("second");
    };
    auto waiting = twoReads(executor, steps);
    EXPECT_TRUE(steps.isEmpty()) << "resumed only by the event loop or the call below";
    EXPECT_TRUE(executor.resumeWaitingCallers(QDeadlineTimer(10000)));
    EXPECT_EQ(steps, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_TRUE(waiting.isReady());
    // Nobody waits: the call returns at once.
    EXPECT_TRUE(executor.resumeWaitingCallers(QDeadlineTimer(0)));
}

// What the values handed to freeWhenIdle record: each value's freeing, and the jobs between them.
class FreeingLog {
public:
    struct Entry {
        QString what;
        QThread *thread;
    };
    void add(QString what)
    {
        std::lock_guard lock(m_mutex);
        m_entries.push_back({std::move(what), QThread::currentThread()});
        m_changed.notify_all();
    }
    // Waits for that many entries (ten seconds at most) and returns what is there.
    std::vector<Entry> waitFor(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_entries.size() >= count; });
        return m_entries;
    }
    std::vector<Entry> entries()
    {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Entry> m_entries;
};

// A value that logs its freeing; the first one freed can hold the worker until it is let go.
struct LoggedValue {
    LoggedValue(FreeingLog &log, QString name, std::function<void()> onFree = {})
        : log(log), name(std::move(name)), onFree(std::move(onFree))
    {
    }
    ~LoggedValue()
    {
        if (onFree)
            onFree();
        log.add(name);
    }
    FreeingLog &log;
    QString name;
    std::function<void()> onFree;
};

QList<std::shared_ptr<LoggedValue>> loggedValues(FreeingLog &log, int count, const QString &name,
                                                 std::function<void()> lastOnFree = {})
{
    QList<std::shared_ptr<LoggedValue>> values;
    for (int i = 0; i < count; ++i)
        values.append(std::make_shared<LoggedValue>(log, name, i == count - 1 ? lastOnFree : nullptr));
    return values;
}

qsizetype countOf(const std::vector<FreeingLog::Entry> &entries, const QString &what)
{
    return std::count_if(entries.begin(), entries.end(), [&](const FreeingLog::Entry &e) { return e.what == what; });
}

// A long list is freed on the worker a batch at a time, and a job queued meanwhile runs
// after the batch under way instead of after the whole list.
TEST_F(DatabaseTest, ValuesFreedWhenIdleGoOnTheWorkerAndLetQueuedJobsFirst)
{
    db::DatabaseExecutor &executor = database().executor();
    FreeingLog log;
    std::promise<void> started;
    std::promise<void> go;
    std::shared_future<void> goSignal = go.get_future().share();
    // The list is freed from its end: its last value is the first to go.
    executor.freeWhenIdle(loggedValues(log, 1200, QStringLiteral("value"), [&started, goSignal] {
        started.set_value();
        goSignal.wait();
    }), 500);
    started.get_future().wait();
    executor.submit([&log](db::DbSession *, std::exception_ptr) { log.add(QStringLiteral("job")); });
    go.set_value();

    const std::vector<FreeingLog::Entry> entries = log.waitFor(1201);
    ASSERT_EQ(entries.size(), 1201u);
    EXPECT_EQ(countOf(entries, QStringLiteral("value")), 1200);
    EXPECT_EQ(entries.at(500).what, QStringLiteral("job")) << "the job waits for one batch only";
    for (const FreeingLog::Entry &entry : entries) {
        EXPECT_EQ(entry.thread, entries.at(500).thread) << "freed on the database's worker";
        EXPECT_NE(entry.thread, QThread::currentThread());
    }
}

// A list that another holder still has only loses this holder: nothing is freed or copied.
TEST_F(DatabaseTest, AListStillHeldElsewhereIsNotFreedWhenIdle)
{
    db::DatabaseExecutor &executor = database().executor();
    FreeingLog log;
    const QList<std::shared_ptr<LoggedValue>> kept = loggedValues(log, 700, QStringLiteral("kept"));
    executor.freeWhenIdle(kept, 100);
    // Idle steps run in order: once the marker is freed, the shared list's step is done.
    executor.freeWhenIdle(loggedValues(log, 1, QStringLiteral("marker")));
    ASSERT_EQ(log.waitFor(1).size(), 1u);
    EXPECT_EQ(countOf(log.entries(), QStringLiteral("kept")), 0);
    for (const auto &value : kept)
        EXPECT_EQ(value.use_count(), 1);
}

// Values handed over are freed, not leaked, when the database closes: those still queued
// before the stop, and those handed over after it.
TEST_F(DatabaseTest, ValuesFreedWhenIdleAreAllFreedByTheStop)
{
    FreeingLog log;
    std::unique_ptr<db::DatabaseExecutor> executor = db::openConnection(m_dir.path());
    std::promise<void> release;
    std::future<void> released = release.get_future();
    // The worker is busy while the list is handed over, so its steps are still queued.
    executor->submit([&released](db::DbSession *, std::exception_ptr) { released.wait(); });
    executor->freeWhenIdle(loggedValues(log, 3000, QStringLiteral("queued")), 100);
    release.set_value();
    executor->stop();
    EXPECT_EQ(countOf(log.entries(), QStringLiteral("queued")), 3000);

    executor->freeWhenIdle(loggedValues(log, 10, QStringLiteral("after")));
    const std::vector<FreeingLog::Entry> entries = log.entries();
    EXPECT_EQ(countOf(entries, QStringLiteral("after")), 10);
    EXPECT_EQ(entries.back().thread, QThread::currentThread()) << "after the stop, freed by the caller";
    executor.reset();
}

} // namespace
