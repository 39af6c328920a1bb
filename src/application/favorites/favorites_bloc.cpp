// Favourite plants: add, remove with undo, and the stored list followed.
#include "application/favorites/favorites_bloc.h"

#include "application/search/search_filter_cubit.h"
#include "application/snackbar/snackbar_messenger_cubit.h"
#include "domain/core/logger.h"

#include <QSet>

namespace hortana::application {

// Keeps the favourites in step with user actions, the stored list and the search filter, all of
// which arrive as events in one queue. As each event is handled to its end before the next, a
// handler can hold a copy of the state across its waits without another event changing it
// meanwhile. Adding and removing show the new list at once through store, which takes it back if
// storing fails, and then offer an undo that is itself queued as an event. The filter is read once
// here and followed afterwards; the repository signal is connected before watching starts, so that
// no early report is missed.
FavoritesBloc::FavoritesBloc(Dependencies dependencies, QObject *parent)
    : Bloc(FavoritesState{}, parent)
    , m_deps(std::move(dependencies))
{
    if (m_deps.filter) {
        m_filter = m_deps.filter->state();
        m_deps.filter->listen(this, [this](const domain::SearchFilterPlants &filter) {
            add(FavoritesFilterChangedEvent{filter});
        });
    }
    if (m_deps.favorites) {
        connect(m_deps.favorites, &domain::FavoritePlantsRepository::favoritePlantsChanged, this,
                [this](const domain::Result<QList<qint64>> &favorites) { add(FavoritesChangedEvent{favorites}); });
        m_deps.favorites->watchFavoritePlants();
    }
}

QCoro::Task<> FavoritesBloc::onEvent(FavoritesEvent event)
{
    if (auto *add = std::get_if<AddToFavoritesEvent>(&event))
        co_await added(add->plant);
    else if (auto *remove = std::get_if<RemoveFromFavoritesEvent>(&event))
        co_await removed(remove->plant);
    else if (auto *change = std::get_if<FavoritesChangedEvent>(&event))
        co_await changed(change->favorites);
    else
        co_await filterChanged(std::get<FavoritesFilterChangedEvent>(event).filter);
}

void FavoritesBloc::notify(const QString &key, const domain::Plant &plant, FavoritesEvent undo)
{
    if (!m_deps.snackbar)
        return;
    const QVariantMap args{{u"plantname"_qs, plant.name_common()}};
    // Without a translator the key itself is shown.
    auto tr = [this](const QString &k, const QVariantMap &a) { return m_deps.translate ? m_deps.translate(k, a) : k; };
    QPointer<FavoritesBloc> self(this);
    // The action can run long after this call, so it holds a guarded pointer and does nothing once
    // the bloc is gone.
    m_deps.snackbar->showSnackbarWithAction(tr(key, args), tr(u"tUNDO"_qs, {}), [self, undo] {
        if (self)
            self->add(undo);
    });
}

QCoro::Task<bool> FavoritesBloc::store(FavoritesState next, FavoritesState before)
{
    // Copied before `next` is moved into the state.
    const QList<qint64> ids = next.favoriteIDs;
    emitState(std::move(next));
    QPointer<FavoritesBloc> self(this);
    const domain::UnitResult stored = co_await m_deps.favorites->updateFavoritePlants(ids, QDateTime::currentDateTimeUtc());
    if (!self)
        co_return false;
    if (!stored) {
        domain::logger.error(u"Failed to store the favourite plants"_qs, failureName(stored.error()));
        // The old lists return, but marked as failed, so a later report of the same ids is not
        // skipped in changed.
        before.state = ObserverStateCode::FAILURE;
        emitState(std::move(before));
        co_return false;
    }
    co_return true;
}

QCoro::Task<> FavoritesBloc::added(domain::Plant plant)
{
    const FavoritesState before = state();
    // A plant already in the list is neither stored again nor announced.
    if (before.favoriteIDs.contains(plant.plantId()))
        co_return;
    FavoritesState next = before;
    next.state = ObserverStateCode::SUCCESS;
    next.favoriteIDs.append(plant.plantId());
    next.favoritePlants.append(plant);
    next.filteredFavoritePlants = co_await filteredOf(next.favoritePlants);
    if (co_await store(std::move(next), before))
        notify(u"tADDEDFAVORITE"_qs, plant, RemoveFromFavoritesEvent{plant});
}

QCoro::Task<> FavoritesBloc::removed(domain::Plant plant)
{
    const FavoritesState before = state();
    const qint64 id = plant.plantId();
    if (!before.favoriteIDs.contains(id))
        co_return;
    FavoritesState next = before;
    next.state = ObserverStateCode::SUCCESS;
    next.favoriteIDs.removeAll(id);
    auto sameId = [id](const domain::Plant &p) { return p.plantId() == id; };
    next.favoritePlants.removeIf(sameId);
    // Removing a plant cannot change whether the others match, so no new filter query is needed.
    next.filteredFavoritePlants.removeIf(sameId);
    if (co_await store(std::move(next), before))
        notify(u"tREMOVEDFAVORITE"_qs, plant, AddToFavoritesEvent{plant});
}

QCoro::Task<> FavoritesBloc::changed(domain::Result<QList<qint64>> favorites)
{
    if (!favorites) {
        domain::logger.error(u"Failed to follow the favourite plants"_qs, failureName(favorites.error()));
        // Only the status changes; the lists last known stay visible.
        FavoritesState failed = state();
        failed.state = ObserverStateCode::FAILURE;
        emitState(std::move(failed));
        co_return;
    }
    // Keeps the first of each id and the stored order: 5, 3, 5 becomes 5, 3.
    QList<qint64> ids;
    for (const qint64 id : *favorites) {
        if (!ids.contains(id))
            ids.append(id);
    }
    // Skips the lookup when the reported ids are already shown. The status counts too: after a
    // failure, or for an empty list at the start, the same ids still lead to SUCCESS.
    if (state().state == ObserverStateCode::SUCCESS && state().favoriteIDs == ids)
        co_return;
    QList<domain::Plant> plants;
    if (m_deps.plants) {
        const std::map<qint64, domain::Plant> found = co_await m_deps.plants->getManyByIdsOffline(ids);
        // Walks the ids, not the map, which is sorted by id, to keep the order of the favourites.
        // An id without a plant stays in favoriteIDs but has no entry in favoritePlants.
        for (const qint64 id : ids) {
            if (const auto it = found.find(id); it != found.end())
                plants.append(it->second);
        }
    }
    FavoritesState next;
    next.state = ObserverStateCode::SUCCESS;
    next.favoriteIDs = ids;
    next.favoritePlants = plants;
    next.filteredFavoritePlants = co_await filteredOf(plants);
    emitState(std::move(next));
}

QCoro::Task<> FavoritesBloc::filterChanged(domain::SearchFilterPlants filter)
{
    // Must be set first, as filteredOf reads the filter from the member.
    m_filter = std::move(filter);
    FavoritesState next = state();
    next.filteredFavoritePlants = co_await filteredOf(next.favoritePlants);
    emitState(std::move(next));
}

QCoro::Task<QList<domain::Plant>> FavoritesBloc::filteredOf(QList<domain::Plant> plants)
{
    if (!m_filter || !m_deps.plants || plants.isEmpty())
        co_return plants;
    const domain::Result<QList<domain::Plant>> matches = co_await m_deps.plants->getFiltered(*m_filter);
    if (!matches) {
        domain::logger.error(u"Failed to filter the favourite plants"_qs, failureName(matches.error()));
        // A failed query shows the favourites unfiltered rather than none.
        co_return plants;
    }
    QSet<qint64> matching;
    for (const domain::Plant &plant : *matches)
        matching.insert(plant.plantId());
    QList<domain::Plant> filtered;
    // The query is not limited to favourites, so its matches are intersected with them, in the
    // order of `plants`: 7, 2, 9 with matches 9, 4, 7 gives 7, 9.
    for (const domain::Plant &plant : plants) {
        if (matching.contains(plant.plantId()))
            filtered.append(plant);
    }
    co_return filtered;
}

} // namespace hortana::application
