// Glows of card icons through an image provider.
#include "presentation/plant_designs/card_glows.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace hortana::presentation {

// Turns an asset picture into a white, blurred silhouette that QML loads by URL. CardGlows::source
// writes the blur and the asset path into the URL, and requestImage takes them apart again, loads
// and scales the picture and hands it to glowOf. margin rounds three sigmas up to whole pixels
// (1.5 gives 5, 0 or less gives 0). Both the canvas and the kernel radius come from it, so the
// blur cannot reach past the canvas.
int CardGlowProvider::margin(double sigma)
{
    return sigma > 0 ? int(std::ceil(3 * sigma)) : 0;
}

QImage CardGlowProvider::glowOf(const QImage &image, double sigma)
{
    const int pad = margin(sigma);
    const int w = image.width() + 2 * pad;
    const int h = image.height() + 2 * pad;
    // A null image needs its own test: with a blur, the padding alone makes w and h positive.
    if (image.isNull() || w <= 0 || h <= 0)
        return {};
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<float> alpha(std::size_t(w) * std::size_t(h), 0.0f);
    for (int y = 0; y < source.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x)
            alpha[std::size_t(y + pad) * std::size_t(w) + std::size_t(x + pad)] = 0.9f * float(qAlpha(line[x]));
    }
    if (pad > 0) {
        // Dividing by the sum makes the weights add up to 1, so the blur spreads the alpha without
        // changing its strength. Sigma 3 gives pad 9 and 19 weights.
        std::vector<float> kernel(std::size_t(2 * pad + 1));
        float sum = 0;
        for (int i = -pad; i <= pad; ++i)
            sum += kernel[std::size_t(i + pad)] = float(std::exp(-double(i * i) / (2 * sigma * sigma)));
        for (float &k : kernel)
            k /= sum;
        // Separable: along the rows, then along the columns.
        std::vector<float> pass(alpha.size(), 0.0f);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float v = 0;
                for (int i = -pad; i <= pad; ++i) {
                    const int sx = x + i;
                    // Samples outside the canvas are skipped and so count as transparent.
                    if (sx >= 0 && sx < w)
                        v += kernel[std::size_t(i + pad)] * alpha[std::size_t(y) * std::size_t(w) + std::size_t(sx)];
                }
                pass[std::size_t(y) * std::size_t(w) + std::size_t(x)] = v;
            }
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float v = 0;
                for (int i = -pad; i <= pad; ++i) {
                    const int sy = y + i;
                    if (sy >= 0 && sy < h)
                        v += kernel[std::size_t(i + pad)] * pass[std::size_t(sy) * std::size_t(w) + std::size_t(x)];
                }
                alpha[std::size_t(y) * std::size_t(w) + std::size_t(x)] = v;
            }
        }
    }
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int a = std::clamp(int(std::lround(alpha[std::size_t(y) * std::size_t(w) + std::size_t(x)])), 0, 255);
            // White, premultiplied.
            line[x] = qRgba(a, a, a, a);
        }
    }
    return out;
}

QImage CardGlowProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // "<sigma>/assets/...": only pictures the app ships are read.
    const qsizetype slash = id.indexOf(u'/');
    bool ok = false;
    const double sigma = slash > 0 ? id.left(slash).toDouble(&ok) : 0.0;
    const QString path = id.mid(slash + 1);
    if (!ok || !std::isfinite(sigma) || sigma < 0 || sigma > 50 || !path.startsWith(u"assets/") || path.contains(u".."))
        return {};
    QImage image(u":/"_qs + path);
    if (image.isNull())
        return {};
    // Scaling comes before the blur, so sigma counts pixels of the scaled picture and the result
    // is larger than requested: width 40 at sigma 3 gives 58.
    if (requestedSize.width() > 0 && requestedSize.height() > 0)
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    else if (requestedSize.width() > 0)
        image = image.scaledToWidth(requestedSize.width(), Qt::SmoothTransformation);
    QImage glow = glowOf(image, sigma);
    if (size)
        *size = glow.size();
    return glow;
}

CardGlows *CardGlows::create(QQmlEngine *engine, QJSEngine *)
{
    // A provider already registered under this id stays; the engine owns the one added here.
    if (engine && !engine->imageProvider(QString::fromLatin1(providerId)))
        engine->addImageProvider(QString::fromLatin1(providerId), new CardGlowProvider);
    return new CardGlows;
}

QString CardGlows::source(const QString &path, double sigma) const
{
    const QString trimmed = path.trimmed();
    // Written as !(sigma > 0) so that NaN is refused too.
    if (!trimmed.startsWith(u"assets/") || !(sigma > 0))
        return {};
    return u"image://"_qs + QString::fromLatin1(providerId) + u"/"_qs + QString::number(sigma) + u"/"_qs + trimmed;
}

} // namespace hortana::presentation
