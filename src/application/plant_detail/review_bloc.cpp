// The review bloc.
#include "application/plant_detail/review_bloc.h"

namespace hortana::application {

QCoro::Task<> ReviewBloc::onEvent(ReviewEvent event)
{
    if (auto *e = std::get_if<FetchReviewsEvent>(&event))
        co_await fetch(*e);
    else if (auto *e = std::get_if<AddReviewEvent>(&event))
        co_await addReview(*e);
    else if (auto *e = std::get_if<UpdateReviewEvent>(&event))
        co_await updateReview(*e);
    else
        co_await deleteReview(std::get<DeleteReviewEvent>(event));
}

void ReviewBloc::succeeded(QList<domain::Review> reviews, ReviewOperation operation)
{
    emitState(ReviewSuccess{std::move(reviews), operation, ++m_revision});
}

void ReviewBloc::failed(const domain::FailurePtr &failure)
{
    emitState(ReviewFailure{failure ? failure->toString() : QString()});
}

QCoro::Task<> ReviewBloc::fetch(FetchReviewsEvent event)
{
    emitState(ReviewLoading{});
    const domain::Result<QList<domain::Review>> reviews = co_await m_reviews->getReviewsByPlantId(event.plantId);
    if (!reviews)
        failed(reviews.error());
    else
        succeeded(*reviews, ReviewOperation::fetch);
}

QCoro::Task<> ReviewBloc::addReview(AddReviewEvent event)
{
    emitState(ReviewLoading{});
    domain::Review review;
    if (event.photoPath && !event.photoPath->isEmpty()) {
        const domain::Result<QString> uploaded = co_await m_reviews->uploadReviewImage(*event.photoPath);
        if (!uploaded) {
            failed(uploaded.error());
            co_return;
        }
        review.imagePath = *uploaded;
    }
    review.content = event.content;
    review.createdAt = QDateTime::currentDateTimeUtc();
    review.plantId = event.plantId;
    review.edibilityRating = event.edibility;
    review.medicinalRating = event.medicinal;
    review.otherUseRating = event.otherUse;
    const domain::Result<domain::Review> stored = co_await m_reviews->addReview(review);
    if (!stored)
        failed(stored.error());
    else
        succeeded({*stored}, ReviewOperation::add);
}

QCoro::Task<> ReviewBloc::updateReview(UpdateReviewEvent event)
{
    emitState(ReviewLoading{});
    const domain::Result<domain::Review> current = co_await m_reviews->getReviewById(event.reviewId);
    if (!current) {
        failed(current.error());
        co_return;
    }
    domain::Review review = *current;
    if (event.removePhoto) {
        review.imagePath.reset();
    } else if (event.newPhotoPath && !event.newPhotoPath->isEmpty()) {
        const domain::Result<QString> uploaded = co_await m_reviews->uploadReviewImage(*event.newPhotoPath);
        if (!uploaded) {
            failed(uploaded.error());
            co_return;
        }
        review.imagePath = *uploaded;
    }
    review.commentId = event.reviewId;
    review.ratingId = event.ratingId;
    review.content = event.content;
    review.plantId = event.plantId;
    review.edibilityRating = event.edibility;
    review.medicinalRating = event.medicinal;
    review.otherUseRating = event.otherUse;
    const domain::Result<domain::Review> stored = co_await m_reviews->updateReview(review);
    if (!stored)
        failed(stored.error());
    else
        succeeded({*stored}, ReviewOperation::update);
}

QCoro::Task<> ReviewBloc::deleteReview(DeleteReviewEvent event)
{
    emitState(ReviewLoading{});
    const domain::UnitResult deleted = co_await m_reviews->deleteReview(event.reviewId, event.ratingId);
    if (!deleted)
        failed(deleted.error());
    else
        succeeded({}, ReviewOperation::delete_);
}

} // namespace hortana::application
