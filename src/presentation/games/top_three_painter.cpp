// The podium drawing.
#include "presentation/games/top_three_painter.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace hortana::presentation {

namespace {

// Draws a three-step podium whose measures are fractions of the item's width and height, so it
// scales with the item. paint() fills the front blocks and their top faces, then draws the
// dividing lines and the digits over them. blockFor() supplies the rectangles for both the fronts
// and the digits, which keeps each digit centred on its block.
const QColor BlockColour = QColor::fromRgba(0xFFB99769);
const QColor TopFaceColour = QColor::fromRgba(0xFFE1BF91);

// Joins the points in the order given and closes the outline. The list must hold at least one
// point, as the first is read unchecked.
QPainterPath face(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    auto it = points.begin();
    path.moveTo(*it);
    for (++it; it != points.end(); ++it)
        path.lineTo(*it);
    path.closeSubpath();
    return path;
}

} // namespace

TopThreeCustomPainter::TopThreeCustomPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

QRectF TopThreeCustomPainter::blockFor(int place, QSizeF size)
{
    // In an area of 300 by 200 the first place spans x 99.99 to 199.98 from y 100 down, the second
    // starts at y 120 and the third at y 140. A place other than 1 or 2 gets the third's block.
    const qreal w = size.width();
    const qreal h = size.height();
    switch (place) {
    case 1: return QRectF(QPointF(0.3333 * w, 0.5 * h), QPointF(0.6666 * w, h));
    case 2: return QRectF(QPointF(0, 0.6 * h), QPointF(0.3333 * w, h));
    default: return QRectF(QPointF(0.6666 * w, 0.7 * h), QPointF(w, h));
    }
}

void TopThreeCustomPainter::paint(QPainter *painter)
{
    const qreal w = width();
    const qreal h = height();
    if (w <= 0 || h <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QSizeF area(w, h);

    painter->fillRect(blockFor(2, area), BlockColour);
    // The top faces are 5% of the height. The outer blocks slant on their free side only and stay
    // upright against the middle one, which slants on both sides.
    painter->fillPath(face({{0, 0.6 * h}, {0.05 * w, 0.55 * h}, {0.3333 * w, 0.55 * h}, {0.3333 * w, 0.6 * h}}),
                      TopFaceColour);
    painter->fillRect(blockFor(1, area), BlockColour);
    painter->fillPath(face({{0.3333 * w, 0.5 * h}, {0.3833 * w, 0.45 * h}, {0.6166 * w, 0.45 * h}, {0.6666 * w, 0.5 * h}}),
                      TopFaceColour);
    painter->fillRect(blockFor(3, area), BlockColour);
    painter->fillPath(face({{0.6666 * w, 0.7 * h}, {0.6666 * w, 0.65 * h}, {0.95 * w, 0.65 * h}, {w, 0.7 * h}}),
                      TopFaceColour);

    painter->setPen(QPen(Qt::black, 2));
    // Each line starts at the top of the lower neighbour, so it covers just the stretch where two
    // fronts meet.
    painter->drawLine(QPointF(0.3333 * w, 0.6 * h), QPointF(0.3333 * w, h));
    painter->drawLine(QPointF(0.6666 * w, 0.7 * h), QPointF(0.6666 * w, h));

    QFont digits = painter->font();
    digits.setBold(true);
    // A width of 300 gives digits of 60 pixels. The minimum of 1 is for very narrow items, since
    // QFont needs a pixel size above zero.
    digits.setPixelSize(qMax(1, qRound(0.2 * w)));
    painter->setFont(digits);
    for (const int place : {1, 2, 3})
        painter->drawText(blockFor(place, area), Qt::AlignCenter, QString::number(place));
}

} // namespace hortana::presentation
