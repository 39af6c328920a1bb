// The users the signed-in user has blocked.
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
};

} // namespace hortana::domain
