// The like writes comments and gardens share: insert once, delete own.
#include "infrastructure/repositories/like/like_rows.h"

#include "domain/core/db_failure.h"

namespace hortana::infrastructure::like_rows {

using Json = CloudService::Json;

namespace {

Json likeRow(const QString &userId, const QString &targetColumn, qint64 targetId)
{
    Json row = Json::object();
    row["user_id"] = userId.toStdString();
    row[targetColumn.toStdString()] = targetId;
    return row;
}

std::optional<QString> sessionUserId(CloudService &cloud)
{
    const std::optional<CloudSession> session = cloud.auth().currentSession();
    if (!session || session->user.id.isEmpty())
        return std::nullopt;
    return session->user.id;
}

} // namespace

QCoro::Task<domain::UnitResult> like(CloudService &cloud, QString table, QString targetColumn, qint64 targetId)
{
    const std::optional<QString> userId = sessionUserId(cloud);
    if (!userId)
        co_return domain::fail<domain::UnexpectedWithMessageFailure>(u"like() called without authenticated user"_qs);
    try {
        co_await cloud.execute(CloudQuery::from(table).insert(likeRow(*userId, targetColumn, targetId)));
        co_return domain::unit;
    } catch (const CloudServiceError &error) {
        if (error.code() == u"23505")
            co_return domain::unit;
        co_return domain::fail<domain::UnexpectedWithMessageFailure>(error.text());
    } catch (const std::exception &error) {
        co_return domain::fail<domain::UnexpectedWithMessageFailure>(QString::fromUtf8(error.what()));
    }
}

QCoro::Task<domain::UnitResult> unlike(CloudService &cloud, QString table, QString targetColumn, qint64 targetId)
{
    const std::optional<QString> userId = sessionUserId(cloud);
    if (!userId)
        co_return domain::fail<domain::UnexpectedWithMessageFailure>(
            u"unlike() called without authenticated user"_qs);
    try {
        co_await cloud.execute(
            CloudQuery::from(table).remove().eq(u"user_id"_qs, *userId).eq(targetColumn, targetId));
        co_return domain::unit;
    } catch (const std::exception &error) {
        co_return domain::fail<domain::UnexpectedWithMessageFailure>(QString::fromUtf8(error.what()));
    }
}

} // namespace hortana::infrastructure::like_rows
