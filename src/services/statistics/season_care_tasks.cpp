// Care plants of the season and their pruning state.
#include "services/statistics/season_care_tasks.h"

#include "services/statistics/season_plants.h"
#include "services/statistics/season_slots.h"

#include <QTimeZone>

namespace hortana::services {

using domain::Garden;
using domain::GardenPlant;
using domain::GardenPlantEvent;

QList<GardenPlant> SeasonCareTasks::carePlants(const Garden &garden, const QDateTime &now)
{
    return SeasonPlants::getGardenPlantsInSeason(
        {garden}, [](const domain::Plant &plant) -> const std::optional<QString> & { return plant.harvestmonth_other(); },
        now);
}

qsizetype SeasonCareTasks::careCount(const Garden &garden, const QDateTime &now)
{
    return carePlants(garden, now).size();
}

QSet<int> SeasonCareTasks::prunedPhases(const std::optional<Garden> &garden, const QList<GardenPlantEvent> &events,
                                        const QDateTime &now)
{
    QSet<int> phases;
    const int year = now.date().year();
    for (const GardenPlantEvent &event : events) {
        if (event.type() != QLatin1String(GardenPlantEvent::pruning))
            continue;
        const QDateTime local = event.eventDate().toTimeZone(now.timeZone());
        if (local.date().year() == year)
            phases.insert(garden ? SeasonSlots::phaseForDate(*garden, local) : 0);
    }
    return phases;
}

bool SeasonCareTasks::isPrunedThisSeason(const Garden &garden, const QList<GardenPlantEvent> &events,
                                         const QDateTime &now)
{
    return prunedPhases(garden, events, now).contains(SeasonSlots::phaseForDate(garden, now));
}

qsizetype SeasonCareTasks::unprunedCareCount(const Garden &garden, const EventsOf &eventsOf, const QDateTime &now)
{
    const QList<GardenPlant> plants = carePlants(garden, now);
    qsizetype pruned = 0;
    for (const GardenPlant &plant : plants) {
        if (!plant.id())
            continue;
        const auto events = eventsOf(plant);
        if (events && isPrunedThisSeason(garden, *events, now))
            ++pruned;
    }
    return plants.size() - pruned;
}

} // namespace hortana::services
