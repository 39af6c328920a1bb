// File names and paths of the app's own photo folders: names built from cloud
// ids stay single names inside their folder, and local references are opened
// only inside the app's data folder.
#pragma once

#include <QString>

#include <optional>

namespace hortana::services {

// `name` when it is one plain file name (no separator, no drive, not "." or "..",
// no control character); else nothing.
[[nodiscard]] std::optional<QString> safeFileName(const QString &name);

// `name` made one plain file name: separators, drive colons and control characters
// become "_", and a name that would be empty, "." or ".." becomes "_".
[[nodiscard]] QString toPlainFileName(const QString &name);

// The extension of the last segment of a storage path, dot included ("" without
// one); an extension that is not letters and digits counts as none.
[[nodiscard]] QString storageExtension(const QString &storagePath);

// "<folder>/<id><extension of remotePath, else .jpg>", or nothing when the id
// would not make a plain file name.
[[nodiscard]] std::optional<QString> cachedPhotoPath(const QString &folder, const QString &id, const QString &remotePath);

// True when `path` names a place at or below `folder`, symbolic links resolved.
[[nodiscard]] bool isInsideFolder(const QString &path, const QString &folder);

} // namespace hortana::services
