// The safe URL opener.
#include "app/platform/url_opener.h"

#include "app/navigation/snack_bar_helper.h"
#include "app/navigation/snack_bar_queue.h"
#include "app/startup/app_startup.h"
#include "domain/core/logger.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace hortana::app {

namespace {

UrlOpener::Launcher &launcher()
{
    static UrlOpener::Launcher current;
    return current;
}

void showMessage(const QString &key)
{
    AppStartup *startup = AppStartup::instance();
    if (!startup || !startup->services().isRegistered<SnackBarQueue>())
        return;
    SnackBarHelper::showFloatingMessage(*startup->services().get<SnackBarQueue>(), translated(key));
}

} // namespace

void UrlOpener::setLauncher(Launcher next)
{
    launcher() = std::move(next);
}

bool UrlOpener::isOpenable(const QUrl &address)
{
    if (!address.isValid() || address.isRelative())
        return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == u"http" || scheme == u"https")
        return !address.host().isEmpty();
    if (scheme == u"mailto")
        return address.path().contains(u'@');
    return false;
}

std::optional<QString> openUrlSafe(const QString &address, bool show)
{
    std::optional<QString> key;
    try {
        const QUrl url(address.trimmed(), QUrl::StrictMode);
        if (!UrlOpener::isOpenable(url)) {
            key = u"invalid_url"_qs;
        } else {
            const bool opened = launcher() ? launcher()(url) : QDesktopServices::openUrl(url);
            if (!opened)
                key = u"could_not_open_link"_qs;
        }
    } catch (const std::exception &error) {
        domain::logger.error(u"Opening a link failed"_qs, QString::fromUtf8(error.what()));
        key = u"error_opening_link"_qs;
    }
    if (key && show)
        showMessage(*key);
    return key;
}

bool openFolderSafe(const QString &folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir()) {
        domain::logger.error(u"Opening a folder failed"_qs, u"no such folder"_qs);
        return false;
    }
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    const bool opened = launcher() ? launcher()(url) : QDesktopServices::openUrl(url);
    if (!opened)
        showMessage(u"could_not_open_link"_qs);
    return opened;
}

} // namespace hortana::app
