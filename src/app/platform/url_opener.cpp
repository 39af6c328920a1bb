// The safe URL opener.
#include "app/platform/url_opener.h"

#include "app/navigation/snack_bar_helper.h"
#include "app/navigation/snack_bar_queue.h"
#include "app/startup/app_startup.h"
#include "domain/core/logger.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrlQuery>

namespace hortana::app {

namespace {

// Opens web links, mail addresses, folders and exported PDFs through the launcher given to
// setLauncher or, when none is set, through QDesktopServices. openUrlSafe checks the address,
// launches it and returns a message key on failure, while the folder and PDF functions answer with
// a bool. Messages go to the SnackBarQueue registered with AppStartup; without one they are
// dropped and opening works as before. The launcher is a single static shared by all these
// functions.
UrlOpener::Launcher &launcher()
{
    static UrlOpener::Launcher current;
    return current;
}

SnackBarQueue *snackBars()
{
    AppStartup *startup = AppStartup::instance();
    if (!startup || !startup->services().isRegistered<SnackBarQueue>())
        return nullptr;
    return startup->services().get<SnackBarQueue>().get();
}

void showMessage(const QString &key)
{
    if (SnackBarQueue *queue = snackBars())
        SnackBarHelper::showFloatingMessage(*queue, translated(key));
}

// No program took the link: the message stays long enough to reach for the copy.
void offerCopy(const QString &key, const QString &actionKey, const QString &text,
               const QString &copiedKey = u"tLINK_COPIED"_qs)
{
    SnackBarQueue *queue = snackBars();
    if (!queue)
        return;
    // The shown bar gives way to the offer, but bars already waiting still come before it.
    queue->hideCurrent();
    // The action runs after this function has returned, so it captures its texts by value.
    queue->show(SnackBar{.text = translated(key),
                         .durationMs = 8000,
                         .tone = SnackBar::Tone::error,
                         .floating = true,
                         .actionLabel = translated(actionKey),
                         .action = [text, copiedKey] { copyLink(text, copiedKey); }});
}

} // namespace

void UrlOpener::setLauncher(Launcher next)
{
    launcher() = std::move(next);
}

bool UrlOpener::isOpenable(const QUrl &address)
{
    // An address without a scheme counts as relative and is refused here.
    if (!address.isValid() || address.isRelative())
        return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == u"http" || scheme == u"https")
        return !address.host().isEmpty();
    // A recipient, or none for a message the user addresses in the mail program.
    if (scheme == u"mailto")
        return address.path().contains(u'@') || (address.path().isEmpty() && !address.query().isEmpty());
    return false;
}

std::optional<QString> openUrlSafe(const QString &address, bool show, const QString &copyText)
{
    // Stays empty when the link was opened; otherwise it names the message for the failure.
    std::optional<QString> key;
    QString copy = copyText;
    try {
        // StrictMode makes malformed input an invalid URL instead of repairing it, so isOpenable
        // refuses it.
        const QUrl url(address.trimmed(), QUrl::StrictMode);
        if (!UrlOpener::isOpenable(url)) {
            key = u"invalid_url"_qs;
        } else {
            const bool opened = launcher() ? launcher()(url) : QDesktopServices::openUrl(url);
            // Decides both the failure key and the text to copy. A caller's `copyText` wins;
            // otherwise "mailto:?body=Hi" has no path and gives "Hi", a mail link with a recipient
            // gives the recipient, and a web link its encoded form.
            const bool mail = url.scheme().compare(u"mailto"_qs, Qt::CaseInsensitive) == 0;
            if (!opened)
                key = mail ? u"tEMAIL_OPEN_FAILED"_qs : u"could_not_open_link"_qs;
            // A message without a recipient is worth copying for its text.
            if (copy.isEmpty())
                copy = !mail                ? url.toString(QUrl::FullyEncoded)
                       : url.path().isEmpty() ? QUrlQuery(url).queryItemValue(u"body"_qs, QUrl::FullyDecoded)
                                              : url.path();
        }
    } catch (const std::exception &error) {
        domain::logger.error(u"Opening a link failed"_qs, QString::fromUtf8(error.what()));
        key = u"error_opening_link"_qs;
    }
    if (key && show) {
        // Only a failed launch offers a copy; after a refused address or an exception `copy` may
        // never have been filled.
        if (*key == u"could_not_open_link" || *key == u"tEMAIL_OPEN_FAILED")
            offerCopy(*key, u"tCOPY_LINK"_qs, copy);
        else
            showMessage(*key);
    }
    return key;
}

void copyLink(const QString &text, const QString &copiedKey)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    if (SnackBarQueue *queue = snackBars())
        SnackBarHelper::showFloatingMessage(*queue, translated(copiedKey), SnackBar::Tone::primary);
}

bool openFolderSafe(const QString &folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir()) {
        domain::logger.error(u"Opening a folder failed"_qs, u"no such folder"_qs);
        return false;
    }
    // Made absolute because a relative path would give a URL without a scheme.
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    const bool opened = launcher() ? launcher()(url) : QDesktopServices::openUrl(url);
    if (!opened)
        offerCopy(u"tFOLDER_OPEN_FAILED"_qs, u"tCOPY_PATH"_qs, QDir::toNativeSeparators(info.absoluteFilePath()),
                  u"tPATH_COPIED"_qs);
    return opened;
}

bool openExportedPdfSafe(const QString &file, const QString &exportFolder)
{
    const QFileInfo info(file);
    // Canonical paths resolve symbolic links and "..", so a link inside the folder that leads
    // outside it is refused. They are empty for paths that do not exist, which the check below
    // relies on.
    const QString folder = QFileInfo(exportFolder).canonicalFilePath();
    const QString path = info.canonicalFilePath();
    // The added "/" keeps out sibling folders: with "/a/export", the file "/a/export/x.pdf" passes
    // and "/a/export2/x.pdf" does not.
    const bool exported = !folder.isEmpty() && !path.isEmpty() && info.isFile()
                          && path.startsWith(folder + u'/') && path.endsWith(u".pdf"_qs, Qt::CaseInsensitive);
    if (!exported) {
        domain::logger.error(u"Opening an exported file failed"_qs, u"no PDF of the export folder: "_qs + file);
        return false;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    // A failed launch shows no bar and logs nothing here; the returned false is its only sign.
    return launcher() ? launcher()(url) : QDesktopServices::openUrl(url);
}

} // namespace hortana::app
