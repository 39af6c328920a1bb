// The users the signed-in user has blocked, and blocking one.
#pragma once

#include "domain/core/result.h"

#include <QCoroTask>

#include <QStringList>

namespace hortana::domain {

class UserBlockRepository
{
public:
    virtual ~UserBlockRepository() = default;

    [[nodiscard]] virtual QCoro::Task<Result<QStringList>> getBlockedUserIds() = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> unblockUser(QString blockedUserId) = 0;
    // A refusal of the cloud is a failure carrying its message.
    [[nodiscard]] virtual QCoro::Task<UnitResult> blockUser(QString blockedUserId, bool isReported, bool isSpam) = 0;
};

} // namespace hortana::domain
