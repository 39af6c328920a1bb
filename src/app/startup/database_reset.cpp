// The one-time reset of outdated local databases.
#include "app/startup/database_reset.h"

#include "application/preferences/user_preferences.h"

#include <QDir>
#include <QFile>

namespace hortana::app {

bool resetDriftDbIfNeeded(application::UserPreferences &preferences, const QString &documentsDir)
{
    if (preferences.getDatabaseResetMarker() >= databaseResetMarker)
        return false;
    const QDir dir(documentsDir);
    bool deleted = false;
    for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString path = dir.filePath(u"db.sqlite"_qs + QLatin1String(suffix));
        if (QFile::exists(path))
            deleted = QFile::remove(path) || deleted;
    }
    preferences.setDatabaseResetMarker(databaseResetMarker);
    return deleted;
}

} // namespace hortana::app
