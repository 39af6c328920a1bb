// The like writes comments and gardens share: insert once, delete own.
#pragma once

#include "domain/core/result.h"
#include "infrastructure/cloud/cloud_service.h"

namespace hortana::infrastructure::like_rows {

// Inserts (session user, target) into `table`; a duplicate ("23505") is a
// success. Failures carry the service's text (UnexpectedWithMessageFailure).
[[nodiscard]] QCoro::Task<domain::UnitResult> like(CloudService &cloud, QString table, QString targetColumn,
                                                   qint64 targetId);
[[nodiscard]] QCoro::Task<domain::UnitResult> unlike(CloudService &cloud, QString table, QString targetColumn,
                                                     qint64 targetId);

} // namespace hortana::infrastructure::like_rows
