// Our PDF layout layer over QPainter: elements (text, boxes, rows, columns, images...)
// laid out in points, multi-page runs with a footer that knows the page number and
// count, and a document that renders to PDF bytes or paints on any paged device.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QFile;
class QPainter;
class QPagedPaintDevice;

namespace hortana::services::pdf {

// An element that cannot be placed: wider than its room, or unsplittable and taller
// than a page. Laying out stops at the first one.
class LayoutOverflow final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Sizes within this much of the room still fit, so content sized to a rounded width
// (482 points in a room of 481.89) is not refused.
inline constexpr double kFitTolerance = 0.5;

struct PageFormat
{
    QSizeF size{595.2756, 841.8898};
    QMarginsF margins{56.6929, 56.6929, 56.6929, 56.6929};

    // A4 portrait with margins of 20 mm.
    [[nodiscard]] static PageFormat a4(double margin = 56.6929);
    [[nodiscard]] double contentWidth() const { return size.width() - margins.left() - margins.right(); }
    [[nodiscard]] double contentHeight() const { return size.height() - margins.top() - margins.bottom(); }
};

// The fonts text is set in when its style names none; each list is tried in order
// for every character, so a glyph missing in the first comes from the next that has it.
struct Theme
{
    QStringList families;
};

struct TextStyle
{
    double fontSize = 11;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Struck through, as a finished task is.
    bool strikeOut = false;
    QColor color = Qt::black;
    // Empty: the theme's.
    QStringList families;
    // Multiplies the font's line height.
    double lineHeight = 1.0;
    Qt::Alignment alignment = Qt::AlignLeft;
    // Ends an over-long single line with "…" instead of wrapping it.
    bool singleLine = false;
    // More than this many lines (0: no limit) end in "…" on the last one shown.
    int maxLines = 0;
};

struct TextSpan
{
    QString text;
    // None: the paragraph's style.
    std::optional<TextStyle> style;
    // A web address this span links to.
    QString link;
};

class Element;
using ElementPtr = std::shared_ptr<const Element>;

enum class CrossAlign { start, center, end, stretch };
enum class ImageFit { contain, cover, fill };

struct BoxStyle
{
    QMarginsF padding;
    QColor fill = Qt::transparent;
    QColor borderColor = Qt::transparent;
    double borderWidth = 0;
    double radius = 0;
    // Fixed outer sizes; none: the content's plus padding.
    std::optional<double> width;
    std::optional<double> height;
    // Takes the whole width it is given.
    bool expand = false;
    // Where the content sits when the box is larger than it.
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
};

struct ImageStyle
{
    std::optional<double> width;
    std::optional<double> height;
    ImageFit fit = ImageFit::contain;
    double radius = 0;
};

struct RowItem
{
    ElementPtr element;
    // 0: its own width; otherwise its share of the width the fixed items leave.
    int flex = 0;
};

struct StackItem
{
    ElementPtr element;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
};

// Element builders. Texts split by lines over pages, columns between (and inside) their
// children and wraps between their runs; every other element moves whole to the next page.
[[nodiscard]] ElementPtr text(const QString &text, const TextStyle &style = {});
[[nodiscard]] ElementPtr richText(const QList<TextSpan> &spans, const TextStyle &style = {});
[[nodiscard]] ElementPtr column(const QList<ElementPtr> &children, double spacing = 0,
                                CrossAlign align = CrossAlign::start);
[[nodiscard]] ElementPtr row(const QList<RowItem> &children, double spacing = 0, CrossAlign align = CrossAlign::start);
[[nodiscard]] ElementPtr wrap(const QList<ElementPtr> &children, double spacing = 0, double runSpacing = 0);
[[nodiscard]] ElementPtr box(ElementPtr child, const BoxStyle &style);
[[nodiscard]] ElementPtr stack(const QList<StackItem> &children);
[[nodiscard]] ElementPtr image(const QImage &image, const ImageStyle &style = {});
// An image kept in its file form (PNG, JPEG...) and decoded only while it is painted: for
// documents of many pictures, which would otherwise all be held decoded at once.
[[nodiscard]] ElementPtr encodedImage(const QByteArray &bytes, const ImageStyle &style = {});
[[nodiscard]] ElementPtr rule(double thickness = 0.5, const QColor &color = Qt::gray);
[[nodiscard]] ElementPtr spacer(double height, double width = 0);
// Ends the page at the top level of a run.
[[nodiscard]] ElementPtr pageBreak();
// Makes the child's area a link annotation to `url`.
[[nodiscard]] ElementPtr link(const QString &url, ElementPtr child);
// A fixed-size area painted by `paint` in points, its top left at (0, 0).
[[nodiscard]] ElementPtr canvas(QSizeF size, std::function<void(QPainter &)> paint);

// A multi-page run: starts on a new page; its content flows over as many as it needs.
struct Run
{
    QList<ElementPtr> content;
    // The footer of each page, given the page's 1-based number in the whole document and
    // the document's page count; set at the bottom of the content area. None: no footer.
    std::function<ElementPtr(int pageNumber, int pageCount)> footer;
};

class PdfDocument final
{
public:
    explicit PdfDocument(PageFormat format = PageFormat::a4(), Theme theme = {});
    ~PdfDocument();
    PdfDocument(PdfDocument &&) noexcept;
    PdfDocument &operator=(PdfDocument &&) noexcept;

    [[nodiscard]] const PageFormat &format() const { return m_format; }
    [[nodiscard]] const Theme &theme() const { return m_theme; }

    // Lays the run out after the runs before it; throws LayoutOverflow, leaving the
    // document as it was.
    void addRun(Run run);
    [[nodiscard]] int pageCount() const;

    // The PDF file of all runs; `title` goes into its information.
    [[nodiscard]] QByteArray toBytes(const QString &title = {}) const;
    // The same written into `file`, open for reading and writing, as it is painted: a
    // report of hundreds of pages is never held whole in memory, and each page's content
    // goes once it is painted. The document is empty after.
    [[nodiscard]] std::expected<void, QString> writeTo(QFile &file, const QString &title = {});
    // Paints every page on `device` (a QPrinter, a QPdfWriter...), scaled from points to
    // its resolution, from the top left of its paintable area: a printer should print
    // the full page (QPrinter::setFullPage), as the document has margins of its own.
    // False when painting could not start.
    bool paint(QPagedPaintDevice &device) const;
    // Paints page `index` (from 0) on `painter`, whose units are points.
    void paintPage(QPainter &painter, int index) const;

private:
    struct Data;
    PageFormat m_format;
    Theme m_theme;
    std::unique_ptr<Data> m_data;
};

} // namespace hortana::services::pdf
