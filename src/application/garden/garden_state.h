// The states and events of the garden bloc.
#pragma once

#include "domain/core/result.h"
#include "domain/garden/garden.h"
#include "domain/garden/garden_enums.h"
#include "domain/garden/garden_plant.h"
#include "domain/search/search_filter_plants.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

namespace hortana::application {

struct GardenInitial
{
    bool operator==(const GardenInitial &) const = default;
};
struct NewGardenLoading
{
    bool operator==(const NewGardenLoading &) const = default;
};
// One garden that is not among the user's own.
struct GardenLoaded
{
    domain::Garden garden;
    bool operator==(const GardenLoaded &) const = default;
};
struct GardenListLoaded
{
    QList<domain::Garden> gardens;
    QSet<qint64> expandedIds;
    std::optional<domain::Garden> selectedGarden;
    // Garden id -> its garden plants that match the latest search.
    QMap<qint64, QList<domain::GardenPlant>> searchFilteredGardenPlants;
    bool operator==(const GardenListLoaded &) const = default;
};
struct GardenListEmpty
{
    bool operator==(const GardenListEmpty &) const = default;
};
struct GardenCreatedSuccessfully
{
    domain::Garden garden;
    bool operator==(const GardenCreatedSuccessfully &) const = default;
};
struct GardenPlantAddedSuccessfully
{
    domain::GardenPlant gardenPlant;
    bool operator==(const GardenPlantAddedSuccessfully &) const = default;
};
struct GardenFailure
{
    domain::FailurePtr failure;
    bool operator==(const GardenFailure &other) const { return domain::sameFailure(failure, other.failure); }
};

using GardenState = std::variant<GardenInitial, NewGardenLoading, GardenLoaded, GardenListLoaded, GardenListEmpty,
                                 GardenCreatedSuccessfully, GardenPlantAddedSuccessfully, GardenFailure>;

// The expansion a freshly loaded list starts with: every garden below four, else the first.
[[nodiscard]] QSet<qint64> initialExpandedIds(const QList<domain::Garden> &gardens);

struct ResetGardensEvent
{
};
struct LoadGardensEvent
{
};
struct WatchAllGardensEvent
{
    domain::GardenAccessScope scope = domain::GardenAccessScope::own;
    std::optional<qint64> gardenId;
};
struct SetSelectedGardenByIdEvent
{
    qint64 gardenId = 0;
};
struct LoadGardenByIdEvent
{
    qint64 gardenId = 0;
};
struct ClearSelectedGardenEvent
{
};
struct ToggleGardenExpansionEvent
{
    qint64 gardenId = 0;
};
struct CreateGardenEvent
{
    domain::Garden garden;
};
struct EditGardenEvent
{
    domain::Garden garden;
};
struct RemoveGardenEvent
{
    qint64 gardenId = 0;
};
struct AddGardenPlantEvent
{
    domain::GardenPlant gardenPlant;
};
// Many new plants stored in one write, all or none (a batch of a list or a table);
// `onStored` hears the outcome before the states that follow it.
struct AddGardenPlantsEvent
{
    QList<domain::GardenPlant> gardenPlants;
    std::function<void(const domain::Result<QList<domain::GardenPlant>> &stored)> onStored;
};
struct EditGardenPlantEvent
{
    domain::GardenPlant gardenPlant;
};
struct RemoveGardenPlantEvent
{
    qint64 gardenPlantId = 0;
};
struct UpdateGardenPlantsEvent
{
    qint64 gardenId = 0;
    QList<domain::GardenPlant> gardenPlants;
};
struct GardenPlantSearchFilterEvent
{
    domain::SearchFilterPlants filter;
};
struct UpdateGardenAwardsEvent
{
    qint64 gardenId = 0;
    QStringList awardIds;
};

using GardenEvent = std::variant<ResetGardensEvent, LoadGardensEvent, WatchAllGardensEvent, SetSelectedGardenByIdEvent,
                                 LoadGardenByIdEvent, ClearSelectedGardenEvent, ToggleGardenExpansionEvent,
                                 CreateGardenEvent, EditGardenEvent, RemoveGardenEvent, AddGardenPlantEvent,
                                 AddGardenPlantsEvent, EditGardenPlantEvent, RemoveGardenPlantEvent, UpdateGardenPlantsEvent,
                                 GardenPlantSearchFilterEvent, UpdateGardenAwardsEvent>;

} // namespace hortana::application
