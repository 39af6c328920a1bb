// The app's own temporary folder, removed at the end of the process.
#include "services/device/temporary_folder.h"

#include "domain/core/logger.h"

#include <QDir>
#include <QTemporaryDir>

namespace hortana::services {

QString temporaryFolder()
{
    static const QTemporaryDir folder(QDir(QDir::tempPath()).filePath(u"hortana-XXXXXX"_qs));
    if (folder.isValid())
        return folder.path();
    static const bool logged = [] {
        domain::logger.warning(u"No temporary folder of its own: temporary files go to "_qs + QDir::tempPath());
        return true;
    }();
    (void)logged;
    return QDir::tempPath();
}

} // namespace hortana::services
