// The preferences dump: every stored key in the store's order with its value's text form,
// then the silent update check.
#include "services/updates/update_debug_helper.h"

#include "infrastructure/preferences/key_value_store.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>

using hortana::infrastructure::KeyValueStore;
using hortana::services::UpdateDebugHelper;

TEST(UpdateDebugHelperTest, ListsEveryKeyInStoreOrderWithItsValue)
{
    QTemporaryDir dir;
    KeyValueStore store(dir.filePath(u"prefs.json"_qs));
    store.setBool(u"has_seen_tour"_qs, false);
    store.setString(u"preferred_language"_qs, u"de"_qs);
    store.setInt(u"main_garden_id"_qs, 42);
    store.setDouble(u"zoom"_qs, 2.0);
    store.setStringList(u"onboarding_demo_ids"_qs, {u"1"_qs, u"2"_qs});

    const QStringList lines = UpdateDebugHelper::preferenceLines(store);
    const QStringList expected{
        u"🧾 Preferences DEBUG DUMP:"_qs,
        u"🔑 has_seen_tour = false"_qs,
        u"🔑 preferred_language = de"_qs,
        u"🔑 main_garden_id = 42"_qs,
        u"🔑 zoom = 2.0"_qs,
        u"🔑 onboarding_demo_ids = [\"1\",\"2\"]"_qs,
        u"⏱ last_update_check_silent = null"_qs,
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(UpdateDebugHelper::dialogTitle(), u"Preferences Debug"_qs);
}

TEST(UpdateDebugHelperTest, AStoredSilentCheckAddsItsLocalDate)
{
    QTemporaryDir dir;
    KeyValueStore store(dir.filePath(u"prefs.json"_qs));
    const qint64 ms = 1766300000000;
    store.setInt(u"last_update_check_silent"_qs, ms);

    const QStringList lines = UpdateDebugHelper::preferenceLines(store);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[2], u"⏱ last_update_check_silent = 1766300000000"_qs);
    EXPECT_EQ(lines[3], u"📅 last update check date = "_qs
                            + QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().toString(Qt::ISODateWithMs));
}
