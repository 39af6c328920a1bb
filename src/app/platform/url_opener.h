// Opens an address the app built in the system's browser or mail program.
// Only web and mail addresses are opened: anything else (a file, a custom
// scheme) could start a program of the user's, so it is refused.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace hortana::app {

class UrlOpener final
{
public:
    // Hands an address to the desktop; false when it could not.
    using Launcher = std::function<bool(const QUrl &)>;

    // Tests replace the desktop's opener; an empty one puts it back.
    static void setLauncher(Launcher launcher);

    // Whether `address` is an http(s) address with a host or a mailto address with a recipient.
    [[nodiscard]] static bool isOpenable(const QUrl &address);
};

// Opens `address`; never throws. Gives none when it opened, else the message key
// ("invalid_url", "could_not_open_link" or "error_opening_link"), shown as a
// floating message unless the caller shows its own (`showMessage` false).
std::optional<QString> openUrlSafe(const QString &address, bool showMessage = true);

// Opens a folder the app wrote into (an export folder) in the file manager: only an
// existing local directory is handed over, never a file that could start a program.
// False when it is no such folder or could not be opened.
bool openFolderSafe(const QString &folder);

} // namespace hortana::app
