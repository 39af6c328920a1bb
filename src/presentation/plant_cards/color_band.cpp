// Painting a colour band.
#include "presentation/plant_cards/color_band.h"

#include <QLinearGradient>
#include <QPainter>

namespace hortana::presentation {

ColorBand::ColorBand(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(false);
}

void ColorBand::setColors(const QVariantList &colors)
{
    if (colors == m_colors)
        return;
    m_colors = colors;
    emit colorsChanged();
    // Only schedules a repaint; paint() reads the colours when it runs.
    update();
}

void ColorBand::setFrom(const QString &from)
{
    if (from == m_from)
        return;
    m_from = from;
    emit fromChanged();
    update();
}

void ColorBand::paint(QPainter *painter)
{
    const QRectF box = boundingRect();
    if (m_colors.isEmpty() || box.isEmpty())
        return;
    // One colour needs its own path: the stops below divide by the last index, which would be 0.
    if (m_colors.size() == 1) {
        painter->fillRect(box, m_colors.first().value<QColor>());
        return;
    }
    // The start is where the first colour sits. These values serve "right" and also any word not
    // matched below.
    QPointF start = box.topRight();
    QPointF end = box.topLeft();
    if (m_from == u"left")
        std::swap(start, end);
    else if (m_from == u"bottom")
        start = box.bottomLeft(), end = box.topLeft();
    else if (m_from == u"top")
        start = box.topLeft(), end = box.bottomLeft();
    QLinearGradient gradient(start, end);
    const qsizetype last = m_colors.size() - 1;
    // Spreads the stops evenly from 0 to 1: three colours sit at 0, 0.5 and 1.
    for (qsizetype i = 0; i <= last; ++i)
        gradient.setColorAt(double(i) / double(last), m_colors.at(i).value<QColor>());
    painter->fillRect(box, gradient);
}

} // namespace hortana::presentation
