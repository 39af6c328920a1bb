// Snack bars shared by many screens.
#include "app/navigation/snack_bar_helper.h"

#include "app/i18n/localization.h"
#include "application/snackbar/snackbar_messenger_cubit.h"

namespace hortana::app {

QString translated(const QString &key)
{
    Localization *localization = Localization::instance();
    return localization ? localization->translations().text(key) : key;
}

QString SnackBarHelper::plantSnackBarText(PlantSnackBarAction action, const QString &plantName)
{
    const QString verb = translated(action == PlantSnackBarAction::added ? u"tADDED_TO"_qs : u"tEDITED_TO"_qs);
    return plantName + u' ' + verb + u' ' + translated(u"tYOUR_GARDEN"_qs);
}

void SnackBarHelper::showPlantSnackBar(SnackBarQueue &queue, PlantSnackBarAction action, const QString &plantName)
{
    SnackBar bar;
    bar.text = plantSnackBarText(action, plantName);
    bar.durationMs = plantSnackBarMs;
    bar.tone = SnackBar::Tone::primary;
    queue.show(std::move(bar));
}

void SnackBarHelper::showFloatingMessage(SnackBarQueue &queue, const QString &text, SnackBar::Tone tone)
{
    SnackBar bar;
    bar.text = text;
    bar.tone = tone;
    bar.floating = true;
    bar.durationMs = floatingMessageMs;
    queue.hideCurrent();
    queue.show(std::move(bar));
}

void SnackBarHelper::showOfflineSnackbar(SnackBarQueue &queue, std::function<void()> retry)
{
    SnackBar bar;
    bar.text = translated(u"tNO_INTERNET"_qs);
    bar.durationMs = 0;
    bar.floating = true;
    bar.actionLabel = translated(u"tRETRY"_qs);
    bar.action = std::move(retry);
    queue.hideCurrent();
    queue.show(std::move(bar));
}

void SnackBarHelper::showMessagesOf(application::SnackbarMessengerCubit &messages,
                                    const std::shared_ptr<SnackBarQueue> &queue)
{
    SnackBarQueue *target = queue.get();
    messages.listen(target, [target](const application::SnackbarMessage &message) {
        if (message.text.isEmpty())
            return;
        SnackBar bar;
        bar.text = message.text;
        bar.durationMs = message.durationMs;
        bar.tone = message.background == u"primary" ? SnackBar::Tone::primary : SnackBar::Tone::plain;
        bar.floating = true;
        bar.actionLabel = message.actionLabel;
        bar.action = message.action;
        target->show(std::move(bar));
    });
}

void SnackBarHelper::showRetryableFailure(SnackBarQueue &queue, const QString &text, std::function<void()> retry)
{
    SnackBar bar;
    bar.text = text;
    bar.durationMs = floatingMessageMs;
    bar.tone = SnackBar::Tone::warning;
    bar.floating = true;
    bar.actionLabel = translated(u"tRETRY"_qs);
    bar.action = std::move(retry);
    queue.hideCurrent();
    queue.show(std::move(bar));
}

QString SnackBarHelper::text(PlantSnackBarAction action)
{
    return action == PlantSnackBarAction::added ? u"PlantSnackBarAction.added"_qs : u"PlantSnackBarAction.edited"_qs;
}

} // namespace hortana::app
