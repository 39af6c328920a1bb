// The outbox: operations made offline, waiting to be replayed at the cloud. Each entry
// names the user who queued it; an entry that cannot be read back is set aside, not lost.
#pragma once

#include "infrastructure/db/table_macros.h"

#define HORTANA_PENDING_OPS_COLUMNS(X)                                        \
    X(id, "id", IntegerColumn, NotNull, autoIncrementKey())                   \
    X(opType, "op_type", TextColumn, NotNull, plain())                        \
    X(payloadJson, "payload_json", TextColumn, NotNull, plain())              \
    X(attemptCount, "attempt_count", IntegerColumn, NotNull, dflt("0"))       \
    X(createdAt, "created_at", DateTimeColumn, NotNull, plain())              \
    X(lastAttemptAt, "last_attempt_at", DateTimeColumn, Nullable, plain())    \
    X(lastError, "last_error", TextColumn, Nullable, plain())               \
    X(userId, "user_id", TextColumn, Nullable, plain())                       \
    X(setAsideAt, "set_aside_at", DateTimeColumn, Nullable, plain())

namespace hortana::infrastructure::db {

HORTANA_DB_DECLARE_ROW(PendingOp, HORTANA_PENDING_OPS_COLUMNS)
HORTANA_DB_DECLARE_COMPANION(PendingOpsCompanion, PendingOp, HORTANA_PENDING_OPS_COLUMNS)
HORTANA_DB_DECLARE_TABLE(PendingOpsTable, PendingOp, PendingOpsCompanion, HORTANA_PENDING_OPS_COLUMNS)

// created_at holds whole seconds, so entries queued within one second tie: the id,
// which only grows, keeps them in the order they were queued.
inline const QString outboxOrder = QStringLiteral("\"created_at\" ASC, \"id\" ASC");

} // namespace hortana::infrastructure::db
