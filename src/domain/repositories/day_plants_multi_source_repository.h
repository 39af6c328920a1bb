// The plant of the day with a refresh of a local copy; the day plant keeps
// none, so construction starts no refresh.
#pragma once

#include "domain/repositories/day_plants_repository.h"

namespace hortana::domain {

class DayPlantsMultiSourceRepository : public DayPlantsRepository
{
    Q_OBJECT

public:
    using DayPlantsRepository::DayPlantsRepository;

    [[nodiscard]] virtual QCoro::Task<UnitResult> updateLocalFromRemote() = 0;
};

} // namespace hortana::domain
