// The compression ladder for uploaded photos.
#include "services/images/image_compression_helper.h"

#include "domain/core/logger.h"
#include "services/images/platform_image_compressor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <stdexcept>

namespace hortana::services {

std::optional<QString> ImageCompressionHelper::compressImage(const QString &source, int largestEdge, int targetKb,
                                                             int minWidth, int minHeight) const
{
    const qint64 targetBytes = qint64(targetKb) * 1024;
    const QString output = QDir(m_tempDir).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + u".jpg"_qs);
    const qint64 sourceLength = QFileInfo(source).size();
    // A large-edged request on a file already small enough keeps its bytes.
    if (largestEdge >= 2000 && QFileInfo(source).isFile() && sourceLength <= targetBytes) {
        QFile::remove(output);
        if (QFile::copy(source, output))
            return output;
    }
    int width = largestEdge;
    int height = largestEdge;
    int quality = 90;
    while (quality >= 20 && width >= minWidth && height >= minHeight) {
        try {
            const auto file = PlatformImageCompressor::compressFileToJpeg(source, height, width, output, quality);
            if (file && QFileInfo(*file).size() <= targetBytes)
                return file;
        } catch (const std::exception &error) {
            domain::logger.debug(u"Error compressing image at quality %1: %2"_qs.arg(quality).arg(QString::fromUtf8(error.what())));
        }
        width = int(width * 0.85);
        height = int(height * 0.85);
        quality -= 10;
    }
    try {
        const auto file = PlatformImageCompressor::compressFileToJpeg(source, 600, 600, output, 10);
        if (file && QFileInfo(*file).size() <= 2 * targetBytes)
            return file;
    } catch (const std::exception &error) {
        domain::logger.debug(u"Error during fallback compression: "_qs + QString::fromUtf8(error.what()));
    }
    // A rejected attempt is no result: it does not stay behind in the temporary folder.
    QFile::remove(output);
    return std::nullopt;
}

QString ImageCompressionHelper::compressImageToJpeg(const QString &source) const
{
    // Only the name part of the source: the result stays inside the temporary folder.
    const QString target = QDir(m_tempDir).filePath(QFileInfo(source).fileName() + u"_compressed.jpg"_qs);
    const auto file = PlatformImageCompressor::compressFileToJpeg(source, 1024, 1024, target, 80);
    if (!file)
        throw std::runtime_error("Failed to compress image.");
    return *file;
}

} // namespace hortana::services
