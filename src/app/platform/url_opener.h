// Opens an address the app built in the system's browser or mail program, the
// one way every link, mail and folder button of the app leaves it. Only web and
// mail addresses are opened: anything else (a file, a custom scheme) could start
// a program of the user's, so it is refused. When the desktop has no program for
// it, the snack bar says so and offers to copy the link instead.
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
// ("invalid_url", "could_not_open_link", "tEMAIL_OPEN_FAILED" for a mail address,
// or "error_opening_link"), shown as a floating message unless the caller shows its
// own (`showMessage` false). A link no program took comes with the action "Copy
// link", which puts `copyText` (the web address, or a mail address's recipient,
// when empty) on the clipboard.
std::optional<QString> openUrlSafe(const QString &address, bool showMessage = true, const QString &copyText = {});

// Opens a folder the app wrote into (an export folder) in the file manager: only an
// existing local directory is handed over, never a file that could start a program.
// False when it is no such folder or could not be opened; then the snack bar offers
// to copy the folder's path.
bool openFolderSafe(const QString &folder);

// Opens a PDF the app wrote with the desktop's program for it: only an existing ".pdf"
// file inside `exportFolder` (after resolving links) is handed over, never another
// file that could start a program. False when it is no such file or no program took it.
bool openExportedPdfSafe(const QString &file, const QString &exportFolder);

// Puts `text` on the clipboard and confirms it with the message `copiedKey`.
void copyLink(const QString &text, const QString &copiedKey = QStringLiteral("tLINK_COPIED"));

} // namespace hortana::app
