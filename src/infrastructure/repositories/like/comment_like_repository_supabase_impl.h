// Likes of comments in the cloud table "comment_likes", one per user and comment.
#pragma once

#include "domain/repositories/comment_like_repository.h"
#include "infrastructure/cloud/cloud_service.h"

namespace hortana::infrastructure {

class CommentLikeRepositorySupabaseImpl final : public domain::CommentLikeRepository
{
public:
    explicit CommentLikeRepositorySupabaseImpl(CloudService &cloud) : m_cloud(cloud) {}

    // No request for an empty list; without a session every flag is false.
    [[nodiscard]] QCoro::Task<domain::Result<QHash<qint64, domain::CommentLikeStats>>> getStatsForComments(
        QList<qint64> commentIds) override;
    // A like that exists already is a success.
    [[nodiscard]] QCoro::Task<domain::UnitResult> like(qint64 commentId) override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> unlike(qint64 commentId) override;

private:
    CloudService &m_cloud;
};

} // namespace hortana::infrastructure
