// The outline of the animal card's area bars.
#include "presentation/animals/area_outline_painter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace hortana::presentation {

// Outlines an upright range bar and a flat stable bar that share their bottom left corner. The
// setters store a length and request a repaint only when it really changed; painting then works
// from the four stored lengths.
AreaOutlinePainter::AreaOutlinePainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void AreaOutlinePainter::set(double &field, double value)
{
    // qFuzzyCompare is unreliable when one side is 0, the initial value here, so both sides are
    // shifted by 1.
    if (qFuzzyCompare(field + 1.0, value + 1.0))
        return;
    field = value;
    emit geometryChanged();
    update();
}

void AreaOutlinePainter::paint(QPainter *painter)
{
    ++m_paintCount;
    const double tr = m_rangeThickness, lr = m_rangeLength, ts = m_stableThickness, ls = m_stableLength;
    const bool range = tr > 0 && lr > 0;
    const bool stable = ts > 0 && ls > 0;
    const double h = std::max(lr, ts);
    QPen pen(Qt::black, 1.4);
    pen.setJoinStyle(Qt::RoundJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    if (range && stable) {
        QPainterPath path;
        path.moveTo(0, 0);
        path.lineTo(tr, 0);
        // With tr 10, lr 100, ts 20 and ls 60, h is 100 and the inner corner lies at (10, 80).
        path.lineTo(tr, h - ts);
        path.lineTo(ls, h - ts);
        path.lineTo(ls, h);
        path.lineTo(0, h);
        path.closeSubpath();
        painter->drawPath(path);
    } else if (range) {
        painter->drawRect(QRectF(0, 0, tr, lr));
    } else if (stable) {
        painter->drawRect(QRectF(0, h - ts, ls, ts));
    }
}

} // namespace hortana::presentation
