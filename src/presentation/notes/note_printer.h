// Prints a note: its document, the system's print dialog, and the chosen printer painted
// at the document's page size; without a printer the dialog prints to a PDF file.
#pragma once

#include "services/pdf/pdf_layout.h"

#include <QString>

#include <expected>

class QPrinter;

namespace hortana::presentation {

class NotePrinter final
{
public:
    // Asks for a printer and prints; the snack bar says when printing failed.
    static void print(const QString &title, const QString &body);
    // Names the print job after the note; where no printer is set up, points it at a PDF
    // file in the documents folder, named after the note as one plain file name.
    static void prepare(QPrinter &printer, const QString &title);
    // Paints `document` on `printer` at the document's page size, edge to edge.
    [[nodiscard]] static std::expected<void, QString> printOn(QPrinter &printer,
                                                              const services::pdf::PdfDocument &document);
};

} // namespace hortana::presentation
