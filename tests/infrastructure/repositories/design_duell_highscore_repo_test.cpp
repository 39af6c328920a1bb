// The design duel's local highscores in a preferences file: the one-time
// rescale of old scores, strict reading of the stored list, the top 20 and a
// store that cannot write.
#include "infrastructure/repositories/design_duel/design_duell_highscore_repo.h"

#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace hortana::infrastructure;
using Repo = DesignDuellHighscoreRepo;

namespace {

// Scores travel through a real preferences file: a test writes a list as text or adds entries,
// then loads them through a repo whose store has just been opened. Two keys carry the state, the
// list itself and a flag saying that its scores are already on the new scale. A load without the
// flag rescales the list once and sets the flag, so tests that expect scores unchanged must store
// the flag with the list. Nothing is kept in memory between two calls of the fixture's repo(), so
// each load sees only what reached the disk.
const QString ListKey = QString::fromLatin1(Repo::listKey);
const QString FlagKey = QString::fromLatin1(Repo::scaledFlagKey);

class DesignDuellHighscoreRepoTest : public ::testing::Test
{
protected:
    QString path() const { return dir.filePath(u"preferences.json"_qs); }

    // A repo over a store freshly read from the file, as a new start of the app sees it.
    Repo repo()
    {
        // This replaces the store of the previous call. The repo looks the store up through the
        // fixture when it needs it, so it must not outlive the fixture.
        store = std::make_unique<KeyValueStore>(path());
        return Repo([this]() -> KeyValueStore & { return *store; });
    }

    // With scaled false the flag is merely not written; one left from an earlier call stays in the
    // file.
    void storeList(const char *json, bool scaled = true)
    {
        KeyValueStore file(path());
        ASSERT_TRUE(file.setString(ListKey, QString::fromUtf8(json)));
        if (scaled) {
            ASSERT_TRUE(file.setBool(FlagKey, true));
        }
    }

    QList<qint64> scores()
    {
        QList<qint64> result;
        for (const auto &entry : QCoro::waitFor(repo().load()))
            result.append(entry.score);
        return result;
    }

    // The minute serves as a mark that tells entries with equal scores apart.
    static DesignDuellHighscoreEntry entry(qint64 score, int minute = 0)
    {
        return {score, QDateTime(QDate(2025, 3, 7), QTime(18, minute)), 3, 3};
    }

    // Declared before the store, so the store is destroyed first and the directory is removed
    // last.
    QTemporaryDir dir;
    std::unique_ptr<KeyValueStore> store;
};

} // namespace

TEST_F(DesignDuellHighscoreRepoTest, OldScoresAreRescaledOnceTo45)
{
    struct Case
    {
        qint64 stored;
        qint64 rescaled;
    };
    // The factor is 0.45, rounded to the nearest whole number: 1999 gives 899.55 and becomes 900,
    // while 1001 gives 450.45 and becomes 450.
    for (const Case c : {Case{2000, 900}, Case{1999, 900}, Case{1001, 450}}) {
        SCOPED_TRACE(c.stored);
        // The round before has set the flag; if it stayed, this round's list would count as
        // already rescaled.
        KeyValueStore(path()).remove(FlagKey);
        storeList(QString(u"[{\"score\":%1,\"date\":\"2025-03-07T18:05:00.000\"}]"_qs).arg(c.stored).toUtf8().constData(),
                  false);
        EXPECT_EQ(scores(), QList<qint64>{c.rescaled});
        EXPECT_EQ(KeyValueStore(path()).getBool(FlagKey), true);
        // Two more loads must change nothing: a second rescale would turn 900 into 405.
        EXPECT_EQ(scores(), QList<qint64>{c.rescaled});
        EXPECT_EQ(scores(), QList<qint64>{c.rescaled});
    }
}

TEST_F(DesignDuellHighscoreRepoTest, AnUnreadableOldListIsLeftAsItWasAndFlagged)
{
    storeList("[{\"score\":12.5,\"date\":\"2025-03-07T18:05:00\"}]", false);
    EXPECT_TRUE(scores().isEmpty());
    const KeyValueStore file(path());
    // The flag is set even though nothing could be rescaled, so the next start does not try this
    // list again.
    EXPECT_EQ(file.getBool(FlagKey), true);
    EXPECT_EQ(file.getString(ListKey), u"[{\"score\":12.5,\"date\":\"2025-03-07T18:05:00\"}]"_qs);
}

TEST_F(DesignDuellHighscoreRepoTest, ReadingIsStrict)
{
    struct Case
    {
        const char *json;
        QList<qint64> scores;
    };
    // One bad entry empties the whole result: 12.5 beside a valid 7 gives no scores, not just the
    // 7. The last case shows that dates are read with and without milliseconds and that the result
    // is sorted from the highest score down.
    const Case cases[] = {
        {"", {}},
        {"[]", {}},
        {"not json", {}},
        {"{\"score\":5}", {}},
        {"[{\"score\":12.5,\"date\":\"2025-03-07T18:05:00\"},{\"score\":7,\"date\":\"2025-03-07T18:05:00\"}]", {}},
        {"[{\"score\":\"7\",\"date\":\"2025-03-07T18:05:00\"}]", {}},
        {"[{\"score\":7,\"date\":\"yesterday\"}]", {}},
        {"[{\"score\":7}]", {}},
        {"[{\"score\":7,\"date\":\"2025-03-07T18:05:00\",\"rows\":\"3\"}]", {}},
        {"[{\"score\":7,\"date\":\"2025-03-07T18:05:00\"},{\"score\":9,\"date\":\"2025-03-08T10:00:00.000\"}]", {9, 7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        storeList(c.json);
        EXPECT_EQ(scores(), c.scores);
    }
}

TEST_F(DesignDuellHighscoreRepoTest, AnEntryWithoutASizeIsAThreeByThreeGame)
{
    storeList("[{\"score\":7,\"date\":\"2025-03-07T18:05:00\"},{\"score\":5,\"date\":\"2025-03-07T18:06:00\",\"rows\":4,\"cols\":5}]");
    const QList<DesignDuellHighscoreEntry> entries = QCoro::waitFor(repo().load());
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].rows, 3);
    EXPECT_EQ(entries[0].cols, 3);
    EXPECT_EQ(entries[0].date, QDateTime(QDate(2025, 3, 7), QTime(18, 5)));
    EXPECT_EQ(entries[1].rows, 4);
    EXPECT_EQ(entries[1].cols, 5);
}

TEST_F(DesignDuellHighscoreRepoTest, AnEntryIsStoredWithItsKeysInOrderAndReadBack)
{
    const DesignDuellHighscoreEntry written = entry(1376, 5);
    // This pins the stored text: key order, and milliseconds written even when they are zero.
    EXPECT_EQ(written.toJson().dump(), R"({"score":1376,"date":"2025-03-07T18:05:00.000","rows":3,"cols":3})");
    EXPECT_TRUE(QCoro::waitFor(repo().add(written)));
    const QList<DesignDuellHighscoreEntry> read = QCoro::waitFor(repo().load());
    EXPECT_EQ(read, QList<DesignDuellHighscoreEntry>{written});
}

TEST_F(DesignDuellHighscoreRepoTest, OnlyTheBestTwentyAreKept)
{
    // Scores run from 100 to 290 in rising order, so each new entry has to move to the front.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(QCoro::waitFor(repo().add(entry(100 + 10 * i, i))));
    const QString full = *KeyValueStore(path()).getString(ListKey);
    QList<qint64> expected;
    for (int i = 19; i >= 0; --i)
        expected.append(100 + 10 * i);
    EXPECT_EQ(scores(), expected);

    struct Case
    {
        const char *what;
        qint64 score;
    };
    for (const Case c : {Case{"below the last", 50}, Case{"equal to the last", 100}}) {
        SCOPED_TRACE(c.what);
        // Adding succeeds although the entry is dropped. A second 100 sorts behind the first,
        // lands in place 21 and is cut off.
        EXPECT_TRUE(QCoro::waitFor(repo().add(entry(c.score, 59))));
        EXPECT_EQ(KeyValueStore(path()).getString(ListKey), full);
    }

    // An equal score goes after the ones already there.
    EXPECT_TRUE(QCoro::waitFor(repo().add(entry(290, 58))));
    const QList<DesignDuellHighscoreEntry> entries = QCoro::waitFor(repo().load());
    ASSERT_EQ(entries.size(), 20);
    // The 290 from minute 19 stays ahead of the new one from minute 58, and the old last entry of
    // 100 falls out, which leaves 110 at the end.
    EXPECT_EQ(entries[0].date.time().minute(), 19);
    EXPECT_EQ(entries[1].score, 290);
    EXPECT_EQ(entries[1].date.time().minute(), 58);
    EXPECT_EQ(entries.last().score, 110);
}

TEST_F(DesignDuellHighscoreRepoTest, AStoreThatCannotWriteMakesAddSaySo)
{
    // A file where the preferences' folder would be: nothing can be written below it.
    QFile blocker(dir.filePath(u"blocked"_qs));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    KeyValueStore unwritable(dir.filePath(u"blocked/preferences.json"_qs));
    const Repo repo([&unwritable]() -> KeyValueStore & { return unwritable; });
    // The failed write comes back as false from add, not as an exception.
    EXPECT_FALSE(QCoro::waitFor(repo.add(entry(10))));
}
