// The one-time reset of outdated local databases.
#include "app/startup/database_reset.h"

#include "application/preferences/user_preferences.h"

#include <QDir>
#include <QFile>

namespace hortana::app {

bool resetDriftDbIfNeeded(application::UserPreferences &preferences, const QString &documentsDir)
{
    // With a stored 0 the reset goes on, since 0 is below 19; with 19 it stops here and touches no
    // file.
    if (preferences.getDatabaseResetMarker() >= databaseResetMarker)
        return false;
    const bool deleted = !deleteDatabaseFiles(documentsDir).removed.isEmpty();
    // Stored even when no file was found, so a database created afterwards is not deleted at the
    // next start.
    preferences.setDatabaseResetMarker(databaseResetMarker);
    return deleted;
}

DatabaseFileRemoval deleteDatabaseFiles(const QString &documentsDir)
{
    const QDir dir(documentsDir);
    DatabaseFileRemoval removal;
    // The empty suffix is the database itself; the rest are SQLite's side files, which must not be
    // left for a new database of the same name.
    for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString path = dir.filePath(u"db.sqlite"_qs + QLatin1String(suffix));
        if (!QFile::exists(path))
            continue;
        QFile file(path);
        if (file.remove())
            removal.removed << path;
        else if (removal.failure.isEmpty())
            removal.failure = path + u": "_qs + file.errorString();
    }
    return removal;
}

} // namespace hortana::app
