// The PDF layout layer as its PDFs read in poppler's tools: the page format, what fits
// a page and what overflows, runs over pages with document-wide page footers, text
// split by lines, links, fonts and their fallbacks, and painting on other devices.
#include "services/pdf/pdf_fonts.h"
#include "services/pdf/pdf_layout.h"
#include "services/pdf/pdf_layout_p.h"
#include "ui/pdf/pdf_tools_fixture.h"

#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace pdf = hortana::services::pdf;
using hortana::test::PdfFile;

namespace {

class PdfLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(pdf::initializePdfFonts().has_value()); }

    static pdf::PdfDocument document() { return pdf::PdfDocument(pdf::PageFormat::a4(), pdf::buildPdfTheme()); }

    static pdf::ElementPtr block(double width, double height)
    {
        pdf::BoxStyle style;
        style.width = width;
        style.height = height;
        style.fill = QColor(0x2e, 0x7d, 0x32);
        return pdf::box(nullptr, style);
    }

    static std::function<pdf::ElementPtr(int, int)> pageFooter()
    {
        return [](int page, int count) {
            return pdf::text(QStringLiteral("Seite %1/%2").arg(page).arg(count), {.fontSize = 9});
        };
    }
};

TEST_F(PdfLayoutTest, PagesAreA4InPoints)
{
    pdf::PdfDocument doc = document();
    doc.addRun({{pdf::text(u"Hortana"_qs)}, {}});
    const QString info = PdfFile(doc.toBytes(u"Report"_qs)).info();
    EXPECT_TRUE(info.contains(u"595.276 x 841.89 pts (A4)"_qs)) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(u"Title:\\s+Report"_qs))) << info.toStdString();
    // Every page of a longer document has the exact size.
    pdf::PdfDocument pages = document();
    for (int i = 0; i < 12; ++i)
        pages.addRun({{pdf::text(QStringLiteral("Seite %1").arg(i + 1))}, {}});
    const PdfFile file(pages.toBytes());
    EXPECT_EQ(file.pageCount(), 12);
    EXPECT_TRUE(file.text(12).contains(u"Seite 12"_qs));
    const QString sizes = PdfFile::run(u"pdfinfo"_qs, {u"-f"_qs, u"1"_qs, u"-l"_qs, u"12"_qs, file.path()});
    EXPECT_EQ(sizes.count(u"595.276 x 841.89 pts (A4)"_qs), 12) << sizes.toStdString();
    EXPECT_TRUE(file.text(7).contains(u"Seite 7"_qs));
}

TEST_F(PdfLayoutTest, ContentSizedToTheRoundedWidthFitsAndWiderOverflows)
{
    // The content is 481.89 pt wide; sections size full-width content to 482.
    struct Case
    {
        double width;
        bool fits;
    };
    for (const Case c : {Case{481.89, true}, Case{482, true}, Case{482.3, true}, Case{482.5, false}, Case{500, false}}) {
        SCOPED_TRACE(c.width);
        for (const pdf::ElementPtr &element :
             {block(c.width, 20), pdf::row({{block(c.width - 100, 20)}, {block(100, 20)}}),
              pdf::column({pdf::spacer(10, c.width)}), pdf::image(QImage(10, 10, QImage::Format_RGB32), {.width = c.width})}) {
            pdf::PdfDocument doc = document();
            if (c.fits)
                EXPECT_NO_THROW(doc.addRun({{element}, {}}));
            else
                EXPECT_THROW(doc.addRun({{element}, {}}), pdf::LayoutOverflow);
        }
    }
}

TEST_F(PdfLayoutTest, AnUnsplittableBlockTallerThanAPageThrowsAndLeavesTheDocumentAsItWas)
{
    pdf::PdfDocument doc = document();
    doc.addRun({{pdf::text(u"Before"_qs)}, pageFooter()});
    const double page = pdf::PageFormat::a4().contentHeight();
    EXPECT_THROW(doc.addRun({{block(100, page + 1)}, {}}), pdf::LayoutOverflow);
    // With a footer the body is shorter than the page: a block of exactly the page is too tall.
    EXPECT_THROW(doc.addRun({{block(100, page)}, pageFooter()}), pdf::LayoutOverflow);
    EXPECT_EQ(doc.pageCount(), 1);
    // A block of a full page fits a page without footer, after a page that is not full.
    doc.addRun({{pdf::text(u"After"_qs), block(100, page)}, {}});
    EXPECT_EQ(doc.pageCount(), 3);
    const PdfFile file(doc.toBytes());
    EXPECT_EQ(file.pageCount(), 3);
    EXPECT_TRUE(file.text(1).contains(u"Seite 1/3"_qs)) << file.text(1).toStdString();
}

TEST_F(PdfLayoutTest, WrittenToAFileTheDocumentReadsAsInMemoryWithEveryPageExactAndIsEmptyAfter)
{
    const auto twelvePages = [] {
        pdf::PdfDocument doc = document();
        for (int i = 0; i < 12; ++i)
            doc.addRun({{pdf::text(QStringLiteral("Seite %1").arg(i + 1), {.color = QColor(0x1b, 0x5e, 0x20)})},
                        pageFooter()});
        return doc;
    };
    const PdfFile inMemory(twelvePages().toBytes(u"Report"_qs));
    const QString exact = u"595.276 x 841.89 pts (A4)"_qs;
    QTemporaryDir folder;
    // Pieces that cut the boxes' text anywhere, and the one the export reads.
    for (const qint64 piece : {qint64(7), qint64(64), qint64(1000), qint64(1) << 20}) {
        pdf::PdfDocument doc = twelvePages();
        QFile file(folder.filePath(QStringLiteral("report-%1.pdf").arg(piece)));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::NewOnly));
        ASSERT_TRUE(doc.writeTo(file, u"Report"_qs).has_value());
        EXPECT_EQ(doc.pageCount(), 0);
        // Patched again with this piece: nothing is left to change, and nothing breaks.
        ASSERT_TRUE(pdf::patchMediaBoxes(file, pdf::PageFormat::a4().size, piece));
        file.close();
        const QString sizes = PdfFile::run(u"pdfinfo"_qs, {u"-f"_qs, u"1"_qs, u"-l"_qs, u"12"_qs, file.fileName()});
        EXPECT_EQ(sizes.count(exact), 12) << piece << sizes.toStdString();
        EXPECT_EQ(PdfFile::run(u"pdftotext"_qs, {u"-layout"_qs, file.fileName(), u"-"_qs}), inMemory.text()) << piece;
    }
    // A whole-point file patched a few bytes at a time.
    {
        QFile file(folder.filePath(u"whole.pdf"_qs));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::NewOnly));
        {
            QPdfWriter writer(&file);
            writer.setPageLayout(QPageLayout(QPageSize(pdf::PageFormat::a4().size, QPageSize::Point),
                                             QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
            QPainter painter(&writer);
            for (int i = 0; i < 5; ++i) {
                if (i > 0)
                    writer.newPage();
                painter.drawText(QPointF(40, 40), QStringLiteral("Seite %1").arg(i + 1));
            }
        }
        ASSERT_TRUE(pdf::patchMediaBoxes(file, pdf::PageFormat::a4().size, 5));
        file.close();
        const QString sizes = PdfFile::run(u"pdfinfo"_qs, {u"-f"_qs, u"1"_qs, u"-l"_qs, u"5"_qs, file.fileName()});
        EXPECT_EQ(sizes.count(exact), 5) << sizes.toStdString();
    }
}

TEST_F(PdfLayoutTest, FootersCountThePagesOfTheWholeDocument)
{
    const double page = pdf::PageFormat::a4().contentHeight();
    pdf::PdfDocument doc = document();
    // Three blocks of two thirds of a page each: one per page.
    doc.addRun({{block(200, page * 2 / 3), block(200, page * 2 / 3), block(200, page * 2 / 3)}, pageFooter()});
    EXPECT_EQ(doc.pageCount(), 3);
    // A second run starts on a page of its own and numbers on.
    doc.addRun({{pdf::text(u"Appendix"_qs), pdf::pageBreak(), pdf::text(u"Sources"_qs)}, pageFooter()});
    const PdfFile file(doc.toBytes());
    ASSERT_EQ(file.pageCount(), 5);
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(file.text(n).contains(QStringLiteral("Seite %1/5").arg(n))) << n << file.text(n).toStdString();
    EXPECT_TRUE(file.text(4).contains(u"Appendix"_qs));
    EXPECT_TRUE(file.text(5).contains(u"Sources"_qs));
    (void)file.page(1, 50, u"layout_footer_page1"_qs);
}

TEST_F(PdfLayoutTest, AWrapTallerThanAPageSplitsBetweenItsRunsKeepingEachRunWhole)
{
    // Twelve runs of two labelled tiles, 130 high with 6 between: three pages.
    QList<pdf::ElementPtr> tiles;
    for (int i = 1; i <= 24; ++i)
        tiles << pdf::column({block(200, 120), pdf::text(QStringLiteral("Kachel %1").arg(i, 2, 10, QLatin1Char('0')))});
    pdf::PdfDocument doc = document();
    doc.addRun({{pdf::wrap(tiles, 6, 6)}, {}});
    const PdfFile file(doc.toBytes());
    ASSERT_EQ(file.pageCount(), 3);
    qsizetype seen = 0;
    for (int page = 1; page <= 3; ++page) {
        const QString text = file.text(page);
        const qsizetype onPage = text.count(u"Kachel"_qs);
        // Whole runs: an even number of tiles on every page, in order.
        EXPECT_EQ(onPage % 2, 0) << page;
        for (qsizetype i = seen + 1; i <= seen + onPage; ++i)
            EXPECT_TRUE(text.contains(QStringLiteral("Kachel %1").arg(i, 2, 10, QLatin1Char('0')))) << i;
        seen += onPage;
    }
    EXPECT_EQ(seen, 24);
    // The second tile of a run stands right of the first.
    EXPECT_NEAR(file.wordBox(1, u"02"_qs).left() - file.wordBox(1, u"01"_qs).left(), 206, 0.5);
}

TEST_F(PdfLayoutTest, ALongTextFlowsOverPagesLineByLineWithNoneLostOrRepeated)
{
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("Zeile %1 der Pflanzliste").arg(i, 3, 10, QLatin1Char('0'));
    pdf::PdfDocument doc = document();
    // Inside a column after a heading, as a section's notes are.
    doc.addRun({{pdf::column({pdf::text(u"Notizen"_qs, {.fontSize = 18, .bold = true}),
                              pdf::text(lines.join(u'\n'), {.fontSize = 11})},
                             8)},
                pageFooter()});
    const PdfFile file(doc.toBytes());
    ASSERT_GE(file.pageCount(), 3);
    const QString all = file.text();
    int last = -1;
    for (int i = 1; i <= 150; ++i) {
        const QString line = QStringLiteral("Zeile %1 ").arg(i, 3, 10, QLatin1Char('0'));
        EXPECT_EQ(all.count(line), 1) << line.toStdString();
        const int at = int(all.indexOf(line));
        EXPECT_GT(at, last) << line.toStdString();
        last = at;
    }
    (void)file.page(2, 50, u"layout_text_page2"_qs);
}

TEST_F(PdfLayoutTest, TextThatLatoLacksComesFromTheFallbacksAndIsEmbedded)
{
    pdf::PdfDocument doc = document();
    doc.addRun({{pdf::text(u"Tomate 🌱 ✓"_qs, {.fontSize = 28}),
                 pdf::text(u"Fett"_qs, {.fontSize = 28, .bold = true})},
                {}});
    const PdfFile file(doc.toBytes());
    const QString fonts = file.fonts();
    EXPECT_TRUE(fonts.contains(u"Lato-Regular"_qs)) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(u"Lato-Bold"_qs)) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(u"Symbola"_qs)) << fonts.toStdString();
    // Every font is embedded: the PDF looks the same where none of them is installed.
    for (const QString &line : fonts.split(u'\n').mid(2)) {
        if (line.trimmed().isEmpty())
            continue;
        EXPECT_TRUE(line.contains(QRegularExpression(u"\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$"_qs))) << line.toStdString();
    }
    EXPECT_TRUE(file.text().contains(u"Tomate"_qs));
    // Lato's "tt" ligature would read as a gap.
    EXPECT_TRUE(file.text().contains(u"Fett"_qs)) << file.text().toStdString();
    // The seedling is drawn: dark pixels right of "Tomate" on the first line.
    const QImage page = file.page(1, 72, u"layout_fallback_fonts"_qs);
    int dark = 0;
    for (int x = 160; x < 300; ++x)
        for (int y = 57; y < 95; ++y)
            dark += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(dark, 60);
}

TEST_F(PdfLayoutTest, FontsAreReadOnceHoweverOftenTheyAreInitialised)
{
    QHash<QString, int> reads;
    pdf::PdfFonts fonts([&reads](const QString &path) {
        ++reads[path];
        return pdf::readResourceAsset(path);
    });
    ASSERT_TRUE(fonts.initialize().has_value());
    ASSERT_TRUE(fonts.initialize().has_value());
    EXPECT_EQ(reads.size(), 7);
    for (const QString &path : pdf::PdfFonts::assetPaths())
        EXPECT_EQ(reads.value(path), 1) << path.toStdString();
    EXPECT_EQ(fonts.lato, u"Lato"_qs);
    EXPECT_EQ(fonts.fallback(), (QStringList{fonts.notoEmoji, fonts.notoSymbols, fonts.notoColorEmoji, fonts.materialIcons}));
}

TEST_F(PdfLayoutTest, AFontThatCannotBeReadFailsAndIsTriedAgainNextTime)
{
    bool broken = true;
    int reads = 0;
    pdf::PdfFonts fonts([&](const QString &path) -> std::optional<QByteArray> {
        ++reads;
        if (broken && path.endsWith(u"Lato-Bold.ttf"_qs))
            return QByteArray("not a font");
        return pdf::readResourceAsset(path);
    });
    const auto failed = fonts.initialize();
    ASSERT_FALSE(failed.has_value());
    EXPECT_TRUE(failed.error().contains(u"Lato-Bold.ttf"_qs));
    EXPECT_FALSE(fonts.isLoaded());
    broken = false;
    reads = 0;
    EXPECT_TRUE(fonts.initialize().has_value());
    EXPECT_EQ(reads, 7);
}

TEST_F(PdfLayoutTest, LinksBecomeUriAnnotations)
{
    pdf::PdfDocument doc = document();
    doc.addRun({{pdf::link(u"https://hortana.app/gp/7"_qs, block(80, 80)),
                 pdf::richText({{u"Mehr auf "_qs, std::nullopt, {}}, {u"hortana.app"_qs, std::nullopt, u"https://hortana.app"_qs}})},
                {}});
    const QByteArray bytes = doc.toBytes();
    EXPECT_TRUE(bytes.contains("/URI (https://hortana.app/gp/7)"));
    EXPECT_TRUE(bytes.contains("/URI (https://hortana.app)"));
    // The link's carrier is invisible: the page's text is only what was written.
    EXPECT_EQ(PdfFile(bytes).text().simplified(), u"Mehr auf hortana.app"_qs);
}

TEST_F(PdfLayoutTest, APagePaintsOnAnyDeviceInPoints)
{
    pdf::PdfDocument doc = document();
    pdf::BoxStyle frame;
    frame.padding = QMarginsF(10, 10, 10, 10);
    frame.fill = Qt::black;
    doc.addRun({{pdf::spacer(100), pdf::row({{pdf::spacer(1, 200)}, {pdf::box(pdf::spacer(30, 30), frame)}})}, {}});
    QImage image(596, 842, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    doc.paintPage(painter, 0);
    painter.end();
    // The box: 50 pt square at the margin + 200 pt across and the margin + 100 pt down.
    const QPoint inside(int(56.69 + 200 + 25), int(56.69 + 100 + 25));
    EXPECT_EQ(image.pixel(inside), QColor(Qt::black).rgb());
    EXPECT_EQ(image.pixel(inside + QPoint(40, 0)), QColor(Qt::white).rgb());
    EXPECT_EQ(image.pixel(inside - QPoint(0, 40)), QColor(Qt::white).rgb());
}

TEST_F(PdfLayoutTest, ALineLimitEndsTheLastLineShownInAnEllipsis)
{
    const QString words = u"Apfel Birne Kirsche Pflaume Quitte Mispel Holunder Schlehe Kornelkirsche Maulbeere "_qs;
    struct Case
    {
        const char *what;
        QString text;
        int maxLines;
        int lines;
        bool ellipsis;
    };
    const Case cases[] = {
        {"a long text cut to two lines", words.repeated(3), 2, 2, true},
        {"a short text keeps its one line", u"Apfel Birne"_qs, 2, 1, false},
        {"no limit", words.repeated(3), 0, 7, false},
        {"lines past the limit join the last one where they fit", u"Apfel\nBirne\nKirsche"_qs, 2, 2, false},
        {"and are cut where they do not", u"Apfel\n"_qs + words + u"\n"_qs + words, 2, 2, true},
    };
    for (const Case &c : cases) {
        pdf::TextStyle style;
        style.fontSize = 10;
        style.maxLines = c.maxLines;
        // Two spans, the second larger: the cut measures the font of the line it falls in.
        const pdf::ElementPtr text = pdf::richText(
            {{c.text, std::nullopt, {}}, {u"  ×3"_qs, pdf::TextStyle{.fontSize = 14, .bold = true}, {}}}, style);
        pdf::PdfDocument doc = document();
        pdf::BoxStyle narrow;
        narrow.width = 200;
        doc.addRun({{pdf::box(text, narrow)}, {}});
        const PdfFile file(doc.toBytes());
        QStringList lines = file.text(1).split(u'\n', Qt::SkipEmptyParts);
        lines.removeIf([](const QString &line) { return line.trimmed().isEmpty(); });
        EXPECT_EQ(lines.size(), c.lines) << c.what << ": " << lines.join(u" | "_qs).toStdString();
        EXPECT_EQ(lines.join(u' ').contains(u"…"_qs), c.ellipsis) << c.what << ": " << lines.join(u" | "_qs).toStdString();
        EXPECT_EQ(lines.join(u' ').contains(u"×3"_qs), !c.ellipsis) << c.what;
    }
}

TEST_F(PdfLayoutTest, ACoverPictureIsDrawnWholeClippedToItsFrameAndKeptOnce)
{
    // 200 × 100 px, red on the left, blue on the right: a square frame shows the middle half.
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QPainter fill(&picture);
    fill.fillRect(100, 0, 100, 100, Qt::blue);
    fill.end();
    const pdf::ElementPtr square = pdf::image(picture, {.width = 100, .height = 100, .fit = pdf::ImageFit::cover});
    pdf::PdfDocument doc = document();
    doc.addRun({{pdf::row({{square}, {pdf::spacer(0, 20)}, {square}}), pdf::spacer(20), square}, {}});
    const PdfFile file(doc.toBytes());
    const QStringList rows = PdfFile::run(u"pdfimages"_qs, {u"-list"_qs, file.path()}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    QSet<QString> objects;
    for (const QString &row : rows)
        objects.insert(row.simplified().split(u' ').value(10));
    EXPECT_EQ(rows.size(), 3) << rows.join(u'\n').toStdString();
    EXPECT_EQ(objects.size(), 1) << rows.join(u'\n').toStdString();

    const QImage page = file.page(1, 72, {});
    const int top = int(pdf::PageFormat::a4().margins.top());
    const int left = int(pdf::PageFormat::a4().margins.left());
    const auto colourAt = [&](int x, int y) { return page.pixelColor(left + x, top + y); };
    // Half red, half blue across the frame, white beside it where the picture is cut off.
    EXPECT_GT(colourAt(25, 50).red(), 200);
    EXPECT_LT(colourAt(25, 50).blue(), 60);
    EXPECT_GT(colourAt(75, 50).blue(), 200);
    EXPECT_LT(colourAt(75, 50).red(), 60);
    EXPECT_EQ(colourAt(110, 50), QColor(Qt::white));
    EXPECT_EQ(colourAt(50, 110), QColor(Qt::white));
}

} // namespace
