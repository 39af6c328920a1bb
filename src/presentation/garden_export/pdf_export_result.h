// What follows a written PDF: the dialog's checks and actions, opening the file with
// the desktop's program or handing it to the share, and saying so when it vanished.
#pragma once

#include "services/export/export_screen.h"

#include <QObject>
#include <QQmlEngine>

#include <functional>
#include <optional>

namespace hortana::services {
class ShareService;
}

namespace hortana::presentation {

class PdfExportResult : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    struct Backend
    {
        std::function<services::ShareService *()> shares;
        std::function<void(services::ScreenMessage)> show;
        // The folder whose PDFs may be opened.
        std::function<QString()> exportFolder;
    };
    // A test scene's backend; none: the app's again.
    static void install(std::optional<Backend> backend);

    explicit PdfExportResult(QObject *parent = nullptr);

    // Whether the dialog may show `path`: a file that is gone is logged and reported
    // with the red "tERROR_WHILE_SAVING_FILE" for 3 s instead.
    Q_INVOKABLE bool present(const QString &path);
    // Opens the written PDF with the desktop's program; the outcome is not reported.
    Q_INVOKABLE void openFile(const QString &path);
    // Hands the PDF to the share; a failure is only logged.
    Q_INVOKABLE void share(const QString &path);

private:
    Backend m_backend;
};

} // namespace hortana::presentation
