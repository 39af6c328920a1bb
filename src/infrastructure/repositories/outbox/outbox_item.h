// One queued operation as the outbox hands it to the replayer.
#pragma once

#include "infrastructure/repositories/outbox/pending_operation.h"

#include <QDateTime>

#include <memory>

namespace hortana::infrastructure {

struct OutboxItem
{
    qint64 id = 0;
    std::shared_ptr<const PendingOperation> operation;
    // Failed attempts stored when the entry was read.
    qint64 attemptCount = 0;
    QDateTime createdAt;
    // The user who queued it.
    QString userId;
};

} // namespace hortana::infrastructure
