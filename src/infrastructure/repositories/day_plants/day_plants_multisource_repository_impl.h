// The plant of the day the app uses: the cloud's, with no local copy.
#pragma once

#include "domain/repositories/day_plants_multi_source_repository.h"

namespace hortana::infrastructure {

class DayPlantsMultisourceRepositoryImpl final : public domain::DayPlantsMultiSourceRepository
{
    Q_OBJECT

public:
    explicit DayPlantsMultisourceRepositoryImpl(domain::DayPlantsRepository &remote, QObject *parent = nullptr);

    [[nodiscard]] QCoro::Task<domain::Result<domain::DayPlant>> get() override;
    // Nothing is followed: the plant of the day is read once per run.
    void watch() override {}
    // No local copy is kept: always UnexpectedFailure.
    [[nodiscard]] QCoro::Task<domain::UnitResult> updateLocalFromRemote() override;

private:
    domain::DayPlantsRepository &m_remote;
};

} // namespace hortana::infrastructure
