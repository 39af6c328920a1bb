// Reads the catalogue plant whose Latin name contains a text.
#pragma once

#include "domain/repositories/plant_repository.h"

#include <memory>

namespace hortana::domain {

class GetPlantByLatinName final
{
public:
    explicit GetPlantByLatinName(std::shared_ptr<PlantRepository> repository) : m_repository(std::move(repository)) {}

    // The repository's answer, unchanged: no match is a failure like any other.
    [[nodiscard]] QCoro::Task<Result<Plant>> call(QString latinName) const
    {
        return m_repository->getLatinName(std::move(latinName));
    }

private:
    std::shared_ptr<PlantRepository> m_repository;
};

} // namespace hortana::domain
