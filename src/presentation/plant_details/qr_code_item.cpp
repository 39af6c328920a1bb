// The share sheet's QR code item.
#include "presentation/plant_details/qr_code_item.h"

#include <QPainter>

namespace hortana::presentation {

// Encodes a text into a module matrix when the text is set and paints that stored matrix on each
// repaint, so resizing or changing the margin never encodes again. Setters return early on an
// equal value, then notify and ask for a repaint. A text that cannot be encoded leaves no matrix,
// and only the white box is drawn.
QrCodeItem::QrCodeItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(false);
}

void QrCodeItem::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    // High error correction: the logo lies over the code's centre.
    m_code = services::QrCodeMatrix::encode(text, services::QrErrorCorrection::high);
    emit textChanged();
    update();
}

void QrCodeItem::setQuietZonePx(qreal pixels)
{
    if (qFuzzyCompare(pixels, m_quietZonePx))
        return;
    m_quietZonePx = pixels;
    emit quietZonePxChanged();
    update();
}

bool QrCodeItem::dark(int x, int y) const
{
    return m_code && m_code->dark(x, y);
}

void QrCodeItem::paint(QPainter *painter)
{
    const QRectF box = boundingRect();
    painter->fillRect(box, Qt::white);
    const int size = modules();
    if (size == 0)
        return;
    const double square = std::min(box.width(), box.height());
    // The automatic margin counts four modules on both sides, hence the 8: a 25-module code in a
    // 330 pixel square gets 330 / 33 = 10 pixels per module. A margin set to 40 gives (330 - 80) /
    // 25 = 10 as well. A margin wider than the box gives 0 instead of a negative size.
    const double unit = m_quietZonePx < 0 ? square / (size + 8) : std::max(0.0, square - 2 * m_quietZonePx) / size;
    const QPointF origin(box.center().x() - unit * size / 2, box.center().y() - unit * size / 2);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The extra half pixel makes neighbouring squares overlap, so a fractional module size
            // leaves no white hairlines.
            if (dark(x, y))
                painter->fillRect(QRectF(origin.x() + x * unit, origin.y() + y * unit, unit + 0.5, unit + 0.5), Qt::black);
        }
    }
}

} // namespace hortana::presentation
