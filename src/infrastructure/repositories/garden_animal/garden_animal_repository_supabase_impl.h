// The animals kept in gardens, read and written in the cloud only.
#pragma once

#include "domain/repositories/garden_animal_repository.h"

#include <QDateTime>

#include <functional>

namespace hortana::infrastructure {

class CloudService;

class GardenAnimalRepositorySupabaseImpl final : public domain::GardenAnimalRepository
{
public:
    using Clock = std::function<QDateTime()>;

    // Every read selects the row with its catalogue animal.
    static constexpr const char *Select = "*, animals(*)";

    explicit GardenAnimalRepositorySupabaseImpl(CloudService &cloud, Clock clock = {});

    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::GardenAnimal>>> getForGarden(qint64 gardenId) override;
    [[nodiscard]] QCoro::Task<domain::Result<domain::GardenAnimal>> insert(domain::GardenAnimal animal) override;
    // Writes every column of the record and "last_edit"; a record without an
    // id sends nothing and fails.
    [[nodiscard]] QCoro::Task<domain::UnitResult> update(domain::GardenAnimal animal) override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> remove(qint64 gardenAnimalId) override;

    // The update row: the insert map and "last_edit" as local ISO time with
    // milliseconds and the local offset.
    [[nodiscard]] static domain::Json updateRow(const domain::GardenAnimal &animal, const QDateTime &now);

private:
    CloudService &m_cloud;
    Clock m_clock;
};

} // namespace hortana::infrastructure
