// Plants in season and the season start days.
#include "services/statistics/season_plants.h"

#include "services/statistics/season_slots.h"

#include <QSet>

#include <algorithm>

namespace hortana::services {

using domain::Garden;
using domain::GardenPlant;

QList<GardenPlant> SeasonPlants::getGardenPlantsInSeason(const QList<Garden> &gardens, const SlotField &field,
                                                         const QDateTime &now)
{
    QList<GardenPlant> inSeason;
    SlotListCache slotLists;
    for (const Garden &garden : gardens) {
        const int phase = SeasonSlots::phaseForDate(garden, now);
        for (const GardenPlant &plant : garden.gardenPlants()) {
            const std::optional<QString> &slotText = field(plant.plant());
            // The phase is always a valid slot, so the valid slots decide as the whole list would.
            if (slotText && !slotText->isEmpty() && slotLists.validSlots(slotText).contains(phase))
                inSeason.append(plant);
        }
    }
    return inSeason;
}

QList<GardenPlant> SeasonPlants::getGardenPlantsInSeason(const QList<Garden> &gardens, const SlotField &field)
{
    return getGardenPlantsInSeason(gardens, field, QDateTime::currentDateTime());
}

SeasonPlantsInfo SeasonPlants::getSeasonPlantsInfo(const QList<Garden> &gardens, const SlotField &field,
                                                   const QDateTime &now)
{
    SeasonPlantsInfo info;
    info.plants = getGardenPlantsInSeason(gardens, field, now);
    info.plantCount = info.plants.size();
    QSet<qint64> gardenIds;
    for (const GardenPlant &plant : info.plants)
        gardenIds.insert(plant.gardenId());
    info.gardenCount = gardenIds.size();
    return info;
}

SeasonStartDays SeasonStartDays::of(const Garden &garden)
{
    const auto &f = garden.fields();
    return {f.winterStart0, f.springStart1, f.summerStart4, f.autumnStart7};
}

Garden SeasonStartDays::applyTo(const Garden &garden) const
{
    Garden::Changes changes;
    changes.winterStart0 = winter;
    changes.springStart1 = spring;
    changes.summerStart4 = summer;
    changes.autumnStart7 = autumn;
    return garden.copyWith(changes);
}

QDate SeasonStartDays::dateForDay(qint64 day, int year)
{
    const QDate first(year, 1, 1);
    const qint64 clamped = std::clamp<qint64>(day, 1, first.daysInYear());
    return first.addDays(clamped - 1);
}

qint64 SeasonStartDays::dayOfPickedDate(const QDate &date)
{
    return date.dayOfYear();
}

} // namespace hortana::services
