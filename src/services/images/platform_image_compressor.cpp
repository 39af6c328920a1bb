// JPEG re-encoding of pictures.
#include "services/images/platform_image_compressor.h"

#include "domain/core/logger.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <cmath>
#include <stdexcept>

namespace hortana::services {

QSize PlatformImageCompressor::fittedSize(QSize size, int maxHeight, int maxWidth)
{
    if (size.width() <= maxWidth && size.height() <= maxHeight)
        return size;
    const double s = std::min(double(maxWidth) / size.width(), double(maxHeight) / size.height());
    return {std::max(1, int(std::lround(size.width() * s))), std::max(1, int(std::lround(size.height() * s)))};
}

std::optional<QByteArray> PlatformImageCompressor::compressBytesToJpeg(const QByteArray &image, int maxHeight,
                                                                       int maxWidth, int quality)
{
    try {
        QImage decoded = QImage::fromData(image);
        if (decoded.isNull())
            throw std::runtime_error("the content is no image the codec reads");
        const QSize target = fittedSize(decoded.size(), maxHeight, maxWidth);
        if (target != decoded.size())
            decoded = decoded.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // JPEG has no alpha: transparent parts become white, not black.
        if (decoded.hasAlphaChannel()) {
            QImage flat(decoded.size(), QImage::Format_RGB32);
            flat.fill(Qt::white);
            QPainter painter(&flat);
            painter.drawImage(0, 0, decoded);
            painter.end();
            decoded = flat;
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(quality);
        if (!writer.write(decoded))
            throw std::runtime_error(writer.errorString().toStdString());
        return bytes;
    } catch (const std::exception &error) {
        domain::logger.error(u"PlatformImageCompressor: compression failed"_qs, QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

std::optional<QString> PlatformImageCompressor::compressFileToJpeg(const QString &source, int maxHeight, int maxWidth,
                                                                   const QString &target, int quality)
{
    const QByteArray input = readWholeFile(source);
    const std::optional<QByteArray> output = compressBytesToJpeg(input, maxHeight, maxWidth, quality);
    if (!output)
        return std::nullopt;
    writeFileAtomically(target, *output);
    return target;
}

QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()).toStdString());
    return file.readAll();
}

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        throw std::runtime_error(QStringLiteral("cannot create the folder of %1").arg(path).toStdString());
    QSaveFile file(path);
    // A write cut short (a full disk, a file size limit) shows only in the flush: Qt's
    // commit would still put the torn file in place.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    if (!written)
        file.cancelWriting();
    if (!written || !file.commit())
        throw std::runtime_error(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()).toStdString());
}

} // namespace hortana::services
