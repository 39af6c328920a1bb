// Drawing the proposed cuts.
#include "presentation/pruning/cuts_painter.h"

#include <QFont>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace hortana::presentation {

// Paints each proposed cut as a short line with a numbered badge beside it. A changed list
// schedules a repaint, and painting scales every cut's relative position to the item's current
// size, so the marks follow a resize. Line length depends on the item's size, while strokes,
// badges and text keep fixed sizes.
CutsPainter::CutsPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CutsPainter::setCuts(const QVariantList &cuts)
{
    if (cuts == m_cuts)
        return;
    m_cuts = cuts;
    emit cutsChanged();
    update();
}

double CutsPainter::lineLength(const QSizeF &size)
{
    // 16 % of the shorter side, held within 30 to 80: 400 x 300 gives 48, a shorter side of 100
    // gives 30 and one of 600 gives 80.
    return std::clamp(std::min(size.width(), size.height()) * 0.16, 30.0, 80.0);
}

void CutsPainter::paint(QPainter *painter)
{
    const QSizeF size(width(), height());
    const double length = lineLength(size);
    const QColor red = QColor::fromRgba(cutRed);
    painter->setRenderHint(QPainter::Antialiasing);
    QFont font = painter->font();
    font.setPixelSize(12);
    font.setWeight(QFont::Bold);
    painter->setFont(font);
    for (qsizetype i = 0; i < m_cuts.size(); ++i) {
        const QVariantMap cut = m_cuts[i].toMap();
        // A cut outside the photo is drawn on its edge; an angle of any sign turns into 0..180.
        const double x = std::clamp(cut.value(u"x"_qs).toDouble(), 0.0, 1.0);
        const double y = std::clamp(cut.value(u"y"_qs).toDouble(), 0.0, 1.0);
        // fmod keeps the sign, hence the correction below: -30 becomes 150, and 270 becomes 90.
        double angle = std::fmod(cut.value(u"angle"_qs).toDouble(), 180.0);
        if (angle < 0)
            angle += 180.0;
        const QPointF centre(x * size.width(), y * size.height());
        // The y axis points down: angles turn clockwise on screen.
        const double t = qDegreesToRadians(angle);
        const QPointF half = QPointF(std::cos(t), std::sin(t)) * (length / 2);
        // White goes first and wider, leaving a rim of 1.5 on each side of the red.
        for (const auto &[colour, stroke] : {std::pair{QColor(Qt::white), 7.0}, std::pair{red, 4.0}}) {
            painter->setPen(QPen(colour, stroke, Qt::SolidLine, Qt::RoundCap));
            painter->drawLine(centre - half, centre + half);
        }
        // A quarter turn from the line: at angle 0 the badge sits straight below the centre.
        const QPointF badge = centre + QPointF(std::cos(t + M_PI / 2), std::sin(t + M_PI / 2)) * badgeDistance;
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::white);
        painter->drawEllipse(badge, 12, 12);
        painter->setBrush(red);
        painter->drawEllipse(badge, 10, 10);
        painter->setPen(Qt::white);
        painter->drawText(QRectF(badge.x() - 12, badge.y() - 12, 24, 24), Qt::AlignCenter, QString::number(i + 1));
    }
}

} // namespace hortana::presentation
