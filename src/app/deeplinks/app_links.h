// The deep-link listener of this desktop: the link the app was started with
// (from its command line) and the links later starts of the app hand over.
#pragma once

#include <QObject>
#include <QUrl>

#include <optional>

namespace hortana::app {

class AppLinks final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The URL schemes the app registers (custom and reverse-domain) and the web ones.
    [[nodiscard]] static bool isAppLink(const QUrl &link);
    // The first argument that is an app link, as given on the command line.
    [[nodiscard]] static std::optional<QUrl> linkFromArguments(const QStringList &arguments);

    // A provider's return to the app after a sign-in in the browser.
    [[nodiscard]] static bool isAuthCallback(const QUrl &link);

    void setLaunchLink(std::optional<QUrl> link);
    [[nodiscard]] std::optional<QUrl> launchLink() const { return m_launchLink; }
    // The latest sign-in callback the app was opened with; none before one came.
    [[nodiscard]] std::optional<QUrl> callbackLink() const { return m_callbackLink; }

    // Hands on a link that reached the running app; anything else is dropped (and logged).
    bool deliver(const QUrl &link);

signals:
    void linkReceived(const QUrl &link);

private:
    std::optional<QUrl> m_launchLink;
    std::optional<QUrl> m_callbackLink;
};

} // namespace hortana::app
