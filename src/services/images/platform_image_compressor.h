// Decode an image, shrink it into a bounding box and encode it as JPEG.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

namespace hortana::services {

class PlatformImageCompressor final
{
public:
    // The encoded JPEG, or nothing for content that does not decode.
    [[nodiscard]] static std::optional<QByteArray> compressBytesToJpeg(const QByteArray &image, int maxHeight,
                                                                       int maxWidth, int quality);
    // Reads the whole source and writes the JPEG to `target` (parents created, an
    // earlier file replaced); nothing when the content does not decode. Read and
    // write failures throw std::runtime_error.
    [[nodiscard]] static std::optional<QString> compressFileToJpeg(const QString &source, int maxHeight, int maxWidth,
                                                                   const QString &target, int quality);

    // The size an image of `size` is encoded at inside the box: unchanged when it
    // fits, else scaled by the tighter side's ratio and rounded; never enlarged.
    [[nodiscard]] static QSize fittedSize(QSize size, int maxHeight, int maxWidth);
};

// Reads a whole file; throws std::runtime_error when it cannot.
[[nodiscard]] QByteArray readWholeFile(const QString &path);
// Writes `bytes` to `path` through a temporary file renamed at the end, so a
// crash never leaves a truncated file under the final name; parents are
// created. Throws std::runtime_error when the disk refuses.
void writeFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace hortana::services
