// The garden with its plants' group ids.
#include "application/garden/sync_garden_with_groups.h"

#include "domain/core/logger.h"

#include <QHash>

namespace hortana::application {

namespace {

// Reads the stored plants of a garden, swaps each match into the garden's own list by id, then
// reads the groups and gives back a copy of the garden with the merged list. A read that returns a
// failure is logged and the work goes on with what is at hand.
QString describedFailure(const domain::FailurePtr &failure)
{
    return failure ? failure->toString() : QString();
}

} // namespace

QCoro::Task<domain::Garden> syncGardenWithGroups(domain::GardenPlantGroupRepository &groups, domain::Garden garden)
{
    // A garden without an id is looked up as garden 0.
    const qint64 gardenId = garden.id().value_or(0);
    QList<domain::GardenPlant> plants = garden.gardenPlants();
    domain::Result<QList<domain::GardenPlant>> stored = co_await groups.getGardenPlantsWithGroups(gardenId);
    if (stored) {
        // The map points into the list held by `stored`, so that list must stay unchanged until
        // the loop below has copied the matches. With stored ids 5 and 7 and garden plants 7 and
        // 9, plant 7 is replaced and plant 9 stays as it was.
        QHash<qint64, const domain::GardenPlant *> byId;
        for (const domain::GardenPlant &plant : *stored) {
            if (plant.id())
                byId.insert(*plant.id(), &plant);
        }
        for (domain::GardenPlant &plant : plants) {
            if (const domain::GardenPlant *match = plant.id() ? byId.value(*plant.id()) : nullptr)
                plant = *match;
        }
    } else {
        domain::logger.error(u"Failed to fetch gardenPlants for syncing: "_qs + describedFailure(stored.error()));
    }
    qsizetype groupCount = 0;
    domain::Result<QList<domain::GardenPlantGroup>> read = co_await groups.getGroupsForGarden(gardenId);
    if (read)
        groupCount = read->size();
    else
        domain::logger.error(u"Failed to load groups for garden: "_qs + describedFailure(read.error()));
    domain::logger.debug(u"✅ Garden synced: %1 plants, %2 groups"_qs.arg(plants.size()).arg(groupCount));
    domain::Garden::Changes change;
    change.gardenPlants = std::move(plants);
    co_return garden.copyWith(change);
}

} // namespace hortana::application
