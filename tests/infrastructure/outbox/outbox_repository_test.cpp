// The outbox over a real database file: queue order, merging, per-user entries, entries
// that cannot be read, attempts, the pending count and the move of temporary ids.
#include "infrastructure/db/db_test_fixture.h"

#include "domain/core/logger.h"
#include "infrastructure/repositories/outbox/group_operations.h"
#include "infrastructure/repositories/outbox/outbox_repository.h"
#include "infrastructure/repositories/outbox/pending_operation_codec.h"

#include <QCoreApplication>
#include <QElapsedTimer>

using namespace hortana::test;
using namespace hortana::infrastructure;
using db::SqlValue;

namespace {

std::shared_ptr<const PendingOperation> removePlant(qint64 id)
{
    return std::make_shared<PendingRemoveGardenPlantOperation>(id);
}

std::shared_ptr<const PendingOperation> editPlant(qint64 id)
{
    return std::make_shared<PendingEditGardenPlantOperation>(id);
}

std::shared_ptr<const PendingOperation> deleteNote(const QString &id)
{
    return std::make_shared<PendingDeleteNoteOperation>(id);
}

// Turns each entry into its type, a space and its payload as compact JSON, for example
// removeGardenPlant {"gardenPlantId":3}. One list comparison then covers order, type and content.
QStringList describe(const QList<OutboxItem> &items)
{
    QStringList out;
    for (const OutboxItem &item : items)
        out << item.operation->type() + QLatin1Char(' ') + QString::fromStdString(item.operation->toMap().dump());
    return out;
}

// Gives each test an outbox for the user "alice" and collects the log messages written meanwhile.
// Tests reach the table in two ways: through the outbox, and through raw SQL for rows the outbox
// would not write itself.
class OutboxRepositoryTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The file gets its tables on the first job; raw inserts below come before any.
        await(database().run([](db::DbSession &) {}));
        // The user is asked for through a function that reads m_user at the time of the call, so a
        // test switches or signs out the user by assigning m_user, without a new outbox.
        m_outbox = std::make_unique<OutboxRepository>(database(), [this] { return m_user; });
        // The sink is global and captures this fixture, so the previous one is kept and must be
        // put back before the fixture goes away.
        m_previousSink = hortana::domain::setLogSink(
            [this](const QString &, const QString &message, const QString &, const QString &) { m_logs << message; });
    }
    // The order matters: the sink is restored first, then the outbox is released while the
    // database it was built on still exists, and the base class is torn down last.
    void TearDown() override
    {
        hortana::domain::setLogSink(m_previousSink);
        m_outbox.reset();
        DbTest::TearDown();
    }

    // Counts rows straight from the table, across users and including entries set aside, which
    // getAll leaves out. The default condition "1" is true for every row.
    qint64 count(const QString &where = QStringLiteral("1")) const
    {
        return std::get<qint64>(scalar(QStringLiteral("SELECT COUNT(*) FROM pending_ops WHERE ") + where));
    }

    // Writes a row without going through an operation object, so the type and payload may be
    // unreadable and created_at can be chosen freely. Small values such as 1 or 2000 lie far in
    // the past and sort before anything queued through the outbox.
    void rawInsert(const QString &type, const QString &payload, qint64 createdAt, const QString &user = u"alice"_qs)
    {
        rawConnection()->run(
            QStringLiteral("INSERT INTO pending_ops (op_type, payload_json, created_at, user_id) VALUES (?, ?, ?, ?)"),
            std::vector<SqlValue>{type, payload, createdAt, user});
    }

    std::optional<QString> m_user = u"alice"_qs;
    std::unique_ptr<OutboxRepository> m_outbox;
    QStringList m_logs;
    hortana::domain::LogSink m_previousSink;
};

TEST_F(OutboxRepositoryTest, EntriesOfOneSecondReplayInTheOrderTheyWereQueued)
{
    // Queued within one second: created_at ties, the id keeps add before edit before remove.
    rawInsert(u"removeGardenPlant"_qs, u"{\"gardenPlantId\":3}"_qs, 2000);
    rawInsert(u"editGardenPlant"_qs, u"{\"gardenPlantId\":3}"_qs, 2000);
    // Inserted third but with the earliest time, so it must be replayed first: created_at decides
    // before the id does.
    rawInsert(u"removeGardenPlant"_qs, u"{\"gardenPlantId\":1}"_qs, 1000);
    // These two get the current time and so follow the raw rows. Even if they fall into one
    // second, the edit has the lower id and stays ahead of the remove.
    await(m_outbox->enqueue(editPlant(-1)));
    await(m_outbox->enqueue(removePlant(-1)));

    const auto items = await(m_outbox->getAll(u"alice"_qs));
    EXPECT_EQ(describe(items), (QStringList{
                                   u"removeGardenPlant {\"gardenPlantId\":1}"_qs,
                                   u"removeGardenPlant {\"gardenPlantId\":3}"_qs,
                                   u"editGardenPlant {\"gardenPlantId\":3}"_qs,
                                   u"editGardenPlant {\"gardenPlantId\":-1}"_qs,
                                   u"removeGardenPlant {\"gardenPlantId\":-1}"_qs,
                               }));
    EXPECT_EQ(items.front().userId, u"alice");
}

TEST_F(OutboxRepositoryTest, ASecondRemoveOfOnePlantReplacesTheFirstInItsPlace)
{
    const qint64 first = await(m_outbox->enqueue(removePlant(5)));
    // Queued in between so that the position shows: if the second remove were appended as a new
    // entry, it would land behind this one.
    await(m_outbox->enqueue(deleteNote(u"n1"_qs)));
    // Gives the first entry a count of 1 and an error, so that the reset by the merge can be seen.
    await(m_outbox->markAttemptFailed(first, u"boom"_qs));
    const QDateTime created = await(m_outbox->getAll(u"alice"_qs)).front().createdAt;

    // The merge returns the id of the existing row. Its place and creation time stay, while the
    // attempt count and the last error start afresh, since the request is a new one.
    EXPECT_EQ(await(m_outbox->enqueue(removePlant(5))), first);

    const auto items = await(m_outbox->getAll(u"alice"_qs));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].id, first);
    EXPECT_EQ(items[0].attemptCount, 0);
    EXPECT_EQ(items[0].createdAt, created);
    EXPECT_TRUE(db::isNull(scalar(QStringLiteral("SELECT last_error FROM pending_ops WHERE id = %1").arg(first))));
}

TEST_F(OutboxRepositoryTest, OperationsWithoutAMergeKeyOrOfAnotherTypeStaySeparate)
{
    // An edit and a remove of the same plant are different types and must not merge, because
    // replaying them needs both.
    await(m_outbox->enqueue(editPlant(5)));
    await(m_outbox->enqueue(removePlant(5)));
    await(m_outbox->enqueue(std::make_shared<PendingAddNotePhotoOperation>(
        PendingAddNotePhotoOperation::Fields{u"p"_qs, u"n"_qs, u"alice"_qs, u"/f.jpg"_qs, {}, {}})));
    // Identical to the one before, yet kept as an entry of its own: adding a photo has no merge
    // key. Two plant entries and two photo entries make 4.
    await(m_outbox->enqueue(std::make_shared<PendingAddNotePhotoOperation>(
        PendingAddNotePhotoOperation::Fields{u"p"_qs, u"n"_qs, u"alice"_qs, u"/f.jpg"_qs, {}, {}})));
    EXPECT_EQ(count(), 4);
}

TEST_F(OutboxRepositoryTest, EachUserSeesMergesAndClearsOnlyTheirOwnEntries)
{
    const qint64 alices = await(m_outbox->enqueue(removePlant(5)));
    m_user = u"bob"_qs;
    // Same type and same plant as alice's entry, so the user is the one thing that keeps them from
    // merging.
    const qint64 bobs = await(m_outbox->enqueue(removePlant(5)));
    EXPECT_NE(bobs, alices);

    EXPECT_EQ(describe(await(m_outbox->getAll(u"bob"_qs))), QStringList{u"removeGardenPlant {\"gardenPlantId\":5}"_qs});
    // Clears for the user signed in at this moment, which is bob; alice's entry has to survive.
    await(m_outbox->clear());
    EXPECT_TRUE(await(m_outbox->getAll(u"bob"_qs)).isEmpty());
    ASSERT_EQ(await(m_outbox->getAll(u"alice"_qs)).size(), 1);

    // Entries of files from before users were recorded belong to nobody.
    rawConnection()->run(QStringLiteral("INSERT INTO pending_ops (op_type, payload_json, created_at) VALUES "
                                        "('removeGardenPlant', '{\"gardenPlantId\":9}', 1)"));
    EXPECT_EQ(await(m_outbox->getAll(u"alice"_qs)).size(), 1);
}

TEST_F(OutboxRepositoryTest, NothingIsQueuedWithoutASignedInUser)
{
    m_user.reset();
    // The refusal is an exception, so the caller learns that the change was not queued, and no row
    // is left behind.
    EXPECT_THROW(await(m_outbox->enqueue(removePlant(5))), std::runtime_error);
    EXPECT_EQ(count(), 0);
}

TEST_F(OutboxRepositoryTest, EntriesThatCannotBeReadAreSetAsideOnceAndTheRestStillComes)
{
    // Three ways to be unreadable: an unknown type, a payload value of the wrong type and text
    // that is not JSON. The fourth row is valid and must come through although it is behind them.
    rawInsert(u"teleportGarden"_qs, u"{}"_qs, 1);
    rawInsert(u"removeGardenPlant"_qs, u"{\"gardenPlantId\":\"seven\"}"_qs, 2);
    rawInsert(u"removeGardenPlant"_qs, u"not json"_qs, 3);
    rawInsert(u"removeGardenPlant"_qs, u"{\"gardenPlantId\":7}"_qs, 4);

    EXPECT_EQ(describe(await(m_outbox->getAll(u"alice"_qs))), QStringList{u"removeGardenPlant {\"gardenPlantId\":7}"_qs});
    // The unreadable rows stay in the table with a mark and an error text, so nothing the user
    // queued is lost.
    EXPECT_EQ(count(QStringLiteral("set_aside_at IS NOT NULL")), 3);
    EXPECT_EQ(std::get<QString>(scalar(QStringLiteral("SELECT last_error FROM pending_ops WHERE id = 1"))),
              u"Unknown pending op type: teleportGarden");
    EXPECT_EQ(m_logs.size(), 3);

    // Kept, not read again, and no obstacle to merging new entries of the same type.
    m_logs.clear();
    EXPECT_EQ(await(m_outbox->getAll(u"alice"_qs)).size(), 1);
    // Merges with the valid row for plant 7, so the table stays at 4 rows. The empty log shows
    // that the three marked rows were not decoded again.
    await(m_outbox->enqueue(removePlant(7)));
    EXPECT_EQ(count(), 4);
    EXPECT_TRUE(m_logs.isEmpty());
}

TEST_F(OutboxRepositoryTest, AnUnreadableEntryMetWhileMergingIsSetAsideInsteadOfFailingTheQueue)
{
    rawInsert(u"removeGardenPlant"_qs, u"{\"gardenPlantId\":[]}"_qs, 1);
    // Looking for an entry to merge with means decoding the queued removes, and the first one
    // holds a list where a number belongs. It has to be marked and passed over, and the new entry
    // stored.
    await(m_outbox->enqueue(removePlant(8)));
    EXPECT_EQ(count(QStringLiteral("set_aside_at IS NOT NULL")), 1);
    EXPECT_EQ(describe(await(m_outbox->getAll(u"alice"_qs))), QStringList{u"removeGardenPlant {\"gardenPlantId\":8}"_qs});
}

TEST_F(OutboxRepositoryTest, FailedAttemptsAreCountedWithTheLastError)
{
    const qint64 id = await(m_outbox->enqueue(removePlant(5)));
    await(m_outbox->markAttemptFailed(id, u"first"_qs));
    await(m_outbox->markAttemptFailed(id, u"second"_qs));
    // No entry has this id. The call must neither throw nor touch the real entry, whose count
    // stays 2.
    await(m_outbox->markAttemptFailed(id + 100, u"nobody"_qs));
    EXPECT_EQ(await(m_outbox->getAll(u"alice"_qs)).front().attemptCount, 2);
    EXPECT_EQ(std::get<QString>(scalar(QStringLiteral("SELECT last_error FROM pending_ops"))), u"second");
    EXPECT_FALSE(db::isNull(scalar(QStringLiteral("SELECT last_attempt_at FROM pending_ops"))));
    await(m_outbox->remove(id));
    // Removing an entry that is already gone is not an error.
    await(m_outbox->remove(id));
    EXPECT_EQ(count(), 0);
}

TEST_F(OutboxRepositoryTest, ThePendingCountFollowsTheQueue)
{
    QList<qint64> counts;
    auto watch = m_outbox->watchPendingCount([&](qint64 n) { counts << n; });
    // Runs the event loop until the expected number of reports has come, for at most 5 seconds. It
    // does not fail by itself on a timeout; the comparison at the end then shows which report is
    // absent.
    const auto waitFor = [&](qsizetype size) {
        QElapsedTimer timer;
        timer.start();
        while (counts.size() < size && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    // The first report is the count at the start, 0. Waiting after each change keeps two changes
    // from being reported as one.
    waitFor(1);
    await(m_outbox->enqueue(removePlant(1)));
    waitFor(2);
    await(m_outbox->enqueue(removePlant(2)));
    waitFor(3);
    await(m_outbox->clear());
    waitFor(4);
    // Clearing two entries is a single change and gives one report, from 2 straight to 0.
    EXPECT_EQ(counts, (QList<qint64>{0, 1, 2, 0}));
}

TEST_F(OutboxRepositoryTest, AnOperationThatQueuesItselfDuringItsReplayIsReportedAndKeepsItsCount)
{
    const qint64 id = await(m_outbox->enqueue(removePlant(5)));
    // Sets the count to 1, so that keeping it can be told apart from the reset to 0 that an
    // ordinary merge does.
    await(m_outbox->markAttemptFailed(id, u"earlier"_qs));

    // Names the entry being replayed. A merge into this entry before endReplay is noted, and
    // endReplay returns true for it, so the replaying code can tell that the operation queued
    // itself again.
    m_outbox->beginReplay(id);
    EXPECT_EQ(await(m_outbox->enqueue(removePlant(5))), id);
    EXPECT_TRUE(m_outbox->endReplay());
    EXPECT_EQ(await(m_outbox->getAll(u"alice"_qs)).front().attemptCount, 1);

    // Another entry's merge during a replay is an ordinary merge.
    const qint64 other = await(m_outbox->enqueue(removePlant(6)));
    // The replayed entry is the one for plant 5, while the merge goes into the one for plant 6, so
    // endReplay has nothing to report.
    m_outbox->beginReplay(id);
    await(m_outbox->enqueue(removePlant(6)));
    EXPECT_FALSE(m_outbox->endReplay());
    EXPECT_NE(other, id);
}

TEST_F(OutboxRepositoryTest, QueuedEditsRemovesAndNoteLinksFollowATemporaryIdToItsServerId)
{
    await(m_outbox->enqueue(editPlant(-1)));
    // Another temporary id, which must come through the move of -1 unchanged.
    await(m_outbox->enqueue(removePlant(-2)));
    await(m_outbox->enqueue(removePlant(-1)));
    hortana::domain::Note note;
    note.id = u"3b7c"_qs;
    note.userId = u"alice"_qs;
    note.createdAt = QDateTime::currentDateTime();
    // A note holds its plant link as text, so the move has to recognise "-1" here as well as the
    // number -1 in the plant entries.
    note.gardenPlantId = u"-1"_qs;
    await(m_outbox->enqueue(std::make_shared<PendingUpdateNoteOperation>(note)));

    const db::PendingOpsTable table = database().pendingOps();
    // The move works on a session handed to it and belongs in the caller's transaction, so it can
    // be committed together with other changes. The table is captured by value.
    await(database().transaction(
        [table](db::DbSession &session) { OutboxRepository::moveGardenPlantId(session, table, -1, 42); }));

    const auto items = await(m_outbox->getAll(u"alice"_qs));
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0].operation->toMap().dump(), "{\"gardenPlantId\":42}");
    EXPECT_EQ(items[1].operation->toMap().dump(), "{\"gardenPlantId\":-2}");
    EXPECT_EQ(items[2].operation->toMap().dump(), "{\"gardenPlantId\":42}");
    // The payload of a note is long, so the typed operation is read instead of its JSON. The
    // pointer refers into items, which must outlive it.
    const auto *update = dynamic_cast<const PendingUpdateNoteOperation *>(items[3].operation.get());
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->note().gardenPlantId, u"42"_qs);
}

TEST_F(OutboxRepositoryTest, AnAddNamedByAPayloadValueReplacesItsOwnEntryOnlyAndIsRemovedByIt)
{
    hortana::domain::Note note;
    note.id = u"3b7c"_qs;
    note.userId = u"alice"_qs;
    note.createdAt = QDateTime::currentDateTime();
    note.title = u"first"_qs;
    // The entry to replace is found by a value in its payload, here "id", together with the type
    // and the user. Nothing matches yet, so a new row is made.
    const qint64 first = await(m_outbox->enqueueReplacing(std::make_shared<PendingAddNoteOperation>(note), u"id"_qs, note.id));
    hortana::domain::Note other = note;
    other.id = u"9f00"_qs;
    const qint64 second =
        await(m_outbox->enqueueReplacing(std::make_shared<PendingAddNoteOperation>(other), u"id"_qs, other.id));
    EXPECT_NE(first, second);
    await(m_outbox->markAttemptFailed(first, u"offline"_qs));
    note.title = u"latest"_qs;
    // The same note again: the row keeps its id but takes the new title, and the failed attempt
    // recorded above is wiped. The note 9f00 is untouched, so the total stays 2.
    EXPECT_EQ(await(m_outbox->enqueueReplacing(std::make_shared<PendingAddNoteOperation>(note), u"id"_qs, note.id)), first);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(count(u"id = %1 AND attempt_count = 0 AND last_error IS NULL AND payload_json LIKE '%\"latest\"%'"_qs.arg(first)), 1);

    // Another user's entry of the same note is neither replaced nor removed.
    m_user = u"bob"_qs;
    await(m_outbox->enqueueReplacing(std::make_shared<PendingAddNoteOperation>(note), u"id"_qs, note.id));
    EXPECT_EQ(count(), 3);
    m_user = u"alice"_qs;
    // Run as alice, this removes her entry for 3b7c. Her entry for 9f00 and bob's entry for 3b7c
    // remain, one for each user.
    await(m_outbox->removeMatching(u"addNote"_qs, {{u"id"_qs, note.id}}));
    EXPECT_EQ(count(u"user_id = 'alice'"_qs), 1);
    EXPECT_EQ(count(u"user_id = 'bob'"_qs), 1);
}

TEST_F(OutboxRepositoryTest, QueuedLinksFollowTemporaryGroupAndPlantIdsAndAreRemovedByPair)
{
    await(m_outbox->enqueue(std::make_shared<PendingAddGroupOperation>(-1)));
    // Both ends of this link are temporary, so it needs both moves below: the group from -1 to 70
    // and the plant from -4 to 40.
    await(m_outbox->enqueue(std::make_shared<PendingAddPlantToGroupOperation>(-4, -1, 0)));
    await(m_outbox->enqueue(std::make_shared<PendingAddPlantToGroupOperation>(6, -1, 1)));
    // Same plant but another temporary group, so neither move may change it.
    await(m_outbox->enqueue(std::make_shared<PendingAddPlantToGroupOperation>(6, -2, 0)));
    const db::PendingOpsTable table = database().pendingOps();
    await(database().transaction([table](db::DbSession &session) {
        OutboxRepository::moveGroupId(session, table, -1, 70);
        OutboxRepository::moveGardenPlantId(session, table, -4, 40);
    }));
    EXPECT_EQ(describe(await(m_outbox->getAll(u"alice"_qs))),
              (QStringList{u"addGroup {\"groupId\":-1}"_qs,
                           u"addPlantToGroup {\"gardenPlantId\":40,\"groupId\":70,\"orderIndex\":0}"_qs,
                           u"addPlantToGroup {\"gardenPlantId\":6,\"groupId\":70,\"orderIndex\":1}"_qs,
                           u"addPlantToGroup {\"gardenPlantId\":6,\"groupId\":-2,\"orderIndex\":0}"_qs}));

    // Values are given as text although the payload holds numbers, and an entry must match both.
    // That takes out plant 6 in group 70 and leaves 40 in 70 and 6 in -2, hence 2.
    await(m_outbox->removeMatching(u"addPlantToGroup"_qs, {{u"gardenPlantId"_qs, u"6"_qs}, {u"groupId"_qs, u"70"_qs}}));
    EXPECT_EQ(count(u"op_type = 'addPlantToGroup'"_qs), 2);
}

TEST_F(OutboxRepositoryTest, ARereadGivesTheEntryAsStoredNowOrNothingWhenItIsGone)
{
    const qint64 id = await(m_outbox->enqueue(std::make_shared<PendingAddPlantToGroupOperation>(-4, 3, 0)));
    const db::PendingOpsTable table = database().pendingOps();
    // Changes the stored payload after the entry was queued, so a reread that returned the
    // operation as first queued would still show -4.
    await(database().transaction(
        [table](db::DbSession &session) { OutboxRepository::moveGardenPlantId(session, table, -4, 40); }));
    const auto current = await(m_outbox->reread(id));
    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(current->operation->toMap().dump(), "{\"gardenPlantId\":40,\"groupId\":3,\"orderIndex\":0}");
    EXPECT_EQ(current->userId, u"alice"_qs);
    await(m_outbox->remove(id));
    // A removed entry gives an empty optional and not an exception, so the caller can skip it.
    EXPECT_FALSE(await(m_outbox->reread(id)).has_value());
}

} // namespace
