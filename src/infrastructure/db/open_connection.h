// Opening the app's database file, and the start-up reset of files from before version 19.
#pragma once

#include "infrastructure/db/database_executor.h"

#include <functional>
#include <memory>
#include <optional>

namespace hortana::infrastructure::db {

inline const QString databaseFileName = QStringLiteral("db.sqlite");
inline const QString resetMarkerKey = QStringLiteral("drift_schema_version");
inline constexpr int resetMarker = 19;

// Where the reset keeps its marker (the preference "drift_schema_version").
struct ResetMarkerStore {
    std::function<std::optional<int>()> read;
    std::function<void(int)> write;
};

// Deletes the file when the stored marker is 18 or less (missing counts as 0), then
// stores 19; otherwise does nothing. Returns whether it deleted the file.
bool resetDriftDbIfNeeded(const ResetMarkerStore &store, const QString &filePath);

// An executor over "db.sqlite" in documentsDir: opened on its first job, on its own
// thread, after the start-up reset (when given) has finished and before any statement.
[[nodiscard]] std::unique_ptr<DatabaseExecutor> openConnection(const QString &documentsDir,
                                                               std::optional<ResetMarkerStore> reset = {});

} // namespace hortana::infrastructure::db
