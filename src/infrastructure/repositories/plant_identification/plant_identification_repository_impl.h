// Plant identification for the app: checks connectivity and the photos, calls
// the cloud API and turns every outcome into a result.
#pragma once

#include "domain/repositories/plant_identification_repository.h"
#include "infrastructure/datasources/plant_identification/supabase_plantnet_api.h"

#include <functional>

namespace hortana::infrastructure {

class PlantIdentificationRepositoryImpl final : public domain::PlantIdentificationRepository
{
public:
    using IsOnline = std::function<bool()>;

    // What one identification may send: the service refuses larger requests.
    static constexpr int MaxPhotos = 20;
    static constexpr qint64 MaxPhotoBytes = 10ll * 1024 * 1024;

    PlantIdentificationRepositoryImpl(SupabasePlantNETApi &api, IsOnline isOnline);

    [[nodiscard]] QCoro::Task<domain::Result<domain::IdentificationAnswer>> identifyPlant(QList<domain::IdentificationPhoto> photos,
                                                                          QString userId) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::PlantnetQuota>> getQuota() override;

private:
    SupabasePlantNETApi &m_api;
    IsOnline m_isOnline;
};

} // namespace hortana::infrastructure
