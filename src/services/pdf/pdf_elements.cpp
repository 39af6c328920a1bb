// The elements of the PDF layout layer.
#include "services/pdf/pdf_layout_p.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <numeric>

namespace hortana::services::pdf {

// The one-pixel image is made on the first call and shared from then on. 2835 dots per metre times
// 0.0254 is 72 dots per inch, so a 12 pt font measures 12 units and all sizes in the layout can be
// read as points.
QPaintDevice *measuringDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // 72 dots per inch.
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}

// The tolerance absorbs the rounding of summed doubles: without it, parts that add up to exactly
// the room could be refused for a tiny fraction of a point.
bool fitsIn(double size, double room)
{
    return size <= room + kFitTolerance;
}

namespace {

// Throws, so callers can go on after their check without a return. A row 510 wide in a room of 500
// gives "A row of 510.00 pt does not fit in 500.00 pt".
[[noreturn]] void overflow(const char *what, double size, double room)
{
    throw LayoutOverflow(QStringLiteral("%1 of %2 pt does not fit in %3 pt")
                             .arg(QLatin1String(what))
                             .arg(size, 0, 'f', 2)
                             .arg(room, 0, 'f', 2)
                             .toStdString());
}

// The distance from the leading edge, used for x in a column and for y in a row. With a size of 40
// in a room of 100, center gives 30 and end gives 60. Stretch places like start; no child is
// resized here.
double crossOffset(CrossAlign align, double size, double room)
{
    switch (align) {
    case CrossAlign::center:
        return (room - size) / 2;
    case CrossAlign::end:
        return room - size;
    case CrossAlign::start:
    case CrossAlign::stretch:
        break;
    }
    return 0;
}

// Each axis is decided on its own, and an axis without a matching flag stays at 0, which is left
// or top. A size larger than the room gives a negative offset when centred: 200 in 100 gives -50,
// which the cover fit of images relies on.
QPointF alignedOffset(Qt::Alignment alignment, QSizeF size, QSizeF room)
{
    double x = 0;
    double y = 0;
    if (alignment & Qt::AlignHCenter)
        x = (room.width() - size.width()) / 2;
    else if (alignment & Qt::AlignRight)
        x = room.width() - size.width();
    if (alignment & Qt::AlignVCenter)
        y = (room.height() - size.height()) / 2;
    else if (alignment & Qt::AlignBottom)
        y = room.height() - size.height();
    return {x, y};
}

QFont fontFor(const TextStyle &style, const Theme &theme)
{
    QFont font;
    // The style's own families replace the theme's and are not merged with them. With both empty
    // the default font of the application stays.
    const QStringList &families = style.families.isEmpty() ? theme.families : style.families;
    if (!families.isEmpty())
        font.setFamilies(families);
    font.setPointSizeF(style.fontSize);
    font.setWeight(style.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStrikeOut(style.strikeOut);
    // Unhinted metrics, so widths measured here hold at any resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Letter spacing other than none turns ligatures off (0.1 % is not to be seen): Lato's
    // "tt" and "ff" would otherwise copy and search as a gap, since the PDF writer maps
    // a ligature glyph to no text.
    font.setLetterSpacing(QFont::PercentageSpacing, 100.1);
    return font;
}

// The colour and the link live in the format and not in the font, so a text drawn without formats
// needs its colour from the painter's pen.
QTextCharFormat charFormatFor(const TextStyle &style, const Theme &theme, const QString &link)
{
    QTextCharFormat format;
    format.setFont(fontFor(style, theme));
    format.setForeground(style.color);
    if (!link.isEmpty()) {
        // The PDF engine turns an anchor into a link annotation over the glyphs.
        format.setAnchor(true);
        format.setAnchorHref(link);
    }
    return format;
}

// --- text ---------------------------------------------------------------------

// What a text is set from: set again from it, its lines come out the same.
struct TextSetting
{
    QString text;
    QFont font;
    // Starts and lengths count positions in `text`, so whoever changes the text has to adjust
    // these too.
    QList<QTextLayout::FormatRange> formats;
    QTextOption option;
    double width = 0;
    double lineHeight = 1;
};

// The lines of `setting`, each placed below the one before; `tops`, when given, gets the top
// of each line and of the line after the last, `natural` the widest line's text.
std::unique_ptr<QTextLayout> setLines(const TextSetting &setting, bool keepGlyphs, std::vector<double> *tops = nullptr,
                                      double *natural = nullptr)
{
    // Setting against the measuring device, also when painting, gives the same line breaks
    // whatever the painter's resolution is.
    auto layout = std::make_unique<QTextLayout>(setting.text, setting.font, measuringDevice());
    layout->setTextOption(setting.option);
    layout->setFormats(setting.formats);
    // A pass that only measures has no use for the shaped glyphs; a pass that draws does.
    layout->setCacheEnabled(keepGlyphs);
    layout->beginLayout();
    double y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // The width has to be set before the height or the natural width is read, since this is
        // what fills the line with text.
        line.setLineWidth(setting.width);
        line.setPosition(QPointF(0, y));
        if (tops)
            tops->push_back(y);
        if (natural)
            *natural = std::max(*natural, line.naturalTextWidth());
        // The extra height goes below the line, and the last line gets it too, so it counts in the
        // height of the text.
        y += line.height() * setting.lineHeight;
    }
    layout->endLayout();
    // With this closing entry, n lines have n + 1 tops, and the height of lines a to b is tops[b]
    // - tops[a] without a special case for the last.
    if (tops)
        tops->push_back(y);
    return layout;
}

// Held through a shared pointer to const, so the parts of a split text use one copy and differ
// just in their range of lines.
struct TextLines
{
    // Only what the text is set from is kept, and its lines are set again when they are
    // painted: a report of thousands of rows would otherwise hold a text layout for each
    // until the last page is written.
    TextSetting setting;
    // Top of each line and the top of the line after the last.
    std::vector<double> tops;
    // The colour of a text of one style, which needs no formats of its own.
    std::optional<QColor> color;
};

// The formats of the styles a thread has laid out: a report of thousands of rows sets its
// texts in a handful of styles, and a format shared is held once, not once a text.
const QTextCharFormat &sharedCharFormat(const TextStyle &style, const Theme &theme, const QString &link)
{
    // One table per thread, so no lock is needed. Entries stay for the life of the thread. The
    // reference returned points into the table, and a later insert may move its entries, so the
    // caller copies the format at once.
    thread_local QHash<QString, QTextCharFormat> formats;
    const QStringList &families = style.families.isEmpty() ? theme.families : style.families;
    // Everything that charFormatFor and fontFor read from the style has to be in the key; a
    // property added there but not here would give a text the format of another style. Alignment
    // and line height are left out because they belong to the paragraph.
    const QString key = QStringList{families.join(u','), QString::number(style.fontSize), QString::number(style.bold),
                                    QString::number(style.italic), QString::number(style.underline),
                                    QString::number(style.strikeOut), style.color.name(QColor::HexArgb), link}
                            .join(u'|');
    auto it = formats.find(key);
    if (it == formats.end())
        it = formats.insert(key, charFormatFor(style, theme, link));
    return *it;
}

class LaidText final : public Laid
{
public:
    LaidText(std::shared_ptr<const TextLines> lines, int first, int last, double width)
        : Laid(QSizeF(width, lines->tops[last] - lines->tops[first]))
        , m_lines(std::move(lines))
        , m_first(first)
        , m_last(last)
    {
    }

    void paint(QPainter &painter, QPointF at) const override
    {
        // The lines carry their positions in the whole text, so the origin is moved up by the top
        // of the first one shown: for a part that starts at 14, the origin lies 14 above `at`.
        const QPointF origin = at - QPointF(0, m_lines->tops[m_first]);
        // Shaped once here and drawn from that; the layout goes with the painting.
        const std::unique_ptr<QTextLayout> layout = setLines(m_lines->setting, true);
        // The pen colours a text of one style; in a text with formats each range brings its own
        // foreground.
        if (m_lines->color) {
            painter.save();
            painter.setPen(*m_lines->color);
        }
        // Ending at m_last leaves out lines beyond the allowed number, which may still be in the
        // layout.
        for (int i = m_first; i < m_last && i < layout->lineCount(); ++i)
            layout->lineAt(i).draw(&painter, origin);
        if (m_lines->color)
            painter.restore();
    }

    std::optional<std::pair<LaidPtr, LaidPtr>> split(double height) const override
    {
        // Takes whole lines while their bottom is within the limit. With tops 0, 14, 28, 42 and a
        // height of 30, two lines go in the head and one in the tail. Nothing is set anew, both
        // parts share m_lines.
        const double limit = m_lines->tops[m_first] + height + kFitTolerance;
        int end = m_first;
        while (end < m_last && m_lines->tops[end + 1] <= limit)
            ++end;
        // Either not one line fits or all of them do; in both cases there are no two parts to
        // return.
        if (end == m_first || end == m_last)
            return std::nullopt;
        return std::pair<LaidPtr, LaidPtr>(std::make_shared<LaidText>(m_lines, m_first, end, size().width()),
                                           std::make_shared<LaidText>(m_lines, end, m_last, size().width()));
    }

private:
    std::shared_ptr<const TextLines> m_lines;
    int m_first;
    int m_last;
};

class TextElement final : public Element
{
public:
    TextElement(QList<TextSpan> spans, TextStyle style)
        : m_spans(std::move(spans))
        , m_style(std::move(style))
    {
    }

    // Joins the spans into one string with a format range for each, cuts it when the style limits
    // its lines, and keeps the setting with the measured tops for the painting.
    LaidPtr layout(const LayoutContext &context, double maxWidth) const override
    {
        QString all;
        QList<QTextLayout::FormatRange> formats;
        // A text of one style without a link is set in its font and painted in its colour;
        // only mixed styles and links need formats.
        const TextStyle &first = m_spans.isEmpty() ? m_style : m_spans.front().style.value_or(m_style);
        bool oneStyle = true;
        for (const TextSpan &span : m_spans) {
            const TextStyle &style = span.style.value_or(m_style);
            // Alignment, line height and line limits are not compared, since they are taken from
            // m_style for the whole paragraph whatever a span says.
            oneStyle = oneStyle && span.link.isEmpty() && style.fontSize == first.fontSize && style.bold == first.bold &&
                       style.italic == first.italic && style.underline == first.underline &&
                       style.strikeOut == first.strikeOut && style.color == first.color &&
                       style.families == first.families;
            QTextLayout::FormatRange range;
            // The range starts where the joined text ends so far. The replacements of line breaks
            // below swap one character for one, so these positions stay right.
            range.start = int(all.size());
            range.length = int(span.text.size());
            range.format = sharedCharFormat(style, context.theme, span.link);
            formats.append(range);
            all += span.text;
        }
        if (oneStyle)
            formats.clear();
        // Line breaks in a text end its lines.
        all.replace(QLatin1Char('\n'), QChar::LineSeparator);
        // With one style the font is that of the spans, which may differ from the paragraph's;
        // otherwise the formats override the paragraph's font range by range.
        const QFont base = fontFor(oneStyle ? first : m_style, context.theme);
        if (m_style.singleLine) {
            all.replace(QChar::LineSeparator, QLatin1Char(' '));
            const QString elided = QFontMetricsF(base, measuringDevice()).elidedText(all, Qt::ElideRight, maxWidth);
            if (elided != all) {
                all = elided;
                // Ranges are cut to the shortened text: with 14 characters left, a range from 10
                // of length 8 keeps 4, and one that starts at 20 gets length 0.
                for (QTextLayout::FormatRange &range : formats)
                    range.length = std::max(0, std::min(range.length, int(all.size()) - range.start));
            }
        }

        auto lines = std::make_shared<TextLines>();
        if (oneStyle)
            lines->color = first.color;
        TextSetting &setting = lines->setting;
        setting.font = base;
        setting.option = QTextOption(m_style.alignment);
        // Breaking anywhere is the fallback for a word longer than the line, which would otherwise
        // stick out of the width.
        setting.option.setWrapMode(m_style.singleLine ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
        setting.option.setUseDesignMetrics(true);
        // The full width is kept here even if the element reports a narrower one below, so the
        // painting breaks the lines at the same places as the measuring.
        setting.width = maxWidth;
        setting.lineHeight = m_style.lineHeight;
        double natural = 0;
        // May run twice, so the tops and the natural width are reset; otherwise the second run
        // would add its lines to those of the first. `setting` refers into `lines`, so the last
        // text set is the one painted.
        const auto layOut = [&] {
            setting.text = all;
            setting.formats = formats;
            lines->tops.clear();
            natural = 0;
            return setLines(setting, false, &lines->tops, &natural);
        };
        std::unique_ptr<QTextLayout> layout = layOut();
        // A limit of 0 means any number of lines.
        if (m_style.maxLines > 0 && layout->lineCount() > m_style.maxLines) {
            // The last line shown takes the rest, cut to its width with "…"; the line's own
            // font measures it, as a span may be set larger than the paragraph.
            const QTextLine last = layout->lineAt(m_style.maxLines - 1);
            // Everything from the start of the last permitted line is taken as one string, so the
            // ellipsis stands for all the text that follows and not just for that line's end.
            const int start = last.textStart();
            QString rest = all.mid(start);
            // A separator left in the rest would end the line early and push the remaining text
            // below the limit.
            rest.replace(QChar::LineSeparator, QLatin1Char(' '));
            QFont font = base;
            for (const QTextLayout::FormatRange &range : std::as_const(formats))
                if (range.start <= start && start < range.start + range.length)
                    font = range.format.font();
            // A little room, as the elided text is shaped again within the line.
            all = all.left(start) + QFontMetricsF(font, measuringDevice()).elidedText(rest, Qt::ElideRight, maxWidth - 1);
            for (QTextLayout::FormatRange &range : formats)
                range.length = std::max(0, std::min(range.length, int(all.size()) - range.start));
            // The text and the ranges have changed, so the tops and the natural width of the first
            // pass no longer hold.
            layout = layOut();
        }
        // Left-aligned text shrinks to its widest line, so a box or row around it can be narrow:
        // 80 of text in a room of 200 reports 80. Centred and right-aligned lines are positioned
        // within the full width and would be misplaced if less were reported.
        const bool leftAligned = !(m_style.alignment & (Qt::AlignHCenter | Qt::AlignRight));
        const double width = leftAligned ? std::min(natural, maxWidth) : maxWidth;
        // The tops hold one entry more than there are lines. The limit is applied again in case
        // the cut text still wraps when it is shaped.
        int count = int(lines->tops.size()) - 1;
        if (m_style.maxLines > 0)
            count = std::min(count, m_style.maxLines);
        return std::make_shared<LaidText>(std::move(lines), 0, count, width);
    }

private:
    QList<TextSpan> m_spans;
    TextStyle m_style;
};

// --- column -------------------------------------------------------------------

class LaidColumn final : public Laid
{
public:
    struct Placed
    {
        LaidPtr laid;
        // Top of the child, measured from the top of the column.
        double y;
    };

    // Stacks the children from 0 with the spacing between them but not after the last: heights 10
    // and 20 with spacing 5 give tops 0 and 15 and a height of 35. Columns, wraps and both parts
    // of a split are built here, so they share one rule.
    static LaidPtr of(const QList<LaidPtr> &children, double width, double spacing, CrossAlign align)
    {
        std::vector<Placed> placed;
        double y = 0;
        for (const LaidPtr &child : children) {
            if (!placed.empty())
                y += spacing;
            placed.push_back({child, y});
            y += child->size().height();
        }
        return std::make_shared<LaidColumn>(std::move(placed), QSizeF(width, y), spacing, align);
    }

    LaidColumn(std::vector<Placed> placed, QSizeF size, double spacing, CrossAlign align)
        : Laid(size)
        , m_placed(std::move(placed))
        , m_spacing(spacing)
        , m_align(align)
    {
    }

    void paint(QPainter &painter, QPointF at) const override
    {
        for (const Placed &child : m_placed) {
            const double x = crossOffset(m_align, child.laid->size().width(), size().width());
            child.laid->paint(painter, at + QPointF(x, child.y));
        }
    }

    // Children that fit go to the head, the first that does not is split if it can be, and the
    // rest follow in the tail. For two children of 100 with spacing 10 and a height of 150, the
    // second starts at 110 and is asked to split at 40.
    std::optional<std::pair<LaidPtr, LaidPtr>> split(double height) const override
    {
        QList<LaidPtr> head;
        QList<LaidPtr> tail;
        for (size_t i = 0; i < m_placed.size(); ++i) {
            const Placed &child = m_placed[i];
            // Once the tail has begun, later children go there even if they are small, which keeps
            // the order.
            if (!tail.isEmpty()) {
                tail.append(child.laid);
                continue;
            }
            if (fitsIn(child.y + child.laid->size().height(), height)) {
                head.append(child.laid);
                continue;
            }
            // The room handed on is what is left below the child's top. It is negative when the
            // spacing alone already passes the break.
            if (auto parts = child.laid->split(height - child.y)) {
                head.append(parts->first);
                tail.append(parts->second);
            } else {
                tail.append(child.laid);
            }
        }
        // An empty head means the first child neither fits nor splits, an empty tail that
        // everything fits.
        if (head.isEmpty() || tail.isEmpty())
            return std::nullopt;
        // Both parts keep the full width, so centred and end-aligned children stay in place across
        // the break. They are stacked from 0 again, so the tail does not begin with the spacing.
        const double width = size().width();
        return std::pair<LaidPtr, LaidPtr>(of(head, width, m_spacing, m_align), of(tail, width, m_spacing, m_align));
    }

private:
    std::vector<Placed> m_placed;
    double m_spacing;
    CrossAlign m_align;
};

class ColumnElement final : public Element
{
public:
    ColumnElement(QList<ElementPtr> children, double spacing, CrossAlign align)
        : m_children(std::move(children))
        , m_spacing(spacing)
        , m_align(align)
    {
    }

    LaidPtr layout(const LayoutContext &context, double maxWidth) const override
    {
        QList<LaidPtr> laid;
        // Stretch makes the column itself as wide as the room; otherwise it is as wide as its
        // widest child.
        double width = m_align == CrossAlign::stretch ? maxWidth : 0;
        for (const ElementPtr &child : m_children) {
            // A page break inside a column takes no part in the layout, and skipping it here also
            // keeps its spacing out.
            if (!child || child->isPageBreak())
                continue;
            laid.append(child->layout(context, maxWidth));
            width = std::max(width, laid.last()->size().width());
        }
        return LaidColumn::of(laid, std::min(width, maxWidth + kFitTolerance), m_spacing, m_align);
    }

private:
    QList<ElementPtr> m_children;
    double m_spacing;
    CrossAlign m_align;
};

// --- placed children: rows, wraps, stacks -----------------------------------------

class LaidGroup final : public Laid
{
public:
    struct Placed
    {
        LaidPtr laid;
        // Top left corner of the child, measured from that of the group.
        QPointF at;
    };

    // Positions are final when they arrive here, and the order of `placed` is the painting order,
    // so later children cover earlier ones. The class has no split of its own.
    LaidGroup(std::vector<Placed> placed, QSizeF size)
        : Laid(size)
        , m_placed(std::move(placed))
    {
    }

    void paint(QPainter &painter, QPointF at) const override
    {
        for (const Placed &child : m_placed)
            child.laid->paint(painter, at + child.at);
    }

private:
    std::vector<Placed> m_placed;
};

class RowElement final : public Element
{
public:
    RowElement(QList<RowItem> children, double spacing, CrossAlign align)
        : m_children(std::move(children))
        , m_spacing(spacing)
        , m_align(align)
    {
        // Without empty items the layout can use each element unchecked, and the gaps are counted
        // between real children.
        m_children.removeIf([](const RowItem &item) { return !item.element; });
    }

    // Children without flex are laid out first at their own width, and those with flex divide what
    // is left. With a room of 500, spacing 10, one child 100 wide and two with flex 1 and 3, the
    // gaps take 20, the remainder is 380, and the shares are 95 and 285.
    LaidPtr layout(const LayoutContext &context, double maxWidth) const override
    {
        const double gaps = m_children.isEmpty() ? 0 : m_spacing * double(m_children.size() - 1);
        std::vector<LaidPtr> laid(size_t(m_children.size()));
        // Starting with the gaps makes sure that the children are offered room without the
        // spacing.
        double used = gaps;
        int flexTotal = 0;
        for (qsizetype i = 0; i < m_children.size(); ++i) {
            if (m_children[i].flex > 0) {
                flexTotal += m_children[i].flex;
                continue;
            }
            // Each child is offered what the ones before it have left, so the order decides who
            // gets the room. The lower bound keeps a negative width from the child.
            laid[size_t(i)] = m_children[i].element->layout(context, std::max(0.0, maxWidth - used));
            used += laid[size_t(i)]->size().width();
        }
        if (!fitsIn(used, maxWidth))
            overflow("A row", used, maxWidth);
        const double share = std::max(0.0, maxWidth - used);
        for (qsizetype i = 0; i < m_children.size(); ++i) {
            // The total is above 0 whenever a child gets here, since that child's own flex was
            // added to it.
            if (m_children[i].flex > 0)
                laid[size_t(i)] = m_children[i].element->layout(context, share * m_children[i].flex / flexTotal);
        }
        double height = 0;
        for (const LaidPtr &child : laid)
            height = std::max(height, child->size().height());
        std::vector<LaidGroup::Placed> placed;
        double x = 0;
        for (qsizetype i = 0; i < m_children.size(); ++i) {
            const LaidPtr &child = laid[size_t(i)];
            // A flexible child takes its whole share even if its content is narrower, so what
            // follows starts at the same place in rows with the same division.
            const double width = m_children[i].flex > 0 ? share * m_children[i].flex / flexTotal : child->size().width();
            placed.push_back({child, QPointF(x, crossOffset(m_align, child->size().height(), height))});
            x += width + m_spacing;
        }
        // After the loop x includes one spacing too many. In a row without children it would be
        // negative, hence the lower bound.
        const double width = flexTotal > 0 ? maxWidth : std::max(0.0, x - m_spacing);
        return std::make_shared<LaidGroup>(std::move(placed), QSizeF(width, height));
    }

private:
    QList<RowItem> m_children;
    double m_spacing;
    CrossAlign m_align;
};

class WrapElement final : public Element
{
public:
    WrapElement(QList<ElementPtr> children, double spacing, double runSpacing)
        : m_children(std::move(children))
        , m_spacing(spacing)
        , m_runSpacing(runSpacing)
    {
        // The layout calls each child without a check, so empty ones are dropped here.
        m_children.removeIf([](const ElementPtr &child) { return !child; });
    }

    // The runs one under another, so that a wrap taller than a page (a gallery of photos)
    // splits between its runs.
    LaidPtr layout(const LayoutContext &context, double maxWidth) const override
    {
        QList<LaidPtr> runs;
        std::vector<LaidGroup::Placed> run;
        double x = 0;
        double runWidth = 0;
        double runHeight = 0;
        double width = 0;
        // Closes the current run and starts a fresh one. The list is assigned anew because its
        // content is unspecified after the move.
        auto endRun = [&] {
            runs.append(std::make_shared<LaidGroup>(std::move(run), QSizeF(runWidth, runHeight)));
            run = {};
            x = 0;
            runWidth = 0;
            runHeight = 0;
        };
        for (const ElementPtr &child : m_children) {
            LaidPtr laid = child->layout(context, maxWidth);
            const QSizeF size = laid->size();
            // At x = 0 a child is placed whatever its width, so no empty run is made before a wide
            // one. With a room of 200, spacing 10 and children of 90, two fit (190) and the third,
            // which would end at 290, starts a new run.
            if (x > 0 && !fitsIn(x + size.width(), maxWidth))
                endRun();
            run.push_back({laid, QPointF(x, 0)});
            // Taken before the spacing is added to x, so the run's width ends with its last child.
            runWidth = std::max(runWidth, x + size.width());
            width = std::max(width, runWidth);
            x += size.width() + m_spacing;
            runHeight = std::max(runHeight, size.height());
        }
        // The last run is still open here. A wrap without children gets one empty run of size 0 by
        // 0.
        if (!run.empty() || runs.isEmpty())
            endRun();
        return LaidColumn::of(runs, width, m_runSpacing, CrossAlign::start);
    }

private:
    QList<ElementPtr> m_children;
    double m_spacing;
    double m_runSpacing;
};

class StackElement final : public Element
{
public:
    explicit StackElement(QList<StackItem> children)
        : m_children(std::move(children))
    {
        // Also keeps the indexes of m_children and `laid` in step in the layout below.
        m_children.removeIf([](const StackItem &item) { return !item.element; });
    }

    // Two passes, as a child can be aligned only when the largest width and height are known. A
    // child of 20 by 20 aligned bottom right over one of 100 by 40 is placed at (80, 20).
    LaidPtr layout(const LayoutContext &context, double maxWidth) const override
    {
        std::vector<LaidPtr> laid;
        QSizeF size;
        for (const StackItem &child : m_children) {
            laid.push_back(child.element->layout(context, maxWidth));
            size = size.expandedTo(laid.back()->size());
        }
        std::vector<LaidGroup::Placed> placed;
        for (size_t i = 0; i < laid.size(); ++i)
            placed.push_back({laid[i], alignedOffset(m_children[qsizetype(i)].alignment, laid[i]->size(), size)});
        return std::make_shared<LaidGroup>(std::move(placed), size);
    }

private:
    QList<StackItem> m_children;
};

// --- box ----------------------------------------------------------------------

class LaidBox final : public Laid
{
public:
    LaidBox(LaidPtr child, QSizeF size, BoxStyle style)
        : Laid(size)
        , m_child(std::move(child))
        , m_style(std::move(style))
    {
    }

    void paint(QPainter &painter, QPointF at) const override
    {
        const QRectF outer(at, size());
        // A border needs both a width and a colour that is not fully transparent; otherwise no pen
        // is set and nothing is inset for it.
        const bool border = m_style.borderWidth > 0 && m_style.borderColor.alpha() > 0;
        if (m_style.fill.alpha() > 0 || border) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(m_style.fill.alpha() > 0 ? QBrush(m_style.fill) : QBrush(Qt::NoBrush));
            if (border)
                painter.setPen(QPen(m_style.borderColor, m_style.borderWidth));
            else
                painter.setPen(Qt::NoPen);
            // A pen is drawn half on each side of the outline, so the outline moves in by half its
            // width to keep the stroke inside the box. A border of 2 on a box of 100 by 50 is
            // drawn along 98 by 48.
            const double inset = border ? m_style.borderWidth / 2 : 0;
            const QRectF shape = outer.adjusted(inset, inset, -inset, -inset);
            if (m_style.radius > 0)
                painter.drawRoundedRect(shape, m_style.radius, m_style.radius);
            else
                painter.drawRect(shape);
            painter.restore();
        }
        if (!m_child)
            return;
        // Only the padding makes room for the child. The border takes none, so a wide border needs
        // padding to stay clear of the content.
        const QRectF inner = outer.marginsRemoved(m_style.padding);
        const QPointF offset = alignedOffset(m_style.alignment, m_child->size(), inner.size());
        // A box with a fixed height can be lower than its content. Just the height is tested, but
        // the clip then cuts on all four sides, and it narrows a clip already set instead of
        // replacing it.
        const bool clip = m_child->size().height() > inner.height() + kFitTolerance;
        if (clip) {
            painter.save();
            painter.setClipRect(inner, Qt::IntersectClip);
        }
        m_child->paint(painter, inner.topLeft() + offset);
        if (clip)
            painter.restore();
    }

private:
    LaidPtr m_child;
    BoxStyle m_style;
};

class BoxElement final : public Element
{
public:
    BoxElement(ElementPtr child, BoxStyle style)
        : m_child(std::move(child))
        , m_style(std::move(style))
    {
    }

    // The width is the fixed one, the whole room with `expand`, or that of the content with
    // padding: a child of 50 with 10 on each side gives 70. A fixed height is taken as it is, and
    // the painting clips what exceeds it.
    LaidPtr layout(const LayoutContext &context, double maxWidth) const override
    {
        const double padX = m_style.padding.left() + m_style.padding.right();
        const double padY = m_style.padding.top() + m_style.padding.bottom();
        if (m_style.width && !fitsIn(*m_style.width, maxWidth))
            overflow("A box", *m_style.width, maxWidth);
        const double outerRoom = m_style.width ? *m_style.width : maxWidth;
        // Padding wider than the room would give a negative width, so the child is laid out with 0
        // instead.
        const double innerRoom = std::max(0.0, outerRoom - padX);
        LaidPtr child = m_child ? m_child->layout(context, innerRoom) : nullptr;
        const QSizeF content = child ? child->size() : QSizeF(0, 0);
        double width = m_style.width ? *m_style.width : (m_style.expand ? maxWidth : content.width() + padX);
        // Still needed after the check of the fixed width, because padding and content together
        // can exceed the room.
        if (!fitsIn(width, maxWidth))
            overflow("A box", width, maxWidth);
        const double height = m_style.height ? *m_style.height : content.height() + padY;
        return std::make_shared<LaidBox>(std::move(child), QSizeF(width, height), m_style);
    }

private:
    ElementPtr m_child;
    BoxStyle m_style;
};

// --- image, rule, spacer, page break, link, canvas ------------------------------------

// The picture this thread painted last, with the bytes it was decoded from, which it keeps
// from being freed and so from another picture's bytes taking their place.
struct PaintingBuffer
{
    QByteArray encoded;
    QImage picture;
};

// One buffer per thread, reached by both the decoding and the release, so neither needs a lock.
PaintingBuffer &paintingBuffer()
{
    thread_local PaintingBuffer last;
    return last;
}

// The picture of `encoded` for one painting. The same bytes as the picture painted before
// (the cards of one plant share theirs) give the same picture, which a PDF then holds once.
// Other bytes are decoded into the buffer of the one before when it has the same size and
// kind: a report paints a hundred photos of one size, and a buffer of their size made anew
// for each is handed out by the system page by page, every time. Only good until the
// thread decodes the next one.
const QImage &decodedForPainting(const QByteArray &encoded)
{
    PaintingBuffer &last = paintingBuffer();
    // Compares the address and size of the data, not its content, which costs nothing for large
    // pictures. Equal bytes held in another array are decoded again.
    if (!last.picture.isNull() && last.encoded.constData() == encoded.constData() && last.encoded.size() == encoded.size())
        return last.picture;
    last.encoded = encoded;
    // QBuffer wants a pointer to a non-const array; this copy shares its data with `encoded`.
    QByteArray bytes = encoded;
    QBuffer buffer(&bytes);
    // After a failed read the buffer could still hold the picture before, so it is cleared. An
    // empty picture also fails the test above, and the next call tries to decode again.
    if (!QImageReader(&buffer).read(&last.picture))
        last.picture = QImage();
    return last.picture;
}

class LaidImage final : public Laid
{
public:
    LaidImage(QImage image, QByteArray encoded, QSizeF size, ImageStyle style)
        : Laid(size)
        , m_image(std::move(image))
        , m_encoded(std::move(encoded))
        , m_style(std::move(style))
    {
    }

    void paint(QPainter &painter, QPointF at) const override
    {
        // An encoded picture is decoded for this painting only.
        const QImage &picture = m_encoded.isEmpty() ? m_image : decodedForPainting(m_encoded);
        // Without a picture nothing is drawn, but the space given in the layout stays.
        if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
            return;
        const QRectF frame(at, size());
        QRectF target = frame;
        const QSizeF natural = QSizeF(picture.size());
        // Scales the picture to lie wholly in the frame and centres it: 400 by 200 in a frame of
        // 100 by 100 becomes 100 by 50, placed 25 down.
        if (m_style.fit == ImageFit::contain) {
            const QSizeF fitted = natural.scaled(frame.size(), Qt::KeepAspectRatio);
            target = QRectF(frame.topLeft() + alignedOffset(Qt::AlignCenter, fitted, frame.size()), fitted);
        }
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Has to be built before the cover fit changes the target. For cover it is then the frame,
        // and for contain the fitted picture, so rounded corners follow what is seen.
        QPainterPath clip;
        if (m_style.radius > 0)
            clip.addRoundedRect(target, m_style.radius, m_style.radius);
        else
            clip.addRect(target);
        if (m_style.fit == ImageFit::cover) {
            // The whole picture scaled to cover the frame and clipped to it, never a cut-out
            // part: a PDF keeps one copy of a picture drawn whole however often it is drawn,
            // but a new one for every part cut out of it.
            const QSizeF covering = natural.scaled(frame.size(), Qt::KeepAspectRatioByExpanding);
            // 400 by 200 over a frame of 100 by 100 becomes 200 by 100, starting 50 left of the
            // frame; the clip hides both ends.
            target = QRectF(frame.topLeft() + alignedOffset(Qt::AlignCenter, covering, frame.size()), covering);
            painter.setClipPath(clip, Qt::IntersectClip);
        } else if (m_style.radius > 0) {
            painter.setClipPath(clip, Qt::IntersectClip);
        }
        painter.drawImage(target, picture);
        painter.restore();
    }

private:
    QImage m_image;
    QByteArray m_encoded;
    ImageStyle m_style;
};

class ImageElement final : public Element
{
public:
    // m_natural reads the member and not the parameter, which has been moved from by then. This
    // needs m_image to be declared before m_natural.
    ImageElement(QImage image, ImageStyle style)
        : m_image(std::move(image))
        , m_natural(m_image.isNull() ? QSize(0, 0) : m_image.size())
        , m_style(std::move(style))
    {
    }
    ImageElement(QByteArray encoded, ImageStyle style)
        : m_encoded(std::move(encoded))
        , m_style(std::move(style))
    {
        QBuffer buffer(&m_encoded);
        // Asks just for the size, the decoding waits for the painting. If the reader can give
        // none, the invalid size becomes 0 by 0, so that no negative numbers enter the layout.
        m_natural = QImageReader(&buffer).size();
        if (!m_natural.isValid())
            m_natural = QSize(0, 0);
    }

    // With one side given the other follows from the proportions. With none, pixels count as
    // points and the picture is shrunk to the room but not enlarged: 800 by 600 in a room of 400
    // becomes 400 by 300. With both given, the fit of the style settles any difference when
    // painting.
    LaidPtr layout(const LayoutContext &, double maxWidth) const override
    {
        const QSizeF natural = QSizeF(m_natural);
        // Height over width. A picture without a size counts as square, so one with a given width
        // of 50 still reserves 50 by 50.
        const double aspect = natural.width() > 0 ? natural.height() / natural.width() : 1.0;
        double width = 0;
        double height = 0;
        if (m_style.width && m_style.height) {
            width = *m_style.width;
            height = *m_style.height;
        } else if (m_style.width) {
            width = *m_style.width;
            height = width * aspect;
        } else if (m_style.height) {
            height = *m_style.height;
            width = aspect > 0 ? height / aspect : 0;
        } else {
            width = std::min(natural.width(), maxWidth);
            height = width * aspect;
        }
        // A width asked for is not shrunk to the room; it throws instead.
        if (!fitsIn(width, maxWidth))
            overflow("An image", width, maxWidth);
        return std::make_shared<LaidImage>(m_image, m_encoded, QSizeF(width, height), m_style);
    }

private:
    QImage m_image;
    QByteArray m_encoded;
    QSize m_natural;
    ImageStyle m_style;
};

// Leaves the drawing to a function, which serves for rules, drawings and, with no function, plain
// empty space.
class LaidPainted final : public Laid
{
public:
    LaidPainted(QSizeF size, std::function<void(QPainter &, QSizeF)> paint)
        : Laid(size)
        , m_paint(std::move(paint))
    {
    }

    void paint(QPainter &painter, QPointF at) const override
    {
        if (!m_paint)
            return;
        painter.save();
        // The function draws from (0, 0) whatever its place on the page, and the restore takes
        // back pens, brushes and transforms it leaves behind.
        painter.translate(at);
        m_paint(painter, size());
        painter.restore();
    }

private:
    std::function<void(QPainter &, QSizeF)> m_paint;
};

class RuleElement final : public Element
{
public:
    RuleElement(double thickness, QColor color)
        : m_thickness(thickness)
        , m_color(color)
    {
    }

    LaidPtr layout(const LayoutContext &, double maxWidth) const override
    {
        // The colour is copied into the closure, so the painting does not depend on this element
        // still existing.
        const QColor color = m_color;
        return std::make_shared<LaidPainted>(QSizeF(maxWidth, m_thickness), [color](QPainter &painter, QSizeF size) {
            painter.fillRect(QRectF(QPointF(0, 0), size), color);
        });
    }

private:
    double m_thickness;
    QColor m_color;
};

class SpacerElement final : public Element
{
public:
    SpacerElement(double height, double width, bool pageBreak)
        : m_size(width, height)
        , m_pageBreak(pageBreak)
    {
    }

    LaidPtr layout(const LayoutContext &, double maxWidth) const override
    {
        if (!fitsIn(m_size.width(), maxWidth))
            overflow("A spacer", m_size.width(), maxWidth);
        // Without a function the result takes up its size and draws nothing.
        return std::make_shared<LaidPainted>(m_size, nullptr);
    }

    // The flag is what sets a page break apart from a spacer of no size.
    bool isPageBreak() const override { return m_pageBreak; }

private:
    QSizeF m_size;
    bool m_pageBreak;
};

class CanvasElement final : public Element
{
public:
    CanvasElement(QSizeF size, std::function<void(QPainter &)> paint)
        : m_size(size)
        , m_paint(std::move(paint))
    {
    }

    LaidPtr layout(const LayoutContext &, double maxWidth) const override
    {
        // Just the width is checked here, as the room passed to a layout has no height.
        if (!fitsIn(m_size.width(), maxWidth))
            overflow("A drawing", m_size.width(), maxWidth);
        // Captures a copy of the function and not the element, which may be gone when the page is
        // painted.
        auto paint = m_paint;
        return std::make_shared<LaidPainted>(m_size, [paint](QPainter &painter, QSizeF) {
            if (paint)
                paint(painter);
        });
    }

private:
    QSizeF m_size;
    std::function<void(QPainter &)> m_paint;
};

// The PDF engine writes link annotations only for anchored text, over the glyphs'
// box: an invisible glyph stretched over the area carries the link.
void paintLinkArea(QPainter &painter, const QRectF &area, const QString &url)
{
    // An empty area would give a scale of 0, and an empty address leaves nothing to link to.
    if (area.isEmpty() || url.isEmpty())
        return;
    QFont font;
    font.setPointSizeF(10);
    QTextLayout layout(QStringLiteral("\u00A0"), font, measuringDevice());
    QTextCharFormat format;
    format.setFont(font);
    format.setAnchor(true);
    format.setAnchorHref(url);
    // Alpha 0 keeps the glyph unseen while it is still drawn, which the annotation needs.
    format.setForeground(QColor(0, 0, 0, 0));
    QTextLayout::FormatRange range{0, 1, format};
    layout.setFormats({range});
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    // The lower bounds keep the divisions below from dividing by 0.
    const double glyphWidth = std::max(0.01, line.naturalTextWidth());
    const double glyphHeight = std::max(0.01, line.ascent() + line.descent());
    painter.save();
    // Moving first and scaling second leaves the corner of the area unscaled. A glyph of 2.5 by 12
    // over an area of 100 by 24 is scaled by 40 and 2.
    painter.translate(area.topLeft());
    painter.scale(area.width() / glyphWidth, area.height() / glyphHeight);
    line.draw(&painter, QPointF(0, 0));
    painter.restore();
}

class LaidLink final : public Laid
{
public:
    // The size is read from the child before it is moved into the member, as the base is
    // initialised first. The child must not be null.
    LaidLink(LaidPtr child, QString url)
        : Laid(child->size())
        , m_child(std::move(child))
        , m_url(std::move(url))
    {
    }

    void paint(QPainter &painter, QPointF at) const override
    {
        // The link area is painted after the child and covers its whole size, gaps included, so a
        // link works around pictures and boxes as well as text.
        m_child->paint(painter, at);
        paintLinkArea(painter, QRectF(at, size()), m_url);
    }

private:
    LaidPtr m_child;
    QString m_url;
};

class LinkElement final : public Element
{
public:
    LinkElement(QString url, ElementPtr child)
        : m_url(std::move(url))
        , m_child(std::move(child))
    {
    }

    LaidPtr layout(const LayoutContext &context, double maxWidth) const override
    {
        // A link without a child gets an empty one of size 0, which keeps the child of LaidLink
        // from being null; its empty area then carries no link.
        LaidPtr child = m_child ? m_child->layout(context, maxWidth)
                                : std::make_shared<LaidPainted>(QSizeF(0, 0), nullptr);
        return std::make_shared<LaidLink>(std::move(child), m_url);
    }

private:
    QString m_url;
    ElementPtr m_child;
};

} // namespace

// Frees the bytes and the picture of the calling thread alone; other threads keep theirs. A
// reference got from decodedForPainting before this call must not be read for its picture
// afterwards.
void releasePaintingBuffer()
{
    paintingBuffer() = PaintingBuffer{};
}

ElementPtr text(const QString &text, const TextStyle &style)
{
    // One span without a style of its own or a link, so the text takes the path without formats.
    return std::make_shared<TextElement>(QList<TextSpan>{TextSpan{text, std::nullopt, {}}}, style);
}

ElementPtr richText(const QList<TextSpan> &spans, const TextStyle &style)
{
    return std::make_shared<TextElement>(spans, style);
}

ElementPtr column(const QList<ElementPtr> &children, double spacing, CrossAlign align)
{
    return std::make_shared<ColumnElement>(children, spacing, align);
}

ElementPtr row(const QList<RowItem> &children, double spacing, CrossAlign align)
{
    return std::make_shared<RowElement>(children, spacing, align);
}

ElementPtr wrap(const QList<ElementPtr> &children, double spacing, double runSpacing)
{
    return std::make_shared<WrapElement>(children, spacing, runSpacing);
}

// The child may be null: the box then shows its fill and border at the size its style and padding
// give.
ElementPtr box(ElementPtr child, const BoxStyle &style)
{
    return std::make_shared<BoxElement>(std::move(child), style);
}

ElementPtr stack(const QList<StackItem> &children)
{
    return std::make_shared<StackElement>(children);
}

ElementPtr image(const QImage &image, const ImageStyle &style)
{
    return std::make_shared<ImageElement>(image, style);
}

// Holds the encoded bytes instead of a decoded picture, so many large photos in one document do
// not all sit in memory unpacked.
ElementPtr encodedImage(const QByteArray &bytes, const ImageStyle &style)
{
    return std::make_shared<ImageElement>(bytes, style);
}

ElementPtr rule(double thickness, const QColor &color)
{
    return std::make_shared<RuleElement>(thickness, color);
}

ElementPtr spacer(double height, double width)
{
    // The height comes first here, unlike in QSizeF, where the width does.
    return std::make_shared<SpacerElement>(height, width, false);
}

ElementPtr pageBreak()
{
    // Takes no space; the flag does the work.
    return std::make_shared<SpacerElement>(0, 0, true);
}

ElementPtr link(const QString &url, ElementPtr child)
{
    return std::make_shared<LinkElement>(url, std::move(child));
}

// The size is what the layout reserves. The drawing is not clipped to it, so the function has to
// keep within it.
ElementPtr canvas(QSizeF size, std::function<void(QPainter &)> paint)
{
    return std::make_shared<CanvasElement>(size, std::move(paint));
}

} // namespace hortana::services::pdf
