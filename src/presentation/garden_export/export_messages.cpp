// Export messages on the app's snack bar queue.
#include "presentation/garden_export/export_messages.h"

#include "app/navigation/snack_bar_queue.h"
#include "app/platform/url_opener.h"
#include "presentation/core/snack_bars.h"

namespace hortana::presentation {

namespace {

// Red selects the error tone and other colours the primary one; green keeps the primary tone but
// gets its own background. A missing duration is passed on as 0.
app::SnackBar snackBarOf(services::ScreenMessage message)
{
    app::SnackBar bar;
    bar.text = message.text;
    bar.durationMs = message.durationMs.value_or(0);
    bar.tone = message.color == services::MessageColor::red ? app::SnackBar::Tone::error : app::SnackBar::Tone::primary;
    if (message.color == services::MessageColor::green)
        bar.background = u"#43A047"_qs;
    bar.actionLabel = message.actionText;
    bar.action = message.action;
    return bar;
}

} // namespace

void showExportMessage(services::ScreenMessage message)
{
    // Without a queue the message is dropped silently.
    if (const std::shared_ptr<app::SnackBarQueue> queue = SnackBars::queue())
        queue->show(snackBarOf(std::move(message)));
}

std::function<void()> showExportMessageUntilDismissed(services::ScreenMessage message)
{
    const std::shared_ptr<app::SnackBarQueue> queue = SnackBars::queue();
    if (!queue)
        return [] {};
    const int ticket = queue->show(snackBarOf(std::move(message)));
    // The ticket names this one message, so dismissing it leaves others alone. The queue is held
    // weakly: a kept dismissal does not prolong its life and does nothing once it is gone.
    return [weak = std::weak_ptr<app::SnackBarQueue>(queue), ticket] {
        if (const std::shared_ptr<app::SnackBarQueue> held = weak.lock())
            held->hide(ticket);
    };
}

ExportMessageScreen::Outlets ExportMessageScreen::appOutlets()
{
    return {showExportMessage, showExportMessageUntilDismissed,
            [](const QString &folder) { app::openFolderSafe(folder); }};
}

void ExportMessageScreen::showMessage(services::ScreenMessage message)
{
    if (m_outlets.show)
        m_outlets.show(std::move(message));
}

std::function<void()> ExportMessageScreen::showUntilDismissed(services::ScreenMessage message)
{
    // Without this outlet the message is shown the ordinary way and the returned call does
    // nothing, so callers can invoke the result unconditionally.
    if (m_outlets.showUntilDismissed)
        return m_outlets.showUntilDismissed(std::move(message));
    showMessage(std::move(message));
    return [] {};
}

void ExportMessageScreen::openFolder(QString folder)
{
    if (m_outlets.openFolder)
        m_outlets.openFolder(folder);
}

std::function<void()> ExportMessageScreen::folderAction(QString folder)
{
    // Copies the outlet and the folder instead of capturing `this`, which lets a message's action
    // run after the screen is destroyed. An unset outlet makes the action do nothing.
    return [open = m_outlets.openFolder, folder] {
        if (open)
            open(folder);
    };
}

} // namespace hortana::presentation
