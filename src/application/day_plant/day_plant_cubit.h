// The plant of the day, none while it loads. One instance for the process.
#pragma once

#include "application/core/state_holder.h"
#include "domain/plant/day_plant.h"
#include "domain/repositories/day_plants_repository.h"

#include <optional>

namespace hortana::application {

struct DayPlantState
{
    std::optional<domain::DayPlant> dayPlant;
    bool operator==(const DayPlantState &) const = default;
};

class DayPlantCubit final : public Cubit<DayPlantState>
{
    Q_OBJECT

public:
    explicit DayPlantCubit(domain::DayPlantsRepository *dayPlants, QObject *parent = nullptr)
        : Cubit(DayPlantState{}, parent)
        , m_dayPlants(dayPlants)
    {
    }

    // A failure is logged and keeps the state.
    QCoro::Task<> load();

private:
    domain::DayPlantsRepository *m_dayPlants;
};

} // namespace hortana::application
