// Plant comments in the cloud table "comments" and their photos in the bucket
// "comment-image". Every operation throws on failure.
#include "infrastructure/datasources/comment/comment_supabase_data_source.h"

#include "domain/core/logger.h"
#include "domain/core/map_reader.h"

#include <QDateTime>

namespace hortana::infrastructure {

using Json = CloudService::Json;

namespace {

constexpr int PageSize = 10;

QList<CommentModel> commentsOf(const Json &rows)
{
    QList<CommentModel> comments;
    for (const Json &row : rows)
        comments.append(CommentModel::fromJson(row));
    return comments;
}

} // namespace

CommentSupabaseDataSource::CommentSupabaseDataSource(CloudService &cloud, UserRecord userRecord)
    : m_cloud(cloud)
    , m_userRecord(std::move(userRecord))
{
}

std::optional<QString> CommentSupabaseDataSource::actingUserId() const
{
    if (m_userRecord) {
        if (const std::optional<domain::CustomUser> user = m_userRecord(); user && !user->id.isEmpty())
            return user->id;
    }
    const std::optional<CloudSession> session = m_cloud.auth().currentSession();
    if (session && !session->user.id.isEmpty())
        return session->user.id;
    return std::nullopt;
}

QString CommentSupabaseDataSource::requireUserId() const
{
    if (const std::optional<QString> id = actingUserId())
        return *id;
    throw CloudAuthError(u"User not authenticated"_qs);
}

bool CommentSupabaseDataSource::isAdmin() const
{
    if (!m_userRecord)
        return false;
    const std::optional<domain::CustomUser> user = m_userRecord();
    return user && user->role == u"admin";
}

QString CommentSupabaseDataSource::imagePath(qint64 epochMillis, const QString &userId)
{
    return u"comment-images/%1_%2.jpg"_qs.arg(epochMillis).arg(userId);
}

void CommentSupabaseDataSource::hideAuthors(CloudQuery &query, const QStringList &blockedIds)
{
    if (blockedIds.isEmpty())
        return;
    if (blockedIds.size() == 1) {
        query.neq(u"user_id"_qs, blockedIds.first());
        return;
    }
    // Quoted, so an id can never add a condition or end the list.
    QStringList items;
    for (const QString &id : blockedIds)
        items.append(FilterValue(id).listItem());
    query.filter(u"user_id"_qs, u"not.in"_qs, u"("_qs + items.join(u',') + u")"_qs);
}

QCoro::Task<QStringList> CommentSupabaseDataSource::blockedIds(QString userId)
{
    const Json rows = co_await m_cloud.list(
        CloudQuery::from(u"user_blocks"_qs).select(u"blocked_id"_qs).eq(u"blocker_id"_qs, userId));
    QStringList ids;
    for (const Json &row : rows)
        ids.append(domain::jsonValueText(row.value("blocked_id", Json())));
    co_return ids;
}

QCoro::Task<QList<CommentModel>> CommentSupabaseDataSource::getCommentsByPlantId(qint64 plantId, int offset)
{
    const QString userId = requireUserId();
    const QStringList blocked = co_await blockedIds(userId);
    CloudQuery query = CloudQuery::from(Table).select(WithAuthor);
    query.eq(u"plant_id"_qs, plantId).filter(u"rating_id"_qs, u"is"_qs, u"null"_qs);
    hideAuthors(query, blocked);
    query.order(u"created_at"_qs, false).range(offset, offset + PageSize - 1);
    const Json rows = co_await m_cloud.list(query);
    co_return commentsOf(rows);
}

QCoro::Task<QList<CommentModel>> CommentSupabaseDataSource::getRecentComment(int limit)
{
    const std::optional<QString> userId = actingUserId();
    if (!userId) {
        domain::logger.error(u"User not authenticated"_qs);
        throw CloudAuthError(u"User not authenticated"_qs);
    }
    const QStringList blocked = co_await blockedIds(*userId);
    CloudQuery query = CloudQuery::from(Table).select(WithAuthor);
    query.notFilter(u"plant_id"_qs, u"is"_qs, u"null"_qs);
    hideAuthors(query, blocked);
    query.order(u"created_at"_qs, false).limit(limit);
    const Json rows = co_await m_cloud.list(query);
    co_return commentsOf(rows);
}

QCoro::Task<CommentModel> CommentSupabaseDataSource::addComment(CommentModel comment)
{
    const QString userId = requireUserId();
    Json row = comment.toJson();
    row["user_id"] = userId.toStdString();
    const Json stored = co_await m_cloud.single(CloudQuery::from(Table).insert(row).select(WithAuthor));
    co_return CommentModel::fromJson(stored);
}

QCoro::Task<CommentModel> CommentSupabaseDataSource::updateComment(CommentModel comment)
{
    const QString userId = requireUserId();
    const bool admin = isAdmin();
    if (!comment.commentId)
        throw std::runtime_error("Comment ID is null");
    Json change = comment.toJson();
    // The author stays whoever wrote the comment, also when an administrator edits it.
    change.erase("user_id");
    CloudQuery query = CloudQuery::from(Table).update(change);
    query.eq(u"comment_id"_qs, *comment.commentId);
    if (!admin)
        query.eq(u"user_id"_qs, userId);
    const Json stored = co_await m_cloud.single(query.select(WithAuthor));
    co_return CommentModel::fromJson(stored);
}

QCoro::Task<> CommentSupabaseDataSource::deleteComment(qint64 commentId)
{
    const QString userId = requireUserId();
    CloudQuery query = CloudQuery::from(Table).remove();
    query.eq(u"comment_id"_qs, commentId);
    if (!isAdmin())
        query.eq(u"user_id"_qs, userId);
    co_await m_cloud.execute(query);
}

QCoro::Task<QString> CommentSupabaseDataSource::uploadCommentImage(QString imageFilePath)
{
    const QString userId = requireUserId();
    const QString path = imagePath(QDateTime::currentMSecsSinceEpoch(), userId);
    co_await m_cloud.uploadFile(Bucket, path, imageFilePath);
    co_return path;
}

QCoro::Task<> CommentSupabaseDataSource::deleteCommentImage(QString objectPath)
{
    if (objectPath.isEmpty())
        co_return;
    const QStringList paths(objectPath);
    co_await m_cloud.removeObjects(Bucket, paths);
}

} // namespace hortana::infrastructure
