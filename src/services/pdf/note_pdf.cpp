// The printed form of a note.
#include "services/pdf/note_pdf.h"

#include "services/pdf/pdf_fonts.h"

namespace hortana::services::pdf {

// Puts the whole note into one run and reports both a font failure and a layout overflow as error
// text, so the caller has a single result to check.
std::expected<PdfDocument, QString> noteDocument(const QString &title, const QString &body)
{
    if (const std::expected<void, QString> fonts = initializePdfFonts(); !fonts)
        return std::unexpected(fonts.error());
    PdfDocument document(PageFormat::a4(), buildPdfTheme());
    Run run;
    if (!title.isEmpty()) {
        TextStyle header;
        header.fontSize = noteTitleSize;
        header.bold = true;
        run.content.append(text(title, header));
        run.content.append(spacer(12));
    }
    TextStyle paragraph;
    paragraph.fontSize = noteBodySize;
    paragraph.lineHeight = 1.2;
    run.content.append(text(body, paragraph));
    try {
        // Adding the run already lays it out and paginates it, so an overflow is thrown here and
        // not later at painting.
        document.addRun(std::move(run));
    } catch (const LayoutOverflow &error) {
        return std::unexpected(QString::fromUtf8(error.what()));
    }
    return document;
}

} // namespace hortana::services::pdf
