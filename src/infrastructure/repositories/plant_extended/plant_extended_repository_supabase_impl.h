// The cloud's extended plant data: no operation yet; the custom-plant wizard
// takes it from the container.
#pragma once

#include "domain/repositories/plant_extended_repository.h"

namespace hortana::infrastructure {

class CloudService;

class PlantExtendedRepositorySupabaseImpl final : public domain::PlantExtendedRepository
{
public:
    explicit PlantExtendedRepositorySupabaseImpl(CloudService &cloud) : m_cloud(cloud) {}

private:
    [[maybe_unused]] CloudService &m_cloud;
};

} // namespace hortana::infrastructure
