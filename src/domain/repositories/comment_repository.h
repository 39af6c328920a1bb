// Comments on plants and other objects, with their attached images.
#pragma once

#include "domain/community/comment.h"
#include "domain/core/result.h"

#include <QCoroTask>

#include <QList>

namespace hortana::domain {

class CommentRepository
{
public:
    virtual ~CommentRepository() = default;

    [[nodiscard]] virtual QCoro::Task<Result<Comment>> addComment(Comment comment) = 0;
    // The comment carries its id.
    [[nodiscard]] virtual QCoro::Task<Result<Comment>> updateComment(Comment comment) = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> deleteComment(qint64 commentId) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<Comment>> getCommentById(qint64 commentId) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<QList<Comment>>> getCommentsByPlantId(qint64 plantId, int pageSize,
                                                                                   int offset) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<QList<Comment>>> getCommentsByUserId(QString userId) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<QList<Comment>>> getRecentComment(int limit) = 0;
    // Uploads the image file; gives its storage object path.
    [[nodiscard]] virtual QCoro::Task<Result<QString>> uploadCommentImage(QString imageFilePath) = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> deleteCommentImage(QString objectPath) = 0;
};

} // namespace hortana::domain
