// Plain plant ratings in the cloud table "plant_ratings" and a plant's averages.
#include "infrastructure/repositories/review/supabase_plant_rating_repository.h"

#include "domain/core/db_failure.h"

namespace hortana::infrastructure {

using domain::PlantRating;
using domain::Result;
using Json = CloudService::Json;

namespace {

const QString Table = QStringLiteral("plant_ratings");

auto failure(const std::exception &error)
{
    return domain::fail<domain::UnexpectedWithMessageFailure>(QString::fromUtf8(error.what()));
}

} // namespace

QCoro::Task<Result<QList<PlantRating>>> SupabasePlantRatingRepository::getRatingsForPlant(qint64 plantId)
{
    try {
        const Json rows = co_await m_cloud.list(CloudQuery::from(Table).eq(u"plant_id"_qs, plantId));
        QList<PlantRating> ratings;
        for (const Json &row : rows)
            ratings.append(PlantRating::fromJson(row));
        co_return ratings;
    } catch (const std::exception &error) {
        co_return failure(error);
    }
}

QCoro::Task<Result<domain::AveragePlantRating>> SupabasePlantRatingRepository::getAverageRatings(qint64 plantId)
{
    try {
        const Json row = co_await m_cloud.single(
            CloudQuery::from(u"plants"_qs)
                .select(u"id, edibility_rating_user, medicine_rating_user, otheruse_rating_user"_qs)
                .eq(u"id"_qs, plantId));
        co_return domain::AveragePlantRating::fromJson(row);
    } catch (const std::exception &error) {
        co_return failure(error);
    }
}

QCoro::Task<domain::UnitResult> SupabasePlantRatingRepository::submitRating(PlantRating rating)
{
    try {
        // The plain ratings' record; the review's of the same user and plant stays as it is.
        co_await m_cloud.execute(CloudQuery::from(Table).upsert(rating.toJson(), u"user_id,plant_id,review"_qs));
        co_return domain::unit;
    } catch (const std::exception &error) {
        co_return failure(error);
    }
}

QCoro::Task<domain::UnitResult> SupabasePlantRatingRepository::deleteRating(QString userId, qint64 plantId)
{
    try {
        co_await m_cloud.execute(
            CloudQuery::from(Table).remove().eq(u"user_id"_qs, userId).eq(u"plant_id"_qs, plantId).eq(u"review"_qs, false));
        co_return domain::unit;
    } catch (const std::exception &error) {
        co_return failure(error);
    }
}

} // namespace hortana::infrastructure
