// Asset pictures drawn in grey through an image provider.
#include "presentation/plant_editors/grey_icons.h"

#include <cmath>

namespace hortana::presentation {

QImage GreyIconProvider::greyed(const QImage &image)
{
    // Weights apply to the straight colour, so the picture is read without premultiplied alpha.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb pixel = line[x];
            const int luma = static_cast<int>(std::lround(0.2126 * qRed(pixel) + 0.7152 * qGreen(pixel)
                                                          + 0.0722 * qBlue(pixel)));
            line[x] = qRgba(luma, luma, luma, qAlpha(pixel));
        }
    }
    return out;
}

QImage GreyIconProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // Only pictures the app ships are read, never a file named by the caller.
    if (!id.startsWith(u"assets/") || id.contains(u".."))
        return {};
    QImage image(u":/"_qs + id);
    if (image.isNull())
        return {};
    if (requestedSize.width() > 0 && requestedSize.height() > 0)
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = image.size();
    return greyed(image);
}

GreyIcons *GreyIcons::create(QQmlEngine *engine, QJSEngine *)
{
    if (engine && !engine->imageProvider(QString::fromLatin1(providerId)))
        engine->addImageProvider(QString::fromLatin1(providerId), new GreyIconProvider);
    return new GreyIcons;
}

QString GreyIcons::source(const QString &path) const
{
    const QString trimmed = path.trimmed();
    if (!trimmed.startsWith(u"assets/"))
        return {};
    return u"image://"_qs + QString::fromLatin1(providerId) + u"/"_qs + trimmed;
}

} // namespace hortana::presentation
