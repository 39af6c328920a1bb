// The garden repository's writes of many plants for repositories without a bulk path.
#include "domain/repositories/garden_repository.h"

#include "domain/core/db_failure.h"
#include "domain/core/logger.h"

namespace hortana::domain {

QCoro::Task<Result<QList<GardenPlant>>> GardenRepository::addGardenPlants(QList<GardenPlant> plants)
{
    QList<GardenPlant> added;
    for (const GardenPlant &plant : plants) {
        Result<GardenPlant> result = co_await addGardenPlant(plant);
        if (result) {
            added.append(*result);
            continue;
        }
        const FailurePtr failure = result.error();
        QList<qint64> ids;
        for (const GardenPlant &done : added)
            if (done.id())
                ids.append(*done.id());
        if (!ids.isEmpty()) {
            const UnitResult removed = co_await removeGardenPlants(ids);
            if (!removed)
                logger.error(u"Removing the plants added before a failure failed"_qs, removed.error()->toString());
        }
        co_return std::unexpected(failure);
    }
    co_return added;
}

QCoro::Task<UnitResult> GardenRepository::replayGardenPlantAdds(QList<std::pair<GardenPlant, QString>> adds)
{
    Q_UNUSED(adds);
    co_return fail<UnexpectedFailure>();
}

} // namespace hortana::domain
