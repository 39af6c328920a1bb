// Likes of comments by the signed-in user.
#pragma once

#include "domain/community/comment_like_stats.h"
#include "domain/core/result.h"

#include <QCoroTask>

#include <QHash>
#include <QList>

namespace hortana::domain {

class CommentLikeRepository
{
public:
    virtual ~CommentLikeRepository() = default;

    // Figures for every id given; a comment nobody liked has 0 likes, not liked.
    [[nodiscard]] virtual QCoro::Task<Result<QHash<qint64, CommentLikeStats>>> getStatsForComments(
        QList<qint64> commentIds) = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> like(qint64 commentId) = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> unlike(qint64 commentId) = 0;
};

} // namespace hortana::domain
