// Plant reviews: a user's rating of a plant and its text, kept together in the
// cloud. Writes go through one procedure each, so a failing step leaves no
// half review; every failure is the reviews ServerFailure.
#pragma once

#include "domain/repositories/review_repository.h"
#include "infrastructure/cloud/cloud_service.h"

namespace hortana::infrastructure {

class ReviewRepositoryImpl final : public domain::ReviewRepository
{
public:
    static constexpr int MaxContentLength = 2000;

    explicit ReviewRepositoryImpl(CloudService &cloud) : m_cloud(cloud) {}

    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::Review>>> getReviewsByPlantId(qint64 plantId) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::Review>> getReviewById(qint64 commentId) override;
    // A second review of the same plant replaces the first one's scores and text.
    // When it fails, its uploaded photo ("comment-images/...") is removed.
    [[nodiscard]] QCoro::Task<domain::Result<domain::Review>> addReview(domain::Review review) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::Review>> updateReview(domain::Review review) override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> deleteReview(qint64 commentId, qint64 ratingId) override;
    [[nodiscard]] QCoro::Task<domain::Result<QString>> uploadReviewImage(QString imageFilePath) override;

    // Scores within 1..9 when given, a text or a photo, at most 2000 UTF-16 units.
    [[nodiscard]] static bool isValid(const domain::Review &review);

private:
    [[nodiscard]] QCoro::Task<domain::Review> save(domain::Review review, bool edit);
    [[nodiscard]] std::optional<QString> sessionUserId() const;

    CloudService &m_cloud;
};

} // namespace hortana::infrastructure
