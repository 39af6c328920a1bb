// Export messages on the app's snack bar queue.
#include "presentation/garden_export/export_messages.h"

#include "app/navigation/snack_bar_queue.h"
#include "presentation/core/snack_bars.h"

namespace hortana::presentation {

void showExportMessage(services::ScreenMessage message)
{
    const std::shared_ptr<app::SnackBarQueue> queue = SnackBars::queue();
    if (!queue)
        return;
    app::SnackBar bar;
    bar.text = message.text;
    bar.durationMs = message.durationMs.value_or(0);
    bar.tone = message.color == services::MessageColor::red ? app::SnackBar::Tone::error : app::SnackBar::Tone::primary;
    if (message.color == services::MessageColor::green)
        bar.background = u"#43A047"_qs;
    bar.actionLabel = message.actionText;
    bar.action = message.action;
    queue->show(std::move(bar));
}

} // namespace hortana::presentation
