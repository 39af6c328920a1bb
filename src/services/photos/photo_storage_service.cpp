// The note photo folder.
#include "services/photos/photo_storage_service.h"

#include "domain/core/logger.h"
#include "services/photos/local_files.h"

#include <QDir>
#include <QSet>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace hortana::services {

// Keeps note photos in one folder below the documents folder: copies originals in, counts and
// measures the files, deletes them, and formats sizes for display. Counting, measuring and
// clearing share plainFiles, so they agree on which files belong. The object holds nothing but the
// folder path, and each call looks at the disk anew. Clearing removes files only; paths recorded
// elsewhere are not updated here.
QString formatBytes(qint64 bytes)
{
    if (bytes <= 0)
        return u"0 B"_qs;
    static const char *const units[] = {"B", "KB", "MB", "GB"};
    double value = double(bytes);
    int divisions = 0;
    // 1023 stays "1023 B" and 1536 becomes "1.5 KB". Three divisions are the limit, the last index
    // of units, so larger values simply grow in GB.
    while (value >= 1024 && divisions < 3) {
        value /= 1024;
        ++divisions;
    }
    return u"%1 %2"_qs.arg(QString::number(value, 'f', divisions == 0 ? 0 : 1), QLatin1String(units[divisions]));
}

PhotoStorageService::PhotoStorageService(QString documentsDir)
    : m_folder(QDir(documentsDir).filePath(u"note_photos"_qs))
{
}

QString PhotoStorageService::persistOriginal(const QString &photoId, const QString &sourcePath) const
{
    if (!QFileInfo(sourcePath).isFile())
        throw std::runtime_error("persistOriginal: source file does not exist");
    if (!QDir().mkpath(m_folder))
        throw std::runtime_error("persistOriginal: the note photo folder cannot be created");
    const QString name = QFileInfo(sourcePath).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // Position -1 means no dot and 0 a name such as ".jpg"; both count as having no extension,
    // while "IMG.JPG" gives ".jpg".
    const QString extension = dot <= 0 ? QString() : name.mid(dot).toLower();
    const auto fileName = safeFileName(photoId + extension);
    // The empty id needs its own test, because with an extension it would still form a plain name
    // such as ".jpg".
    if (photoId.isEmpty() || !fileName)
        throw std::runtime_error("persistOriginal: the photo id is no plain file name");
    const QString target = QDir(m_folder).filePath(*fileName);
    // QFile::copy refuses an existing target, so an earlier copy for the same name has to go
    // first.
    QFile::remove(target);
    if (!QFile::copy(sourcePath, target))
        throw std::runtime_error("persistOriginal: the copy failed");
    domain::logger.debug(u"PhotoStorage: persisted original %1 (%2KB) → %3"_qs.arg(
        photoId, QString::number(QFileInfo(target).size() / 1024.0, 'f', 1), target));
    return target;
}

bool PhotoStorageService::exists(const std::optional<QString> &path)
{
    if (!path || path->isEmpty())
        return false;
    // isFile is false for a folder, so a path naming one does not count as a photo.
    return QFileInfo(*path).isFile();
}

namespace {

// The plain files directly in the folder: no folders, no links.
QFileInfoList plainFiles(const QString &folder)
{
    QFileInfoList files;
    for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // QDir::Files also lists links to files, and QDir::System can add special entries such as
        // pipes, so both are sorted out here.
        if (!info.isSymLink() && info.isFile())
            files.append(info);
    }
    return files;
}

} // namespace

int PhotoStorageService::fileCount() const
{
    return int(plainFiles(m_folder).size());
}

qint64 PhotoStorageService::totalUsedBytes() const
{
    qint64 total = 0;
    for (const QFileInfo &info : plainFiles(m_folder))
        total += info.size();
    return total;
}

qint64 PhotoStorageService::clearAllOriginals() const
{
    // With nothing to keep, all files that plainFiles lists are up for deletion.
    return clearOriginalsExcept({}).bytesFreed;
}

PhotoStorageService::Cleared PhotoStorageService::clearOriginalsExcept(const QStringList &keep) const
{
    Cleared cleared;
    if (!QDir(m_folder).exists())
        return cleared;
    QSet<QString> kept;
    // Both sides of the comparison go through absoluteFilePath, so a relative path in keep matches
    // too, resolved against the working directory. Links are not followed.
    for (const QString &path : keep)
        kept.insert(QFileInfo(path).absoluteFilePath());
    for (const QFileInfo &info : plainFiles(m_folder)) {
        if (kept.contains(info.absoluteFilePath())) {
            ++cleared.kept;
            continue;
        }
        // Taken before the removal, since afterwards there is no file left to measure.
        const qint64 length = info.size();
        QFile file(info.filePath());
        // A file that can't be deleted is logged and appears in neither bytesFreed nor kept; the
        // loop goes on with the next.
        if (file.remove())
            cleared.bytesFreed += length;
        else
            domain::logger.debug(u"PhotoStorage clearAll: failed to delete %1: %2"_qs.arg(info.filePath(), file.errorString()));
    }
    domain::logger.debug(
        u"PhotoStorage cleared: %1MB freed"_qs.arg(QString::number(cleared.bytesFreed / 1024.0 / 1024.0, 'f', 1)));
    return cleared;
}

} // namespace hortana::services
