// Drawing the design duel's relation arrows.
#include "presentation/design_duel/relation_arrows_painter.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace hortana::presentation {

namespace {

// Paints one arrow with a round badge for each relation map, over a grid of equal cells numbered
// row by row. The setters and a change of size only request a repaint; paint() then works out
// every position anew from the current item size, so no geometry is stored that could go stale. A
// relation's "negative" flag picks one of the two colours below.
const QColor Harmful(0xD3, 0x2F, 0x2F);
const QColor Helpful(0x2E, 0x7D, 0x32);

QString glyphOf(const QString &kind)
{
    // A kind other than these two, a missing one included, falls through to the N.
    if (kind == u"shadow")
        return u"☂"_qs;
    if (kind == u"root")
        return u"⌬"_qs;
    return u"N"_qs;
}

double lengthOf(QPointF d)
{
    return std::hypot(d.x(), d.y());
}

} // namespace

RelationArrowsPainter::RelationArrowsPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

void RelationArrowsPainter::setRelations(const QVariantList &relations)
{
    // Assigning an equal list causes neither a signal nor a repaint.
    if (relations == m_relations)
        return;
    m_relations = relations;
    emit relationsChanged();
    update();
}

void RelationArrowsPainter::setRows(int rows)
{
    // Counts below 1 are refused because paint() and cellCenter() divide by them.
    if (rows == m_rows || rows < 1)
        return;
    m_rows = rows;
    emit relationsChanged();
    update();
}

void RelationArrowsPainter::setColumns(int columns)
{
    if (columns == m_columns || columns < 1)
        return;
    m_columns = columns;
    emit relationsChanged();
    update();
}

void RelationArrowsPainter::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // The drawing depends on the size alone, so a mere move needs no repaint.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QPointF RelationArrowsPainter::cellCenter(int index) const
{
    const double cellWidth = width() / m_columns;
    const double cellHeight = height() / m_rows;
    // In a 300 by 300 item with three rows and columns, index 5 is column 2, row 1, and its centre
    // is (250, 150).
    return {cellWidth * (index % m_columns + 0.5), cellHeight * (index / m_columns + 0.5)};
}

void RelationArrowsPainter::paint(QPainter *painter)
{
    ++m_paintCount;
    emit painted();
    // Arrows stop short of the cell centres by 32% of the smaller cell side: between neighbouring
    // cells of 100 by 100, 32 is cut at each end and 36 remains.
    const double inset = 0.32 * std::min(width() / m_columns, height() / m_rows);
    painter->setRenderHint(QPainter::Antialiasing);
    QFont badgeFont(u"DejaVu Sans"_qs);
    badgeFont.setPointSizeF(13);
    badgeFont.setBold(true);
    for (const QVariant &entry : std::as_const(m_relations)) {
        const QVariantMap relation = entry.toMap();
        const QPointF a = cellCenter(relation.value(u"from"_qs).toInt());
        const QPointF b = cellCenter(relation.value(u"to"_qs).toInt());
        const QPointF d = b - a;
        const double length = lengthOf(d);
        // Equal cells, or an item without size, give no direction, and the division below would be
        // by zero.
        if (length < 0.01)
            continue;
        const QPointF u = d / length;
        // This is the direction turned by 90 degrees. Rightwards, an offset of 6 shifts the arrow
        // 6 down; leftwards, the same offset shifts it 6 up, so a pair of opposite arrows with
        // equal offsets does not overlap.
        const QPointF sideways = QPointF(-u.y(), u.x()) * relation.value(u"offset"_qs).toDouble();
        const QPointF start = a + u * inset + sideways;
        const QPointF end = b - u * inset + sideways;
        const bool negative = relation.value(u"negative"_qs).toBool();
        const QColor full = negative ? Harmful : Helpful;
        QColor faded = full;
        faded.setAlphaF(0.85);

        painter->setPen(QPen(faded, 3, Qt::SolidLine, Qt::RoundCap));
        painter->drawLine(start, end);

        // The head: 10 long, 11 wide.
        if (lengthOf(end - start) >= 0.01) {
            const QPointF headBase = end - u * 10.0;
            const QPointF wing = QPointF(-u.y(), u.x()) * 5.5;
            QPainterPath head;
            head.moveTo(end);
            head.lineTo(headBase + wing);
            head.lineTo(headBase - wing);
            head.closeSubpath();
            painter->fillPath(head, faded);
        }

        // The badge comes after the line and head so that it covers them at the midpoint.
        const QPointF middle = (start + end) / 2.0;
        painter->setPen(Qt::NoPen);
        painter->setBrush(full);
        painter->drawEllipse(middle, 11.0, 11.0);
        painter->setPen(Qt::white);
        painter->setFont(badgeFont);
        painter->drawText(QRectF(middle.x() - 11, middle.y() - 11, 22, 22), Qt::AlignCenter,
                          glyphOf(relation.value(u"kind"_qs).toString()));
        // The brush has to be cleared first, or the white ring would be filled again and hide the
        // glyph.
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        painter->drawEllipse(middle, 11.0, 11.0);
    }
}

} // namespace hortana::presentation
