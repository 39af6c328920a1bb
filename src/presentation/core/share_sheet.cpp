// The share dialog's state.
#include "presentation/core/share_sheet.h"

#include "app/platform/url_opener.h"
#include "domain/core/logger.h"
#include "presentation/core/app_state_access.h"
#include "presentation/shared/file_dialog_choice.h"
#include "services/sharing/share_service.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>

namespace hortana::presentation {

namespace {

// Gives QML the pending desktop share and carries out what the user chooses in the dialog. The
// service holds the share: the getters read it afresh at each call, and the service's signals are
// passed on as changed() so that bindings read again. Copying, saving and mailing need an active
// share and go through a Backend, which is either installed or built for the desktop. Saving is a
// coroutine that can end after the share or the sheet has gone, so it works on its own copies and
// a guarded pointer.
struct InstalledShare
{
    std::shared_ptr<services::DesktopShareService> service;
    std::optional<ShareSheet::Backend> backend;
};

InstalledShare &installedShare()
{
    static InstalledShare value;
    return value;
}

QCoro::Task<std::optional<QString>> pickFolderOnDesktop()
{
    auto *dialog = new QFileDialog(nullptr);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    co_return co_await chosenFile(dialog);
}

ShareSheet::Backend desktopBackend()
{
    ShareSheet::Backend backend;
    backend.pickFolder = pickFolderOnDesktop;
    // Through the app's one opener, which says so when no program takes the mail or folder.
    backend.openUrl = [](const QUrl &url) {
        // saveInto() passes the folder as a file URL, which goes on as a plain path. Other URLs,
        // such as the one of sendMail(), stay fully encoded, so that reserved characters in their
        // text keep their percent escapes.
        if (url.isLocalFile())
            (void)app::openFolderSafe(url.toLocalFile());
        else
            (void)app::openUrlSafe(url.toString(QUrl::FullyEncoded));
    };
    backend.copy = [](const QString &text) {
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
    };
    return backend;
}

} // namespace

ShareSheet *ShareSheet::create(QQmlEngine *, QJSEngine *)
{
    // Service and backend are chosen independently: with only a service installed, the desktop
    // backend is still used.
    std::shared_ptr<services::DesktopShareService> service =
        installedShare().service ? installedShare().service : appService<services::DesktopShareService>();
    return new ShareSheet(std::move(service), installedShare().backend ? *installedShare().backend : desktopBackend());
}

ShareSheet::ShareSheet(std::shared_ptr<services::DesktopShareService> service, Backend backend)
    : m_service(std::move(service)), m_backend(std::move(backend))
{
    // A sheet without a service stays usable from QML: active() is false, the texts are empty and
    // close() does nothing.
    if (!m_service)
        return;
    connect(m_service.get(), &services::DesktopShareService::requested, this, [this] {
        // The last share's folder does not belong to the new one. It is cleared before changed(),
        // so that bindings read the empty value.
        m_savedFolder.clear();
        emit changed();
        emit requested();
    });
    connect(m_service.get(), &services::DesktopShareService::finished, this, &ShareSheet::changed);
}

ShareSheet::~ShareSheet() = default;

void ShareSheet::install(std::shared_ptr<services::DesktopShareService> service, std::optional<Backend> backend)
{
    installedShare() = InstalledShare{std::move(service), std::move(backend)};
}

bool ShareSheet::active() const
{
    return m_service && m_service->pending().has_value();
}

QString ShareSheet::text() const
{
    return active() ? m_service->pending()->text : QString();
}

QString ShareSheet::subject() const
{
    return active() ? m_service->pending()->subject : QString();
}

QStringList ShareSheet::fileNames() const
{
    QStringList names;
    if (active()) {
        for (const QString &file : m_service->pending()->files)
            names.append(QFileInfo(file).fileName());
    }
    return names;
}

void ShareSheet::copyText() const
{
    if (active() && m_backend.copy)
        m_backend.copy(text());
}

// The share must be active on entry, since pending() is dereferenced before the first co_await.
// The backend is taken by value because the sheet, and m_backend with it, may be destroyed while
// the picker is open.
QCoro::Task<> saveInto(QPointer<ShareSheet> self, ShareSheet::Backend backend)
{
    // The files are taken before the folder is asked for: while the desktop's folder picker
    // is open the share may end (the dialog closes under it), and the files chosen are still saved.
    const QStringList files = self->m_service->pending()->files;
    // co_await stays out of conditional expressions: g++ 12 miscompiles it there.
    std::optional<QString> folder;
    if (backend.pickFolder)
        folder = co_await backend.pickFolder();
    // A cancelled picker ends here without saved(), and a sheet destroyed meanwhile ends the save
    // before a file is copied.
    if (!self || !folder)
        co_return;
    QString error;
    const bool ok = services::DesktopShareService::saveFiles(files, *folder, &error);
    if (!ok)
        domain::logger.warning(u"The shared files could not be saved: "_qs + error);
    if (ok) {
        self->m_savedFolder = *folder;
        emit self->changed();
    }
    // A failed save reports an empty folder, while savedFolder keeps the value it had.
    emit self->saved(ok, ok ? QDir::toNativeSeparators(*folder) : QString());
    if (ok && backend.openUrl)
        backend.openUrl(QUrl::fromLocalFile(*folder));
}

void ShareSheet::saveFiles()
{
    if (active())
        (void)saveInto(this, m_backend);
}

void ShareSheet::sendMail() const
{
    if (active() && m_backend.openUrl)
        m_backend.openUrl(services::DesktopShareService::mailto(subject(), text()));
}

void ShareSheet::close()
{
    if (m_service)
        m_service->finish();
}

} // namespace hortana::presentation
