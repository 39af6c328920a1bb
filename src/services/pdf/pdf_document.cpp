// Paginating runs into pages and painting them into a PDF or onto a paged device.
#include "services/pdf/pdf_layout_p.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <deque>

namespace hortana::services::pdf {

namespace {

struct PlacedItem
{
    LaidPtr laid;
    QPointF at;
};

using Page = std::vector<PlacedItem>;

struct QueuedItem
{
    LaidPtr laid;
    bool pageBreak = false;
};

// A run laid out at the content width, ready to be put on pages: a run is paginated several
// times (to learn its page count, then with the document's), and only its laid-out form is
// kept, so that the elements it came from can go as soon as it is added.
struct LaidRun
{
    std::vector<QueuedItem> items;
    std::function<ElementPtr(int pageNumber, int pageCount)> footer;
};

LaidRun layOut(const Run &run, const PageFormat &format, const Theme &theme)
{
    const LayoutContext context{theme};
    const double width = format.contentWidth();
    LaidRun laid{{}, run.footer};
    laid.items.reserve(size_t(run.content.size()));
    for (const ElementPtr &element : run.content) {
        if (!element)
            continue;
        if (element->isPageBreak()) {
            laid.items.push_back({nullptr, true});
            continue;
        }
        LaidPtr item = element->layout(context, width);
        if (!fitsIn(item->size().width(), width))
            throw LayoutOverflow(QStringLiteral("An element of %1 pt is wider than the page's %2 pt")
                                     .arg(item->size().width(), 0, 'f', 2)
                                     .arg(width, 0, 'f', 2)
                                     .toStdString());
        laid.items.push_back({std::move(item), false});
    }
    return laid;
}

// Lays `run` out on pages numbered from `firstPage` in a document of `pageCount` pages.
std::vector<Page> paginate(const LaidRun &run, const PageFormat &format, const Theme &theme, int firstPage,
                           int pageCount)
{
    const LayoutContext context{theme};
    const double width = format.contentWidth();
    const double contentHeight = format.contentHeight();
    const QPointF origin(format.margins.left(), format.margins.top());

    std::deque<QueuedItem> queue(run.items.begin(), run.items.end());

    std::vector<Page> pages;
    LaidPtr footer;
    double bodyHeight = contentHeight;
    auto startPage = [&] {
        pages.emplace_back();
        footer = nullptr;
        bodyHeight = contentHeight;
        if (!run.footer)
            return;
        if (ElementPtr element = run.footer(firstPage + int(pages.size()) - 1, pageCount))
            footer = element->layout(context, width);
        if (!footer)
            return;
        if (!fitsIn(footer->size().height(), contentHeight))
            throw LayoutOverflow("A footer is taller than the page");
        bodyHeight = contentHeight - footer->size().height();
        pages.back().push_back({footer, origin + QPointF(0, bodyHeight)});
    };

    startPage();
    double y = 0;
    while (!queue.empty()) {
        QueuedItem item = queue.front();
        if (item.pageBreak) {
            queue.pop_front();
            if (y > 0) {
                startPage();
                y = 0;
            }
            continue;
        }
        const double height = item.laid->size().height();
        if (fitsIn(y + height, bodyHeight)) {
            pages.back().push_back({item.laid, origin + QPointF(0, y)});
            y += height;
            queue.pop_front();
            continue;
        }
        if (auto parts = item.laid->split(bodyHeight - y)) {
            pages.back().push_back({parts->first, origin + QPointF(0, y)});
            queue.front().laid = parts->second;
            startPage();
            y = 0;
            continue;
        }
        if (y > 0) {
            startPage();
            y = 0;
            continue;
        }
        throw LayoutOverflow(QStringLiteral("An element of %1 pt that cannot be split is taller than the page's %2 pt")
                                 .arg(height, 0, 'f', 2)
                                 .arg(bodyHeight, 0, 'f', 2)
                                 .toStdString());
    }
    return pages;
}

// Qt's PDF writer gives each page a media box of whole points (595 × 842 for A4), written
// with six decimals: the exact size takes the same bytes, so no offset in the file moves.
std::pair<QByteArray, QByteArray> mediaBoxes(QSizeF size)
{
    const QSize whole = size.toSize();
    const QByteArray from = "/MediaBox [0 0 " + QByteArray::number(double(whole.width()), 'f', 6) + ' '
                            + QByteArray::number(double(whole.height()), 'f', 6) + ']';
    const QByteArray to = "/MediaBox [0 0 " + QByteArray::number(size.width(), 'f', 6) + ' '
                          + QByteArray::number(size.height(), 'f', 6) + ']';
    return {from, to};
}

QByteArray withExactMediaBoxes(QByteArray bytes, QSizeF size)
{
    const auto [from, to] = mediaBoxes(size);
    if (from.size() != to.size())
        return bytes;
    for (qsizetype at = bytes.indexOf(from); at >= 0; at = bytes.indexOf(from, at + to.size()))
        bytes.replace(at, from.size(), to);
    return bytes;
}

} // namespace

bool patchMediaBoxes(QFile &file, QSizeF size, qint64 piece)
{
    const auto [from, to] = mediaBoxes(size);
    if (from.size() != to.size())
        return true;
    QList<qint64> found;
    qint64 offset = 0;
    while (true) {
        if (!file.seek(offset))
            return false;
        const QByteArray chunk = file.read(piece + from.size() - 1);
        for (qsizetype at = chunk.indexOf(from); at >= 0 && at < piece; at = chunk.indexOf(from, at + 1))
            found.append(offset + at);
        if (chunk.size() <= piece)
            break;
        offset += piece;
    }
    for (const qint64 at : std::as_const(found))
        if (!file.seek(at) || file.write(to) != to.size())
            return false;
    return file.flush();
}

PageFormat PageFormat::a4(double margin)
{
    return PageFormat{QSizeF(595.2756, 841.8898), QMarginsF(margin, margin, margin, margin)};
}

struct PdfDocument::Data
{
    std::vector<LaidRun> runs;
    QList<int> runPages;
    // The pages as painted: laid out again once the document's page count is known.
    mutable std::optional<std::vector<Page>> pages;

    [[nodiscard]] const std::vector<Page> &laidOut(const PageFormat &format, const Theme &theme) const;
    [[nodiscard]] int total() const
    {
        int sum = 0;
        for (int pages : runPages)
            sum += pages;
        return sum;
    }
};

PdfDocument::PdfDocument(PageFormat format, Theme theme)
    : m_format(std::move(format))
    , m_theme(std::move(theme))
    , m_data(std::make_unique<Data>())
{
}

PdfDocument::~PdfDocument() = default;
PdfDocument::PdfDocument(PdfDocument &&) noexcept = default;
PdfDocument &PdfDocument::operator=(PdfDocument &&) noexcept = default;

void PdfDocument::addRun(Run run)
{
    const int first = m_data->total() + 1;
    LaidRun laid = layOut(run, m_format, m_theme);
    // Twice: the footers of the second pass know how many pages the run takes.
    const int guess = int(paginate(laid, m_format, m_theme, first, first).size());
    const int pages = int(paginate(laid, m_format, m_theme, first, first - 1 + guess).size());
    m_data->runs.push_back(std::move(laid));
    m_data->runPages.append(pages);
    m_data->pages.reset();
}

int PdfDocument::pageCount() const
{
    return m_data->total();
}

const std::vector<Page> &PdfDocument::Data::laidOut(const PageFormat &format, const Theme &theme) const
{
    if (pages)
        return *pages;
    int count = total();
    std::vector<Page> all;
    // A footer that grows with the page count may move pages on; then again with the new count.
    for (int pass = 0; pass < 3; ++pass) {
        all.clear();
        for (const LaidRun &run : runs) {
            std::vector<Page> runPages = paginate(run, format, theme, int(all.size()) + 1, count);
            std::move(runPages.begin(), runPages.end(), std::back_inserter(all));
        }
        if (int(all.size()) == count)
            break;
        count = int(all.size());
    }
    pages = std::move(all);
    return *pages;
}

void PdfDocument::paintPage(QPainter &painter, int index) const
{
    const std::vector<Page> &pages = m_data->laidOut(m_format, m_theme);
    if (index < 0 || index >= int(pages.size()))
        return;
    for (const PlacedItem &item : pages[size_t(index)])
        item.laid->paint(painter, item.at);
}

namespace {

// Paints `count` pages (at least one) on `device` with `paintPage`, scaled from points to its
// resolution.
bool paintPages(QPagedPaintDevice &device, int count, const std::function<void(QPainter &, int)> &paintPage)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double scale = device.logicalDpiX() / 72.0;
    for (int i = 0; i < std::max(1, count); ++i) {
        if (i > 0)
            device.newPage();
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, i);
        painter.restore();
    }
    const bool ended = painter.end();
    releasePaintingBuffer();
    return ended;
}

// A PDF writer on `device` for pages of `format`.
void setUpWriter(QPdfWriter &writer, const PageFormat &format, const QString &title)
{
    writer.setCreator(QStringLiteral("Hortana"));
    writer.setTitle(title);
    writer.setPageLayout(QPageLayout(QPageSize(format.size, QPageSize::Point), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Point));
}

} // namespace

bool PdfDocument::paint(QPagedPaintDevice &device) const
{
    const int count = int(m_data->laidOut(m_format, m_theme).size());
    return paintPages(device, count, [this](QPainter &painter, int index) { paintPage(painter, index); });
}

QByteArray PdfDocument::toBytes(const QString &title) const
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        setUpWriter(writer, m_format, title);
        paint(writer);
    }
    // Moved, so the patch edits the one buffer instead of a copy of it.
    return withExactMediaBoxes(std::move(bytes), m_format.size);
}

std::expected<void, QString> PdfDocument::writeTo(QFile &file, const QString &title)
{
    // The pages are taken out of the document and each is let go once painted, with what
    // it alone held.
    std::vector<Page> pages = m_data->laidOut(m_format, m_theme);
    *this = PdfDocument(m_format, m_theme);
    bool painted = false;
    {
        QPdfWriter writer(&file);
        setUpWriter(writer, m_format, title);
        painted = paintPages(writer, int(pages.size()), [&pages](QPainter &painter, int index) {
            if (size_t(index) >= pages.size())
                return;
            for (const PlacedItem &item : pages[size_t(index)])
                item.laid->paint(painter, item.at);
            Page().swap(pages[size_t(index)]);
        });
    }
    if (!painted)
        return std::unexpected(file.errorString().isEmpty() ? QStringLiteral("the PDF could not be written")
                                                            : file.errorString());
    if (!file.flush() || !patchMediaBoxes(file, m_format.size))
        return std::unexpected(file.errorString());
    return {};
}

} // namespace hortana::services::pdf
