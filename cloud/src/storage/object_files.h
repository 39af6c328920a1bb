// The bytes of stored objects on the server's disk, one file per object
// under "<data folder>/<bucket>/<name>".
#pragma once

#include "storage/object_path.h"

#include <QByteArray>
#include <QList>
#include <QSaveFile>

#include <memory>
#include <optional>

namespace hortana::cloud {

class ObjectFiles final
{
public:
    explicit ObjectFiles(QString dataDir);

    // Writes `bytes` beside the object's file; the object changes only when the
    // caller commits the returned file (after its database row is committed).
    // Throws std::runtime_error when the disk refuses.
    [[nodiscard]] std::unique_ptr<QSaveFile> stage(const ObjectPath &path, const QByteArray &bytes) const;
    [[nodiscard]] std::optional<QByteArray> read(const ObjectPath &path) const;
    // Removes the files and the folders they leave empty (never the bucket's own folder).
    void remove(const QList<ObjectPath> &paths) const;

private:
    QString m_root;
};

} // namespace hortana::cloud
