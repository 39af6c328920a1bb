// Painting the award progress bar.
#include "presentation/statistics/gold_progress_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace hortana::presentation {

// Paints a rounded track and, over its left part, a fill that is either flat or a turning gold
// gradient with a highlight. Each setter ignores an unchanged value and otherwise emits the shared
// changed() signal and asks for a repaint where the picture depends on it. The animation value t
// comes from outside; nothing here advances it.
GoldProgressPainter::GoldProgressPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void GoldProgressPainter::setFraction(double value)
{
    if (m_fraction == value)
        return;
    m_fraction = value;
    emit changed();
    update();
}

void GoldProgressPainter::setGold(bool value)
{
    if (m_gold == value)
        return;
    m_gold = value;
    emit changed();
    update();
}

void GoldProgressPainter::setT(double value)
{
    if (m_t == value)
        return;
    m_t = value;
    emit changed();
    // The flat fill does not use t, so an animation running outside the gold look costs no
    // repaints.
    if (m_gold)
        update();
}

void GoldProgressPainter::setFillColor(const QColor &value)
{
    if (m_fillColor == value)
        return;
    m_fillColor = value;
    emit changed();
    update();
}

// The centre swings by 0.6 of the width around a point at 0.2 of it. For edges 0 and 100 it is 20
// at t = 0, 80 at t = 0.25 and -40 at t = 0.75, and t = 1 meets t = 0 again.
double GoldProgressPainter::highlightX(double left, double right, double t)
{
    return left + (right - left) * (0.2 + 0.6 * std::sin(2 * std::numbers::pi * t));
}

void GoldProgressPainter::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal radius = height() / 2.0;
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0xFFE0E0E0));
    painter->drawRoundedRect(boundingRect(), radius, radius);
    if (m_fraction <= 0)
        return;
    const QRectF fill(0, 0, width() * m_fraction, height());
    QPainterPath fillPath;
    fillPath.addRoundedRect(fill, radius, radius);
    if (!m_gold) {
        painter->setBrush(m_fillColor);
        painter->drawPath(fillPath);
        return;
    }
    // The gradient over the fill's bounds, turned by (2t − 1)·π about its centre.
    const double angle = (2 * m_t - 1) * std::numbers::pi;
    const QPointF centre = fill.center();
    const double half = fill.width() / 2.0;
    // Half the fill's width is the radius in both directions, so the gradient line keeps its
    // length while turning and reaches beyond the bar's height when steep.
    const QPointF along(std::cos(angle) * half, std::sin(angle) * half);
    QLinearGradient gradient(centre - along, centre + along);
    gradient.setColorAt(0.0, QColor(0xFFFFE27A));
    gradient.setColorAt(0.4, QColor(0xFFFFD700));
    gradient.setColorAt(0.6, QColor(0xFFFFF3B0));
    gradient.setColorAt(1.0, QColor(0xFFFFD700));
    painter->setBrush(gradient);
    painter->drawPath(fillPath);
    painter->setBrush(QColor(255, 255, 255, qRound(0.15 * 255)));
    painter->drawEllipse(QPointF(highlightX(fill.left(), fill.right(), m_t), fill.center().y()), 0.18 * fill.height(),
                         0.18 * fill.height());
}

} // namespace hortana::presentation
