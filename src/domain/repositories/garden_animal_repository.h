// The animals kept in a garden.
#pragma once

#include "domain/animal/garden_animal.h"
#include "domain/core/result.h"

#include <QCoroTask>

#include <QList>

namespace hortana::domain {

class GardenAnimalRepository
{
public:
    virtual ~GardenAnimalRepository() = default;

    // Newest first.
    [[nodiscard]] virtual QCoro::Task<Result<QList<GardenAnimal>>> getForGarden(qint64 gardenId) = 0;
    // The stored record with its id, owner, creation time and joined animal.
    [[nodiscard]] virtual QCoro::Task<Result<GardenAnimal>> insert(GardenAnimal animal) = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> update(GardenAnimal animal) = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> remove(qint64 gardenAnimalId) = 0;
};

} // namespace hortana::domain
