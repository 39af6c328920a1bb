// Likes of comments in the cloud table "comment_likes", one per user and comment.
#include "infrastructure/repositories/like/comment_like_repository_supabase_impl.h"

#include "domain/core/db_failure.h"
#include "domain/core/map_reader.h"
#include "infrastructure/repositories/like/like_rows.h"

#include <QSet>

namespace hortana::infrastructure {

using domain::CommentLikeStats;
using Json = CloudService::Json;

namespace {
const QString Table = QStringLiteral("comment_likes");
}

QCoro::Task<domain::Result<QHash<qint64, CommentLikeStats>>> CommentLikeRepositorySupabaseImpl::getStatsForComments(
    QList<qint64> commentIds)
{
    QHash<qint64, CommentLikeStats> stats;
    if (commentIds.isEmpty())
        co_return stats;
    const std::optional<CloudSession> session = m_cloud.auth().currentSession();
    const QString userId = session ? session->user.id : QString();
    try {
        QList<FilterValue> ids;
        for (qint64 id : commentIds)
            ids.append(FilterValue(id));
        const Json rows = co_await m_cloud.list(
            CloudQuery::from(Table).select(u"comment_id, user_id"_qs).in(u"comment_id"_qs, ids));
        QHash<qint64, int> counts;
        QSet<qint64> mine;
        for (const Json &row : rows) {
            const qint64 commentId = domain::readInt(row, "comment_id");
            ++counts[commentId];
            if (!userId.isEmpty() && domain::readText(row, "user_id") == userId)
                mine.insert(commentId);
        }
        for (qint64 id : commentIds)
            stats.insert(id, CommentLikeStats{id, counts.value(id), mine.contains(id)});
        co_return stats;
    } catch (const std::exception &error) {
        co_return domain::fail<domain::UnexpectedWithMessageFailure>(QString::fromUtf8(error.what()));
    }
}

QCoro::Task<domain::UnitResult> CommentLikeRepositorySupabaseImpl::like(qint64 commentId)
{
    co_return co_await like_rows::like(m_cloud, Table, u"comment_id"_qs, commentId);
}

QCoro::Task<domain::UnitResult> CommentLikeRepositorySupabaseImpl::unlike(qint64 commentId)
{
    co_return co_await like_rows::unlike(m_cloud, Table, u"comment_id"_qs, commentId);
}

} // namespace hortana::infrastructure
