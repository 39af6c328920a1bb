// The installation's settings: where the cloud is and how the app reaches it.
#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace hortana::app {

// Read from a settings file (INI) and the environment; the environment wins.
// Nothing here is compiled in: an empty URL means "no cloud configured".
struct AppConfig
{
    QString cloudUrl;
    QString cloudAnonKey;
    QString supportUserId;
    // The sender of error reports while nobody is signed in (a user id of the cloud).
    QString anonymousReporterId;
    // The web shop's product page, where Mossbit coupons are used.
    QString shopUrl = QStringLiteral("https://shop.hortana.example/produkte");
    // Where users write for help (the onboarding's "contact support").
    QString supportMailbox = QStringLiteral("support@hortana.example");
    // The product's web site, with its tutorials.
    QString websiteUrl = QStringLiteral("https://hortana.example");
    // The product's public web app, under which plant links live ("<base>/plants/<slug>").
    QString webBaseUrl = QStringLiteral("https://app.hortana.example");
    // The German encyclopedia whose articles a plant's sheet links ("<url>/wiki/<name>").
    QString encyclopediaUrl = QStringLiteral("https://de.wikipedia.org");
    // The account the verification short-cut page signs in with; its page is
    // offered only when both are set.
    QString testAccountEmail;
    QString testAccountPassword;
    // The product blog's base address (ending in "/"); its news feeds lie below it.
    QString blogUrl = QStringLiteral("https://blog.hortana.example/");
    // The fruit-tree pruning school whose method page and tree-warden finder the pruning
    // coach links; empty (the default) leaves both links off.
    QString pruningSchoolUrl;
    // The consultant's page where a first talk about a garden's vision is booked; the cloud
    // links its own copy in its answer to a sent vision.
    QString bookingUrl = QStringLiteral("https://hortana.example/beratung-buchen");
    // The consultant's about-me page, opened from the vision summary's consultant dialog.
    QString consultantUrl = QStringLiteral("https://hortana.example/ueber-mich");
    // The learn page's video series: the id of its playlist on the video platform, and the
    // platform's web address, whose playlist page ("<url>/playlist?list=<id>") the page opens.
    QString playlistId;
    QString videoPlatformUrl = QStringLiteral("https://www.youtube.com");
    // The newsletter's sign-up page, opened from the learn page.
    QString newsletterUrl = QStringLiteral("https://hortana.example/newsletter");
    // The host of the service whose generated initial-letter pictures the cloud hands out
    // for users without an avatar (a bare host or an address); such pictures show as the
    // app's own placeholder. Empty: no avatar counts as generated.
    QString placeholderAvatarHost;

    // Keys of the settings file, groups [cloud], [support], [shop], [web], [test_account], [blog],
    // [learn].
    static constexpr auto cloudUrlKey = "cloud/url";
    static constexpr auto cloudAnonKeyKey = "cloud/anon_key";
    static constexpr auto supportUserIdKey = "support/user_id";
    static constexpr auto anonymousReporterIdKey = "support/anonymous_reporter_id";
    static constexpr auto shopUrlKey = "shop/url";
    static constexpr auto supportMailboxKey = "support/mailbox";
    static constexpr auto websiteUrlKey = "web/site_url";
    static constexpr auto webBaseUrlKey = "web/base_url";
    static constexpr auto encyclopediaUrlKey = "web/encyclopedia_url";
    static constexpr auto testAccountEmailKey = "test_account/email";
    static constexpr auto testAccountPasswordKey = "test_account/password";
    static constexpr auto blogUrlKey = "blog/url";
    static constexpr auto pruningSchoolUrlKey = "web/pruning_school_url";
    static constexpr auto bookingUrlKey = "web/booking_url";
    static constexpr auto consultantUrlKey = "web/consultant_url";
    static constexpr auto placeholderAvatarHostKey = "web/placeholder_avatar_host";
    static constexpr auto playlistIdKey = "learn/playlist_id";
    static constexpr auto videoPlatformUrlKey = "learn/video_platform_url";
    static constexpr auto newsletterUrlKey = "learn/newsletter_url";

    // `settingsFile` may be empty (then only the environment counts).
    [[nodiscard]] static AppConfig load(const QString &settingsFile,
                                        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment());

    // The default settings file: "<config dir>/hortana.ini".
    [[nodiscard]] static QString defaultSettingsFile();
};

} // namespace hortana::app
