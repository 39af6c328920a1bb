// Opening the app's database file "db.sqlite" in the documents folder.
#pragma once

#include "infrastructure/db/database_executor.h"

#include <functional>
#include <memory>

namespace hortana::infrastructure::db {

inline const QString databaseFileName = QStringLiteral("db.sqlite");

// An executor over "db.sqlite" in documentsDir, opened on its first job on its own
// thread. beforeOpen (the start-up reset of outdated files) runs on that thread first,
// so it has finished before the file is opened and any statement reaches it.
[[nodiscard]] std::unique_ptr<DatabaseExecutor> openConnection(const QString &documentsDir,
                                                               std::function<void()> beforeOpen = {});

} // namespace hortana::infrastructure::db
