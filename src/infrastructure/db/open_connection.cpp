// Opening the app's database file.
#include "infrastructure/db/open_connection.h"

#include "infrastructure/db/schema.h"

#include <QDir>
#include <QFile>

namespace hortana::infrastructure::db {

bool resetDriftDbIfNeeded(const ResetMarkerStore &store, const QString &filePath)
{
    const int stored = store.read ? store.read().value_or(0) : 0;
    if (stored > resetMarker - 1) {
        return false;
    }
    bool deleted = false;
    if (QFile::exists(filePath)) {
        deleted = QFile::remove(filePath);
        // SQLite's side files belong to the deleted database, not to the next one.
        QFile::remove(filePath + QStringLiteral("-journal"));
        QFile::remove(filePath + QStringLiteral("-wal"));
        QFile::remove(filePath + QStringLiteral("-shm"));
    }
    if (store.write) {
        store.write(resetMarker);
    }
    return deleted;
}

std::unique_ptr<DatabaseExecutor> openConnection(const QString &documentsDir, std::optional<ResetMarkerStore> reset)
{
    const QString path = QDir(documentsDir).filePath(databaseFileName);
    ExecutorOptions options;
    options.path = path;
    if (reset) {
        options.beforeOpen = [store = *reset, path] { resetDriftDbIfNeeded(store, path); };
    }
    options.beforeOpen = [documentsDir, previous = std::move(options.beforeOpen)] {
        QDir().mkpath(documentsDir);
        if (previous) {
            previous();
        }
    };
    options.openRoutine = [](SqliteConnection &connection) { openSchema(connection); };
    return std::make_unique<DatabaseExecutor>(std::move(options));
}

} // namespace hortana::infrastructure::db
