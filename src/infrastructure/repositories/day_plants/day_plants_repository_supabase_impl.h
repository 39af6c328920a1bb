// The plant of the day read from the cloud schedule "dayPlants", its plant
// looked up in the app's plant catalogue.
#pragma once

#include "domain/repositories/day_plants_repository.h"
#include "domain/repositories/plant_repository.h"
#include "infrastructure/cloud/cloud_service.h"

namespace hortana::infrastructure {

class DayPlantsRepositorySupabaseImpl final : public domain::DayPlantsRepository
{
    Q_OBJECT

public:
    DayPlantsRepositorySupabaseImpl(CloudService &cloud, domain::PlantRepository &plants, QObject *parent = nullptr);

    // The row with the latest start date (rows without one last), also when
    // it lies ahead; UnexpectedFailure without a row, for an unreadable row,
    // a plant the catalogue lacks or a failed request.
    [[nodiscard]] QCoro::Task<domain::Result<domain::DayPlant>> get() override;
    // The schedule is read once per run: nothing is delivered.
    void watch() override {}

private:
    CloudService &m_cloud;
    domain::PlantRepository &m_plants;
};

} // namespace hortana::infrastructure
