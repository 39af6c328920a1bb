// A printed note as a person reads it back: the title in bold above the text, no header for
// a note without title, a long text over several A4 pages, and the same document painted on
// a printer (printing to a file here) at A4 from edge to edge.
#include "pdf_tools_fixture.h"

#include "presentation/notes/note_printer.h"
#include "services/pdf/note_pdf.h"

#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace pdf = hortana::services::pdf;
using hortana::test::PdfFile;

namespace {

// Each document is written to bytes and read back through PdfFile, so the checks see the finished
// PDF rather than the layout objects behind it.
TEST(NotePdfTest, TheTitleStandsAboveTheTextAndALongTextFlowsOverPages)
{
    const std::expected<pdf::PdfDocument, QString> note =
        pdf::noteDocument(u"Pflanzplan"_qs, u"Frühling\n- Erbsen\n- Bohnen an Beet 2"_qs);
    ASSERT_TRUE(note.has_value()) << note.error().toStdString();
    const PdfFile file(note->toBytes(u"Pflanzplan"_qs));
    EXPECT_EQ(file.pageCount(), 1);
    EXPECT_TRUE(file.info().contains(u"A4"_qs)) << file.info().toStdString();
    const QString text = file.text();
    // Starting with the title, not merely containing it, is what shows that it comes before the
    // text.
    EXPECT_TRUE(text.startsWith(u"Pflanzplan"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"- Bohnen an Beet 2"_qs)) << text.toStdString();
    EXPECT_TRUE(file.fonts().contains(u"Bold"_qs)) << "the title is set in bold";

    const std::expected<pdf::PdfDocument, QString> untitled = pdf::noteDocument(QString(), u"Nur Text"_qs);
    ASSERT_TRUE(untitled.has_value());
    // Comparing the whole page text for equality makes any header, even a placeholder, fail here;
    // only the white space around the extracted text is trimmed off.
    EXPECT_EQ(PdfFile(untitled->toBytes()).text().trimmed(), u"Nur Text"_qs);

    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines.append(u"Zeile %1 des Pflanzplans"_qs.arg(i));
    const std::expected<pdf::PdfDocument, QString> longNote = pdf::noteDocument(u"Lang"_qs, lines.join(u'\n'));
    ASSERT_TRUE(longNote.has_value());
    const PdfFile longFile(longNote->toBytes());
    EXPECT_GT(longFile.pageCount(), 2);
    EXPECT_TRUE(longFile.text(longFile.pageCount()).contains(u"Zeile 200 des Pflanzplans"_qs));
}

TEST(NotePdfTest, APrinterGetsTheDocumentAtItsPageSize)
{
    const std::expected<pdf::PdfDocument, QString> note = pdf::noteDocument(u"Mulch"_qs, u"Zwei Schubkarren"_qs);
    ASSERT_TRUE(note.has_value());
    // Declared before the printer and the file, so the folder is removed only after both are
    // destroyed.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(u"printed.pdf"_qs));
    // A dialog may have chosen another paper: the note still goes out at its own size.
    printer.setPageSize(QPageSize(QPageSize::Letter));
    // The printer is still alive when the file is read below, so printOn must have finished its
    // painting for the PDF to be complete.
    ASSERT_TRUE(hortana::presentation::NotePrinter::printOn(printer, *note).has_value());
    QFile printed(dir.filePath(u"printed.pdf"_qs));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const PdfFile file(printed.readAll());
    EXPECT_EQ(file.pageCount(), 1);
    EXPECT_TRUE(file.info().contains(u"A4"_qs)) << file.info().toStdString();
    EXPECT_TRUE(file.text().contains(u"Zwei Schubkarren"_qs)) << file.text().toStdString();
}

TEST(NotePdfTest, WithoutAPrinterTheJobGoesToAPdfNamedAfterTheNoteInTheDocumentsFolder)
{
    // The fallback to a file applies only where no printer exists, so elsewhere the case is
    // skipped instead of failing.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer set up";
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    struct Case
    {
        QString title;
        QString file;
    };
    // Slashes and backslashes each become an underscore while dots stay, so ../../.bashrc gives
    // .._.._.bashrc.pdf. A title of blanks only falls back to note.pdf.
    for (const Case &c : {Case{u"Pflanzplan"_qs, u"Pflanzplan.pdf"_qs}, Case{u"../../.bashrc"_qs, u".._.._.bashrc.pdf"_qs},
                          Case{u"  "_qs, u"note.pdf"_qs}, Case{u"a/b\\c"_qs, u"a_b_c.pdf"_qs}}) {
        QPrinter printer;
        hortana::presentation::NotePrinter::prepare(printer, c.title);
        EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
        const QFileInfo target(printer.outputFileName());
        EXPECT_EQ(target.fileName(), c.file) << c.title.toStdString();
        // absolutePath() of the target is its folder without the file name, so a separator left in
        // the name would show up here as a different folder.
        EXPECT_EQ(target.absolutePath(), documents.absolutePath()) << "the file stays in the documents folder";
    }
}

} // namespace
