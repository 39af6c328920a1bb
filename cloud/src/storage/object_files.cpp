// Object bytes on disk.
#include "storage/object_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace hortana::cloud {

ObjectFiles::ObjectFiles(QString dataDir)
    : m_root(std::move(dataDir))
{
}

std::unique_ptr<QSaveFile> ObjectFiles::stage(const ObjectPath &path, const QByteArray &bytes) const
{
    const QString target = path.filePath(m_root);
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        throw std::runtime_error("cannot create the object's folder");
    auto file = std::make_unique<QSaveFile>(target);
    if (!file->open(QIODevice::WriteOnly) || file->write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the object's file");
    return file;
}

std::optional<QByteArray> ObjectFiles::read(const ObjectPath &path) const
{
    QFile file(path.filePath(m_root));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void ObjectFiles::remove(const QList<ObjectPath> &paths) const
{
    for (const ObjectPath &path : paths) {
        QFile::remove(path.filePath(m_root));
        const QString bucketDir = QDir::cleanPath(QDir(m_root).absoluteFilePath(path.bucket));
        QDir dir = QFileInfo(path.filePath(m_root)).absoluteDir();
        // rmdir fails on a folder that still holds something, which ends the walk.
        while (QDir::cleanPath(dir.absolutePath()) != bucketDir && dir.rmdir(dir.absolutePath()) && dir.cdUp()) {
        }
    }
}

} // namespace hortana::cloud
