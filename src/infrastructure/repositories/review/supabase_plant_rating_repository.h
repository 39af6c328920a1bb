// Plain plant ratings in the cloud table "plant_ratings" and a plant's averages.
#pragma once

#include "domain/repositories/plant_rating_repository.h"
#include "infrastructure/cloud/cloud_service.h"

namespace hortana::infrastructure {

class SupabasePlantRatingRepository final : public domain::PlantRatingRepository
{
public:
    explicit SupabasePlantRatingRepository(CloudService &cloud) : m_cloud(cloud) {}

    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::PlantRating>>> getRatingsForPlant(qint64 plantId) override;
    // Fails for a plant without a catalogue row.
    [[nodiscard]] QCoro::Task<domain::Result<domain::AveragePlantRating>> getAverageRatings(qint64 plantId) override;
    // Overwrites the user's rating of the same plant.
    [[nodiscard]] QCoro::Task<domain::UnitResult> submitRating(domain::PlantRating rating) override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> deleteRating(QString userId, qint64 plantId) override;

private:
    CloudService &m_cloud;
};

} // namespace hortana::infrastructure
