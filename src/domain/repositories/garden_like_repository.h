// Likes of public gardens by the signed-in user.
#pragma once

#include "domain/community/garden_like_load.h"
#include "domain/core/result.h"

#include <QCoroTask>

#include <QList>

namespace hortana::domain {

class GardenLikeRepository
{
public:
    virtual ~GardenLikeRepository() = default;

    [[nodiscard]] virtual QCoro::Task<Result<GardenLikeLoad>> loadFor(QList<qint64> gardenIds) = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> like(qint64 gardenId) = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> unlike(qint64 gardenId) = 0;
};

} // namespace hortana::domain
