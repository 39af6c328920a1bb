// The onboarding spotlight's scrim.
#include "presentation/onboarding/spotlight_painter.h"

#include <QPainter>
#include <QPainterPath>

namespace hortana::presentation {

// Paints one filled path over the whole item, with a rounded rectangle cut out of it. The setters
// store a value, signal it and schedule a repaint, and paint() rebuilds the path from the current
// values and size.
SpotlightPainter::SpotlightPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

// Each setter repaints only on a real change: the layer sets the hole on every frame.
void SpotlightPainter::setHole(const QRectF &hole)
{
    if (m_hole == hole)
        return;
    m_hole = hole;
    emit holeChanged();
    update();
}

void SpotlightPainter::setRadius(qreal radius)
{
    // Compares with a relative tolerance, so rounding noise in a computed radius causes no
    // repaint.
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

void SpotlightPainter::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void SpotlightPainter::paint(QPainter *painter)
{
    QPainterPath scrim;
    scrim.addRect(QRectF(0, 0, width(), height()));
    // A width or height of zero or less counts as empty and leaves the scrim whole.
    if (!m_hole.isEmpty()) {
        QPainterPath hole;
        hole.addRoundedRect(m_hole, m_radius, m_radius);
        scrim = scrim.subtracted(hole);
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(scrim, m_color);
}

} // namespace hortana::presentation
