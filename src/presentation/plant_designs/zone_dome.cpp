// Painting the zone dome.
#include "presentation/plant_designs/zone_dome.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace hortana::presentation {

ZoneDome::ZoneDome(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ZoneDome::setColors(const QVariantList &colors)
{
    if (colors == m_colors)
        return;
    m_colors = colors;
    emit colorsChanged();
    update();
}

void ZoneDome::paint(QPainter *painter)
{
    const QRectF box = boundingRect();
    if (m_colors.isEmpty() || box.isEmpty())
        return;
    // The upper half of the ellipse whose middle is the middle of the lower edge.
    const QPointF centre(box.center().x(), box.bottom());
    QPainterPath dome;
    dome.moveTo(box.bottomLeft());
    dome.arcTo(QRectF(box.left(), box.top(), box.width(), 2 * box.height()), 180, -180);
    dome.closeSubpath();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    if (m_colors.size() == 1) {
        painter->fillPath(dome, m_colors.first().value<QColor>());
        return;
    }
    // Scaled so that the gradient reaches the rim of a dome that is not a half-circle.
    const double radius = box.width() / 2;
    QRadialGradient gradient(QPointF(0, 0), radius);
    const qsizetype last = m_colors.size() - 1;
    for (qsizetype i = 0; i <= last; ++i)
        gradient.setColorAt(double(i) / double(last), m_colors.at(i).value<QColor>());
    QBrush brush(gradient);
    brush.setTransform(QTransform::fromTranslate(centre.x(), centre.y()).scale(1.0, box.height() / radius));
    painter->fillPath(dome, brush);
}

} // namespace hortana::presentation
