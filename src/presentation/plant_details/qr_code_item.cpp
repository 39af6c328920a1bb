// QR codes through libqrencode.
#include "presentation/plant_details/qr_code_item.h"

#include <QPainter>

#include <qrencode.h>

namespace hortana::presentation {

QrCodeItem::QrCodeItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(false);
}

void QrCodeItem::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_size = 0;
    m_modules.clear();
    const QByteArray utf8 = text.toUtf8();
    // High error correction: the logo lies over the code's centre.
    if (QRcode *code = utf8.isEmpty() ? nullptr : QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_H)) {
        m_size = code->width;
        m_modules.resize(std::size_t(m_size) * std::size_t(m_size));
        for (int i = 0; i < m_size * m_size; ++i)
            m_modules[std::size_t(i)] = code->data[i] & 1;
        QRcode_free(code);
    }
    emit textChanged();
    update();
}

bool QrCodeItem::dark(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_size || y >= m_size)
        return false;
    return m_modules[std::size_t(y) * std::size_t(m_size) + std::size_t(x)];
}

void QrCodeItem::paint(QPainter *painter)
{
    const QRectF box = boundingRect();
    painter->fillRect(box, Qt::white);
    if (m_size == 0)
        return;
    const int side = m_size + 8;
    const double unit = std::min(box.width(), box.height()) / side;
    const QPointF origin(box.center().x() - unit * side / 2 + 4 * unit, box.center().y() - unit * side / 2 + 4 * unit);
    for (int y = 0; y < m_size; ++y) {
        for (int x = 0; x < m_size; ++x) {
            if (dark(x, y))
                painter->fillRect(QRectF(origin.x() + x * unit, origin.y() + y * unit, unit + 0.5, unit + 0.5), Qt::black);
        }
    }
}

} // namespace hortana::presentation
