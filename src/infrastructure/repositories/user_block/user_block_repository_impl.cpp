// The blocked-users list over the block data source.
#include "infrastructure/repositories/user_block/user_block_repository_impl.h"

#include "domain/core/db_failure.h"

namespace hortana::infrastructure {

// Passes the block list calls on to the data source and turns the standard exceptions it throws
// into failures. Callers therefore check the returned result instead of catching, and the
// exception's text becomes the failure's message. Nothing is cached here: each call goes to the
// data source again.
QCoro::Task<domain::Result<QStringList>> UserBlockRepositoryImpl::getBlockedUserIds()
{
    try {
        co_return co_await m_dataSource.getBlockedUserIds();
    } catch (const std::exception &error) {
        co_return domain::fail<domain::UnexpectedWithMessageFailure>(QString::fromUtf8(error.what()));
    }
}

QCoro::Task<domain::UnitResult> UserBlockRepositoryImpl::unblockUser(QString blockedUserId)
{
    try {
        co_await m_dataSource.unblockUser(blockedUserId);
        co_return domain::unit;
    } catch (const std::exception &error) {
        co_return domain::fail<domain::UnexpectedWithMessageFailure>(QString::fromUtf8(error.what()));
    }
}

QCoro::Task<domain::UnitResult> UserBlockRepositoryImpl::blockUser(QString blockedUserId, bool isReported, bool isSpam)
{
    try {
        const BlockUserResult result = co_await m_dataSource.blockUser(blockedUserId, isReported, isSpam);
        // A refusal arrives as an ordinary answer, not as an exception, so it is checked
        // separately; a refusal without a message gives a failure with empty text.
        if (result.success)
            co_return domain::unit;
        co_return domain::fail<domain::UnexpectedWithMessageFailure>(result.message.value_or(QString()));
    } catch (const std::exception &error) {
        co_return domain::fail<domain::UnexpectedWithMessageFailure>(QString::fromUtf8(error.what()));
    }
}

} // namespace hortana::infrastructure
