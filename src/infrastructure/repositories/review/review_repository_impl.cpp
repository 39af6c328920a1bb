// Plant reviews: a user's rating of a plant and its text, kept together in the
// cloud. Writes go through one procedure each, so a failing step leaves no
// half review; every failure is the reviews ServerFailure.
#include "infrastructure/repositories/review/review_repository_impl.h"

#include "domain/core/review_failure.h"
#include "domain/garden/map_values.h"
#include "infrastructure/datasources/comment/comment_supabase_data_source.h"
#include "infrastructure/models/review/review_model.h"

#include <QDateTime>

namespace hortana::infrastructure {

using domain::Result;
using domain::Review;
using Json = CloudService::Json;

namespace {

const QString CommentsTable = QStringLiteral("comments");
const QString JoinedSelect = QStringLiteral("*, plant_ratings!inner(*)");

auto reviewFailure()
{
    return domain::fail<domain::review::ServerFailure>();
}

bool inScale(const std::optional<double> &rating)
{
    return !rating || (*rating >= 1.0 && *rating <= 9.0);
}

Json reviewParams(const Review &review, bool edit)
{
    using domain::map_values::realOrNull;
    Json params = Json::object();
    params["p_plant_id"] = review.plantId;
    params["p_content"] = review.content.toStdString();
    params["p_image_path"] = review.imagePath ? Json(review.imagePath->toStdString()) : Json(nullptr);
    params["p_edibility_rating"] = realOrNull(review.edibilityRating);
    params["p_medicinal_rating"] = realOrNull(review.medicinalRating);
    params["p_other_use_rating"] = realOrNull(review.otherUseRating);
    if (edit) {
        params["p_comment_id"] = review.commentId;
        params["p_rating_id"] = review.ratingId;
    }
    return params;
}

} // namespace

bool ReviewRepositoryImpl::isValid(const Review &review)
{
    if (!inScale(review.edibilityRating) || !inScale(review.medicinalRating) || !inScale(review.otherUseRating))
        return false;
    if (review.content.trimmed().isEmpty() && (!review.imagePath || review.imagePath->isEmpty()))
        return false;
    return review.content.size() <= MaxContentLength;
}

std::optional<QString> ReviewRepositoryImpl::sessionUserId() const
{
    const std::optional<CloudSession> session = m_cloud.auth().currentSession();
    if (!session || session->user.id.isEmpty())
        return std::nullopt;
    return session->user.id;
}

QCoro::Task<Review> ReviewRepositoryImpl::save(Review review, bool edit)
{
    const Json params = reviewParams(review, edit);
    const Json row = co_await m_cloud.rpc(u"save_plant_review"_qs, params);
    Review stored = ReviewModel::fromJoinedRow(row).toEntity();
    stored.plantId = review.plantId;
    co_return stored;
}

QCoro::Task<Result<Review>> ReviewRepositoryImpl::addReview(Review review)
{
    if (!isValid(review) || !sessionUserId())
        co_return reviewFailure();
    try {
        const Review stored = co_await save(review, false);
        co_return stored;
    } catch (const std::exception &) {
    }
    // A photo uploaded for a review that was not stored does not stay behind.
    if (review.imagePath && review.imagePath->startsWith(u"comment-images/")) {
        try {
            const QStringList paths(*review.imagePath);
            co_await m_cloud.removeObjects(CommentSupabaseDataSource::Bucket, paths);
        } catch (const std::exception &) {
        }
    }
    co_return reviewFailure();
}

QCoro::Task<Result<Review>> ReviewRepositoryImpl::updateReview(Review review)
{
    if (!isValid(review) || !sessionUserId())
        co_return reviewFailure();
    try {
        const Review stored = co_await save(review, true);
        co_return stored;
    } catch (const std::exception &) {
        co_return reviewFailure();
    }
}

QCoro::Task<domain::UnitResult> ReviewRepositoryImpl::deleteReview(qint64 commentId, qint64 ratingId)
{
    if (!sessionUserId())
        co_return reviewFailure();
    try {
        Json params = Json::object();
        params["p_comment_id"] = commentId;
        params["p_rating_id"] = ratingId;
        co_await m_cloud.rpc(u"delete_plant_review"_qs, params);
        co_return domain::unit;
    } catch (const std::exception &) {
        co_return reviewFailure();
    }
}

QCoro::Task<Result<QList<Review>>> ReviewRepositoryImpl::getReviewsByPlantId(qint64 plantId)
{
    try {
        const Json rows = co_await m_cloud.list(CloudQuery::from(CommentsTable)
                                                    .select(JoinedSelect)
                                                    .eq(u"object_type"_qs, u"plant"_qs)
                                                    .eq(u"plant_ratings.plant_id"_qs, plantId));
        QList<Review> reviews;
        for (const Json &row : rows)
            reviews.append(ReviewModel::fromJoinedRow(row).toEntity());
        co_return reviews;
    } catch (const std::exception &) {
        co_return reviewFailure();
    }
}

QCoro::Task<Result<Review>> ReviewRepositoryImpl::getReviewById(qint64 commentId)
{
    try {
        const std::optional<Json> row = co_await m_cloud.maybeSingle(
            CloudQuery::from(CommentsTable).select(JoinedSelect).eq(u"comment_id"_qs, commentId));
        if (!row)
            co_return reviewFailure();
        co_return ReviewModel::fromJoinedRow(*row).toEntity();
    } catch (const std::exception &) {
        co_return reviewFailure();
    }
}

QCoro::Task<Result<QString>> ReviewRepositoryImpl::uploadReviewImage(QString imageFilePath)
{
    const std::optional<QString> userId = sessionUserId();
    if (!userId)
        co_return domain::fail<domain::review::ServerFailure>();
    try {
        const QString path = CommentSupabaseDataSource::imagePath(QDateTime::currentMSecsSinceEpoch(), *userId);
        co_await m_cloud.uploadFile(CommentSupabaseDataSource::Bucket, path, imageFilePath);
        co_return path;
    } catch (const std::exception &) {
        co_return reviewFailure();
    }
}

} // namespace hortana::infrastructure
