// The confirmation after a plant was added to or edited in a garden, the
// floating no-internet message, and the state holders' messages on the queue.
#pragma once

#include "app/navigation/snack_bar_queue.h"

#include <memory>

namespace hortana::application {
class SnackbarMessengerCubit;
}

namespace hortana::app {

enum class PlantSnackBarAction { added, edited };

class SnackBarHelper final
{
public:
    static constexpr int plantSnackBarMs = 2000;
    static constexpr int floatingMessageMs = 3000;

    // "<name> added to your garden" for 2 seconds on the primary colour.
    static void showPlantSnackBar(SnackBarQueue &queue, PlantSnackBarAction action, const QString &plantName);
    // A short floating message in place of the shown one: 3 seconds, the primary
    // colour for a success, the error colour otherwise; `text` as given.
    static void showFloatingMessage(SnackBarQueue &queue, const QString &text, SnackBar::Tone tone = SnackBar::Tone::error);
    // Replaces the shown bar; shows for the long duration; the action retries.
    static void showOfflineSnackbar(SnackBarQueue &queue, std::function<void()> retry);
    // Shows every message of `messages` on `queue`, floating, with its duration,
    // colour and action, for as long as both live.
    static void showMessagesOf(application::SnackbarMessengerCubit &messages, const std::shared_ptr<SnackBarQueue> &queue);
    // A floating failure in orange for 3 seconds, in place of the shown one, whose
    // action "tRETRY" runs `retry`.
    static void showRetryableFailure(SnackBarQueue &queue, const QString &text, std::function<void()> retry);
    [[nodiscard]] static QString plantSnackBarText(PlantSnackBarAction action, const QString &plantName);
    // "PlantSnackBarAction." followed by the value name.
    [[nodiscard]] static QString text(PlantSnackBarAction action);
};

// The translation of `key` in the app's current language (the key without one).
[[nodiscard]] QString translated(const QString &key);

} // namespace hortana::app
