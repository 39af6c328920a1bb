// Plant comments over the comment data source; every failure becomes a
// comments ServerFailure with the text the comment screens show.
#include "infrastructure/repositories/comment/comment_repository_supabase_impl.h"

#include "domain/core/logger.h"
#include "domain/core/note_failure.h"

namespace hortana::infrastructure {

using domain::Comment;
using domain::Result;
using Json = CloudService::Json;

namespace {

QString errorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

auto serverFailure(const QString &message)
{
    return domain::fail<domain::note::ServerFailure>(message);
}

QList<Comment> entities(const QList<CommentModel> &models)
{
    QList<Comment> comments;
    for (const CommentModel &model : models)
        comments.append(model.toEntity());
    return comments;
}

} // namespace

QCoro::Task<Result<QList<Comment>>> CommentRepositorySupabaseImpl::getCommentsByPlantId(qint64 plantId, int,
                                                                                       int offset)
{
    try {
        const QList<CommentModel> models = co_await m_dataSource.getCommentsByPlantId(plantId, offset);
        co_return entities(models);
    } catch (const std::exception &error) {
        domain::logger.error(u"Failed to fetch comments by plantId"_qs, errorText(error));
        co_return serverFailure(u"Failed to fetch comments: "_qs + errorText(error));
    }
}

QCoro::Task<Result<QList<Comment>>> CommentRepositorySupabaseImpl::getRecentComment(int limit)
{
    if (!m_dataSource.actingUserId())
        co_return QList<Comment>();
    try {
        const QList<CommentModel> models = co_await m_dataSource.getRecentComment(limit);
        co_return entities(models);
    } catch (const std::exception &error) {
        domain::logger.error(u"Failed to fetch recent comments"_qs, errorText(error));
        co_return serverFailure(u"Failed to fetch recent comments: "_qs + errorText(error));
    }
}

QCoro::Task<Result<QList<Comment>>> CommentRepositorySupabaseImpl::getCommentsByUserId(QString userId)
{
    try {
        const Json rows = co_await m_dataSource.cloud().execute(
            CloudQuery::from(CommentSupabaseDataSource::Table).eq(u"user_id"_qs, userId));
        if (!rows.is_array()) {
            domain::logger.error(u"Unexpected response type: "_qs + QString::fromUtf8(rows.type_name()));
            co_return serverFailure(u"Unexpected response type for user "_qs + userId);
        }
        QList<Comment> comments;
        for (const Json &row : rows)
            comments.append(CommentModel::fromJson(row).toEntity());
        co_return comments;
    } catch (const std::exception &error) {
        const QString message = u"Failed to fetch comments for user "_qs + userId + u": "_qs + errorText(error);
        domain::logger.error(message);
        co_return serverFailure(message);
    }
}

QCoro::Task<Result<Comment>> CommentRepositorySupabaseImpl::getCommentById(qint64 commentId)
{
    try {
        const std::optional<Json> row = co_await m_dataSource.cloud().maybeSingle(
            CloudQuery::from(CommentSupabaseDataSource::Table).eq(u"comment_id"_qs, commentId));
        if (!row)
            co_return serverFailure(u"Comment not found"_qs);
        co_return CommentModel::fromJson(*row).toEntity();
    } catch (const std::exception &error) {
        co_return serverFailure(u"Failed to fetch comment by ID: "_qs + errorText(error));
    }
}

QCoro::Task<Result<Comment>> CommentRepositorySupabaseImpl::addComment(Comment comment)
{
    try {
        const CommentModel stored = co_await m_dataSource.addComment(CommentModel::fromComment(comment));
        co_return stored.toEntity();
    } catch (const std::exception &error) {
        co_return serverFailure(u"Failed to add comment: "_qs + errorText(error));
    }
}

QCoro::Task<Result<Comment>> CommentRepositorySupabaseImpl::updateComment(Comment comment)
{
    try {
        const CommentModel stored = co_await m_dataSource.updateComment(CommentModel::fromComment(comment));
        co_return stored.toEntity();
    } catch (const std::exception &error) {
        co_return serverFailure(u"Failed to update comment: "_qs + errorText(error));
    }
}

QCoro::Task<domain::UnitResult> CommentRepositorySupabaseImpl::deleteComment(qint64 commentId)
{
    try {
        co_await m_dataSource.deleteComment(commentId);
        co_return domain::unit;
    } catch (const std::exception &error) {
        co_return serverFailure(u"Failed to delete comment: "_qs + errorText(error));
    }
}

QCoro::Task<Result<QString>> CommentRepositorySupabaseImpl::uploadCommentImage(QString imageFilePath)
{
    try {
        const QString path = co_await m_dataSource.uploadCommentImage(imageFilePath);
        co_return path;
    } catch (const std::exception &error) {
        co_return serverFailure(u"Failed to upload image: "_qs + errorText(error));
    }
}

QCoro::Task<domain::UnitResult> CommentRepositorySupabaseImpl::deleteCommentImage(QString objectPath)
{
    try {
        co_await m_dataSource.deleteCommentImage(objectPath);
        co_return domain::unit;
    } catch (const std::exception &error) {
        co_return serverFailure(u"Failed to delete image: "_qs + errorText(error));
    }
}

} // namespace hortana::infrastructure
