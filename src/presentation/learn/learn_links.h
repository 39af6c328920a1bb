// The learn page's links: the shop's product page, the newsletter's sign-up page and the
// video series' playlist page on the video platform, all from the installation's settings.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace hortana::presentation {

class LearnLinks final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LearnLinks(QObject *parent = nullptr) : QObject(parent) {}

    struct Settings
    {
        QString shopUrl;
        QString newsletterUrl;
        QString videoPlatformUrl;
        QString playlistId;
    };
    // A scene's settings; none: the started app's again.
    static void install(std::optional<Settings> settings);

    // "<platform>/playlist?list=<id>", the id encoded as a query value.
    [[nodiscard]] static QString playlistAddress(const QString &videoPlatformUrl, const QString &playlistId);

    // Each opens its page through the app's safe opener, which says so when it cannot.
    Q_INVOKABLE void openShop() const;
    Q_INVOKABLE void openNewsletter() const;
    // Opens the playlist page when the desktop can; a refused or failed open is only logged.
    Q_INVOKABLE void openPlaylist() const;
};

} // namespace hortana::presentation
