// Printing a note.
#include "presentation/notes/note_printer.h"

#include "app/i18n/localization.h"
#include "domain/core/logger.h"
#include "presentation/core/app_state_access.h"
#include "services/pdf/note_pdf.h"
#include "services/photos/local_files.h"

#include <QDir>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace hortana::presentation {

namespace {

// Turns a note into a PDF document, lets the user choose a printer in the system dialog and paints
// the document there. The document is built before the dialog opens, so a note that cannot be laid
// out fails without asking the user anything. The printer gets its name and fallback output before
// the dialog, its page layout only after it. Errors from building and from painting both end in a
// log entry and a snack bar, while a cancelled dialog ends silently.
void failed(const QString &error)
{
    domain::logger.error(u"A note could not be printed"_qs, error);
    app::SnackBar bar;
    bar.text = appTexts()(u"tPRINT_FAILED"_qs, {});
    bar.tone = app::SnackBar::Tone::error;
    appSnackBar()(std::move(bar));
}

} // namespace

void NotePrinter::prepare(QPrinter &printer, const QString &title)
{
    // The title is the user's text: it names a file only as one plain name in the folder.
    const QString name = services::toPlainFileName(title.trimmed().isEmpty() ? u"note"_qs : title.trimmed());
    // The print job and the PDF file share this name; a title of blanks alone has already become
    // "note".
    printer.setDocName(name);
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(
            QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(name + u".pdf"_qs));
    }
}

std::expected<void, QString> NotePrinter::printOn(QPrinter &printer, const services::pdf::PdfDocument &document)
{
    // The document places everything on its own page, margins included.
    printer.setFullPage(true);
    // Set after the dialog, so the document's own page size and zero margins replace what was
    // chosen there. If the printer refuses the layout, nothing is painted.
    if (!printer.setPageLayout(QPageLayout(QPageSize(document.format().size, QPageSize::Point), QPageLayout::Portrait,
                                           QMarginsF(0, 0, 0, 0), QPageLayout::Point)))
        return std::unexpected(u"the printer takes no page of the document's size"_qs);
    if (!document.paint(printer))
        return std::unexpected(u"the printer could not start"_qs);
    return {};
}

void NotePrinter::print(const QString &title, const QString &body)
{
    std::expected<services::pdf::PdfDocument, QString> document = services::pdf::noteDocument(title, body);
    if (!document) {
        failed(document.error());
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    prepare(printer, title);
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(appTexts()(u"tPRINT"_qs, {}));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (const std::expected<void, QString> printed = printOn(printer, *document); !printed)
        failed(printed.error());
}

} // namespace hortana::presentation
