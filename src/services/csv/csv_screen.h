// What the CSV import and export need of the screen that calls them: a file
// picker, floating messages and opening a folder in the file manager.
#pragma once

#include <QCoroTask>

#include <QString>

#include <functional>
#include <optional>

namespace hortana::services {

enum class MessageColor { orange, blue, green, red };

struct ScreenMessage
{
    QString text;
    MessageColor color = MessageColor::blue;
    // None: the message stays until the user dismisses it.
    std::optional<int> durationMs;
    QString actionText;
    std::function<void()> action;
};

class CsvScreen
{
public:
    virtual ~CsvScreen() = default;

    // One file with the extension `extension`; none when the user cancels.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> pickFile(QString extension) = 0;
    virtual void showMessage(ScreenMessage message) = 0;
    // Opens `folder` in the system's file manager.
    virtual void openFolder(QString folder) = 0;
};

} // namespace hortana::services
