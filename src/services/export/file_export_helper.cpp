// The export folder and unique file names.
#include "services/export/file_export_helper.h"

#include "domain/core/logger.h"
#include "services/photos/local_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace hortana::services {

// Decides where exports are stored and gives each one a file of its own. writeNewFile asks
// getUniqueFilePath for a free name, then creates that file exclusively, and starts over when
// another writer took the name in between. The overload for bytes only wraps the one with a
// callback, so retrying and cleaning up happen in one place. The folder is passed in by the
// caller, usually from getExportFolder, and is not created while writing.
QString FileExportHelper::appDocumentsFolder()
{
    // The data folder already holds the app's name twice, as organisation and application.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QCoreApplication::applicationName().isEmpty() ? u"Hortana"_qs : QCoreApplication::applicationName());
}

QString FileExportHelper::getExportFolder(const QString &documentsDir)
{
    const QString folder = QDir(documentsDir).filePath(u"exports"_qs);
    if (QDir(folder).exists()) {
        domain::logger.debug(u"Export directory exists: "_qs + folder);
    } else {
        QDir().mkpath(folder);
        domain::logger.debug(u"Export directory created: "_qs + folder);
    }
    return folder;
}

QString FileExportHelper::getUniqueFilePath(const QString &requestedName, const QString &folder)
{
    // Names come from user and cloud texts (garden names): they stay one file in the folder.
    const QString fileName = toPlainFileName(requestedName);
    const QDir dir(folder);
    // Only the last dot counts: "plan.v2.pdf" splits into "plan.v2" and ".pdf", so the next free
    // name is "plan.v2_1.pdf". Without a dot the number goes at the end.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString base = dot < 0 ? fileName : fileName.left(dot);
    const QString extension = dot < 0 ? QString() : fileName.mid(dot);
    QString candidate = dir.filePath(fileName);
    // A folder of that name is no file: only files are in the way.
    for (int n = 1; QFileInfo(candidate).isFile(); ++n)
        candidate = dir.filePath(base + u"_"_qs + QString::number(n) + extension);
    domain::logger.debug(u"Resolved unique file path: "_qs + candidate);
    return candidate;
}

std::expected<QString, QString> FileExportHelper::writeNewFile(const QString &fileName, const QString &folder,
                                                               const QByteArray &bytes)
{
    return writeNewFile(fileName, folder, [&bytes](QFile &file) -> std::expected<void, QString> {
        // Flushing here brings out errors of buffered data while they can still be reported; a
        // short write counts as a failure too.
        if (file.write(bytes) != bytes.size() || !file.flush())
            return std::unexpected(file.errorString());
        return {};
    });
}

std::expected<QString, QString> FileExportHelper::writeNewFile(
    const QString &fileName, const QString &folder, const std::function<std::expected<void, QString>(QFile &)> &write)
{
    constexpr int attempts = 20;
    QString error;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const QString path = getUniqueFilePath(fileName, folder);
        QFile file(path);
        // NewOnly makes opening fail when the file already exists, which closes the gap between
        // finding a free name and creating it.
        if (!file.open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
            error = file.errorString();
            // Something stands at the path now, so another name is worth a try. Otherwise the
            // cause lies elsewhere, such as a missing folder, and a new name would not help.
            if (QFileInfo::exists(path))
                continue;
            break;
        }
        if (const std::expected<void, QString> written = write(file); !written) {
            error = written.error();
            file.close();
            file.remove();
            break;
        }
        file.close();
        return path;
    }
    return std::unexpected(error);
}

} // namespace hortana::services
