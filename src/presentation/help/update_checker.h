// "Check for updates": points the desktop update check at the release feed of the cloud and
// sets its daily check, once per run, then checks now. A newer release opens our dialog with
// its version, notes and download page; a failed check says so; nothing is downloaded or run.
#pragma once

#include "services/updates/desktop_updater.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include <memory>
#include <optional>

namespace hortana::presentation {

class UpdateChecker final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int checkIntervalSeconds = 86400;
    static constexpr auto feedPath = "/storage/v1/object/public/app-releases/windows/appcast.xml";

    using QObject::QObject;

    // Scenes read a feed of their own; none: the cloud's. Either way the next check
    // configures the update check anew, as at the start of a run.
    static void install(std::optional<services::DesktopUpdater::Fetch> fetch);
    // How often this run configured the update check.
    [[nodiscard]] static int configurations();
    [[nodiscard]] static services::DesktopUpdater *updater();

    // Checks now; the answer opens over `context`'s page while it is shown.
    Q_INVOKABLE static void checkForUpdates(QQuickItem *context);

private:
    static void configure();
};

} // namespace hortana::presentation
