// Opening the app's database file.
#include "infrastructure/db/open_connection.h"

#include "infrastructure/db/schema.h"

#include <QDir>

namespace hortana::infrastructure::db {

std::unique_ptr<DatabaseExecutor> openConnection(const QString &documentsDir, std::function<void()> beforeOpen)
{
    ExecutorOptions options;
    options.path = QDir(documentsDir).filePath(databaseFileName);
    options.beforeOpen = [documentsDir, beforeOpen = std::move(beforeOpen)] {
        if (beforeOpen) {
            beforeOpen();
        }
        QDir().mkpath(documentsDir);
    };
    options.openRoutine = [](SqliteConnection &connection) {
        // A write-ahead log: one sync per commit instead of a journal file made,
        // synced and removed for each; readers no longer wait for writers.
        connection.execute(QStringLiteral("PRAGMA journal_mode = WAL;"));
        openSchema(connection);
    };
    return std::make_unique<DatabaseExecutor>(std::move(options));
}

} // namespace hortana::infrastructure::db
