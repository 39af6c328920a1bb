// The installation's settings: file first, environment over it, nothing built in.
#include "app/config/app_config.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

using hortana::app::AppConfig;

TEST(AppConfigTest, EnvironmentOverridesSettingsFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hortana.ini"));
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QLatin1String(AppConfig::cloudUrlKey), QStringLiteral("https://file.example/"));
        settings.setValue(QLatin1String(AppConfig::cloudAnonKeyKey), QStringLiteral("file-key"));
        settings.setValue(QLatin1String(AppConfig::pruningSchoolUrlKey), QStringLiteral("https://school.example/"));
        settings.setValue(QLatin1String(AppConfig::bookingUrlKey), QStringLiteral("https://file.example/book"));
        settings.setValue(QLatin1String(AppConfig::consultantUrlKey), QStringLiteral("https://file.example/me"));
        settings.setValue(QLatin1String(AppConfig::placeholderAvatarHostKey), QStringLiteral("initials.example"));
    }
    QProcessEnvironment env;
    EXPECT_EQ(AppConfig::load(path, env).cloudUrl, u"https://file.example");
    EXPECT_EQ(AppConfig::load(path, env).cloudAnonKey, u"file-key");
    // The pruning coach appends its page paths, each starting with "/".
    EXPECT_EQ(AppConfig::load(path, env).pruningSchoolUrl, u"https://school.example");
    EXPECT_EQ(AppConfig::load(path, env).bookingUrl, u"https://file.example/book");
    EXPECT_EQ(AppConfig::load(path, env).consultantUrl, u"https://file.example/me");
    EXPECT_EQ(AppConfig::load(path, env).placeholderAvatarHost, u"initials.example");

    env.insert(QStringLiteral("HORTANA_CLOUD_URL"), QStringLiteral("http://127.0.0.1:5000"));
    env.insert(QStringLiteral("HORTANA_PRUNING_SCHOOL_URL"), QStringLiteral("http://127.0.0.1:6000"));
    env.insert(QStringLiteral("HORTANA_CONSULTANT_URL"), QStringLiteral("http://127.0.0.1:6001/me"));
    const AppConfig config = AppConfig::load(path, env);
    EXPECT_EQ(config.consultantUrl, u"http://127.0.0.1:6001/me");
    EXPECT_EQ(config.bookingUrl, u"https://file.example/book");
    EXPECT_EQ(config.pruningSchoolUrl, u"http://127.0.0.1:6000");
    EXPECT_EQ(config.cloudUrl, u"http://127.0.0.1:5000");
    EXPECT_EQ(config.cloudAnonKey, u"file-key");
}

TEST(AppConfigTest, NothingConfiguredMeansEmpty)
{
    const AppConfig config = AppConfig::load(QStringLiteral("/nonexistent/hortana.ini"), QProcessEnvironment());
    EXPECT_TRUE(config.cloudUrl.isEmpty());
    EXPECT_TRUE(config.cloudAnonKey.isEmpty());
    EXPECT_TRUE(config.pruningSchoolUrl.isEmpty());
    EXPECT_TRUE(config.placeholderAvatarHost.isEmpty());
}

TEST(AppConfigTest, LearnPageLinksFromFileAndEnvironment)
{
    const AppConfig defaults = AppConfig::load(QStringLiteral("/nonexistent/hortana.ini"), QProcessEnvironment());
    EXPECT_TRUE(defaults.playlistId.isEmpty());
    EXPECT_EQ(defaults.videoPlatformUrl, u"https://www.youtube.com");
    EXPECT_FALSE(defaults.newsletterUrl.isEmpty());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hortana.ini"));
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QLatin1String(AppConfig::playlistIdKey), QStringLiteral("PLfile"));
        settings.setValue(QLatin1String(AppConfig::videoPlatformUrlKey), QStringLiteral("https://videos.example/"));
        settings.setValue(QLatin1String(AppConfig::newsletterUrlKey), QStringLiteral("https://file.example/news"));
    }
    QProcessEnvironment env;
    const AppConfig fromFile = AppConfig::load(path, env);
    EXPECT_EQ(fromFile.playlistId, u"PLfile");
    EXPECT_EQ(fromFile.videoPlatformUrl, u"https://videos.example") << "the playlist path is appended";
    EXPECT_EQ(fromFile.newsletterUrl, u"https://file.example/news");

    env.insert(QStringLiteral("HORTANA_PLAYLIST_ID"), QStringLiteral("PLenv"));
    env.insert(QStringLiteral("HORTANA_NEWSLETTER_URL"), QStringLiteral("http://127.0.0.1:6002/news"));
    const AppConfig config = AppConfig::load(path, env);
    EXPECT_EQ(config.playlistId, u"PLenv");
    EXPECT_EQ(config.newsletterUrl, u"http://127.0.0.1:6002/news");
    EXPECT_EQ(config.videoPlatformUrl, u"https://videos.example");
}
