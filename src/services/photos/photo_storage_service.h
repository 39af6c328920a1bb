// The local folder of note photos: kept originals and downloaded copies of
// remote photos, their count, their size and clearing them.
#pragma once

#include <QString>

#include <optional>

namespace hortana::services {

// "0 B" up to 0; else B, KB, MB or GB (no unit beyond), one decimal once divided.
[[nodiscard]] QString formatBytes(qint64 bytes);

class PhotoStorageService final
{
public:
    // The folder is "note_photos" under `documentsDir`.
    explicit PhotoStorageService(QString documentsDir);

    [[nodiscard]] QString folder() const { return m_folder; }

    // Copies a picked image to "<photo id><source extension in lower case>" in the folder
    // and gives the new path. Throws std::runtime_error("persistOriginal: source file does
    // not exist") for a missing source, and on a refused copy or folder.
    [[nodiscard]] QString persistOriginal(const QString &photoId, const QString &sourcePath) const;
    // Whether a file exists at the path; false for no path or an empty one.
    [[nodiscard]] static bool exists(const std::optional<QString> &path);
    // Files directly in the folder (no folders, no links); 0 without a folder.
    [[nodiscard]] int fileCount() const;
    [[nodiscard]] qint64 totalUsedBytes() const;
    // Deletes every file directly in the folder and gives the bytes freed; a file that
    // cannot be deleted stays and is not counted.
    [[nodiscard]] qint64 clearAllOriginals() const;
    struct Cleared
    {
        qint64 bytesFreed = 0;
        // Files of the folder left as they were because they were to be kept.
        int kept = 0;
    };
    // As clearAllOriginals, but the files at `keep` (paths as the app stored them) stay.
    [[nodiscard]] Cleared clearOriginalsExcept(const QStringList &keep) const;

private:
    QString m_folder;
};

} // namespace hortana::services
