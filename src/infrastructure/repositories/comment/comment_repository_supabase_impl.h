// Plant comments over the comment data source; every failure becomes a
// comments ServerFailure with the text the comment screens show.
#pragma once

#include "domain/repositories/comment_repository.h"
#include "infrastructure/datasources/comment/comment_supabase_data_source.h"

namespace hortana::infrastructure {

class CommentRepositorySupabaseImpl final : public domain::CommentRepository
{
public:
    explicit CommentRepositorySupabaseImpl(CommentSupabaseDataSource &dataSource) : m_dataSource(dataSource) {}

    [[nodiscard]] QCoro::Task<domain::Result<domain::Comment>> addComment(domain::Comment comment) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::Comment>> updateComment(domain::Comment comment) override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> deleteComment(qint64 commentId) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::Comment>> getCommentById(qint64 commentId) override;
    // The page size is not consulted: a page is ten comments from `offset`.
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::Comment>>> getCommentsByPlantId(qint64 plantId,
                                                                                           int pageSize,
                                                                                           int offset) override;
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::Comment>>> getCommentsByUserId(QString userId) override;
    // Empty without a request when nobody is signed in.
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::Comment>>> getRecentComment(int limit) override;
    [[nodiscard]] QCoro::Task<domain::Result<QString>> uploadCommentImage(QString imageFilePath) override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> deleteCommentImage(QString objectPath) override;

private:
    CommentSupabaseDataSource &m_dataSource;
};

} // namespace hortana::infrastructure
