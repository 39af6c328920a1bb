// The showroom board's grid.
#include "presentation/showroom/grid_glow_painter.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace hortana::presentation {

namespace {

// One horizontal then one vertical running mean of 2·radius + 1 pixels over a
// premultiplied image; three of them come close to a Gaussian blur.
void boxBlur(QImage &image, int radius)
{
    const int w = image.width();
    const int h = image.height();
    const int span = 2 * radius + 1;
    // One buffer, as long as the longer side, serves rows and columns. Each line is copied into it
    // first, because pixels are overwritten in place while later windows still need their old
    // values.
    std::vector<QRgb> line(std::size_t(std::max(w, h)));
    auto blurLine = [&](auto pixelAt, int length) {
        for (int k = 0; k < length; ++k)
            line[std::size_t(k)] = *pixelAt(k);
        int sum[4] = {0, 0, 0, 0};
        auto add = [&](int k, int sign) {
            // Pixels beyond the ends count as transparent while the divisor stays at span, so the
            // blur fades out at the border: with radius 1, an opaque first pixel beside another
            // opaque one gets alpha 510 / 3 = 170.
            if (k < 0 || k >= length)
                return;
            const QRgb p = line[std::size_t(k)];
            sum[0] += sign * qAlpha(p);
            sum[1] += sign * qRed(p);
            sum[2] += sign * qGreen(p);
            sum[3] += sign * qBlue(p);
        };
        for (int k = -radius; k <= radius; ++k)
            add(k, 1);
        for (int k = 0; k < length; ++k) {
            *pixelAt(k) = qRgba(sum[1] / span, sum[2] / span, sum[3] / span, sum[0] / span);
            // Slides the window on for the next pixel, so the cost does not grow with the radius:
            // with radius 3 at k = 5, pixel 2 leaves and pixel 9 enters, turning 2..8 into 3..9.
            add(k - radius, -1);
            add(k + radius + 1, 1);
        }
    };
    for (int y = 0; y < h; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        blurLine([row](int x) { return row + x; }, w);
    }
    for (int x = 0; x < w; ++x)
        blurLine([&image, x](int y) { return reinterpret_cast<QRgb *>(image.scanLine(y)) + x; }, h);
}

QColor withOpacity(QColor color, qreal opacity)
{
    // This replaces the colour's own alpha instead of scaling it; the clamp covers an intensity
    // that takes the product beyond 0..1.
    color.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return color;
}

} // namespace

GridGlowPainter::GridGlowPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::NoButton);
}

void GridGlowPainter::setCellCount(int count)
{
    if (count == m_cellCount)
        return;
    m_cellCount = count;
    emit changed();
    update();
}

void GridGlowPainter::setCellSize(qreal size)
{
    if (qFuzzyCompare(size, m_cellSize))
        return;
    m_cellSize = size;
    emit changed();
    update();
}

void GridGlowPainter::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit changed();
    update();
}

void GridGlowPainter::setIntensity(qreal intensity)
{
    if (qFuzzyCompare(intensity, m_intensity))
        return;
    m_intensity = intensity;
    emit changed();
    update();
}

void GridGlowPainter::strokeLines(QPainter &painter, Pass pass, qreal offset) const
{
    const int c = centreLine();
    const int lo = c - 1;
    const int hi = c + 1;
    const qreal side = m_cellCount * m_cellSize;
    auto both = [&](int i, qreal from, qreal to) {
        const qreal at = offset + i * m_cellSize;
        painter.drawLine(QPointF(offset + from, at), QPointF(offset + to, at));
        painter.drawLine(QPointF(at, offset + from), QPointF(at, offset + to));
    };
    if (pass == Pass::grid) {
        // The bound is inclusive because n cells have n + 1 lines.
        for (int i = 0; i <= m_cellCount; ++i)
            if (i != c && i != lo && i != hi)
                both(i, 0, side);
    } else {
        both(lo, lo * m_cellSize, hi * m_cellSize);
        both(hi, lo * m_cellSize, hi * m_cellSize);
    }
}

void GridGlowPainter::paint(QPainter *painter)
{
    if (m_cellCount <= 0 || m_cellSize <= 0)
        return;
    const qreal offset = margin();
    for (const Pass pass : {Pass::grid, Pass::treeBlock}) {
        const qreal factor = pass == Pass::grid ? m_intensity : 1.0;
        // The glow is drawn and blurred at half size: a quarter of the pixels, the same look.
        const QSize glowSize((QSizeF(width(), height()) / 2.0).toSize().expandedTo(QSize(1, 1)));
        QImage glow(glowSize, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, so it has to be cleared before anything is
        // blended onto it.
        glow.fill(Qt::transparent);
        {
            // The inner scope ends this painter before boxBlur writes to the image's pixels
            // directly.
            QPainter glowPainter(&glow);
            glowPainter.setRenderHint(QPainter::Antialiasing);
            // Scaling the painter lets strokeLines use the same item coordinates for both layers;
            // the 7.0 pen becomes 3.5 glow pixels wide.
            glowPainter.scale(0.5, 0.5);
            glowPainter.setPen(QPen(withOpacity(m_color, 0.45 * factor), 7.0, Qt::SolidLine, Qt::FlatCap));
            strokeLines(glowPainter, pass, offset);
        }
        // Three box passes of width 2r + 1 have the variance (4r² + 4r) / 4 = r² + r, which
        // matches the glow's sigma at half size for this r.
        const double sigma = glowSigma / 2.0;
        // Solves r² + r = sigma² for r: sigma 3.5 gives (√50 − 1) / 2 ≈ 3.04, so r = 3, with
        // variance 12 against the wanted 12.25.
        const int radius = std::max(1, int(std::lround((std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0)));
        for (int round = 0; round < 3; ++round)
            boxBlur(glow, radius);
        // Stretches the half-size glow back over the whole item, before the thin lines so that
        // they stay crisp on top.
        painter->drawImage(QRectF(0, 0, width(), height()), glow);

        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(withOpacity(m_color, 0.95 * factor), 1.3, Qt::SolidLine, Qt::FlatCap));
        strokeLines(*painter, pass, offset);
    }
}

} // namespace hortana::presentation
