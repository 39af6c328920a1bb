// Drawing pieces of the statistics charts.
#include "presentation/statistics/chart_painting.h"

#include "app/i18n/localization.h"

#include <QFontMetricsF>
#include <QPainterPath>

namespace hortana::presentation {

// Supplies the charts with translated text, tooltips, bar shapes and outlined digits, keeping no
// state of its own between calls. The two functions that paint save the painter and restore it
// before returning, so the caller's pen, brush and font survive. The tooltip is measured in full
// before anything is painted, since the box lies beneath its text. roundedTopRect() only builds a
// path and leaves the painting to its caller.
QString chartText(const QString &key)
{
    if (const app::Localization *localization = app::Localization::instance())
        return localization->translations().text(key);
    return key;
}

QRectF drawChartTooltip(QPainter &painter, const QRectF &bounds, qreal anchorX, qreal anchorY,
                        const QList<TooltipLine> &lines, qreal maxWidth)
{
    constexpr qreal padding = 8.0;
    struct Laid
    {
        // Points into the caller's list, which must stay unchanged until the text is painted.
        const TooltipLine *line;
        QFont font;
        QRectF rect;
    };
    QList<Laid> laid;
    qreal textWidth = 0;
    qreal textHeight = 0;
    for (const TooltipLine &line : lines) {
        QFont font = painter.font();
        font.setPixelSize(line.pixelSize);
        font.setWeight(QFont::Weight(line.weight));
        const QFontMetricsF metrics(font);
        // Line breaks inside a line's text give it empty lines below.
        const QRectF rect = metrics.boundingRect(QRectF(0, 0, maxWidth - 2 * padding, 10000),
                                                 Qt::AlignHCenter | Qt::TextWordWrap, line.text);
        laid.append({&line, font, rect});
        textWidth = std::max(textWidth, rect.width());
        // Takes the larger of the measured height and one font height per line, counting line
        // breaks: a text with two breaks reserves at least three lines, even if the last two are
        // empty.
        textHeight += std::max(rect.height(), metrics.height() * (line.text.count(u'\n') + 1));
    }
    const qreal boxWidth = std::min(maxWidth, textWidth + 2 * padding);
    const qreal boxHeight = textHeight + 2 * padding;
    // Centres the box on the anchor, then shifts it inside the bounds: a box 100 wide with its
    // anchor at 280 in bounds from 0 to 300 starts at 200, not 230. The inner max keeps the clamp
    // limits in order when the box is wider than the bounds.
    qreal left = std::clamp(anchorX - boxWidth / 2.0, bounds.left(), std::max(bounds.left(), bounds.right() - boxWidth));
    qreal top = anchorY - boxHeight - 6.0;
    if (top < bounds.top())
        top = bounds.top();
    const QRectF box(left, top, boxWidth, boxHeight);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, qRound(0.85 * 255)));
    painter.drawRoundedRect(box, 12, 12);
    qreal y = top + padding;
    for (const Laid &entry : laid) {
        painter.setFont(entry.font);
        painter.setPen(entry.line->color);
        const QFontMetricsF metrics(entry.font);
        // Must match the height used while measuring, or the lines would no longer fit the box.
        const qreal h = std::max(entry.rect.height(), metrics.height() * (entry.line->text.count(u'\n') + 1));
        painter.drawText(QRectF(left + padding, y, boxWidth - 2 * padding, h), Qt::AlignHCenter | Qt::TextWordWrap,
                         entry.line->text);
        y += h;
    }
    painter.restore();
    return box;
}

QPainterPath roundedTopRect(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    // Limits the radius so that the corners neither cross nor reach below the bottom: radius 8 on
    // a bar 10 wide and 3 high becomes 3.
    const qreal r = std::min({radius, rect.width() / 2.0, rect.height()});
    if (r <= 0) {
        path.addRect(rect);
        return path;
    }
    path.moveTo(rect.bottomLeft());
    path.lineTo(rect.left(), rect.top() + r);
    path.quadTo(rect.topLeft(), QPointF(rect.left() + r, rect.top()));
    path.lineTo(rect.right() - r, rect.top());
    path.quadTo(rect.topRight(), QPointF(rect.right(), rect.top() + r));
    path.lineTo(rect.bottomRight());
    path.closeSubpath();
    return path;
}

void drawOutlinedText(QPainter &painter, const QRectF &box, const QString &text, int pixelSize)
{
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Bold);
    QPainterPath path;
    const QFontMetricsF metrics(font);
    const qreal x = box.center().x() - metrics.horizontalAdvance(text) / 2.0;
    // addText() places text by its baseline, so y lies below the centre: an ascent of 12 and a
    // descent of 4 shift it down by 4.
    const qreal y = box.center().y() + (metrics.ascent() - metrics.descent()) / 2.0;
    path.addText(QPointF(x, y), font, text);
    // The outline stands for the soft black shadows around the digits.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0, 200), 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // The outline goes first because its pen straddles the path; the white fill then covers the
    // inner half.
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(path);
    painter.restore();
}

} // namespace hortana::presentation
