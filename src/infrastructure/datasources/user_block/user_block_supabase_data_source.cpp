// The signed-in user's blocks of other users, in the cloud table "user_blocks".
#include "infrastructure/datasources/user_block/user_block_supabase_data_source.h"

#include "domain/core/db_time.h"
#include "domain/core/logger.h"
#include "domain/core/map_reader.h"

namespace hortana::infrastructure {

using Json = CloudService::Json;

namespace {

const QString BlocksTable = QStringLiteral("user_blocks");

// Built outside the coroutine: g++ 12 rejects braced JSON literals inside one.
Json blockRow(const QString &blockerId, const QString &blockedId, bool isSpam, bool isReported)
{
    return Json{{"blocker_id", blockerId.toStdString()},
                {"blocked_id", blockedId.toStdString()},
                {"is_spam", isSpam},
                {"is_reported", isReported},
                {"created_at", domain::DbTime::nowIso().toStdString()}};
}

} // namespace

QString UserBlockSupabaseDataSource::requireUserId() const
{
    const std::optional<CloudSession> session = m_cloud.auth().currentSession();
    if (!session || session->user.id.isEmpty()) {
        domain::logger.error(u"User not authenticated"_qs);
        throw CloudAuthError(u"User not authenticated"_qs);
    }
    return session->user.id;
}

QCoro::Task<BlockUserResult> UserBlockSupabaseDataSource::blockUser(QString blockedUserId, bool isReported, bool isSpam)
{
    const QString blockerId = requireUserId();
    QString failure;
    try {
        const std::optional<Json> existing = co_await m_cloud.maybeSingle(
            CloudQuery::from(BlocksTable).eq(u"blocker_id"_qs, blockerId).eq(u"blocked_id"_qs, blockedUserId));
        if (existing)
            co_return BlockUserResult{false, AlreadyBlockedMessage};
        co_await m_cloud.execute(CloudQuery::from(BlocksTable)
                                     .insert(blockRow(blockerId, blockedUserId, isSpam, isReported)));
        co_return BlockUserResult{true, std::nullopt};
    } catch (const CloudServiceError &error) {
        // Two blocks racing: the second meets the first's row.
        if (error.code() == u"23505")
            co_return BlockUserResult{false, AlreadyBlockedMessage};
        failure = error.text();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    const QString message = u"Fehler beim Blockieren: "_qs + failure;
    domain::logger.error(message);
    co_return BlockUserResult{false, message};
}

QCoro::Task<> UserBlockSupabaseDataSource::unblockUser(QString blockedUserId)
{
    const QString blockerId = requireUserId();
    co_await m_cloud.execute(
        CloudQuery::from(BlocksTable).remove().eq(u"blocker_id"_qs, blockerId).eq(u"blocked_id"_qs, blockedUserId));
}

QCoro::Task<QStringList> UserBlockSupabaseDataSource::getBlockedUserIds()
{
    const QString blockerId = requireUserId();
    const Json rows = co_await m_cloud.list(
        CloudQuery::from(BlocksTable).select(u"blocked_id"_qs).eq(u"blocker_id"_qs, blockerId));
    QStringList ids;
    for (const Json &row : rows)
        ids.append(domain::readText(row, "blocked_id"));
    co_return ids;
}

} // namespace hortana::infrastructure
