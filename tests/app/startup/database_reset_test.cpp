// The one-time reset of outdated local databases, by stored marker.
#include "app/startup/database_reset.h"

#include "application/preferences/user_preferences.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using hortana::application::UserPreferences;
using hortana::infrastructure::KeyValueStore;

TEST(DatabaseResetTest, DeletesOnlyBelowTheMarkerAndStoresIt)
{
    struct Case
    {
        std::optional<qint64> stored;
        bool deletes;
    };
    const Case cases[] = {{std::nullopt, true}, {0, true}, {18, true}, {19, false}, {25, false}};
    for (const Case &c : cases) {
        QTemporaryDir dir;
        auto store = std::make_shared<KeyValueStore>(dir.filePath(u"p.json"_qs));
        if (c.stored)
            store->setInt(u"drift_schema_version"_qs, *c.stored);
        UserPreferences prefs;
        prefs.initialize(store);
        const QString db = dir.filePath(u"db.sqlite"_qs);
        for (const QString &path : {db, db + u"-wal"_qs}) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(hortana::app::resetDriftDbIfNeeded(prefs, dir.path()), c.deletes);
        EXPECT_EQ(QFile::exists(db), !c.deletes) << c.stored.value_or(-1);
        EXPECT_EQ(QFile::exists(db + u"-wal"_qs), !c.deletes);
        EXPECT_EQ(prefs.getDatabaseResetMarker(), std::max<qint64>(19, c.stored.value_or(0)));
    }
}

TEST(DatabaseResetTest, DeletesTheDatabaseAndWhateverJournalFilesStayBehind)
{
    const struct
    {
        QStringList present;
        const char *what;
    } cases[] = {
        {{u"db.sqlite"_qs, u"db.sqlite-wal"_qs, u"db.sqlite-shm"_qs}, "database with its log"},
        {{u"db.sqlite-wal"_qs, u"db.sqlite-shm"_qs}, "only the log files"},
        {{}, "nothing"},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        for (const QString &name : c.present + QStringList{u"prefs.json"_qs}) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        const auto removal = hortana::app::deleteDatabaseFiles(dir.path());
        EXPECT_TRUE(removal.failure.isEmpty()) << c.what;
        EXPECT_EQ(removal.removed.size(), c.present.size()) << c.what;
        for (const QString &name : {u"db.sqlite"_qs, u"db.sqlite-wal"_qs, u"db.sqlite-shm"_qs})
            EXPECT_FALSE(QFile::exists(dir.filePath(name))) << c.what << " " << name.toStdString();
        EXPECT_TRUE(QFile::exists(dir.filePath(u"prefs.json"_qs))) << "only the database goes";
    }
}
