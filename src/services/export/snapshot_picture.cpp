// Stored report pictures, measured and drawn as displayed.
#include "services/export/snapshot_picture.h"

#include <QBuffer>
#include <QImage>
#include <QImageIOHandler>
#include <QImageReader>
#include <QPainter>

namespace hortana::services {

QSize displayedPixels(const QByteArray &bytes)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    if (!reader.canRead())
        return {};
    QSize size = reader.size();
    // The reader reports the stored size. The 270 degree turn contains this flag too, so both
    // quarter turns swap the sides: 4000 × 3000 becomes 3000 × 4000.
    if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        size.transpose();
    return size;
}

pdf::ElementPtr snapshotPicture(const QByteArray &bytes, QSizeF drawn, bool turned)
{
    const QSizeF area = turned ? drawn.transposed() : drawn;
    // The bytes are captured by value and decoded only when painted, so the element holds the
    // encoded picture, not its pixels.
    return pdf::canvas(area, [bytes, drawn, turned](QPainter &painter) {
        QByteArray data = bytes;
        QBuffer buffer(&data);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        const QImage picture = reader.read();
        if (picture.isNull())
            return;
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (turned) {
            // Turning 90 degrees clockwise about the origin puts the picture left of it, from
            // -height to 0; the shift brings it back into the area.
            painter.translate(drawn.height(), 0);
            painter.rotate(90);
        }
        painter.drawImage(QRectF(QPointF(0, 0), drawn), picture);
        painter.restore();
    });
}

} // namespace hortana::services
