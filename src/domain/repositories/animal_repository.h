// The animal catalogue in the user's language.
#pragma once

#include "domain/animal/animal.h"
#include "domain/core/result.h"

#include <QCoroTask>

#include <QList>

namespace hortana::domain {

class AnimalRepository
{
public:
    virtual ~AnimalRepository() = default;

    [[nodiscard]] virtual QCoro::Task<Result<QList<Animal>>> getAll() = 0;
    [[nodiscard]] virtual QCoro::Task<Result<Animal>> getOneById(qint64 animalId) = 0;
};

} // namespace hortana::domain
