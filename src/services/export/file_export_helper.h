// The export folder and free file names in it, so an export never
// overwrites an earlier one.
#pragma once

#include <QByteArray>
#include <QString>

#include <expected>
#include <functional>

class QFile;

namespace hortana::services {

class FileExportHelper final
{
public:
    // The app's documents folder, where a file manager shows what the app wrote: the
    // user's documents folder under the app's name.
    [[nodiscard]] static QString appDocumentsFolder();

    // "exports" under `documentsDir`, created with missing parents when needed.
    [[nodiscard]] static QString getExportFolder(const QString &documentsDir);

    // A path in `folder` at which no file exists yet: the name itself, else
    // "<base>_<n><extension>" for n = 1, 2, ... (the extension from the last dot).
    // A name with separators or one of "", ".", ".." is first made one plain name.
    // Nothing is reserved: a writer that must not overwrite opens the path
    // exclusively and asks again when it lost a race.
    [[nodiscard]] static QString getUniqueFilePath(const QString &fileName, const QString &folder);

    // Writes `bytes` to a new file at a free path for `fileName` in `folder`, opened only
    // where no file stands, so a racing export never overwrites another; the path, or
    // the error text (a half-written file is removed).
    [[nodiscard]] static std::expected<QString, QString> writeNewFile(const QString &fileName, const QString &folder,
                                                                      const QByteArray &bytes);
    // The same with `write` filling the new file, open for reading and writing.
    [[nodiscard]] static std::expected<QString, QString> writeNewFile(
        const QString &fileName, const QString &folder, const std::function<std::expected<void, QString>(QFile &)> &write);
};

} // namespace hortana::services
