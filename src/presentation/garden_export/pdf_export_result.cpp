// The "PDF saved" dialog's actions.
#include "presentation/garden_export/pdf_export_result.h"

#include "app/navigation/snack_bar_helper.h"
#include "app/platform/url_opener.h"
#include "domain/core/logger.h"
#include "presentation/core/app_state_access.h"
#include "presentation/garden_export/export_messages.h"
#include "services/export/file_export_helper.h"
#include "services/sharing/share_service.h"

#include <QFileInfo>
#include <QPointer>

namespace hortana::presentation {

namespace {

// Checks a written PDF before its dialog is shown, then opens it or passes it to the share service
// on request. The three actions are independent and take the path anew each time, so nothing about
// the file is remembered between them. They share only the backend copied at construction, from
// the installed one or else from the app's services.
std::optional<PdfExportResult::Backend> &installedResultBackend()
{
    static std::optional<PdfExportResult::Backend> backend;
    return backend;
}

PdfExportResult::Backend appResultBackend()
{
    PdfExportResult::Backend backend;
    // Captured by value, so the raw pointer the lambda returns stays valid while this backend
    // exists.
    const std::shared_ptr<services::ShareService> shares = appService<services::ShareService>();
    backend.shares = [shares] { return shares.get(); };
    backend.show = showExportMessage;
    backend.exportFolder = [] {
        return services::FileExportHelper::getExportFolder(services::FileExportHelper::appDocumentsFolder());
    };
    return backend;
}

} // namespace

void PdfExportResult::install(std::optional<Backend> backend)
{
    installedResultBackend() = std::move(backend);
}

PdfExportResult::PdfExportResult(QObject *parent)
    : QObject(parent)
    , m_backend(installedResultBackend() ? *installedResultBackend() : appResultBackend())
{
}

bool PdfExportResult::present(const QString &path)
{
    // isFile() also refuses a folder, not just a missing path.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        return true;
    domain::logger.error(u"PDF file does not exist at path: "_qs + path);
    if (m_backend.show)
        m_backend.show({app::translated(u"tERROR_WHILE_SAVING_FILE"_qs), services::MessageColor::red, 3000, {}, {}});
    return false;
}

void PdfExportResult::openFile(const QString &path)
{
    // The folder is asked for at each opening, not stored; without the function an empty one is
    // passed.
    app::openExportedPdfSafe(path, m_backend.exportFolder ? m_backend.exportFolder() : QString());
}

void PdfExportResult::share(const QString &path)
{
    services::ShareService *shares = m_backend.shares ? m_backend.shares() : nullptr;
    if (!shares) {
        qCDebug(domain::logExport) << "No share for" << path;
        return;
    }
    // Service and path are parameters because captures of this temporary lambda would be gone once
    // the coroutine resumes.
    [](services::ShareService *shares, QString path) -> QCoro::Task<> {
        // Nobody awaits this task, so an exception has to be turned into a log line here to be
        // noticed.
        try {
            services::ShareRequest request;
            request.files = QStringList{path};
            request.subject = QFileInfo(path).fileName();
            co_await shares->share(std::move(request));
        } catch (const std::exception &error) {
            qCDebug(domain::logExport) << "Sharing" << path << "failed:" << error.what();
        }
    }(shares, path);
}

} // namespace hortana::presentation
