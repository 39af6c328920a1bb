// Reads one catalogue plant by its id.
#pragma once

#include "domain/repositories/plant_repository.h"

#include <memory>

namespace hortana::domain {

class GetPlantByIdImpl final
{
public:
    explicit GetPlantByIdImpl(std::shared_ptr<PlantRepository> repository) : m_repository(std::move(repository)) {}

    // The repository's answer, unchanged.
    [[nodiscard]] QCoro::Task<Result<Plant>> call(qint64 plantId) const { return m_repository->getOneByID(plantId); }

private:
    std::shared_ptr<PlantRepository> m_repository;
};

} // namespace hortana::domain
