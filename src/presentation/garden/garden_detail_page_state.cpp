// The garden detail page's state.
#include "presentation/garden/garden_detail_page_state.h"

#include "presentation/core/app_state_access.h"

#include "app/connectivity/connectivity_service.h"
#include "app/i18n/localization.h"
#include "application/garden/garden_bloc.h"
#include "application/garden/sync_garden_with_groups.h"
#include "application/layer/garden_layer_sync_service.h"
#include "application/note/note_bloc.h"
#include "application/note/note_variant.h"
#include "application/preferences/user_preferences.h"
#include "domain/core/logger.h"
#include "domain/garden/garden_simulation.h"
#include "domain/repositories/garden_plant_event_repository.h"
#include "infrastructure/db/garden_layer_dao_local.h"
#include "infrastructure/mappers/layer/garden_layer_mappers.h"
#include "infrastructure/repositories/garden_plant_group/garden_plant_group_repository_impl.h"
#include "services/statistics/garden_area_cache.h"
#include "services/statistics/garden_planning_visibility_service.h"
#include "services/statistics/grouping_and_sorting.h"
#include "services/statistics/season_care_tasks.h"

#include <QDebug>
#include <QHash>
#include <QLoggingCategory>

#include <variant>

namespace hortana::presentation {

using application::GardenListLoaded;
using application::GardenLoaded;
using application::GardenState;
using domain::Garden;
using domain::GardenPlant;

namespace {

// Keeps the data behind one garden's detail page: the garden, its simulated form some years ahead,
// its notes, tasks and photos, the area summary and the count of unpruned plants. start() connects
// to the garden and note states and asks for the garden; later garden states pass through
// onGardenState(), which starts a single group sync, refreshes the area summary when the plant
// signature moves, and rebuilds the page only for changes that matter. Slow work runs in free
// coroutines that hold a QPointer to the page and their own Backend copy, and test the page again
// before touching it.
std::optional<GardenDetailPageState::Backend> &installedDetailBackend()
{
    static std::optional<GardenDetailPageState::Backend> backend;
    return backend;
}

// Looks up the app's services once, when a page is built without an installed backend. A missing
// service is dealt with inside its own function: reading layers throws, the group sync returns the
// garden unchanged, and the planning guide counts as visible.
GardenDetailPageState::Backend detailAppBackend()
{
    GardenDetailPageState::Backend backend;
    const GardenBlocAccess gardens = appGardenBloc();
    backend.gardenState = gardens.state;
    backend.sendGarden = gardens.send;
    backend.onGardenState = gardens.onState;
    const NoteBlocAccess notes = appNoteBloc();
    backend.noteState = notes.state;
    backend.onNoteState = notes.onState;
    const auto database = appService<infrastructure::db::LocalDriftDatabase>();
    backend.readLayers = [database](qint64 gardenId) -> QCoro::Task<QList<domain::GardenLayer>> {
        // Thrown inside the coroutine, so it surfaces at the co_await in readLayers() and is
        // reported there like a failed read.
        if (!database)
            throw std::runtime_error("no local database");
        // The DAO lives in the coroutine's frame and so outlasts the wait on the next line.
        infrastructure::GardenLayerDaoLocal dao(*database);
        const std::vector<infrastructure::db::GardenLayerRow> rows = co_await dao.getLayersForGarden(gardenId);
        QList<domain::GardenLayer> layers;
        for (const auto &row : rows)
            layers.append(infrastructure::GardenLayerRowMapper::toEntity(row));
        co_return layers;
    };
    const auto layerSync = appService<application::GardenLayerSyncService>();
    backend.syncLayers = [layerSync](qint64 gardenId) -> QCoro::Task<void> {
        // loadLayers() catches this and writes only a debug line, so the page keeps the layers it
        // read locally.
        if (!layerSync)
            throw std::runtime_error("no cloud");
        co_await layerSync->syncGardenLayers(gardenId);
    };
    const auto groups = appService<infrastructure::GardenPlantGroupRepositoryImpl>();
    backend.syncWithGroups = [groups](Garden garden) -> QCoro::Task<Garden> {
        // With the same garden handed back, the later merge finds no new plants and sends no
        // event.
        if (!groups)
            co_return garden;
        co_return co_await application::syncGardenWithGroups(*groups, std::move(garden));
    };
    const auto store = appService<infrastructure::KeyValueStore>();
    backend.planningVisible = [store]() -> QCoro::Task<bool> {
        if (!store)
            co_return true;
        co_return co_await services::GardenPlanningVisibilityService(*store).isVisible();
    };
    const auto preferences = appService<application::UserPreferences>();
    backend.mainGardenId = [preferences]() -> std::optional<QString> {
        return preferences ? preferences->getMainGardenId() : std::nullopt;
    };
    const auto cache = appService<services::GardenAreaCache>();
    backend.putSummary = [cache](qint64 gardenId, services::GardenAreaSummary summary) {
        if (cache)
            cache->put(gardenId, std::move(summary));
    };
    backend.localEvents = appLocalPlantEvents();
    backend.now = [] { return QDateTime::currentDateTime(); };
    // Held weakly, so a page does not keep the connectivity service alive. Once the service is
    // gone, onOnline returns an empty connection, which disconnect() in close() accepts.
    const std::weak_ptr<app::ConnectivityService> connectivity = appService<app::ConnectivityService>();
    backend.onOnline = [connectivity](QObject *context, std::function<void(bool)> changed) {
        const auto c = connectivity.lock();
        if (!c)
            return QMetaObject::Connection();
        return c->listenStatus(context, [changed = std::move(changed)](app::ConnectionStatus status) {
            // The page knows two states only: any status other than online arrives as false.
            changed(status == app::ConnectionStatus::online);
        });
    };
    backend.text = [](const QString &key, const QVariantMap &args) {
        app::Localization *localization = app::Localization::instance();
        // Without a localization the key itself is shown.
        return localization ? localization->translations().text(key, args) : key;
    };
    backend.debug = [](const QString &line) { qCDebug(domain::logGardenDetail).noquote() << line; };
    backend.error = [](const QString &message, const QString &error, const QString &stack) {
        domain::logger.error(message, error, stack);
    };
    return backend;
}

bool sameGardenObject(const Garden &a, const Garden &b)
{
    // Values are shared when one state hands its garden on to the next: the plant lists
    // then share their storage and the comparison below ends at once.
    return a.gardenPlants().isSharedWith(b.gardenPlants()) && a == b;
}

} // namespace

QCoro::Task<> loadLayers(QPointer<GardenDetailPageState> self, GardenDetailPageState::Backend backend, qint64 gardenId);
QCoro::Task<> readLayers(QPointer<GardenDetailPageState> self, GardenDetailPageState::Backend backend, qint64 gardenId);
QCoro::Task<> syncGardenOnce(QPointer<GardenDetailPageState> self, GardenDetailPageState::Backend backend, Garden garden);
QCoro::Task<> loadPlanningVisibility(QPointer<GardenDetailPageState> self, GardenDetailPageState::Backend backend);
QCoro::Task<> countUnpruned(QPointer<GardenDetailPageState> self, GardenDetailPageState::Backend backend, Garden garden,
                            int generation);

std::function<std::optional<Garden>(qint64 gardenId)> appHeldGarden()
{
    const GardenBlocAccess gardens = appGardenBloc();
    // The state is read at each call, not when the function is made. The garden is returned by
    // value, since the pointer from gardenOfState() would dangle once the local state is gone.
    return [gardens](qint64 gardenId) -> std::optional<Garden> {
        if (!gardens.state)
            return std::nullopt;
        const GardenState state = gardens.state();
        if (const Garden *garden = gardenOfState(state, gardenId))
            return *garden;
        return std::nullopt;
    };
}

// The pointer leads into `state`, so the caller must keep that state alive and unchanged while
// using it. Kinds of state other than these two give null.
const Garden *gardenOfState(const GardenState &state, qint64 gardenId)
{
    if (const auto *single = std::get_if<GardenLoaded>(&state))
        return &single->garden;
    if (const auto *list = std::get_if<GardenListLoaded>(&state)) {
        for (const Garden &garden : list->gardens) {
            if (garden.id() == gardenId)
                return &garden;
        }
    }
    return nullptr;
}

bool shouldRebuildForGarden(const GardenState &previous, const GardenState &next, qint64 gardenId)
{
    // These two states hold no garden for gardenOfState(), and their kind differs from a loaded
    // state. Without this early return a failure would count as a change and leave the page
    // without its garden.
    if (std::holds_alternative<application::GardenFailure>(next)
        || std::holds_alternative<application::GardenCreatedSuccessfully>(next))
        return false;
    const Garden *before = gardenOfState(previous, gardenId);
    const Garden *after = gardenOfState(next, gardenId);
    // A change of kind, or a garden missing on either side, is a rebuild at once. Past this point
    // both pointers are valid.
    if (previous.index() != next.index() || !before || !after)
        return true;
    if (sameGardenObject(*before, *after))
        return false;
    const QList<GardenPlant> &a = before->gardenPlants();
    const QList<GardenPlant> &b = after->gardenPlants();
    if (a.size() != b.size())
        return true;
    // Plants are compared place by place through their catalogue ids, so a new order counts as a
    // change: 5, 7 becoming 7, 5 differs at the first place.
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].plant().plantId() != b[i].plant().plantId())
            return true;
    }
    const Garden::Fields &x = before->fields();
    const Garden::Fields &y = after->fields();
    if (x.unlockedAwards.size() != y.unlockedAwards.size())
        return true;
    if (x.name != y.name || x.isPublic != y.isPublic || x.isActive != y.isActive || x.size != y.size)
        return true;
    // True as soon as one of the four soil and site values differs.
    return !(x.phValue == y.phValue && x.hardinessZone == y.hardinessZone && x.gardenType == y.gardenType
             && x.soilType == y.soilType);
}

// Only the number of plants and the garden's size go in, with -1 for an unknown size. A move from
// 4 to 5 plants gives a new input to the hash and so, bar a collision, a new signature.
qint64 plantSignature(const Garden &garden)
{
    // Masked to stay apart from the initial -1.
    const size_t hash = qHashMulti(0, garden.gardenPlants().size(), garden.fields().size.value_or(-1));
    return qint64(hash & 0x7fffffffffffffffULL);
}

std::optional<QList<GardenPlant>> mergedNewPlants(const QList<GardenPlant> &shown, const QList<GardenPlant> &synced)
{
    QSet<qint64> known;
    for (const GardenPlant &plant : shown) {
        if (plant.id())
            known.insert(*plant.id());
    }
    // The shown plants keep their order and their own values; synced ones are only appended. Shown
    // ids 1, 2 and synced ids 2, 3, 3 give 1, 2, 3.
    QList<GardenPlant> merged = shown;
    for (const GardenPlant &plant : synced) {
        // A plant without id cannot be matched; it is new only when the list has none either.
        if (plant.id() ? known.contains(*plant.id()) : true)
            continue;
        // Remembering the id here keeps a plant that comes twice in `synced` from being added
        // twice.
        known.insert(*plant.id());
        merged.append(plant);
    }
    // The list can only grow, so an equal size means nothing was new, and the caller can skip its
    // event.
    if (merged.size() == shown.size())
        return std::nullopt;
    return merged;
}

// An installed backend replaces the app's as a whole, not function by function. Both handles start
// with an empty garden, so they are never null, and as children of the page they are deleted with
// it.
GardenDetailPageState::GardenDetailPageState(QObject *parent)
    : QObject(parent)
    , m_backend(installedDetailBackend() ? *installedDetailBackend() : detailAppBackend())
    , m_lastState(application::GardenInitial{})
    , m_garden(new GardenHandle(Garden(Garden::Fields{}), this))
    , m_simulated(new GardenHandle(Garden(Garden::Fields{}), this))
    , m_summary(services::GardenAreaSummary::from({}, 0, {}))
{
}

GardenDetailPageState::~GardenDetailPageState()
{
    // Covers a page that is destroyed without being closed; after an earlier close() this does
    // nothing.
    close();
}

void GardenDetailPageState::install(std::optional<Backend> backend)
{
    // Reaches only pages built afterwards, because each constructor copies the backend. Passing
    // std::nullopt brings the app's own backend back.
    installedDetailBackend() = std::move(backend);
}

void GardenDetailPageState::setGardenId(qint64 id)
{
    // The id is fixed once the page has started, because the events sent and the notes filtered
    // since then depend on it.
    if (m_started || id == m_gardenId)
        return;
    m_gardenId = id;
    emit argumentsChanged();
}

void GardenDetailPageState::setIsOwningGarden(bool owning)
{
    if (m_started || owning == m_isOwningGarden)
        return;
    m_isOwningGarden = owning;
    emit argumentsChanged();
}

void GardenDetailPageState::setYearsAhead(int years)
{
    if (years == m_yearsAhead)
        return;
    m_yearsAhead = years;
    emit yearsAheadChanged();
    // Before a garden is there only the number is kept; applyGarden() simulates with it later.
    if (m_hasGarden)
        refreshSimulated();
}

QString GardenDetailPageState::gardenName() const
{
    return m_hasGarden ? m_garden->name() : QString();
}

QString GardenDetailPageState::gardenTypeName() const
{
    // Reading before the check is fine, as the handle holds an empty garden until one is loaded.
    const auto type = m_garden->garden().fields().gardenType;
    return m_hasGarden && type ? domain::gardenTypeName(*type) : QString();
}

QVariantMap GardenDetailPageState::gardenMap() const
{
    return m_hasGarden ? gardenRouteMap(m_garden->garden()) : QVariantMap();
}

bool GardenDetailPageState::isMainGarden() const
{
    if (!m_backend.mainGardenId)
        return false;
    const std::optional<QString> main = m_backend.mainGardenId();
    // The preference is stored as text, so garden 42 matches "42"; with no stored preference the
    // answer is false.
    return main && *main == QString::number(m_gardenId);
}

QVariantMap GardenDetailPageState::areaSummary() const
{
    return {{u"size"_qs, m_summary.gardenSize()},
            {u"plantableArea"_qs, m_summary.plantableArea()},
            {u"blockedArea"_qs, m_summary.blockedArea()},
            {u"plantsTotalArea"_qs, m_summary.plantsTotalArea()},
            {u"plantsGroundArea"_qs, m_summary.plantsGroundArea()},
            {u"remainingMeadow"_qs, m_summary.remainingMeadow()}};
}

QStringList GardenDetailPageState::photoPaths() const
{
    QStringList paths;
    for (const QVariant &photo : m_photos)
        paths.append(photo.toMap().value(u"path"_qs).toString());
    return paths;
}

QVariantList GardenDetailPageState::plantRows(GardenHandle *garden)
{
    QVariantList rows;
    if (!garden)
        return rows;
    for (const GardenPlant &plant : garden->garden().gardenPlants()) {
        // A plant without an id gets an invalid variant, which keeps it apart from one whose id is
        // 0.
        rows.append(QVariantMap{{u"id"_qs, plant.id() ? QVariant(*plant.id()) : QVariant()},
                                {u"name"_qs, plant.plant().name_common()},
                                {u"variant"_qs, plant.fields().variant.value_or(QString())},
                                {u"copies"_qs, plant.fields().copies},
                                {u"status"_qs, domain::PlantStatusExtension::name(plant.fields().plantStatus)}});
    }
    return rows;
}

QVariantList GardenDetailPageState::plantTypeRows(GardenHandle *garden)
{
    QVariantList rows;
    if (!garden)
        return rows;
    // "count" is the number of entries and "copies" their sum: two entries of one type with 3 and
    // 1 copies give count 2 and copies 4.
    for (const auto &[type, plants] : services::groupByPlantType(garden->garden().gardenPlants())) {
        qint64 copies = 0;
        for (const GardenPlant &plant : plants)
            copies += plant.fields().copies;
        rows.append(QVariantMap{{u"labelKey"_qs, type->labelKey()},
                                {u"icon"_qs, type->iconPath},
                                {u"count"_qs, int(plants.size())},
                                {u"copies"_qs, copies}});
    }
    return rows;
}

void GardenDetailPageState::start()
{
    if (m_started || m_closed)
        return;
    // Makes a second start() return at once, freezes the garden id and ownership, and lets close()
    // do its work later.
    m_started = true;
    if (m_backend.gardenState)
        m_lastState = m_backend.gardenState();
    // Connected before the load events below go out, so a state they bring about is not missed.
    if (m_backend.onGardenState)
        m_gardenConnection = m_backend.onGardenState(this, [this] { onGardenState(); });
    if (m_backend.onNoteState)
        m_noteConnection = m_backend.onNoteState(this, [this] { refreshNotes(); });
    if (m_backend.onOnline) {
        m_onlineConnection = m_backend.onOnline(this, [this](bool online) {
            // A repeated status is dropped, so the signal marks real changes only.
            if (online == m_online)
                return;
            m_online = online;
            emit onlineChanged();
        });
    }
    if (m_backend.sendGarden) {
        // An own garden is picked from the list, so the list is requested first and the selection
        // second. Another's garden is requested alone by its id.
        if (m_isOwningGarden) {
            m_backend.sendGarden(application::LoadGardensEvent{});
            m_backend.sendGarden(application::SetSelectedGardenByIdEvent{m_gardenId});
        } else {
            m_backend.sendGarden(application::LoadGardenByIdEvent{m_gardenId});
        }
    }
    // The state present at the start is shown, but it does not start the sync.
    if (m_backend.gardenState)
        m_lastState = m_backend.gardenState();
    // Forced, so gardenChanged goes out once even when no garden is there yet.
    applyGarden(true);
    refreshNotes();
    (void)loadPlanningVisibility(this, m_backend);
}

void GardenDetailPageState::reloadPlanning()
{
    // Before the start there is nothing to reload, as start() reads the visibility itself.
    if (m_started && !m_closed)
        (void)loadPlanningVisibility(this, m_backend);
}

void GardenDetailPageState::close()
{
    if (!m_started || m_closed)
        return;
    // Set before the closing event is sent; coroutines still waiting test it when they resume and
    // leave the page alone.
    m_closed = true;
    disconnect(m_gardenConnection);
    disconnect(m_noteConnection);
    disconnect(m_onlineConnection);
    if (!m_backend.sendGarden)
        return;
    // The counterpart of the requests in start(): an own garden's selection is cleared, while a
    // page that loaded a single garden asks for the list again.
    if (m_isOwningGarden)
        m_backend.sendGarden(application::ClearSelectedGardenEvent{});
    else
        m_backend.sendGarden(application::LoadGardensEvent{});
}

void GardenDetailPageState::onGardenState()
{
    if (m_closed || !m_backend.gardenState)
        return;
    GardenState next = m_backend.gardenState();
    // The sync and the area check see every state that holds the garden. They must stay above the
    // rebuild test, which returns early for changes the page does not show.
    if (const Garden *garden = gardenOfState(next, m_gardenId)) {
        const Garden current = *garden;
        (void)syncGardenOnce(this, m_backend, current);
        maybeRecomputeForPlants(current);
    }
    // Compared with the state last built, as the page shows that one.
    if (!shouldRebuildForGarden(m_lastState, next, m_gardenId))
        return;
    m_lastState = std::move(next);
    applyGarden(false);
}

void GardenDetailPageState::applyGarden(bool force)
{
    // Points into m_lastState, which must not be replaced while this pointer is in use.
    const Garden *garden = gardenOfState(m_lastState, m_gardenId);
    const bool had = m_hasGarden;
    m_hasGarden = garden != nullptr;
    // Comes before refreshSimulated(), which reads the garden from this handle.
    if (garden)
        m_garden->setGarden(*garden);
    if (garden)
        refreshSimulated();
    // A garden that appears, changes or vanishes is announced. If there was none before and there
    // is none now, only `force` sends the signal.
    if (garden || had || force) {
        ++m_rebuilds;
        emit gardenChanged();
    }
    // Each count gets a higher generation number, so an older count still waiting for events sees
    // that it is outdated and drops its result.
    if (garden)
        (void)countUnpruned(this, m_backend, *garden, ++m_unprunedGeneration);
}

void GardenDetailPageState::refreshSimulated()
{
    const domain::TextLookup texts = m_backend.text ? domain::TextLookup(m_backend.text)
                                                    : domain::TextLookup([](const QString &key, const QVariantMap &) { return key; });
    // Simulated from the real garden each time, never from the last simulation: 5 years and then 2
    // shows year 2, not year 7.
    m_simulated->setGarden(domain::GardenSimulation(m_garden->garden(), m_yearsAhead).toSimulatedGarden(texts));
}

void GardenDetailPageState::refreshNotes()
{
    if (!m_backend.noteState)
        return;
    const application::NoteState state = m_backend.noteState();
    const auto *loaded = std::get_if<application::NotesLoadSuccess>(&state);
    // Tells an empty list from notes not loaded yet; in the second case the lists below are
    // cleared as well.
    m_notesLoaded = loaded != nullptr;
    m_photos.clear();
    m_notes.clear();
    m_tasks.clear();
    if (loaded) {
        // Notes carry their garden's id as text, so the number is converted once before the loop.
        const QString id = QString::number(m_gardenId);
        for (const domain::Note &note : loaded->notes) {
            if (note.gardenId != id)
                continue;
            // Photos of plain notes and of tasks end up in the same list, in the order of the
            // notes.
            for (const domain::NotePhoto &photo : note.photos)
                m_photos.append(QVariantMap{{u"photoId"_qs, photo.id}, {u"path"_qs, photo.photoPath}});
            (note.task ? m_tasks : m_notes).append(application::noteToVariant(note));
        }
    }
    emit notesChanged();
}

std::optional<Garden> GardenDetailPageState::currentGarden() const
{
    if (!m_backend.gardenState)
        return std::nullopt;
    const GardenState state = m_backend.gardenState();
    const Garden *garden = gardenOfState(state, m_gardenId);
    // Copied out, because the pointer leads into the local state.
    return garden ? std::optional<Garden>(*garden) : std::nullopt;
}

void GardenDetailPageState::recomputeAreaSummary()
{
    // Taken afresh from the bloc rather than from the shown garden, so a layer read that ends late
    // is combined with the newest plants. Without a garden the summary is built from the layers
    // alone.
    const std::optional<Garden> garden = currentGarden();
    services::GardenAreaSummary summary = services::GardenAreaSummary::from(
        garden ? garden->gardenPlants() : QList<GardenPlant>(), garden ? garden->fields().size : std::nullopt,
        m_layerEntries);
    // Passed as a copy, as the same summary is moved into the page below. The cache is filled
    // before the closed test, so that test holds back only the page's own values.
    if (m_backend.putSummary)
        m_backend.putSummary(m_gardenId, summary);
    // Records which plants the summary stands for; the next state with the same signature then
    // needs no new one.
    if (garden)
        m_signature = plantSignature(*garden);
    if (m_closed)
        return;
    m_summary = std::move(summary);
    emit layersChanged();
}

void GardenDetailPageState::maybeRecomputeForPlants(const Garden &garden)
{
    // The first garden always passes, since the initial -1 matches no signature. That summary may
    // still lack layers; readLayers() has it computed again once they arrive.
    if (plantSignature(garden) != m_signature)
        recomputeAreaSummary();
}

void GardenDetailPageState::hidePlanning()
{
    if (!m_planningShown)
        return;
    // Changes this page only: nothing is written to the store, so reloadPlanning() goes back to
    // the stored choice.
    m_planningShown = false;
    emit planningChanged();
}

void GardenDetailPageState::loadGardenLayers()
{
    if (!m_started || m_closed)
        return;
    (void)loadLayers(this, m_backend, m_gardenId);
}

QCoro::Task<> readLayers(QPointer<GardenDetailPageState> self, GardenDetailPageState::Backend backend, qint64 gardenId)
{
    try {
        if (!backend.readLayers)
            throw std::runtime_error("no layer table");
        QList<domain::GardenLayer> layers = co_await backend.readLayers(gardenId);
        // The page may be deleted during the wait, so the QPointer is tested before its first use
        // afterwards.
        if (!self)
            co_return;
        // Has to be stored before recomputeAreaSummary(), which takes its layers from this field.
        self->m_layerEntries = services::GardenAreaSummary::computeLayerEntries(layers);
        if (self->m_closed)
            co_return;
        self->m_layersLoading = false;
        // Also emits layersChanged, which announces the end of loading set just above.
        self->recomputeAreaSummary();
    } catch (const std::exception &error) {
        // Goes through the coroutine's own Backend copy, so the error is reported even when the
        // page is gone.
        if (backend.error)
            backend.error(u"Failed to read garden layers from Drift"_qs, QString::fromUtf8(error.what()), {});
        // The entries of an earlier read stay in place after a failure; only the loading mark is
        // lifted, and the page is told.
        if (self && !self->m_closed) {
            self->m_layersLoading = false;
            emit self->layersChanged();
        }
    }
}

QCoro::Task<> loadLayers(QPointer<GardenDetailPageState> self, GardenDetailPageState::Backend backend, qint64 gardenId)
{
    // The local layers come first, so the page has an area summary without waiting for the cloud.
    co_await readLayers(self, backend, gardenId);
    if (!self || self->m_closed)
        co_return;
    try {
        if (!backend.syncLayers)
            throw std::runtime_error("no cloud");
        co_await backend.syncLayers(gardenId);
    } catch (const std::exception &error) {
        if (backend.debug)
            backend.debug(u"Garden layer online-sync skipped (offline?): "_qs + QString::fromUtf8(error.what()));
        // The first read stands, and a second one is not needed because the sync did not finish.
        co_return;
    }
    if (!self || self->m_closed)
        co_return;
    // The sync hands back no layers, so whatever it stored locally has to be read again.
    co_await readLayers(self, backend, gardenId);
}

QCoro::Task<> syncGardenOnce(QPointer<GardenDetailPageState> self, GardenDetailPageState::Backend backend, Garden garden)
{
    // Without a sync function the mark stays unset and synced() is not emitted.
    if (!self || self->m_syncStarted || !backend.syncWithGroups)
        co_return;
    // Set before the first wait: states arriving meanwhile do not start a second sync.
    self->m_syncStarted = true;
    // Stays empty when the sync throws, which skips the merge below.
    std::optional<Garden> synced;
    try {
        synced = co_await backend.syncWithGroups(garden);
    } catch (const std::exception &error) {
        // Not retried while the page lives; the page goes on with the plants it has.
        if (backend.error)
            backend.error(u"❌ Garden sync with groups failed"_qs, QString::fromUtf8(error.what()), {});
    }
    if (!self)
        co_return;
    if (synced && !self->m_closed && backend.gardenState && backend.sendGarden) {
        // Merged into the garden the bloc holds now, through the bloc, never into a held copy.
        const GardenState now = backend.gardenState();
        // The garden may have left the bloc's state during the wait; then there is nothing to
        // merge into.
        if (const Garden *shown = gardenOfState(now, self->m_gardenId)) {
            // No event is sent when no plant is new. When one is, the state it brings comes back
            // through onGardenState(), where m_syncStarted stops another sync.
            if (auto merged = mergedNewPlants(shown->gardenPlants(), synced->gardenPlants()))
                backend.sendGarden(application::UpdateGardenPlantsEvent{self->m_gardenId, std::move(*merged)});
        }
    }
    // Marks the end of the attempt, not its success: it is emitted after a failure and with
    // nothing merged too.
    emit self->synced();
}

QCoro::Task<> loadPlanningVisibility(QPointer<GardenDetailPageState> self, GardenDetailPageState::Backend backend)
{
    if (!backend.planningVisible)
        co_return;
    // Kept when the read throws, so the guide is shown if its setting is unknown.
    bool visible = true;
    try {
        visible = co_await backend.planningVisible();
    } catch (const std::exception &error) {
        if (backend.error)
            backend.error(u"Failed to read the planning guide's visibility"_qs, QString::fromUtf8(error.what()), {});
    }
    if (!self || self->m_closed)
        co_return;
    self->m_planningShown = visible;
    // Each load sets this as well, so a reload of a visible guide also expands it again.
    self->m_planningExpanded = visible;
    emit self->planningChanged();
}

QCoro::Task<> countUnpruned(QPointer<GardenDetailPageState> self, GardenDetailPageState::Backend backend, Garden garden,
                            int generation)
{
    // Taken once, so choosing the plants and counting them use the same moment even if the event
    // reads take long.
    const QDateTime now = backend.now ? backend.now() : QDateTime::currentDateTime();
    const QList<GardenPlant> care = services::SeasonCareTasks::carePlants(garden, now);
    QHash<qint64, std::optional<QList<domain::GardenPlantEvent>>> events;
    if (backend.localEvents) {
        for (const GardenPlant &plant : care) {
            // Each id is read once, one after the other; plants without an id are left out, as
            // events are looked up by id.
            if (plant.id() && !events.contains(*plant.id()))
                events.insert(*plant.id(), co_await backend.localEvents(*plant.id()));
        }
    }
    // If count 3 is still waiting when applyGarden() starts count 4, count 3 ends here and cannot
    // overwrite the newer result.
    if (!self || self->m_closed || generation != self->m_unprunedGeneration)
        co_return;
    const qsizetype count = services::SeasonCareTasks::unprunedCareCount(
        garden,
        [&events](const GardenPlant &plant) -> std::optional<QList<domain::GardenPlantEvent>> {
            // An id that was not read gives an empty optional as well, the same answer as for a
            // plant without an id.
            return plant.id() ? events.value(*plant.id()) : std::nullopt;
        },
        now);
    if (int(count) == self->m_unpruned)
        co_return;
    self->m_unpruned = int(count);
    emit self->unprunedCountChanged();
}

} // namespace hortana::presentation
