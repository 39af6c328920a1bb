// What an export needs of the screen that starts it: floating messages and opening
// the export folder in the system's file manager.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace hortana::services {

enum class MessageColor { orange, blue, green, red };

// How long a message stays that waits for the end of the work it speaks of: a day, as
// it is taken down when the work ends (`ExportScreen::showUntilDismissed`).
inline constexpr int waitingMessageMs = 86'400'000;

struct ScreenMessage
{
    QString text;
    MessageColor color = MessageColor::blue;
    // None: the long duration of a message with an action.
    std::optional<int> durationMs;
    QString actionText;
    std::function<void()> action;
};

class ExportScreen
{
public:
    virtual ~ExportScreen() = default;

    virtual void showMessage(ScreenMessage message) = 0;
    // Shows `message` until the returned call takes it down, only it and not a message
    // shown since. The call holds what it needs itself, so that an export ends its waiting
    // message also after the screen that started it has gone; a second call does nothing.
    // This one only shows it, for a screen whose messages end with it.
    [[nodiscard]] virtual std::function<void()> showUntilDismissed(ScreenMessage message)
    {
        showMessage(std::move(message));
        return [] {};
    }
    // Opens `folder` in the system's file manager.
    virtual void openFolder(QString folder) = 0;
    // A message's action that opens `folder`, run whenever the user uses it. This one
    // calls back into the screen; a screen that may end before its messages do gives
    // one that holds what it needs itself.
    [[nodiscard]] virtual std::function<void()> folderAction(QString folder)
    {
        return [this, folder] { openFolder(folder); };
    }
};

} // namespace hortana::services
