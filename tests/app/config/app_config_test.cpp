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
    }
    QProcessEnvironment env;
    EXPECT_EQ(AppConfig::load(path, env).cloudUrl, u"https://file.example");
    EXPECT_EQ(AppConfig::load(path, env).cloudAnonKey, u"file-key");

    env.insert(QStringLiteral("HORTANA_CLOUD_URL"), QStringLiteral("http://127.0.0.1:5000"));
    const AppConfig config = AppConfig::load(path, env);
    EXPECT_EQ(config.cloudUrl, u"http://127.0.0.1:5000");
    EXPECT_EQ(config.cloudAnonKey, u"file-key");
}

TEST(AppConfigTest, NothingConfiguredMeansEmpty)
{
    const AppConfig config = AppConfig::load(QStringLiteral("/nonexistent/hortana.ini"), QProcessEnvironment());
    EXPECT_TRUE(config.cloudUrl.isEmpty());
    EXPECT_TRUE(config.cloudAnonKey.isEmpty());
}
