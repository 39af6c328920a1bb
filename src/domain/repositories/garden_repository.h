// Gardens and their plants: local first, the cloud behind, edits made offline
// queued for replay.
#pragma once

#include "domain/core/result.h"
#include "domain/garden/garden.h"
#include "domain/garden/garden_enums.h"
#include "domain/garden/garden_plant.h"
#include "domain/geo/garden_geo_data.h"
#include "domain/repositories/garden_list_watch.h"

#include <QCoroTask>

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

namespace hortana::domain {

class GardenRepository
{
public:
    virtual ~GardenRepository() = default;

    // The caller owns the watch; it emits the current list and every change.
    [[nodiscard]] virtual std::unique_ptr<GardenListWatch> watchAllGardens(
        GardenAccessScope scope = GardenAccessScope::adminAll, std::optional<qint64> specificGardenId = {}) = 0;
    // True once the first pull after sign-in has ended or was skipped; false
    // when the wait was given up: the user signed out first, or the repository went.
    [[nodiscard]] virtual QCoro::Task<bool> initialSync() = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> triggerManualSync() = 0;
    [[nodiscard]] virtual QCoro::Task<> dispose() = 0;
    // For a sign-out, before the local tables are cleared: ends the following of the cloud
    // and drops the answers still on their way; done once no write of theirs can land.
    [[nodiscard]] virtual QCoro::Task<> stopSync() = 0;

    [[nodiscard]] virtual QCoro::Task<Result<Garden>> getGarden(qint64 gardenId) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<Garden>> getGardenLocal(qint64 gardenId) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<Garden>> getGardenRemote(qint64 gardenId) = 0;
    [[nodiscard]] virtual QCoro::Task<std::optional<GardenGeoData>> getGardenGeoDataById(qint64 gardenId) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<Garden>> createGarden(Garden garden) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<Garden>> updateGarden(Garden garden) = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> removeGarden(qint64 gardenId) = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> updateGardenUnlockedAwards(qint64 gardenId, QStringList awards) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<int>> getGardenCount() = 0;
    [[nodiscard]] virtual QCoro::Task<Result<int>> getGardenPlantCount(qint64 gardenId) = 0;

    [[nodiscard]] virtual QCoro::Task<Result<GardenPlant>> addGardenPlant(GardenPlant plant) = 0;
    // The replay of a queued add. `clientKey` names the add across all its attempts, so an
    // insert the cloud made but whose answer was lost is found again, never made twice.
    // Without cloud keys a replay is a plain add.
    [[nodiscard]] virtual QCoro::Task<Result<GardenPlant>> replayGardenPlantAdd(GardenPlant plant, QString clientKey)
    {
        Q_UNUSED(clientKey);
        return addGardenPlant(std::move(plant));
    }
    // Many plants at once (an import, copies, a hedge): all are added or none.
    [[nodiscard]] virtual QCoro::Task<Result<QList<GardenPlant>>> addGardenPlants(QList<GardenPlant> plants);
    // The replay of several queued adds at once; a failure means none is known to be done,
    // and the caller replays them one by one. Without a bulk path it always fails.
    [[nodiscard]] virtual QCoro::Task<UnitResult> replayGardenPlantAdds(QList<std::pair<GardenPlant, QString>> adds);
    [[nodiscard]] virtual QCoro::Task<Result<GardenPlant>> editGardenPlant(GardenPlant plant) = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> removeGardenPlant(qint64 gardenPlantId) = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> removeGardenPlants(QList<qint64> gardenPlantIds) = 0;
    [[nodiscard]] virtual QCoro::Task<std::optional<GardenPlant>> readGardenPlantLocal(qint64 gardenPlantId) = 0;
};

} // namespace hortana::domain
