// Bringing a photo under a target file size before it is uploaded.
#pragma once

#include "services/device/temporary_folder.h"

#include <QString>

#include <optional>

namespace hortana::services {

class ImageCompressionHelper final
{
public:
    // The application's standard photo limits.
    static constexpr int standardEdge = 1024;
    static constexpr int standardTargetKb = 350;

    // Results are written to `tempDir` (the app's own temporary folder by default).
    ImageCompressionHelper() : ImageCompressionHelper(temporaryFolder()) {}
    explicit ImageCompressionHelper(QString tempDir) : m_tempDir(std::move(tempDir)) {}

    // A JPEG of at most `targetKb` KB: falling qualities (90, 80, ...) on edges shrinking
    // by 0.85 each attempt, while the quality is at least 20 and the edges at least the
    // minimums; then one coarse 600 px, quality 10 try accepted up to twice the target.
    // Nothing when no attempt fits (also for a file that is no image).
    [[nodiscard]] std::optional<QString> compressImage(const QString &source, int largestEdge, int targetKb,
                                                       int minWidth = 300, int minHeight = 300) const;
    [[nodiscard]] std::optional<QString> compressUserPhoto(const QString &source) const
    {
        return compressImage(source, standardEdge, standardTargetKb);
    }

    // The fixed conversion of photos sent to plant identification: at most 1024 × 1024 at
    // quality 80, written as "<source file name>_compressed.jpg". Throws
    // std::runtime_error("Failed to compress image.") for content that does not decode.
    [[nodiscard]] QString compressImageToJpeg(const QString &source) const;

private:
    QString m_tempDir;
};

} // namespace hortana::services
