// Likes of public gardens in the cloud table "garden_likes", one per user and garden.
#pragma once

#include "domain/repositories/garden_like_repository.h"
#include "infrastructure/cloud/cloud_service.h"

namespace hortana::infrastructure {

class GardenLikeRepositorySupabaseImpl final : public domain::GardenLikeRepository
{
public:
    explicit GardenLikeRepositorySupabaseImpl(CloudService &cloud) : m_cloud(cloud) {}

    // Empty without a request for an empty list or without a session.
    [[nodiscard]] QCoro::Task<domain::Result<domain::GardenLikeLoad>> loadFor(QList<qint64> gardenIds) override;
    // A like that exists already is a success.
    [[nodiscard]] QCoro::Task<domain::UnitResult> like(qint64 gardenId) override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> unlike(qint64 gardenId) override;

private:
    CloudService &m_cloud;
};

} // namespace hortana::infrastructure
