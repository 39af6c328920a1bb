// Plant reviews: a comment with the same user's ratings; failures of the reviews family.
#pragma once

#include "domain/community/review.h"
#include "domain/core/result.h"

#include <QCoroTask>

#include <QList>

namespace hortana::domain {

class ReviewRepository
{
public:
    virtual ~ReviewRepository() = default;

    [[nodiscard]] virtual QCoro::Task<Result<QList<Review>>> getReviewsByPlantId(qint64 plantId) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<Review>> getReviewById(qint64 commentId) = 0;
    // The review's ids are ignored; the stored review carries the new ones.
    [[nodiscard]] virtual QCoro::Task<Result<Review>> addReview(Review review) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<Review>> updateReview(Review review) = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> deleteReview(qint64 commentId, qint64 ratingId) = 0;
    // Uploads the image file; gives its storage object path.
    [[nodiscard]] virtual QCoro::Task<Result<QString>> uploadReviewImage(QString imageFilePath) = 0;
};

} // namespace hortana::domain
