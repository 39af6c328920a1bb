// An export's messages as the app's floating messages, and the screen the export pages
// hand their exports.
#pragma once

#include "services/export/export_screen.h"

#include <QString>

#include <functional>

namespace hortana::presentation {

void showExportMessage(services::ScreenMessage message);
// Shows the message on the app's snack bar queue until the returned call takes it down;
// the call reaches the queue itself, so it works also after the page that showed it is gone.
[[nodiscard]] std::function<void()> showExportMessageUntilDismissed(services::ScreenMessage message);

// A screen over message and folder functions (the app's unless a test scene gives its
// own), whose messages, their actions and their dismissal all outlive it.
class ExportMessageScreen final : public services::ExportScreen
{
public:
    struct Outlets
    {
        std::function<void(services::ScreenMessage)> show;
        std::function<std::function<void()>(services::ScreenMessage)> showUntilDismissed;
        std::function<void(const QString &folder)> openFolder;
    };
    // The app's snack bar queue and file manager.
    [[nodiscard]] static Outlets appOutlets();

    explicit ExportMessageScreen(Outlets outlets) : m_outlets(std::move(outlets)) {}

    void showMessage(services::ScreenMessage message) override;
    [[nodiscard]] std::function<void()> showUntilDismissed(services::ScreenMessage message) override;
    void openFolder(QString folder) override;
    [[nodiscard]] std::function<void()> folderAction(QString folder) override;

private:
    Outlets m_outlets;
};

} // namespace hortana::presentation
