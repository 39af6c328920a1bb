// The environment file: keys by name, comments and quotes, no read before load.
#include "app/config/env_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using hortana::app::EnvFile;

TEST(EnvFileTest, ReadsKeysAndRefusesReadsBeforeLoading)
{
    EnvFile env;
    EXPECT_THROW((void)env.value(u"MAPBOX_API_KEY"_qs), hortana::app::EnvNotInitializedError);

    QTemporaryDir dir;
    QFile file(dir.filePath(u".env"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# map keys\nMAPBOX_API_KEY=\"pk.abc=\"\nTHUNDERFOREST_API_KEY=\n\nnot a line\nYOUTUBE_API_KEY = yt \n");
    file.close();
    ASSERT_TRUE(env.load(file.fileName()));
    EXPECT_EQ(env.value(u"MAPBOX_API_KEY"_qs), u"pk.abc="_qs);
    EXPECT_EQ(env.value(u"THUNDERFOREST_API_KEY"_qs), QString());
    EXPECT_EQ(env.value(u"YOUTUBE_API_KEY"_qs), u"yt"_qs);
    EXPECT_EQ(env.value(u"UNKNOWN"_qs), QString());

    EnvFile missing;
    EXPECT_FALSE(missing.load(dir.filePath(u"none"_qs)));
    EXPECT_FALSE(missing.isLoaded());
}

TEST(EnvFileTest, TheProcessEnvironmentOverridesAKeyOnlyOnceTheFileIsLoaded)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u".env"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("MAPBOX_API_KEY=\nTHUNDERFOREST_API_KEY=from-file\n");
    file.close();
    qputenv("MAPBOX_API_KEY", "placeholder");
    qputenv("THUNDERFOREST_API_KEY", "");
    EnvFile env;
    // A file that failed to load gives no key, whatever the environment holds.
    EXPECT_THROW((void)env.value(u"MAPBOX_API_KEY"_qs), hortana::app::EnvNotInitializedError);
    ASSERT_TRUE(env.load(file.fileName()));
    EXPECT_EQ(env.value(u"MAPBOX_API_KEY"_qs), u"placeholder"_qs);
    // An empty variable does not blank the file's value.
    EXPECT_EQ(env.value(u"THUNDERFOREST_API_KEY"_qs), u"from-file"_qs);
    qunsetenv("MAPBOX_API_KEY");
    qunsetenv("THUNDERFOREST_API_KEY");
    EXPECT_EQ(env.value(u"MAPBOX_API_KEY"_qs), QString());
}
