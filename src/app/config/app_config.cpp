// The installation's settings.
#include "app/config/app_config.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace hortana::app {

AppConfig AppConfig::load(const QString &settingsFile, const QProcessEnvironment &env)
{
    AppConfig config;
    if (!settingsFile.isEmpty() && QFileInfo::exists(settingsFile)) {
        const QSettings settings(settingsFile, QSettings::IniFormat);
        config.cloudUrl = settings.value(QLatin1String(cloudUrlKey)).toString();
        config.cloudAnonKey = settings.value(QLatin1String(cloudAnonKeyKey)).toString();
        config.supportUserId = settings.value(QLatin1String(supportUserIdKey)).toString();
        config.anonymousReporterId = settings.value(QLatin1String(anonymousReporterIdKey)).toString();
        config.shopUrl = settings.value(QLatin1String(shopUrlKey), config.shopUrl).toString();
        config.supportMailbox = settings.value(QLatin1String(supportMailboxKey), config.supportMailbox).toString();
        config.websiteUrl = settings.value(QLatin1String(websiteUrlKey), config.websiteUrl).toString();
        config.webBaseUrl = settings.value(QLatin1String(webBaseUrlKey), config.webBaseUrl).toString();
        config.encyclopediaUrl = settings.value(QLatin1String(encyclopediaUrlKey), config.encyclopediaUrl).toString();
        config.testAccountEmail = settings.value(QLatin1String(testAccountEmailKey)).toString();
        config.testAccountPassword = settings.value(QLatin1String(testAccountPasswordKey)).toString();
        config.blogUrl = settings.value(QLatin1String(blogUrlKey), config.blogUrl).toString();
        config.pruningSchoolUrl = settings.value(QLatin1String(pruningSchoolUrlKey)).toString();
        config.bookingUrl = settings.value(QLatin1String(bookingUrlKey), config.bookingUrl).toString();
        config.consultantUrl = settings.value(QLatin1String(consultantUrlKey), config.consultantUrl).toString();
        config.placeholderAvatarHost = settings.value(QLatin1String(placeholderAvatarHostKey)).toString();
        config.playlistId = settings.value(QLatin1String(playlistIdKey)).toString();
        config.videoPlatformUrl = settings.value(QLatin1String(videoPlatformUrlKey), config.videoPlatformUrl).toString();
        config.newsletterUrl = settings.value(QLatin1String(newsletterUrlKey), config.newsletterUrl).toString();
    }
    const auto fromEnv = [&env](const char *name, QString &target) {
        const QString value = env.value(QLatin1String(name));
        if (!value.isEmpty())
            target = value;
    };
    fromEnv("HORTANA_CLOUD_URL", config.cloudUrl);
    fromEnv("HORTANA_CLOUD_ANON_KEY", config.cloudAnonKey);
    fromEnv("HORTANA_SUPPORT_USER_ID", config.supportUserId);
    fromEnv("HORTANA_ANONYMOUS_REPORTER_ID", config.anonymousReporterId);
    fromEnv("HORTANA_SHOP_URL", config.shopUrl);
    fromEnv("HORTANA_SUPPORT_MAILBOX", config.supportMailbox);
    fromEnv("HORTANA_WEBSITE_URL", config.websiteUrl);
    fromEnv("HORTANA_WEB_BASE_URL", config.webBaseUrl);
    fromEnv("HORTANA_ENCYCLOPEDIA_URL", config.encyclopediaUrl);
    fromEnv("HORTANA_TEST_ACCOUNT_EMAIL", config.testAccountEmail);
    fromEnv("HORTANA_TEST_ACCOUNT_PASSWORD", config.testAccountPassword);
    fromEnv("HORTANA_BLOG_URL", config.blogUrl);
    fromEnv("HORTANA_PRUNING_SCHOOL_URL", config.pruningSchoolUrl);
    fromEnv("HORTANA_BOOKING_URL", config.bookingUrl);
    fromEnv("HORTANA_CONSULTANT_URL", config.consultantUrl);
    fromEnv("HORTANA_PLACEHOLDER_AVATAR_HOST", config.placeholderAvatarHost);
    fromEnv("HORTANA_PLAYLIST_ID", config.playlistId);
    fromEnv("HORTANA_VIDEO_PLATFORM_URL", config.videoPlatformUrl);
    fromEnv("HORTANA_NEWSLETTER_URL", config.newsletterUrl);
    while (config.videoPlatformUrl.endsWith(u'/'))
        config.videoPlatformUrl.chop(1);
    while (config.pruningSchoolUrl.endsWith(u'/'))
        config.pruningSchoolUrl.chop(1);
    if (!config.blogUrl.endsWith(u'/'))
        config.blogUrl.append(u'/');
    while (config.cloudUrl.endsWith(u'/'))
        config.cloudUrl.chop(1);
    return config;
}

QString AppConfig::defaultSettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + u"/hortana.ini"_qs;
}

} // namespace hortana::app
