// Identifying a plant from photos, and the identification allowance left.
#pragma once

#include "domain/repositories/plant_identification_repository.h"

#include <memory>

namespace hortana::domain {

class IdentifyPlantUseCase
{
public:
    virtual ~IdentifyPlantUseCase() = default;
    [[nodiscard]] virtual QCoro::Task<Result<IdentificationAnswer>> call(QList<IdentificationPhoto> photos,
                                                                         QString userId) const = 0;
};

class IdentifyPlantUseCaseImpl final : public IdentifyPlantUseCase
{
public:
    explicit IdentifyPlantUseCaseImpl(std::shared_ptr<PlantIdentificationRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    // The repository's answer unchanged; an error thrown on the way becomes
    // UnableToIdentify "Identification failed: " and its text.
    [[nodiscard]] QCoro::Task<Result<IdentificationAnswer>> call(QList<IdentificationPhoto> photos,
                                                                 QString userId) const override;

private:
    std::shared_ptr<PlantIdentificationRepository> m_repository;
};

class GetPlantnetQuotaUseCase
{
public:
    virtual ~GetPlantnetQuotaUseCase() = default;
    [[nodiscard]] virtual QCoro::Task<Result<PlantnetQuota>> call() const = 0;
};

class GetPlantnetQuotaUseCaseImpl final : public GetPlantnetQuotaUseCase
{
public:
    explicit GetPlantnetQuotaUseCaseImpl(std::shared_ptr<PlantIdentificationRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    // The repository's answer, unchanged.
    [[nodiscard]] QCoro::Task<Result<PlantnetQuota>> call() const override { return m_repository->getQuota(); }

private:
    std::shared_ptr<PlantIdentificationRepository> m_repository;
};

} // namespace hortana::domain
