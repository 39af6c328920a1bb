// The signed-in user's favourite plants, following changes from other devices.
#pragma once

#include "application/core/state_holder.h"
#include "application/search/observer_bloc.h"
#include "domain/core/text_lookup.h"
#include "domain/repositories/favorite_plants_repository.h"
#include "domain/repositories/plant_repository.h"

#include <variant>

namespace hortana::application {

class SearchFilterCubit;
class SnackbarMessengerCubit;

struct FavoritesState
{
    ObserverStateCode state = ObserverStateCode::INITIAL;
    QList<qint64> favoriteIDs;
    QList<domain::Plant> favoritePlants;
    // The favourites that match the current search filter.
    QList<domain::Plant> filteredFavoritePlants;

    QList<domain::Plant> &filteredFavoritePlantsSorted(GroupingOption grouping, SortingDirection direction,
                                                       SortingOption key)
    {
        return sortPlants(filteredFavoritePlants, grouping, direction, key);
    }
    bool operator==(const FavoritesState &) const = default;
};

struct AddToFavoritesEvent
{
    domain::Plant plant;
};
struct RemoveFromFavoritesEvent
{
    domain::Plant plant;
};
// The stored favourites changed (here or on another device).
struct FavoritesChangedEvent
{
    domain::Result<QList<qint64>> favorites;
};
struct FavoritesFilterChangedEvent
{
    domain::SearchFilterPlants filter;
};
using FavoritesEvent =
    std::variant<AddToFavoritesEvent, RemoveFromFavoritesEvent, FavoritesChangedEvent, FavoritesFilterChangedEvent>;

class FavoritesBloc final : public Bloc<FavoritesEvent, FavoritesState>
{
    Q_OBJECT

public:
    struct Dependencies
    {
        domain::FavoritePlantsRepository *favorites = nullptr;
        domain::PlantRepository *plants = nullptr;
        SnackbarMessengerCubit *snackbar = nullptr;
        // Followed for the filtered favourites; without one every favourite matches.
        SearchFilterCubit *filter = nullptr;
        domain::TextLookup translate;
    };

    // Starts following the stored favourites at once.
    explicit FavoritesBloc(Dependencies dependencies, QObject *parent = nullptr);

protected:
    QCoro::Task<> onEvent(FavoritesEvent event) override;

private:
    QCoro::Task<> added(domain::Plant plant);
    QCoro::Task<> removed(domain::Plant plant);
    QCoro::Task<> changed(domain::Result<QList<qint64>> favorites);
    QCoro::Task<> filterChanged(domain::SearchFilterPlants filter);
    // Stores the ids; a refusal restores `before` and reports false.
    QCoro::Task<bool> store(FavoritesState next, FavoritesState before);
    QCoro::Task<QList<domain::Plant>> filteredOf(QList<domain::Plant> plants);
    void notify(const QString &key, const domain::Plant &plant, FavoritesEvent undo);

    Dependencies m_deps;
    std::optional<domain::SearchFilterPlants> m_filter;
};

} // namespace hortana::application
