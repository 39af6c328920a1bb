// The preferences file: kinds kept, survives a reopen, corrupt files set aside, a write
// cut short leaves the earlier file.
#include "infrastructure/preferences/key_value_store.h"
#include "support/file_size_limit.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using hortana::infrastructure::KeyValueStore;

// Values go in through one store and are judged by what the file holds afterwards, read by a
// second store on the same path or as raw bytes. A store reads its file when it is constructed and
// writes on each change, so the inner blocks end the first store before the next one opens. Every
// test has its own temporary directory and shares nothing with the others.
TEST(KeyValueStoreTest, ValuesKeepTheirKindAcrossAReopen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"prefs/preferences.json"_qs);
    {
        KeyValueStore store(path);
        EXPECT_TRUE(store.setBool(u"b"_qs, true));
        EXPECT_TRUE(store.setInt(u"i"_qs, 19));
        // A whole-valued real is the hard case: were it written as a plain 2, the reopened store
        // could not tell it from an integer like the 19 above.
        EXPECT_TRUE(store.setDouble(u"d"_qs, 2.0));
        EXPECT_TRUE(store.setString(u"s"_qs, u"Grüße"_qs));
        EXPECT_TRUE(store.setStringList(u"l"_qs, {u"a"_qs, u"b"_qs}));
    }
    const KeyValueStore store(path);
    EXPECT_EQ(store.getBool(u"b"_qs), true);
    EXPECT_EQ(store.getInt(u"i"_qs), 19);
    EXPECT_EQ(store.getDouble(u"d"_qs), 2.0);
    EXPECT_EQ(store.getInt(u"d"_qs), std::nullopt) << "a real is not read as an integer";
    EXPECT_EQ(store.getString(u"s"_qs), u"Grüße"_qs);
    EXPECT_EQ(store.getStringList(u"l"_qs), (QStringList{u"a"_qs, u"b"_qs}));
    EXPECT_EQ(store.getString(u"b"_qs), std::nullopt) << "a bool is not a text";
    // The keys come back in the order they were first set, not sorted, which would give b, d, i,
    // l, s.
    EXPECT_EQ(store.keys(), (QStringList{u"b"_qs, u"i"_qs, u"d"_qs, u"s"_qs, u"l"_qs}));
}

TEST(KeyValueStoreTest, RemoveForgetsAndPersists)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"preferences.json"_qs);
    {
        KeyValueStore store(path);
        store.setInt(u"a"_qs, 1);
        store.setInt(u"b"_qs, 2);
        // A key that was never set does not stop the others in the same call from being removed.
        store.remove({u"a"_qs, u"missing"_qs});
    }
    const KeyValueStore store(path);
    EXPECT_FALSE(store.contains(u"a"_qs));
    EXPECT_EQ(store.getInt(u"b"_qs), 2);
}

TEST(KeyValueStoreTest, CorruptFileIsSetAsideNotOverwritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"preferences.json"_qs);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{ half written");
    file.close();

    // Constructing the store already moves the unreadable file aside, so the later write of x
    // starts a new file and the old bytes stay under the second name.
    KeyValueStore store(path);
    EXPECT_TRUE(store.keys().isEmpty());
    EXPECT_TRUE(QFile::exists(path + u".corrupt"_qs));
    EXPECT_TRUE(store.setInt(u"x"_qs, 1));
    EXPECT_EQ(KeyValueStore(path).getInt(u"x"_qs), 1);
}

TEST(KeyValueStoreTest, AWriteCutShortLeavesTheEarlierFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"preferences.json"_qs);
    KeyValueStore store(path);
    ASSERT_TRUE(store.setString(u"garden"_qs, u"Waldgarten"_qs));
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray written = before.readAll();
    {
        // The limit is exactly the size of the file already there, so a version with 2000 more
        // characters cannot fit.
        const hortana::test::FileSizeLimit limit(written.size());
        EXPECT_FALSE(store.setString(u"notes"_qs, QString(2000, u'x')));
    }
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), written);
    EXPECT_EQ(KeyValueStore(path).getString(u"garden"_qs), u"Waldgarten"_qs);
}
