// A garden's care tasks of the current season slot: the plants whose catalogue lists
// the slot for care, and how many of them are not yet pruned in it this year.
#pragma once

#include "domain/garden/garden.h"
#include "domain/garden/garden_plant_event.h"

#include <QDateTime>
#include <QList>
#include <QSet>

#include <functional>
#include <optional>

namespace hortana::services {

class SeasonCareTasks final
{
public:
    // A plant's stored events; none when they could not be read.
    using EventsOf = std::function<std::optional<QList<domain::GardenPlantEvent>>(const domain::GardenPlant &)>;

    // The garden's plants whose `harvestmonth_other` lists the garden's slot at `now`.
    [[nodiscard]] static QList<domain::GardenPlant> carePlants(const domain::Garden &garden, const QDateTime &now);
    [[nodiscard]] static qsizetype careCount(const domain::Garden &garden, const QDateTime &now);

    // The garden's slots at the dates of the "pruning" events of the calendar year of `now`
    // (slot 0 for every such event without a garden).
    [[nodiscard]] static QSet<int> prunedPhases(const std::optional<domain::Garden> &garden,
                                                const QList<domain::GardenPlantEvent> &events, const QDateTime &now);
    // True when a "pruning" event of the calendar year of `now` falls into the garden's
    // slot at `now`.
    [[nodiscard]] static bool isPrunedThisSeason(const domain::Garden &garden,
                                                 const QList<domain::GardenPlantEvent> &events, const QDateTime &now);

    // Care plants minus the pruned ones. A plant whose events cannot be read, or that has
    // no id yet (it cannot be looked up), counts as not pruned; no events are read when
    // there is no care plant.
    [[nodiscard]] static qsizetype unprunedCareCount(const domain::Garden &garden, const EventsOf &eventsOf,
                                                     const QDateTime &now);
};

} // namespace hortana::services
