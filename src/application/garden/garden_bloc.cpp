// The garden bloc's event handlers.
#include "application/garden/garden_bloc.h"

#include "domain/core/db_failure.h"
#include "domain/core/logger.h"

#include <QCoroSignal>

#include <QSet>

#include <algorithm>
#include <chrono>
#include <utility>

namespace hortana::application {

using domain::Garden;
using domain::GardenPlant;

// Turns garden events into garden states by way of the garden repository. onEvent picks the work
// by the event's type and turns a std::exception thrown there into a failure state. Lists arrive
// from the one watch in m_watch through applyList, or are made by handlers that patch m_lastList;
// changed lists leave through emitList, which keeps m_lastList current. Handlers that call
// startLoading before their work let fail bring back the view shown before it. A selection or
// search that comes while no list shows is kept until applyList has one.
QSet<qint64> initialExpandedIds(const QList<Garden> &gardens)
{
    QSet<qint64> ids;
    if (gardens.isEmpty())
        return ids;
    // Four or more gardens open only the first, fewer open all: ids 5, 6, 7 give {5, 6, 7}, while
    // 5, 6, 7, 8 give {5}. If that first garden has no id, the set stays empty, as the next one is
    // not tried.
    if (gardens.size() >= 4) {
        if (gardens.front().id())
            ids.insert(*gardens.front().id());
        return ids;
    }
    for (const Garden &garden : gardens) {
        if (garden.id())
            ids.insert(*garden.id());
    }
    return ids;
}

namespace {

// Completes once, when the repository's initial sync has ended.
class SyncLatch final : public QObject
{
    Q_OBJECT

public:
    // Covers a sync that ends before the load waits: done() then has no listener and is lost, so
    // the load reads this flag first.
    bool finished = false;

Q_SIGNALS:
    void done();
};

// Runs beside the load, which does not await it. The latch is shared because the load may reach
// its time limit and let go of it first; the copy held here keeps it alive until the sync answers.
// An exception counts as the end of the sync, so the load goes on at once instead of sitting out
// its limit.
QCoro::Task<> awaitInitialSync(domain::GardenRepository *gardens, std::shared_ptr<SyncLatch> latch)
{
    try {
        // A wait given up (a sign-out, the repository's end) opens nothing:
        // the load's own time limit still does.
        QCoro::Task<bool> syncing = gardens->initialSync();
        const bool synced = co_await std::move(syncing);
        if (!synced)
            co_return;
    } catch (...) {
    }
    // Set before the signal, so that whatever done() wakes already finds the flag true.
    latch->finished = true;
    emit latch->done();
}

// A null failure gives an empty text, so callers can join the result to a log line without a
// check.
QString failureText(const domain::FailurePtr &failure)
{
    return failure ? failure->toString() : QString();
}

// Replaces only a plant already held under the same id; one that is not held is not added. The
// test that an id exists is needed because two missing ids compare equal, and one plant without an
// id would overwrite another.
QList<GardenPlant> replacedById(QList<GardenPlant> plants, const GardenPlant &plant)
{
    for (GardenPlant &existing : plants) {
        if (existing.id() && existing.id() == plant.id())
            existing = plant;
    }
    return plants;
}

// The held plants with each reported one in the place of the plant with its id, and the
// reported plants the garden does not hold yet added. A plant the report lacks stays: a
// reader that reports the plants it could read (the plant list leaves out those whose
// catalogue row is not on the device yet) must not take them out of the garden, as the
// watched list, which never sends the same gardens twice, would not bring them back.
QList<GardenPlant> mergedById(QList<GardenPlant> held, const QList<GardenPlant> &reported)
{
    // Held 1, 2 and reported 2, 3 give 1, the reported 2, then 3: places are kept and new plants
    // go to the end. The search covers plants appended in earlier rounds, so an id reported twice
    // ends up in the list once, with the later data. A reported plant without an id is appended.
    for (const GardenPlant &plant : reported) {
        const auto same = std::find_if(held.begin(), held.end(), [&plant](const GardenPlant &existing) {
            return existing.id() && existing.id() == plant.id();
        });
        if (same != held.end())
            *same = plant;
        else
            held.append(plant);
    }
    return held;
}

// Builds a new garden from a change set in which only the plants are filled in. The garden passed
// in stays as it is, so the caller must store the result.
Garden withPlants(const Garden &garden, QList<GardenPlant> plants)
{
    Garden::Changes change;
    change.gardenPlants = std::move(plants);
    return garden.copyWith(change);
}

} // namespace

// The garden repository is called without a null check and must be given. Notes, plants, the
// reminder cancel and userId are tested before use; without userId, creating and editing a garden
// end in a failure.
GardenBloc::GardenBloc(Dependencies dependencies, QObject *parent)
    : Bloc(GardenInitial{}, parent)
    , m_deps(std::move(dependencies))
{
}

GardenBloc::~GardenBloc() = default;

// The watch is dropped first, which also ends its connection, so no further list reaches a closed
// bloc.
void GardenBloc::close()
{
    m_watch.reset();
    Bloc::close();
}

// Handlers are awaited inside the try, so what they throw after a wait is caught here too, such as
// the failed search of filteredPlants. The pointers from get_if point into event, which the
// coroutine holds by value until it ends.
QCoro::Task<> GardenBloc::onEvent(GardenEvent event)
{
    try {
        if (std::holds_alternative<ResetGardensEvent>(event)) {
            // The watch goes first, so that none of its lists can refill the fields cleared below.
            // With m_watch empty, the next load or watch event can start a new one.
            m_watch.reset();
            m_lastList.reset();
            m_lastListEmpty = false;
            m_pendingSelection.reset();
            m_pendingFilter.reset();
            emitState(GardenInitial{});
        } else if (std::holds_alternative<LoadGardensEvent>(event)) {
            co_await onLoad();
        } else if (const auto *watch = std::get_if<WatchAllGardensEvent>(&event)) {
            onWatchAll(watch->scope, watch->gardenId);
        } else if (const auto *select = std::get_if<SetSelectedGardenByIdEvent>(&event)) {
            onSelect(select->gardenId);
        } else if (const auto *byId = std::get_if<LoadGardenByIdEvent>(&event)) {
            co_await onLoadById(byId->gardenId);
        } else if (std::holds_alternative<ClearSelectedGardenEvent>(event)) {
            if (const auto *list = std::get_if<GardenListLoaded>(&state())) {
                // Changes are made on a copy, because list points into the current state and
                // emitList replaces that state.
                GardenListLoaded next = *list;
                next.selectedGarden.reset();
                next.searchFilteredGardenPlants.clear();
                emitList(std::move(next));
            }
        } else if (const auto *toggle = std::get_if<ToggleGardenExpansionEvent>(&event)) {
            if (const auto *list = std::get_if<GardenListLoaded>(&state())) {
                GardenListLoaded next = *list;
                if (next.expandedIds.contains(toggle->gardenId))
                    next.expandedIds.remove(toggle->gardenId);
                else
                    next.expandedIds.insert(toggle->gardenId);
                // Opening or closing a garden also ends the search: the matches go, and a new
                // search event is needed to bring them back.
                next.searchFilteredGardenPlants.clear();
                emitList(std::move(next));
            }
        } else if (const auto *create = std::get_if<CreateGardenEvent>(&event)) {
            co_await onCreate(create->garden);
        } else if (const auto *edit = std::get_if<EditGardenEvent>(&event)) {
            co_await onEdit(edit->garden);
        } else if (const auto *remove = std::get_if<RemoveGardenEvent>(&event)) {
            co_await onRemove(remove->gardenId);
        } else if (const auto *add = std::get_if<AddGardenPlantEvent>(&event)) {
            co_await onAddPlant(add->gardenPlant);
        } else if (auto *addMany = std::get_if<AddGardenPlantsEvent>(&event)) {
            // The event is moved on, not copied, which is why addMany is not a pointer to const
            // like the others.
            co_await onAddPlants(std::move(*addMany));
        } else if (const auto *editPlant = std::get_if<EditGardenPlantEvent>(&event)) {
            co_await onEditPlant(editPlant->gardenPlant);
        } else if (const auto *removePlant = std::get_if<RemoveGardenPlantEvent>(&event)) {
            co_await onRemovePlant(removePlant->gardenPlantId);
        } else if (const auto *update = std::get_if<UpdateGardenPlantsEvent>(&event)) {
            if (const auto *list = std::get_if<GardenListLoaded>(&state())) {
                GardenListLoaded next = *list;
                for (Garden &garden : next.gardens) {
                    if (garden.id() == update->gardenId)
                        garden = withPlants(garden, mergedById(garden.gardenPlants(), update->gardenPlants));
                }
                emitList(std::move(next));
            }
        } else if (const auto *search = std::get_if<GardenPlantSearchFilterEvent>(&event)) {
            co_await onSearch(search->filter);
        } else if (const auto *awards = std::get_if<UpdateGardenAwardsEvent>(&event)) {
            co_await onAwards(awards->gardenId, awards->awardIds);
        }
    } catch (const std::exception &error) {
        // The log gets the exception's text, while the state carries only the general failure.
        domain::logger.error(QStringLiteral("GardenBloc: unexpected error"), QString::fromUtf8(error.what()));
        fail(domain::DBFailure::unexpected());
    }
}

// emptyState holds for the whole life of the watch: true turns an empty answer into
// GardenListEmpty, false shows it as a list without gardens. Assigning m_watch destroys a former
// watch and its connection with it. A null watch leaves the bloc without one, so a later event may
// try again.
void GardenBloc::startWatch(std::unique_ptr<domain::GardenListWatch> watch, bool emptyState)
{
    m_watch = std::move(watch);
    if (!m_watch)
        return;
    connect(m_watch.get(), &domain::GardenListWatch::gardensChanged, this,
            [this, emptyState](const QList<Garden> &gardens) { applyList(gardens, emptyState); });
}

QCoro::Task<> GardenBloc::onLoad()
{
    if (m_watch) {
        // The own gardens are followed already. A single garden read in between (another
        // user's, shown by its page) gives way to them again when that page asks for the
        // list on leaving; before, it stayed, and the home page took it for a failure.
        if (std::holds_alternative<GardenLoaded>(state())) {
            // The flag is asked before the list because applyList leaves an older m_lastList in
            // place when the watch reports no gardens.
            if (m_lastListEmpty)
                emitState(GardenListEmpty{});
            else if (m_lastList)
                emitState(*m_lastList);
        }
        co_return;
    }
    // The task runs at once up to its first suspension, so a sync that is already over has set
    // finished before the test below and the wait is skipped. Dropping the returned task does not
    // stop it.
    auto latch = std::make_shared<SyncLatch>();
    (void)awaitInitialSync(m_deps.gardens, latch);
    if (!latch->finished) {
        // The wait ends with done() or after initialSyncWaitMs, whichever is first. The bloc may
        // be destroyed meanwhile; the guarded pointer then turns null, and no member may be
        // touched after that.
        QPointer<GardenBloc> self(this);
        co_await qCoro(latch.get(), &SyncLatch::done, std::chrono::milliseconds(initialSyncWaitMs));
        if (!self)
            co_return;
    }
    // Tested again after the wait: a watch may have been started meanwhile, and a bloc closed in
    // between must not get a new one.
    if (m_watch || isClosed())
        co_return;
    startWatch(m_deps.gardens->watchAllGardens(domain::GardenAccessScope::own), false);
}

// A running watch is kept, whatever scope or garden is asked for now. This lets create and remove
// send the event each time without putting a second watch in place of the first.
void GardenBloc::onWatchAll(domain::GardenAccessScope scope, std::optional<qint64> gardenId)
{
    if (m_watch)
        return;
    startLoading();
    startWatch(m_deps.gardens->watchAllGardens(scope, gardenId), true);
}

void GardenBloc::applyList(const QList<Garden> &gardens, bool emptyState)
{
    // A waiting selection or search is not used up by the empty state; it stays for the next list.
    if (emptyState && gardens.isEmpty()) {
        m_lastListEmpty = true;
        emitState(GardenListEmpty{});
        return;
    }
    GardenListLoaded next;
    next.gardens = gardens;
    // The list whose expansion, selection and matches carry over: the one on show, or else the
    // last one, as when a loading state or a single garden is up. It points into the state or
    // m_lastList, both of which emitList overwrites, so it must not be read after that call.
    const GardenListLoaded *shown = std::get_if<GardenListLoaded>(&state());
    if (!shown && m_lastList)
        shown = &*m_lastList;
    // The default applies only when no earlier list is known. Otherwise the open gardens stay as
    // they were, even if that is none.
    next.expandedIds = shown ? shown->expandedIds : initialExpandedIds(gardens);
    // A selection asked for while no list showed wins over the carried one: with 3 selected and 7
    // pending, 7 is looked up. The pending id is cleared whether or not it is found, so it cannot
    // return with a later list.
    std::optional<qint64> selectedId;
    if (m_pendingSelection)
        selectedId = m_pendingSelection;
    else if (shown && shown->selectedGarden)
        selectedId = shown->selectedGarden->id();
    m_pendingSelection.reset();
    // The selection is looked up by id to take the garden's new copy with its present plants. If
    // the id is gone from the list, nothing is selected.
    if (selectedId) {
        for (const Garden &garden : gardens) {
            if (garden.id() == selectedId)
                next.selectedGarden = garden;
        }
    }
    if (shown)
        next.searchFilteredGardenPlants = shown->searchFilteredGardenPlants;
    emitList(next);
    // Sent only once the list is out, as onSearch would put the filter back to waiting if no list
    // showed. The filter is copied before the reset destroys it.
    if (m_pendingFilter) {
        domain::SearchFilterPlants filter = *m_pendingFilter;
        m_pendingFilter.reset();
        add(GardenPlantSearchFilterEvent{std::move(filter)});
    }
}

// Remembers a list or a single garden for fail. If loading already shows, the earlier memory is
// kept, so list, loading, loading still leads back to the list. Any other state, such as an old
// failure, clears it.
void GardenBloc::startLoading()
{
    if (std::holds_alternative<GardenListLoaded>(state()) || std::holds_alternative<GardenLoaded>(state()))
        m_beforeLoading = state();
    else if (!std::holds_alternative<NewGardenLoading>(state()))
        m_beforeLoading.reset();
    emitState(NewGardenLoading{});
}

// Listeners get the failure first and then, where there is one, the former view. The loading test
// has to come before the first emit, which replaces the state it reads.
void GardenBloc::fail(domain::FailurePtr failure)
{
    // Only the work whose loading state still shows gives the view back.
    const bool loading = std::holds_alternative<NewGardenLoading>(state());
    emitState(GardenFailure{std::move(failure)});
    // Taken and cleared in one step, also when the method returns early below, so a later failure
    // cannot bring back a view from older work.
    const std::optional<GardenState> before = std::exchange(m_beforeLoading, std::nullopt);
    if (!loading || !before)
        return;
    // A list the watch delivered while the work ran is the newer one.
    if (std::holds_alternative<GardenListLoaded>(*before) && m_lastList)
        emitState(*m_lastList);
    else
        emitState(*before);
}

// m_lastList is set before the emit, so code that the state change runs already finds the new list
// there.
void GardenBloc::emitList(GardenListLoaded list)
{
    m_lastList = list;
    m_lastListEmpty = false;
    emitState(std::move(list));
}

// With no list on show the id waits for applyList, and a second call before then replaces the
// first. With a list on show, an id it does not hold changes nothing.
void GardenBloc::onSelect(qint64 gardenId)
{
    const auto *list = std::get_if<GardenListLoaded>(&state());
    if (!list) {
        m_pendingSelection = gardenId;
        return;
    }
    for (const Garden &garden : list->gardens) {
        if (garden.id() == gardenId) {
            GardenListLoaded next = *list;
            next.selectedGarden = garden;
            emitList(std::move(next));
            // The loop must end here: emitList has replaced the state that list and garden refer
            // to.
            return;
        }
    }
}

// The remote is asked only when the local read fails. If both fail, the remote failure is the one
// reported, and fail restores the former view.
QCoro::Task<> GardenBloc::onLoadById(qint64 gardenId)
{
    startLoading();
    domain::Result<Garden> local = co_await m_deps.gardens->getGardenLocal(gardenId);
    if (local) {
        emitState(GardenLoaded{*local});
        co_return;
    }
    domain::Result<Garden> remote = co_await m_deps.gardens->getGardenRemote(gardenId);
    if (remote)
        emitState(GardenLoaded{*remote});
    else
        fail(remote.error());
}

QCoro::Task<> GardenBloc::onCreate(Garden garden)
{
    startLoading();
    // Checked after startLoading, so that fail finds the loading state up and gives the former
    // view back.
    if (!m_deps.userId || m_deps.userId().isEmpty()) {
        fail(domain::DBFailure::unexpected());
        co_return;
    }
    domain::Result<Garden> created = co_await m_deps.gardens->createGarden(std::move(garden));
    if (!created) {
        fail(created.error());
        co_return;
    }
    emitState(GardenCreatedSuccessfully{*created});
    // Starts a watch only if none runs; otherwise the event has no effect.
    add(WatchAllGardensEvent{domain::GardenAccessScope::own, std::nullopt});
}

QCoro::Task<> GardenBloc::onEdit(Garden garden)
{
    // Read before startLoading replaces the state, as it decides whether the answer is one garden
    // or a list.
    const bool single = std::holds_alternative<GardenLoaded>(state());
    startLoading();
    if (!m_deps.userId || m_deps.userId().isEmpty()) {
        // Nothing to write without a user: the edit is dropped with a failure state.
        domain::logger.error(QStringLiteral("❌ No user available – abort garden edit"));
        fail(domain::DBFailure::unexpected());
        co_return;
    }
    domain::Result<Garden> updated = co_await m_deps.gardens->updateGarden(std::move(garden));
    if (!updated) {
        domain::logger.error(QStringLiteral("❌ Failed to update garden: ") + failureText(updated.error()));
        fail(updated.error());
        co_return;
    }
    // The loading state is up now: answer in the form shown before it.
    if (!single && m_lastList) {
        // m_lastList is read after the write has ended, so a list the watch delivered meanwhile is
        // patched and not lost.
        GardenListLoaded next = *m_lastList;
        for (Garden &existing : next.gardens) {
            if (existing.id() == updated->id())
                existing = *updated;
        }
        // The selection is a copy of its own, so changing the garden in the list does not change
        // it.
        if (next.selectedGarden && next.selectedGarden->id() == updated->id())
            next.selectedGarden = *updated;
        emitList(std::move(next));
    } else {
        emitState(GardenLoaded{*updated});
    }
}

// A missing dependency or a failed read ends this quietly, and the calling removal goes on without
// cancelling reminders.
QCoro::Task<> GardenBloc::cancelRemindersOf(domain::NotesFilter filter)
{
    if (!m_deps.notes || !m_deps.reminders.cancel)
        co_return;
    // The cloud read: only its notes carry their tasks (the device copy keeps none); offline it
    // falls back to the device copy.
    domain::Result<QList<domain::Note>> notes = co_await m_deps.notes->getNotes(std::move(filter));
    if (!notes)
        co_return;
    for (const domain::Note &note : *notes) {
        if (!note.task || note.task->id.isEmpty())
            continue;
        // Caught for each note, so one failed cancel does not keep the remaining reminders from
        // being cancelled.
        try {
            m_deps.reminders.cancel(note.task->id);
        } catch (const std::exception &error) {
            domain::logger.error(QStringLiteral("Reminder cancel failed"), QString::fromUtf8(error.what()));
        }
    }
}

QCoro::Task<> GardenBloc::onRemove(qint64 gardenId)
{
    startLoading();
    domain::NotesFilter filter;
    filter.gardenId = QString::number(gardenId);
    co_await cancelRemindersOf(std::move(filter));
    domain::UnitResult removed = co_await m_deps.gardens->removeGarden(gardenId);
    if (!removed) {
        fail(removed.error());
        co_return;
    }
    // The running watch shows the list without the garden; a new one is started only when none runs.
    if (m_lastList) {
        GardenListLoaded next = *m_lastList;
        next.gardens.removeIf([gardenId](const Garden &garden) { return garden.id() == gardenId; });
        // The selection holds its own copy, which would otherwise go on showing the removed
        // garden.
        if (next.selectedGarden && next.selectedGarden->id() == gardenId)
            next.selectedGarden.reset();
        emitList(std::move(next));
    }
    add(WatchAllGardensEvent{domain::GardenAccessScope::own, std::nullopt});
}

QCoro::Task<> GardenBloc::onAddPlant(GardenPlant plant)
{
    domain::Result<GardenPlant> stored = co_await m_deps.gardens->addGardenPlant(std::move(plant));
    if (!stored) {
        domain::logger.error(QStringLiteral("❌ Failed to add garden plant: ") + failureText(stored.error()));
        fail(stored.error());
        co_return;
    }
    const GardenPlant added = *stored;
    // This state soon gives way: listAdded puts the list back with the plant in it. It stays only
    // when no list is known.
    emitState(GardenPlantAddedSuccessfully{added});
    listAdded({added});
}

QCoro::Task<> GardenBloc::onAddPlants(AddGardenPlantsEvent event)
{
    domain::Result<QList<GardenPlant>> stored = co_await m_deps.gardens->addGardenPlants(std::move(event.gardenPlants));
    // Called on success and failure alike, before the states go out. The callback is optional.
    if (event.onStored)
        event.onStored(stored);
    if (!stored) {
        domain::logger.error(QStringLiteral("❌ Failed to add garden plants: ") + failureText(stored.error()));
        fail(stored.error());
        co_return;
    }
    // Three stored plants give three success states, then one list that holds them all.
    for (const GardenPlant &added : *stored)
        emitState(GardenPlantAddedSuccessfully{added});
    listAdded(*stored);
}

void GardenBloc::listAdded(const QList<GardenPlant> &added)
{
    if (!m_lastList || added.isEmpty())
        return;
    // Built from m_lastList, since the state is a success by now and holds no list.
    GardenListLoaded next = *m_lastList;
    for (Garden &garden : next.gardens) {
        QList<GardenPlant> plants = garden.gardenPlants();
        bool changed = false;
        for (const GardenPlant &plant : added) {
            if (garden.id() != plant.gardenId())
                continue;
            // The watch may have delivered the plant already, and it must not appear twice.
            const bool known = std::any_of(plants.cbegin(), plants.cend(),
                                           [&plant](const GardenPlant &p) { return p.id() && p.id() == plant.id(); });
            if (!known) {
                plants.append(plant);
                changed = true;
            }
        }
        if (!changed)
            continue;
        garden = withPlants(garden, std::move(plants));
        if (next.selectedGarden && next.selectedGarden->id() == garden.id())
            next.selectedGarden = garden;
    }
    // Emitted even if no garden changed, because the list still has to replace the success state.
    emitList(std::move(next));
}

QCoro::Task<> GardenBloc::onEditPlant(GardenPlant plant)
{
    // Copied before startLoading replaces the state. The copy lives as long as the coroutine, so
    // the pointers taken from it below stay valid after the wait.
    const GardenState before = state();
    startLoading();
    domain::Result<GardenPlant> edited = co_await m_deps.gardens->editGardenPlant(std::move(plant));
    if (!edited) {
        domain::logger.error(QStringLiteral("❌ Failed to edit garden plant: ") + failureText(edited.error()));
        fail(edited.error());
        co_return;
    }
    const GardenPlant stored = *edited;
    if (const auto *single = std::get_if<GardenLoaded>(&before)) {
        emitState(GardenLoaded{withPlants(single->garden, replacedById(single->garden.gardenPlants(), stored))});
        co_return;
    }
    const GardenListLoaded *list = std::get_if<GardenListLoaded>(&before);
    if (!list && m_lastList)
        list = &*m_lastList;
    if (!list)
        co_return;
    GardenListLoaded next = *list;
    for (Garden &garden : next.gardens) {
        if (garden.id() == stored.gardenId())
            garden = withPlants(garden, replacedById(garden.gardenPlants(), stored));
    }
    // The selected garden is patched separately, from its own plants, as it is not shared with the
    // list.
    if (next.selectedGarden && next.selectedGarden->id() == stored.gardenId())
        next.selectedGarden = withPlants(*next.selectedGarden, replacedById(next.selectedGarden->gardenPlants(), stored));
    emitList(std::move(next));
}

QCoro::Task<> GardenBloc::onRemovePlant(qint64 gardenPlantId)
{
    domain::NotesFilter filter;
    filter.gardenPlantId = QString::number(gardenPlantId);
    co_await cancelRemindersOf(std::move(filter));
    domain::UnitResult removed = co_await m_deps.gardens->removeGardenPlant(gardenPlantId);
    if (!removed) {
        domain::logger.error(QStringLiteral("❌ Failed to remove garden plant: ") + failureText(removed.error()));
        fail(removed.error());
        co_return;
    }
    // The list is updated here, as after an add: the watched list emits only when
    // its own last list changed, and a plant added and removed before it re-read
    // the table leaves it as it was, with the plant still shown here.
    if (!m_lastList)
        co_return;
    GardenListLoaded next = *m_lastList;
    // Stays false if the watch has already taken the plant out, and then no list is emitted.
    bool changed = false;
    for (Garden &garden : next.gardens) {
        QList<GardenPlant> plants = garden.gardenPlants();
        const qsizetype before = plants.size();
        plants.removeIf([gardenPlantId](const GardenPlant &p) { return p.id() == gardenPlantId; });
        if (plants.size() == before)
            continue;
        changed = true;
        garden = withPlants(garden, std::move(plants));
        if (next.selectedGarden && next.selectedGarden->id() == garden.id())
            next.selectedGarden = garden;
    }
    if (changed)
        emitList(std::move(next));
}

// Maps each garden's id to those of its plants that the catalogue search found. With plants 10 and
// 11 in garden 1, plant 12 in garden 2 and only 11 found, the result is 1 with [11] and 2 with an
// empty list. Gardens without an id are left out, as they have no key.
QCoro::Task<QMap<qint64, QList<GardenPlant>>> GardenBloc::filteredPlants(QList<Garden> gardens,
                                                                      domain::SearchFilterPlants filter)
{
    QMap<qint64, QList<GardenPlant>> matches;
    if (!m_deps.plants)
        co_return matches;
    domain::Result<QList<domain::Plant>> found = co_await m_deps.plants->getFiltered(std::move(filter));
    // Thrown because the map has no place for a failure; onEvent logs the text and shows the
    // general failure.
    if (!found)
        throw std::runtime_error(failureText(found.error()).toStdString());
    QSet<qint64> ids;
    for (const domain::Plant &plant : *found)
        ids.insert(plant.plantId());
    for (const Garden &garden : gardens) {
        if (!garden.id())
            continue;
        QList<GardenPlant> hits;
        for (const GardenPlant &plant : garden.gardenPlants()) {
            if (ids.contains(plant.plant().plantId()))
                hits.append(plant);
        }
        matches.insert(*garden.id(), hits);
    }
    co_return matches;
}

QCoro::Task<> GardenBloc::onSearch(domain::SearchFilterPlants filter)
{
    const auto *list = std::get_if<GardenListLoaded>(&state());
    if (!list) {
        m_pendingFilter = std::move(filter);
        co_return;
    }
    // Copied, as the state may be replaced while the search runs.
    const QList<Garden> gardens = list->gardens;
    QMap<qint64, QList<GardenPlant>> matches = co_await filteredPlants(gardens, std::move(filter));
    // The state is read again after the wait, because list may no longer point to anything valid.
    // Matches go into the list shown now, and are dropped if none is.
    const auto *now = std::get_if<GardenListLoaded>(&state());
    if (!now)
        co_return;
    GardenListLoaded next = *now;
    next.searchFilteredGardenPlants = std::move(matches);
    emitList(std::move(next));
}

// Compares the awards as sets, so order and repeats do not matter: held a, b and wanted b, a write
// nothing. A garden not found in the state counts as having none, so a non-empty request is
// written. No state is emitted, and a failed write is only logged.
QCoro::Task<> GardenBloc::onAwards(qint64 gardenId, QStringList awardIds)
{
    std::optional<Garden> garden;
    if (const auto *list = std::get_if<GardenListLoaded>(&state())) {
        for (const Garden &candidate : list->gardens) {
            if (candidate.id() == gardenId)
                garden = candidate;
        }
    } else if (const auto *single = std::get_if<GardenLoaded>(&state())) {
        if (single->garden.id() == gardenId)
            garden = single->garden;
    }
    const QStringList current = garden ? garden->fields().unlockedAwards : QStringList();
    const QSet<QString> wanted(awardIds.cbegin(), awardIds.cend());
    const QSet<QString> have(current.cbegin(), current.cend());
    if (wanted == have)
        co_return;
    domain::UnitResult written = co_await m_deps.gardens->updateGardenUnlockedAwards(gardenId, awardIds);
    if (!written)
        domain::logger.error(QStringLiteral("Failed to update garden awards"), failureText(written.error()));
}

} // namespace hortana::application

#include "garden_bloc.moc"
