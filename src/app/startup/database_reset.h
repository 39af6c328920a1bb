// The one-time reset of local databases written by schema versions the app
// no longer upgrades.
#pragma once

#include <QString>
#include <QStringList>

namespace hortana::application {
class UserPreferences;
}

namespace hortana::app {

// The marker stored once the reset ran; it is independent of the schema version.
inline constexpr qint64 databaseResetMarker = 19;

// What deleting the database files did: the paths removed, and the first failure.
struct DatabaseFileRemoval
{
    QStringList removed;
    QString failure;
};

// Deletes "db.sqlite" and its "-wal", "-shm" and "-journal" files in `documentsDir`, those
// that exist; a file that stays is named in `failure`.
DatabaseFileRemoval deleteDatabaseFiles(const QString &documentsDir);

// When the stored marker is below 19 (missing counts as 0), deletes
// "db.sqlite" (and its journal files) in `documentsDir`, then stores 19.
// Returns true when a file was deleted. Runs before the database first opens.
bool resetDriftDbIfNeeded(application::UserPreferences &preferences, const QString &documentsDir);

} // namespace hortana::app
