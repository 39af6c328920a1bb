// Users' ratings of plants and a plant's average ratings.
#pragma once

#include "domain/community/average_plant_rating.h"
#include "domain/community/plant_rating.h"
#include "domain/core/result.h"

#include <QCoroTask>

#include <QList>

namespace hortana::domain {

class PlantRatingRepository
{
public:
    virtual ~PlantRatingRepository() = default;

    [[nodiscard]] virtual QCoro::Task<Result<QList<PlantRating>>> getRatingsForPlant(qint64 plantId) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<AveragePlantRating>> getAverageRatings(qint64 plantId) = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> submitRating(PlantRating rating) = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> deleteRating(QString userId, qint64 plantId) = 0;
};

} // namespace hortana::domain
