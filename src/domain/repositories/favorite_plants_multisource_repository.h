// Favourite plants kept locally and in the cloud, the later change winning.
#pragma once

#include "domain/repositories/favorite_plants_repository.h"

namespace hortana::domain {

class FavoritePlantsMultisourceRepository : public FavoritePlantsRepository
{
    Q_OBJECT

public:
    using FavoritePlantsRepository::FavoritePlantsRepository;

    // Makes both rows equal; the answer is always an empty list.
    [[nodiscard]] virtual QCoro::Task<Result<QList<qint64>>> syncLocalAndRemoteDB() = 0;
};

} // namespace hortana::domain
