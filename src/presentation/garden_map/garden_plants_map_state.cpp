// The garden map's state.
#include "presentation/garden_map/garden_plants_map_state.h"

#include "app/analytics/analytics_helper.h"
#include "app/connectivity/connectivity_cubit.h"
#include "app/navigation/scheduler.h"
#include "app/startup/app_startup.h"
#include "application/layer/draw_layer_saver.h"
#include "infrastructure/repositories/garden_plant_group/garden_plant_group_repository_impl.h"
#include "application/user/user_cubit.h"
#include "domain/core/logger.h"
#include "domain/core/next_signal.h"
#include "domain/geometry/geometry_utils.h"
#include "domain/geometry/measure_layers.h"
#include "domain/map/map_grid.h"
#include "domain/map/map_layers_helper.h"
#include "domain/map/map_utils.h"
#include "infrastructure/cloud/cloud_query.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/core/app_state_access.h"
#include "presentation/core/future_mode_provider.h"
#include "presentation/garden/garden_detail_page_state.h"
#include "presentation/garden_map/garden_map_initializer.h"
#include "presentation/garden_map/garden_map_layers.h"
#include "presentation/garden_map/location_tracker.h"
#include "presentation/map/garden_map_start_view.h"
#include "presentation/map/map_view.h"
#include "presentation/map/marker_layer.h"
#include "presentation/map/polygon_layer.h"
#include "presentation/map/polyline_layer.h"
#include "presentation/garden_map/qt_geolocation_service.h"
#include "services/map/map_service_settings.h"
#include "services/map/terrain/contour_lines.h"

#include <QDate>
#include <QTimer>

#include <cmath>

namespace hortana::presentation {

using domain::GardenPlant;
using domain::LatLng;
using domain::MapStyle;
using K = LayerVisibilityKeys;

namespace {

// The static inside the function is created on first use, so it does not depend on the start order
// of other globals. While it is empty, the constructor falls back to appBackend().
std::optional<GardenPlantsMapState::Backend> &installedBackend()
{
    static std::optional<GardenPlantsMapState::Backend> backend;
    return backend;
}

QVariantMap latLngMap(const LatLng &p)
{
    return {{u"latitude"_qs, p.latitude}, {u"longitude"_qs, p.longitude}};
}

QVariantList pointList(const QList<LatLng> &points)
{
    QVariantList list;
    for (const LatLng &p : points)
        list.append(latLngMap(p));
    return list;
}

domain::GeoPoint geo(const LatLng &p)
{
    return {p.latitude, p.longitude};
}

} // namespace

// --- the app's backend ----------------------------------------------------------------

GardenPlantsMapState::Backend GardenPlantsMapState::appBackend()
{
    // Builds the callbacks through which a map state reaches the app's services. A service that is
    // absent does not stop this; the callbacks that need one test for it when they are called.
    // Connectivity and analytics are held weakly, so the map does not keep them alive.
    Backend backend;
    const auto cloud = appService<infrastructure::CloudService>();
    // The callback is itself a coroutine and reads its captures, so the function object must live
    // until it finishes. initializeMapTask copies it into its own frame for that reason. A missing
    // cloud throws, which the task logs as a failed load.
    backend.loadLayers = [cloud](qint64 gardenId) -> QCoro::Task<QList<domain::GardenLayer>> {
        if (!cloud)
            throw std::runtime_error("no cloud");
        auto query = infrastructure::CloudQuery::from(u"garden_layers"_qs).select(u"*"_qs).eq(u"garden_id"_qs, gardenId);
        const infrastructure::CloudService::Json rows = co_await cloud->list(std::move(query));
        QList<domain::GardenLayer> layers;
        for (const auto &row : rows)
            layers.append(domain::GardenLayer::fromJson(row));
        co_return layers;
    };
    const auto groups = appService<infrastructure::GardenPlantGroupRepositoryImpl>();
    backend.loadGroups = [groups](qint64 gardenId) -> QCoro::Task<QList<domain::GardenPlantGroup>> {
        if (!groups)
            throw std::runtime_error("no group repository");
        domain::Result<QList<domain::GardenPlantGroup>> result = co_await groups->getGroupsForGarden(gardenId);
        // An unsuccessful result becomes an exception here; loadGroupsTask catches it and goes on
        // with no groups.
        if (!result)
            throw std::runtime_error("groups could not be read");
        co_return *result;
    };
    const auto store = appService<infrastructure::KeyValueStore>();
    // The callback keeps the store alive through its capture and hands out a bare pointer, which
    // is therefore valid at least as long as the callback exists.
    backend.store = [store]() { return store.get(); };
    backend.scheduler = []() -> app::Scheduler & {
        // One scheduler serves the map states that use this backend. Each state cancels by the
        // handles it kept, so it does not touch the tasks of another.
        static app::QtScheduler scheduler;
        return scheduler;
    };
    const auto users = appService<application::UserCubit>();
    backend.userCountry = [users]() -> std::optional<QString> {
        if (!users || !users->state().user)
            return std::nullopt;
        return users->state().user->locationCountry;
    };
    backend.mapKeys = &GardenPlantsMapState::appMapKeys;
    backend.hosts = services::MapServiceSettings::loadHosts({});
    backend.currentYear = [] { return QDate::currentDate().year(); };
    backend.now = [] { return QDateTime::currentDateTime(); };
    const GardenBlocAccess gardens = appGardenBloc();
    // gardenOfState points into the local state, so the garden is copied into the result before
    // that state goes away.
    backend.garden = [gardens](qint64 gardenId) -> std::optional<domain::Garden> {
        const application::GardenState state = gardens.state();
        if (const domain::Garden *garden = gardenOfState(state, gardenId))
            return *garden;
        return std::nullopt;
    };
    backend.futureMode = [] { return &FutureModeProvider::root(); };
    backend.gardens = gardens;
    backend.notes = appNoteBloc();
    const std::weak_ptr<app::ConnectivityCubit> connectivity = appService<app::ConnectivityCubit>();
    // A connectivity cubit that no longer exists counts as offline.
    backend.online = [connectivity] {
        const auto cubit = connectivity.lock();
        return cubit && !cubit->isOffline();
    };
    const std::weak_ptr<app::AnalyticsHelper> analytics = appService<app::AnalyticsHelper>();
    backend.track = [analytics](const QString &event, const nlohmann::ordered_json &metadata) {
        if (const auto helper = analytics.lock())
            helper->track(event, metadata);
    };
    backend.saveLayer = [cloud](domain::DrawModeType type, qint64 gardenId, QList<domain::GeoPoint> points,
                                domain::LayerSettings settings, std::optional<domain::GardenLayer> editingLayer)
        -> QCoro::Task<std::optional<domain::GardenLayer>> {
        if (!cloud)
            co_return std::nullopt;
        // The saver lives in the coroutine's frame and so lasts until the save has finished.
        application::DrawLayerSaver saver(*cloud);
        co_return co_await saver.saveLayer(type, gardenId, std::move(points), std::move(settings), std::move(editingLayer));
    };
    // Without a cloud deleteLayer stays empty, and the draw controller is created with that empty
    // callback.
    if (cloud)
        backend.deleteLayer = application::DrawController::cloudDelete(*cloud);
    backend.geolocation = []() -> services::GeolocationService * {
        // A demo replays the NMEA log the setting names.
        static QtGeolocationService service(qEnvironmentVariable("HORTANA_NMEA_REPLAY"));
        return &service;
    };
    return backend;
}

// The constructor reads the installed backend, so this has to be called before a map state is
// created. nullopt brings back appBackend() for the states created afterwards.
void GardenPlantsMapState::install(std::optional<Backend> backend)
{
    installedBackend() = std::move(backend);
}

// Members are initialised in the order of their declaration, and the draw controller takes its
// delete callback from m_backend, so m_backend has to be declared before it. The controller is a
// child of this object and is deleted with it.
GardenPlantsMapState::GardenPlantsMapState(QObject *parent)
    : QObject(parent)
    , m_backend(installedBackend() ? *installedBackend() : appBackend())
    , m_garden(domain::Garden::Fields{})
    , m_drawController(new application::DrawController(m_backend.deleteLayer, this))
{
    connect(m_drawController, &application::DrawController::changed, this, &GardenPlantsMapState::onDrawControllerChanged);
    if (m_backend.gardens.onState)
        m_gardenStateSubscription = m_backend.gardens.onState(this, [this] { onGardenState(); });
}

GardenPlantsMapState::~GardenPlantsMapState()
{
    dispose();
}

int GardenPlantsMapState::currentYear() const
{
    return m_backend.currentYear ? m_backend.currentYear() : QDate::currentDate().year();
}

// Read-only turns away map taps and plant taps and keeps persistMapStateNow from storing the view.
// Zooming and the display switches still work.
void GardenPlantsMapState::setReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    emitChanged();
}

void GardenPlantsMapState::setFutureMode(FutureModeProvider *provider)
{
    // Held weakly: once the provider is destroyed, future() answers null and togglePlantMode
    // leaves future mode alone.
    QPointer<FutureModeProvider> held = provider;
    m_backend.futureMode = [held]() -> FutureModeProvider * { return held; };
}

FutureModeProvider *GardenPlantsMapState::future() const
{
    return m_backend.futureMode ? m_backend.futureMode() : nullptr;
}

void GardenPlantsMapState::emitChanged()
{
    emit changed();
}

// --- host and layers ------------------------------------------------------------------

void GardenPlantsMapState::setGardenId(qint64 id)
{
    // Choosing a garden by id works only before the map has started. Later ids are ignored, and so
    // is an id the backend does not know.
    if (m_started || id == gardenId() || !m_backend.garden)
        return;
    if (std::optional<domain::Garden> garden = m_backend.garden(id))
        setGarden(*garden);
}

// Before the start the garden is kept and start() is tried; it goes ahead if the map item is there
// too. Afterwards the new garden is compared with the old one, and only the parts that differ are
// taken over and rebuilt.
void GardenPlantsMapState::setGarden(const domain::Garden &garden)
{
    if (m_disposed)
        return;
    if (!m_started) {
        m_garden = garden;
        start();
        return;
    }
    const domain::Garden old = m_garden;
    m_garden = garden;
    bool rebuild = false;
    // Storage is compared, not content, which costs nothing however many plants there are. An
    // equal list with its own storage counts as new. Taking it over replaces the working plants,
    // including changes the host has not received.
    if (garden.id() != old.id() || !garden.gardenPlants().isSharedWith(old.gardenPlants())) {
        m_gardenPlants = garden.gardenPlants();
        rebuild = true;
    }
    if (garden.fields().geoData != old.fields().geoData)
        rebuildBorderPolygons();
    if (rebuild)
        updateLayers();
    emitChanged();
}

void GardenPlantsMapState::setMap(MapView *map)
{
    if (map == m_map)
        return;
    // Drops the connections from the old map to this state, so its events no longer reach the
    // handlers once another map is set.
    if (m_map)
        disconnect(m_map, nullptr, this, nullptr);
    m_map = map;
    if (m_map) {
        connect(m_map, &MapView::readyChanged, this, [this] {
            // m_waitingForLayout is set by initializeLayers when it came too early. It is cleared
            // before the retry, because that call sets it again if the map is still not ready.
            if (m_waitingForLayout && m_map && m_map->isReady()) {
                m_waitingForLayout = false;
                initializeLayers();
            }
        });
        if (m_started)
            attachMapStateSaver();
    }
    emit layersAttached();
    start();
}

// Generates the setters of the plant layers. A newly attached layer missed the earlier builds, so
// the current pieces are pushed to it in full; later rebuilds send just the stretches that
// changed. Setting the same layer again does nothing.
#define HORTANA_LAYER_SETTER(Name, Type, member)                                                                        \
    void GardenPlantsMapState::Name(Type *layer)                                                                       \
    {                                                                                                                  \
        if (layer == member)                                                                                           \
            return;                                                                                                    \
        member = layer;                                                                                                \
        pushLayers();                                                                                                  \
        pushMarkers();                                                                                                 \
        emit layersAttached();                                                                                         \
    }
HORTANA_LAYER_SETTER(setShadowLayer, MarkerLayer, m_shadowLayer)
HORTANA_LAYER_SETTER(setIconLayer, MarkerLayer, m_iconLayer)
HORTANA_LAYER_SETTER(setTapLayer, MarkerLayer, m_tapLayer)
HORTANA_LAYER_SETTER(setLabelLayer, MarkerLayer, m_labelLayer)
HORTANA_LAYER_SETTER(setCrownLayer, PolygonLayer, m_crownLayer)
HORTANA_LAYER_SETTER(setOutlineLayer, PolygonLayer, m_outlineLayer)
HORTANA_LAYER_SETTER(setHedgeLayer, PolylineLayer, m_hedgeLayer)
#undef HORTANA_LAYER_SETTER

void GardenPlantsMapState::pushLayers()
{
    // A list of its own, so its parts can be moved into the layers without emptying what
    // m_layerPieces keeps.
    GardenPlantShapes shapes = m_layerPieces.shownShapes();
    if (m_crownLayer)
        m_crownLayer->setPolygons(std::move(shapes.crowns));
    if (m_outlineLayer)
        m_outlineLayer->setPolygons(std::move(shapes.outlines));
    if (m_hedgeLayer)
        m_hedgeLayer->setPolylines(std::move(shapes.hedges));
}

void GardenPlantsMapState::pushMarkers()
{
    GardenPlantMarkers::pushSets(m_layerPieces.shownMarkers(), m_shadowLayer, m_iconLayer, m_tapLayer, m_labelLayer);
}

// --- start ------------------------------------------------------------------------------

QCoro::Task<void> initializeMapTask(QPointer<GardenPlantsMapState> self)
{
    // A QCoro task runs at once up to its first real wait, and start() passes a living object, so
    // self needs no test yet. After the wait it does.
    const qint64 id = self->gardenId();
    auto load = self->m_backend.loadLayers;
    std::optional<QList<domain::GardenLayer>> layers;
    if (load) {
        // A failed load is logged and leaves m_gardenLayers as it is. The steps below run all the
        // same, so the plants appear even when the drawn layers could not be read.
        try {
            layers = co_await load(id);
        } catch (const std::exception &error) {
            domain::logger.error(u"Failed to load garden layers"_qs, QString::fromUtf8(error.what()));
        } catch (...) {
            domain::logger.error(u"Failed to load garden layers"_qs);
        }
    }
    if (!self || self->m_disposed)
        co_return;
    if (layers)
        self->m_gardenLayers = *layers;
    // The defaults come first and the stored switches are laid over them. A loaded layer 12 starts
    // as true; a stored false for key 12 then hides it. In the other order the defaults would undo
    // the user's choice.
    self->initializeLayerVisibility();
    infrastructure::KeyValueStore *store = self->m_backend.store ? self->m_backend.store() : nullptr;
    const LayerVisibilityMap stored = LayerVisibilityStorage::load(store, id);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        self->m_layerVisibility[it.key()] = it.value();
    self->initializeLayers();
    self->rebuildSavedDrawLayers();
}

QCoro::Task<void> loadGroupsTask(QPointer<GardenPlantsMapState> self)
{
    auto load = self->m_backend.loadGroups;
    const qint64 id = self->gardenId();
    QList<domain::GardenPlantGroup> groups;
    if (load) {
        try {
            // Any failure counts as a garden without groups. The listeners are told either way, so
            // they do not wait for a result that will not come.
            groups = co_await load(id);
        } catch (...) {
            groups.clear();
        }
    }
    if (!self || self->m_disposed)
        co_return;
    self->m_groups = groups;
    self->emitChanged();
}

void GardenPlantsMapState::start()
{
    // Both the garden and the map item are needed; whichever comes last starts.
    if (m_started || m_disposed || !m_map || !m_garden.id())
        return;
    // Set before the steps below, so that a call from setMap or setGarden in the meantime does not
    // start the map a second time.
    m_started = true;
    m_gardenPlants = m_garden.gardenPlants();
    // applyStartView reads m_initialCenter through startView(), so it has to be known first.
    // restoreMapState follows it, so that a saved camera replaces the start view.
    m_initialCenter = GardenMapInitializer::calculateInitialCenter(m_garden);
    applyStartView();
    restoreMapState();
    attachMapStateSaver();
    m_fitZoom = m_currentZoom;
    rebuildBorderPolygons();
    // Neither task is awaited. They hold the state through a QPointer and test it after their
    // waits, so the map may be closed while they still run.
    initializeMapTask(this);
    loadGroupsTask(this);
    emitChanged();
}

void GardenPlantsMapState::applyStartView()
{
    if (!m_map)
        return;
    if (!m_map->isReady()) {
        // The handler must be able to disconnect itself, but its handle exists only after
        // connect() has returned. The shared pointer gives it a place that is filled afterwards.
        // Once the map is ready the handler runs this method again, one time.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(m_map, &MapView::readyChanged, this, [this, connection] {
            if (m_map && m_map->isReady()) {
                disconnect(*connection);
                applyStartView();
            }
        });
        return;
    }
    const QVariantMap view = startView();
    m_map->moveTo(view[u"latitude"_qs].toDouble(), view[u"longitude"_qs].toDouble(), view[u"zoom"_qs].toDouble());
    // The move comes first, so the map has a camera; bounds, when the view has them, then choose
    // the final section.
    if (view.contains(u"fit"_qs))
        m_map->fitBounds(view[u"fit"_qs].toList(), view[u"fitPadding"_qs].toDouble());
}

// The label mode and the style are set at once, in time for the first build of the layers. The
// camera follows in a later turn of the event loop. With nothing saved, the start view stays.
void GardenPlantsMapState::restoreMapState()
{
    if (!m_garden.id())
        return;
    infrastructure::KeyValueStore *store = m_backend.store ? m_backend.store() : nullptr;
    const std::optional<GardenMapState> saved = GardenMapStateStorage::load(store, *m_garden.id());
    if (!saved)
        return;
    // Besides keeping the values, this tells fitBounds to leave the restored camera alone.
    m_restoredMapState = saved;
    if (saved->labelMode) {
        if (const auto mode = markerLabelModeFromName(*saved->labelMode))
            m_labelMode = *mode;
    }
    if (saved->mapStyle) {
        for (MapStyle style : {MapStyle::standard, MapStyle::satellite, MapStyle::contour}) {
            // The style is stored without its prefix: "satellite" is compared as
            // "MapStyle.satellite". A name that fits none of the three leaves the current style
            // unchanged.
            if (domain::mapStyleName(style) == u"MapStyle."_qs + *saved->mapStyle)
                m_mapStyle = style;
        }
    }
    // After the next frame: the map has its first camera by then.
    QPointer<GardenPlantsMapState> self = this;
    const GardenMapState view = *saved;
    QTimer::singleShot(0, this, [self, view] {
        if (!self || self->m_disposed || !self->m_map)
            return;
        const auto move = [self, view] {
            // If the map refuses the move or the rotation, m_currentZoom keeps its value, so the
            // layers are not built for a zoom that was not reached.
            if (!self->m_map->moveTo(view.center.latitude, view.center.longitude, view.zoom)
                || !self->m_map->rotateTo(view.rotation)) {
                domain::logger.error(u"Restore map state: move failed: "_qs, u"the map has no camera"_qs);
                return;
            }
            self->m_currentZoom = view.zoom;
            self->emitChanged();
        };
        if (self->m_map->isReady()) {
            move();
        } else {
            // The same self-disconnecting handler as in applyStartView, for a map that has no
            // layout yet.
            auto connection = std::make_shared<QMetaObject::Connection>();
            *connection = connect(self->m_map, &MapView::readyChanged, self, [self, move, connection] {
                if (self->m_map && self->m_map->isReady()) {
                    disconnect(*connection);
                    move();
                }
            });
        }
    });
}

void GardenPlantsMapState::attachMapStateSaver()
{
    // start() and setMap both come here. The connection handle tests true while connected, so the
    // map's events are not subscribed twice.
    if (m_mapEventSubscription || !m_map)
        return;
    m_mapEventSubscription = connect(m_map, &MapView::mapEvent, this,
                                     [this](const MapEvent &event) { onMapEvent(event.kind); });
}

// Keeps two delayed tasks apart: one stores the view, the other rebuilds the layers for a new
// zoom. A further event cancels the waiting task and schedules it anew, so a long gesture leads to
// one save and one rebuild at its end.
void GardenPlantsMapState::onMapEvent(int kind)
{
    if (m_disposed || !m_backend.scheduler)
        return;
    app::Scheduler &scheduler = m_backend.scheduler();
    static const QList<int> saving = {MapView::Move,       MapView::MoveEnd,          MapView::Rotate,
                                      MapView::RotateEnd,  MapView::WheelZoom,        MapView::DoubleTapZoom,
                                      MapView::DoubleTapZoomEnd, MapView::FlingEnd};
    QPointer<GardenPlantsMapState> self = this;
    if (saving.contains(kind)) {
        // A handle of 0 means that nothing is scheduled; the task sets it back to 0 when it runs.
        if (m_saveDebounce)
            scheduler.cancel(m_saveDebounce);
        m_saveDebounce = scheduler.schedule(600, [self] {
            if (!self)
                return;
            self->m_saveDebounce = 0;
            self->persistMapStateNow();
        });
    }
    // This comes after the save was scheduled, so a pan at constant zoom is still stored. A change
    // from 17.0 to 17.005 is too small to rebuild for, one to 17.5 is not.
    if (!m_map || std::abs(m_map->zoom() - m_currentZoom) <= 0.01)
        return;
    // Move, Rotate and DoubleTapZoom are absent here: they fire during a movement, and the markers
    // wait for the event that ends it.
    static const QList<int> settling = {MapView::MoveEnd, MapView::DoubleTapZoomEnd, MapView::WheelZoom,
                                        MapView::FlingEnd};
    if (!settling.contains(kind))
        return;
    if (m_zoomSyncDebounce)
        scheduler.cancel(m_zoomSyncDebounce);
    m_zoomSyncDebounce = scheduler.schedule(80, [self] {
        if (!self || self->m_disposed || !self->m_map)
            return;
        // m_currentZoom is read from the map when the task runs, not when it was scheduled, so it
        // holds the zoom the gesture ended on.
        self->m_zoomSyncDebounce = 0;
        self->m_currentZoom = self->m_map->zoom();
        self->updateLayers();
        self->emitChanged();
    });
}

void GardenPlantsMapState::initializeLayerVisibility()
{
    // Layers loaded from the garden start as visible; initializeMapTask lays the stored switches
    // over this.
    for (const domain::GardenLayer &layer : std::as_const(m_gardenLayers))
        m_layerVisibility[layer.id().value_or(K::layerWithoutId)] = true;
    K::setFixedDefaults(m_layerVisibility);
    rebuildBorderPolygons();
}

void GardenPlantsMapState::initializeLayers()
{
    if (m_disposed)
        return;
    if (!m_map || !m_map->isReady()) {
        // The first build waits for the map's first layout.
        m_waitingForLayout = true;
        return;
    }
    // The shapes come first because they settle the drawing order of the plants, which the markers
    // rely on. The markers take the map's real zoom, as m_currentZoom may still lag behind it.
    rebuildShapes();
    buildMarkerSets(m_map->zoom());
    // From here on updateLayers builds markers too.
    m_layersInitialized = true;
    fitBounds();
    // Created once, even if the layers are initialised again. Its callbacks hold a QPointer, since
    // a position or an answer may arrive after the state has been destroyed.
    if (!m_locationTracker && m_backend.geolocation) {
        QPointer<GardenPlantsMapState> self = this;
        m_locationTracker = std::make_unique<LocationTracker>(
            m_backend.geolocation(),
            [self](LatLng point, std::optional<double> heading) {
                if (self)
                    self->onPositionUpdate(point, heading);
            },
            // Kept for the switch's message; positions and reasons are never logged.
            [self](const QString &message) {
                if (self)
                    self->m_lastLocationError = message;
            },
            [self]() -> QCoro::Task<bool> {
                if (!self)
                    co_return false;
                // The coroutine sleeps until locationExplanationAnswered is emitted, so whoever
                // handles this request has to emit that signal, for a refusal as well.
                emit self->locationExplanationRequested();
                // A map that closes while its dialog is open answers no.
                const std::optional<bool> proceed =
                    co_await domain::nextSignal(self.data(), &GardenPlantsMapState::locationExplanationAnswered);
                co_return proceed.value_or(false);
            });
    }
    emitChanged();
}

namespace {

// Hands `layer` (when there is one) the stretch of its list that changed.
template<typename Layer, typename Item>
void replaceStretch(Layer *layer, void (Layer::*replace)(qsizetype, qsizetype, QList<Item>),
                    GardenPlantLayerPieces::Stretch<Item> &stretch)
{
    // Sends a small change instead of the whole list. If the third of four items changed, from is
    // 2, removed is 1 and inserted holds the new item. The inserted items are moved out, so a
    // stretch can be handed over once.
    if (layer && stretch.changes())
        (layer->*replace)(stretch.from, stretch.removed, std::move(stretch.inserted));
}

} // namespace

void GardenPlantsMapState::rebuildShapes()
{
    // Compares the plants with what was built before and answers the stretches that differ. A
    // layer that is not attached is skipped here; its setter fills it later from the complete
    // lists.
    GardenPlantLayerPieces::ShapeChange change = m_layerPieces.shapes(m_gardenPlants);
    replaceStretch(m_crownLayer.data(), &PolygonLayer::replacePolygons, change.crowns);
    replaceStretch(m_outlineLayer.data(), &PolygonLayer::replacePolygons, change.outlines);
    replaceStretch(m_hedgeLayer.data(), &PolylineLayer::replacePolylines, change.hedges);
}

bool GardenPlantsMapState::buildMarkerSets(double zoom)
{
    const int year = m_backend.currentYear ? m_backend.currentYear() : QDate::currentDate().year();
    // The plants are in the shapes' drawing order: every caller rebuilt the shapes first.
    domain::MapResult<GardenPlantLayerPieces::MarkerChange> change =
        m_layerPieces.markers(m_gardenPlants, {m_labelMode, m_season, zoom, year}, m_map.data());
    // The projection can fail. The layers then keep their previous markers, and m_markerBuilds
    // does not count the attempt.
    if (!change) {
        domain::logger.error(u"Garden map markers not built: "_qs, domain::mapErrorText(change.error()));
        return false;
    }
    replaceStretch(m_shadowLayer.data(), &MarkerLayer::replaceMarkers, change->shadows);
    replaceStretch(m_iconLayer.data(), &MarkerLayer::replaceMarkers, change->icons);
    replaceStretch(m_tapLayer.data(), &MarkerLayer::replaceMarkers, change->taps);
    replaceStretch(m_labelLayer.data(), &MarkerLayer::replaceMarkers, change->labels);
    ++m_markerBuilds;
    return true;
}

// The common refresh after a change of plants, label mode, season or zoom. It does not emit
// changed, so callers do that themselves once their other values are set.
void GardenPlantsMapState::updateLayers()
{
    if (m_disposed)
        return;
    rebuildShapes();
    // Markers need the laid-out map's projection: before its first layout the layers'
    // first build makes them (a build now could only fail, and say so in an error line).
    if (m_layersInitialized)
        buildMarkerSets(m_currentZoom);
}

void GardenPlantsMapState::rebuildBorderPolygons()
{
    QString error;
    m_borderRings = GardenMapLayers::readBorderRings(m_garden.fields().geoData, &error);
    // A parse error is logged and the work goes on with the rings that were returned, so the old
    // boundary does not stay on the map.
    if (!error.isEmpty())
        domain::logger.error(u"Border polygon parse failed: "_qs, error);
    if (editingBorder()) {
        // An edit in progress keeps its working copy.
        syncBorderFromEdit();
        return;
    }
    QList<domain::GardenBorderEdit::Ring> rings;
    for (const QList<LatLng> &ring : std::as_const(m_borderRings)) {
        domain::GardenBorderEdit::Ring converted;
        for (const LatLng &p : ring)
            converted.append(geo(p));
        rings.append(converted);
    }
    // Gives the editor the garden's own rings as its starting point, so a later startBorderEdit
    // works on what the map shows.
    m_borderEdit.setStoredRings(rings);
    m_borderPolygons = GardenMapLayers::buildBorderPolygonsFromRings(m_borderRings);
}

// Moves the camera to the plants after the first build, unless a saved view was restored. Without
// plant points it centres on the garden's boundary data, provided the garden has geo data.
void GardenPlantsMapState::fitBounds()
{
    if (m_restoredMapState || !m_map)
        return;
    const QList<LatLng> points = GardenMapInitializer::plantPoints(m_gardenPlants);
    if (!points.isEmpty()) {
        domain::MapUtils utils(m_map, QSizeF(400, 400), m_fitZoom);
        // m_fitZoom changes only when the fit succeeded; otherwise the earlier value stays as the
        // start for the next attempt.
        if (utils.fitBounds(points))
            m_fitZoom = utils.zoom();
        return;
    }
    // A garden without geo data keeps the view of the user's country it opened on.
    if (!m_garden.fields().geoData)
        return;
    const LatLng centre = GardenMapInitializer::calculateInitialCenter(m_garden);
    m_map->moveTo(centre.latitude, centre.longitude, m_currentZoom);
}

// Unlike fitBounds, this also works when a saved view was restored, because the user asked for it.
// It turns the map north, fits the plants or centres the garden, and then stores the new view.
void GardenPlantsMapState::resetToInitialView()
{
    if (!m_map)
        return;
    m_map->rotateTo(0);
    m_fitZoom = m_currentZoom;
    const QList<LatLng> points = GardenMapInitializer::plantPoints(m_gardenPlants);
    if (!points.isEmpty()) {
        domain::MapUtils utils(m_map, QSizeF(400, 400), m_fitZoom);
        if (utils.fitBounds(points))
            m_fitZoom = utils.zoom();
    } else {
        const LatLng c = GardenMapInitializer::calculateInitialCenter(m_garden);
        m_map->moveTo(c.latitude, c.longitude, m_currentZoom);
    }
    // The fit may have changed the zoom, so it is read back before the layers are rebuilt.
    // Otherwise the markers would be sized for the old zoom until the next map event.
    m_currentZoom = m_map->zoom();
    updateLayers();
    emitChanged();
    persistMapStateNow();
}

void GardenPlantsMapState::persistMapStateNow()
{
    // A map without a layout has no camera worth keeping, and storing it would overwrite the last
    // good view. A read-only map stores nothing, and without a garden id there is no key to store
    // under.
    if (m_readOnly || !m_garden.id() || !m_map || !m_map->isReady())
        return;
    GardenMapState state;
    state.center = {m_map->latitude(), m_map->longitude()};
    state.zoom = m_map->zoom();
    state.rotation = m_map->bearing();
    state.labelMode = markerLabelModeName(m_labelMode);
    // Cuts off the prefix that restoreMapState puts back: "MapStyle.contour" is stored as
    // "contour".
    state.mapStyle = domain::mapStyleName(m_mapStyle).mid(QStringLiteral("MapStyle.").size());
    GardenMapStateStorage::save(m_backend.store ? m_backend.store() : nullptr, *m_garden.id(), state);
}

// Hands the host a garden with the working plants and layers put in. m_garden itself is not
// changed here; that happens when a garden comes back through setGarden.
void GardenPlantsMapState::refreshMap()
{
    if (m_onGardenUpdated) {
        domain::Garden::Changes changes;
        changes.gardenPlants = m_gardenPlants;
        changes.layers = m_gardenLayers;
        m_onGardenUpdated(m_garden.copyWith(changes));
    }
    updateGardenLayers();
}

// Runs at most once, also when the destructor follows an explicit call. Waiting tasks and
// subscriptions end first, so nothing new starts while the rest is shut down.
void GardenPlantsMapState::dispose()
{
    if (m_disposed)
        return;
    if (m_backend.scheduler) {
        if (m_saveDebounce)
            m_backend.scheduler().cancel(m_saveDebounce);
        if (m_zoomSyncDebounce)
            m_backend.scheduler().cancel(m_zoomSyncDebounce);
    }
    m_saveDebounce = m_zoomSyncDebounce = 0;
    if (m_mapEventSubscription)
        disconnect(m_mapEventSubscription);
    m_mapEventSubscription = {};
    if (m_gardenStateSubscription)
        disconnect(m_gardenStateSubscription);
    m_gardenStateSubscription = {};
    // The delayed save was cancelled above, so the view is stored here directly; otherwise the
    // last movement before closing would be lost.
    if (m_started)
        persistMapStateNow();
    if (m_locationTracker)
        m_locationTracker->stopTracking();
    if (m_drawLayer)
        m_drawLayer->dispose();
    m_disposed = true;
}

// --- read side ----------------------------------------------------------------------

QVariantMap GardenPlantsMapState::startView() const
{
    // Without geo data m_initialCenter does not describe a real place, so it is withheld and the
    // view is chosen from the user's country, if that is known.
    const bool hasGeo = m_garden.fields().geoData.has_value();
    const domain::MapStartView view = gardenMapStartView(hasGeo ? std::optional(m_initialCenter) : std::nullopt,
                                                         m_currentZoom,
                                                         m_backend.userCountry ? m_backend.userCountry() : std::nullopt);
    QVariantMap map{{u"latitude"_qs, view.center.latitude},
                    {u"longitude"_qs, view.center.longitude},
                    {u"zoom"_qs, view.zoom},
                    {u"fitPadding"_qs, view.fitPadding}};
    if (view.fit) {
        // Two corners describe the bounds: north-east first, then south-west. applyStartView
        // passes them on to fitBounds in this order.
        map.insert(u"fit"_qs, QVariantList{QVariantMap{{u"latitude"_qs, view.fit->north}, {u"longitude"_qs, view.fit->east}},
                                           QVariantMap{{u"latitude"_qs, view.fit->south}, {u"longitude"_qs, view.fit->west}}});
    }
    return map;
}

QVariantList GardenPlantsMapState::tileLayers() const
{
    std::optional<domain::MapKeys> keys = m_backend.mapKeys ? m_backend.mapKeys() : std::nullopt;
    MapStyle style = m_mapStyle;
    if (!keys) {
        // Without the environment file the keyed services cannot answer: the key-less map shows.
        if (!m_loggedMissingKeys) {
            domain::logger.error(u"Map keys unavailable: "_qs,
                                 domain::mapErrorText(domain::MapError::EnvironmentNotInitialised));
            m_loggedMissingKeys = true;
        }
        keys = domain::MapKeys{};
        // Only the local style changes. m_mapStyle keeps the user's choice, which applies again as
        // soon as keys are available.
        style = MapStyle::standard;
    }
    const auto configs = domain::MapLayersHelper::getTileLayers(style, keys, m_backend.hosts);
    return configs ? tileLayerList(*configs) : QVariantList();
}

std::optional<domain::MapKeys> GardenPlantsMapState::appMapKeys()
{
    app::AppStartup *startup = app::AppStartup::instance();
    // Before the environment has been loaded this answers nullopt, which tileLayers treats as
    // missing keys and not as empty ones.
    if (!startup || !startup->env().isLoaded())
        return std::nullopt;
    return domain::MapKeys::read([startup](const QString &key) { return startup->env().value(key); });
}

QVariantList GardenPlantsMapState::tileLayerList(const QList<domain::TileLayerConfig> &configs)
{
    QVariantList list;
    for (const domain::TileLayerConfig &config : configs) {
        list.append(QVariantMap{{u"urlTemplate"_qs, config.urlTemplate},
                                {u"attribution"_qs, config.attribution},
                                {u"maxZoom"_qs, config.maxZoom}});
    }
    return list;
}

// The three switches have different defaults: markers and crowns count as shown until they are
// hidden, the outer outlines count as hidden until they are switched on. One visible kind is
// enough for true.
bool GardenPlantsMapState::plantLayersVisible() const
{
    return K::notHidden(m_layerVisibility, K::plantMarkers) || K::notHidden(m_layerVisibility, K::plantPolygons)
           || K::explicitlyShown(m_layerVisibility, K::plantPolygonsOuter);
}

bool GardenPlantsMapState::crownsShown() const
{
    return K::notHidden(m_layerVisibility, K::plantPolygons);
}

bool GardenPlantsMapState::markersShown() const
{
    return K::notHidden(m_layerVisibility, K::plantMarkers);
}

bool GardenPlantsMapState::outlinesShown() const
{
    return K::explicitlyShown(m_layerVisibility, K::plantPolygonsOuter);
}

// Tap targets do not depend on the marker switch alone: with the markers hidden and the crowns
// shown, a plant can still be tapped.
bool GardenPlantsMapState::tapTargetsShown() const
{
    return !m_layerPieces.taps().isEmpty() && plantLayersVisible();
}

bool GardenPlantsMapState::labelsShown() const
{
    return m_labelMode != MarkerLabelMode::none && m_layerPieces.markerCounts().labels > 0 && plantLayersVisible();
}

bool GardenPlantsMapState::borderShown() const
{
    // While the boundary is edited, editBorderPolygons draws it instead; showing both would lay
    // the two outlines over each other.
    return !editingBorder() && K::notHidden(m_layerVisibility, K::gardenBorder) && !m_borderPolygons.isEmpty();
}

QVariantList GardenPlantsMapState::borderPolygons() const
{
    QVariantList list;
    for (const MapPolygon &polygon : m_borderPolygons) {
        list.append(QVariantMap{{u"points"_qs, pointList(polygon.points)},
                                {u"borderColor"_qs, polygon.borderColor},
                                {u"borderWidth"_qs, polygon.borderWidth},
                                {u"fillColor"_qs, QColor(Qt::transparent)}});
    }
    return list;
}

QVariantMap GardenPlantsMapState::markerCounts() const
{
    const GardenPlantLayerPieces::MarkerCounts &markers = m_layerPieces.markerCounts();
    const GardenPlantLayerPieces::ShapeCounts &shapes = m_layerPieces.shapeCounts();
    return {{u"shadows"_qs, int(markers.shadows)},
            {u"icons"_qs, int(markers.icons)},
            {u"taps"_qs, int(markers.taps)},
            {u"labels"_qs, int(markers.labels)},
            {u"crowns"_qs, int(shapes.crowns)},
            {u"outlines"_qs, int(shapes.outlines)},
            {u"hedges"_qs, int(shapes.hedges)}};
}

double GardenPlantsMapState::gridSpacing() const
{
    return domain::MapGrid::getNiceGridSize(m_currentZoom);
}

// Loading comes before missing data, so an earlier empty result is not shown while a new one is on
// its way. Mode 2 names the interval for the current zoom, the other modes the number of levels.
QString GardenPlantsMapState::contourStatusText() const
{
    if (m_contoursLoading)
        return u"Höhenlinien werden berechnet …"_qs;
    if (!m_contourMin || !m_contourMax || m_contourLevels.isEmpty())
        return u"Keine Höhendaten für diesen Ausschnitt"_qs;
    // Both ends are rounded to whole metres: 101.4 and 118.6 give "101–119 m".
    const QString range = u"%1–%2 m"_qs.arg(std::lround(*m_contourMin)).arg(std::lround(*m_contourMax));
    if (m_contourMode != 2)
        return u"%1 Höhenlinien · %2"_qs.arg(m_contourLevels.size()).arg(range);
    return u"Höhenlinien alle %1 m · %2"_qs.arg(services::contourIntervalForZoom(m_currentZoom)).arg(range);
}

QVariantList GardenPlantsMapState::measureMarkers() const
{
    const auto start = m_measureStart ? std::optional(geo(*m_measureStart)) : std::nullopt;
    const auto end = m_measureEnd ? std::optional(geo(*m_measureEnd)) : std::nullopt;
    QVariantList list;
    for (const domain::MeasureMarker &m : domain::MeasureLayers::buildMeasureMarkers(start, end)) {
        list.append(QVariantMap{{u"latitude"_qs, m.point.latitude},
                                {u"longitude"_qs, m.point.longitude},
                                {u"color"_qs, m.color},
                                {u"size"_qs, m.sizePixels}});
    }
    return list;
}

QVariantList GardenPlantsMapState::measureLine() const
{
    const auto start = m_measureStart ? std::optional(geo(*m_measureStart)) : std::nullopt;
    const auto end = m_measureEnd ? std::optional(geo(*m_measureEnd)) : std::nullopt;
    QVariantList list;
    for (const domain::MeasurePolyline &line : domain::MeasureLayers::buildMeasurePolyline(start, end)) {
        list.append(QVariantMap{{u"points"_qs, pointList({{line.start.latitude, line.start.longitude},
                                                          {line.end.latitude, line.end.longitude}})},
                                {u"color"_qs, line.color},
                                {u"width"_qs, line.widthPixels}});
    }
    return list;
}

QVariantList GardenPlantsMapState::distanceLabel() const
{
    // A distance needs both ends; after the first tap of a measurement there is no label yet.
    if (!m_measureStart || !m_measureEnd)
        return {};
    const double metres = domain::GeometryUtils::distanceMetres(geo(*m_measureStart), geo(*m_measureEnd));
    QVariantList list;
    for (const domain::MeasureLabel &label :
         domain::MeasureLayers::buildDistanceLabel(geo(*m_measureStart), geo(*m_measureEnd), metres)) {
        list.append(QVariantMap{{u"latitude"_qs, label.point.latitude},
                                {u"longitude"_qs, label.point.longitude},
                                {u"text"_qs, label.text}});
    }
    return list;
}

QVariantList GardenPlantsMapState::locationMarkers() const
{
    // A position may already be known while the switch is still off, because the stream can
    // deliver before the start is complete. The marker waits for the switch.
    if (!m_trackingLocation || !m_currentPosition)
        return {};
    return {QVariantMap{{u"latitude"_qs, m_currentPosition->latitude},
                        {u"longitude"_qs, m_currentPosition->longitude},
                        {u"heading"_qs, m_currentHeading.value_or(0.0)},
                        {u"size"_qs, 32}}};
}

QString GardenPlantsMapState::pendingMovePlantName() const
{
    return m_pendingMovePlant ? m_pendingMovePlant->plant().name_common() : QString();
}

// The position of a key in this list is the number selectLabelMode expects, so the order must stay
// that of allMarkerLabelModes().
QStringList GardenPlantsMapState::labelModeKeys() const
{
    QStringList keys;
    for (MarkerLabelMode mode : allMarkerLabelModes())
        keys.append(labelModeTextKey(mode));
    return keys;
}

QStringList GardenPlantsMapState::seasonKeys() const
{
    QStringList keys;
    for (MapSeason season : allMapSeasons())
        keys.append(shadowModeTextKey(season));
    return keys;
}

// --- operations --------------------------------------------------------------------------

void GardenPlantsMapState::setLabelModeExternal(MarkerLabelMode mode)
{
    // Unlike toggleLabelMode and selectLabelMode, this does not store the mode right away.
    if (m_disposed || mode == m_labelMode)
        return;
    m_labelMode = mode;
    updateLayers();
    emitChanged();
}

void GardenPlantsMapState::zoomIn()
{
    // The zoom is raised and the markers are rebuilt before the map moves. The event that the move
    // causes then finds no difference in onMapEvent and starts no second rebuild. From 17 the step
    // leads to 17.5.
    m_currentZoom += 0.5;
    updateLayers();
    emitChanged();
    if (m_map)
        m_map->moveTo(m_map->latitude(), m_map->longitude(), m_currentZoom);
}

void GardenPlantsMapState::zoomOut()
{
    m_currentZoom -= 0.5;
    updateLayers();
    emitChanged();
    if (m_map)
        m_map->moveTo(m_map->latitude(), m_map->longitude(), m_currentZoom);
}

void GardenPlantsMapState::resetNorth()
{
    if (m_map)
        m_map->rotateTo(0);
}

void GardenPlantsMapState::toggleLabelMode()
{
    m_labelMode = getNextMarkerLabelMode(m_labelMode);
    updateLayers();
    emitChanged();
    persistMapStateNow();
}

void GardenPlantsMapState::selectLabelMode(int mode)
{
    if (mode < 0 || mode >= allMarkerLabelModes().size())
        return;
    // The cast relies on the enum values being the positions in allMarkerLabelModes(). The range
    // test above keeps out numbers that are not a mode.
    m_labelMode = MarkerLabelMode(mode);
    updateLayers();
    emitChanged();
    persistMapStateNow();
}

// The season is not part of the stored map state, so nothing is saved here.
void GardenPlantsMapState::selectSeason(int season)
{
    if (season < 0 || season >= allMapSeasons().size())
        return;
    m_season = MapSeason(season);
    updateLayers();
    emitChanged();
}

void GardenPlantsMapState::toggleMapStyle()
{
    // The contour style also leads to standard, since only standard itself leads to satellite.
    m_mapStyle = m_mapStyle == MapStyle::standard ? MapStyle::satellite : MapStyle::standard;
    emitChanged();
    persistMapStateNow();
}

void GardenPlantsMapState::toggleContours()
{
    // Leaving the contour style ends on satellite, whatever style was shown before it.
    m_mapStyle = m_mapStyle == MapStyle::contour ? MapStyle::satellite : MapStyle::contour;
    emitChanged();
    persistMapStateNow();
}

void GardenPlantsMapState::toggleGridMode()
{
    m_showGrid = !m_showGrid;
    emitChanged();
}

void GardenPlantsMapState::toggleContourMode()
{
    // Steps through 0, 1, 2 and back to 0. At 0 the old statistics are cleared, so switching on
    // again does not show the range of an earlier section.
    m_contourMode = (m_contourMode + 1) % 3;
    if (m_contourMode == 0) {
        m_contoursLoading = false;
        m_contourMin.reset();
        m_contourMax.reset();
        m_contourLevels.clear();
    }
    emitChanged();
}

void GardenPlantsMapState::toggleWetnessMode()
{
    m_wetnessMode = (m_wetnessMode + 1) % 4;
    emitChanged();
}

void GardenPlantsMapState::onContoursLoading(bool loading)
{
    if (m_disposed)
        return;
    m_contoursLoading = loading;
    emitChanged();
}

// lowest and highest may be missing and levels may be empty; contourStatusText then reports that
// there are no heights for this section.
void GardenPlantsMapState::onContourStatistics(std::optional<double> lowest, std::optional<double> highest,
                                               QList<double> levels)
{
    if (m_disposed)
        return;
    m_contourMin = lowest;
    m_contourMax = highest;
    m_contourLevels = std::move(levels);
    emitChanged();
}

void GardenPlantsMapState::toggleMeasureMode()
{
    m_measureMode = !m_measureMode;
    // The points are cleared when the mode is switched on as well as off, so a new measurement
    // starts empty.
    m_measureStart.reset();
    m_measureEnd.reset();
    emitChanged();
}

// Planting and future mode exclude each other. Entering sets the years to 0 and makes future mode
// unavailable; leaving makes it available again and switches it on if lastChoice() says so. A
// waiting plant move ends when the mode is left.
void GardenPlantsMapState::togglePlantMode()
{
    m_plantMode = !m_plantMode;
    if (!m_plantMode) {
        m_pendingMovePlant.reset();
        m_pendingMovePointIndex.reset();
    }
    if (FutureModeProvider *provider = future()) {
        if (m_plantMode) {
            provider->setFutureMode(false);
            provider->setYearsAhead(0);
            provider->setFutureModeAvailability(false);
        } else {
            provider->setFutureModeAvailability(true);
            if (provider->lastChoice())
                provider->setFutureMode(true);
        }
    }
    emitChanged();
}

void GardenPlantsMapState::toggleLayerPanel()
{
    m_showLayerPanel = !m_showLayerPanel;
    emitChanged();
}

// Saved drawings are filtered while they are built, so they have to be painted again. The plant
// layers read their switch through methods such as crownsShown(), for which the changed signal is
// enough.
void GardenPlantsMapState::setLayerVisible(qint64 key, bool visible)
{
    m_layerVisibility[key] = visible;
    rebuildSavedDrawLayers();
    emitChanged();
}

void GardenPlantsMapState::setLayersVisible(const QList<std::pair<qint64, bool>> &entries)
{
    if (entries.isEmpty())
        return;
    // The whole set is written before the one repaint and the one signal, so listeners do not see
    // a half-applied group.
    for (const auto &[key, visible] : entries)
        m_layerVisibility[key] = visible;
    rebuildSavedDrawLayers();
    emitChanged();
}

infrastructure::KeyValueStore *GardenPlantsMapState::preferences() const
{
    return m_backend.store ? m_backend.store() : nullptr;
}

void GardenPlantsMapState::startPendingPlantMove(const GardenPlant &plant, int pointIndex)
{
    // Keeps a copy of the plant and the number of its point. The move waits until the next tap on
    // the map or on a plant marker gives the new place.
    m_pendingMovePlant = plant;
    m_pendingMovePointIndex = pointIndex;
    emitChanged();
}

void GardenPlantsMapState::cancelPendingPlantMove()
{
    m_pendingMovePlant.reset();
    m_pendingMovePointIndex.reset();
    emitChanged();
}

// The first mode that applies takes the tap: a waiting plant move, then a waiting shape, then a
// saved layer under the tap, then measuring, and last the drawing. Changing this order changes
// what a tap does when several modes are on.
void GardenPlantsMapState::handleMapTap(double latitude, double longitude)
{
    const LatLng p{latitude, longitude};
    if (m_readOnly || editingBorder())
        return;
    if (m_pendingMovePlant) {
        placePendingPlantMoveAt(p);
        return;
    }
    // A drawing in progress goes first; the waiting shape then leaves the tap to the steps below.
    if (m_pendingShape && !m_drawController->isDrawing()) {
        // The first tap places a waiting shape; while its editor is open taps change nothing.
        if (!m_pendingShape->center) {
            m_pendingShape->center = p;
            emitChanged();
        }
        return;
    }
    // A saved layer under the tap opens before measuring takes the point.
    if (!m_drawController->isDrawing() && hitTestSavedLayer(p))
        return;
    if (m_measureMode) {
        // The first tap sets the start and the second the end. A third begins a new measurement:
        // after taps A, B and C the start is C and there is no end.
        if (!m_measureStart) {
            m_measureStart = p;
        } else if (!m_measureEnd) {
            m_measureEnd = p;
        } else {
            m_measureStart = p;
            m_measureEnd.reset();
        }
        emitChanged();
        return;
    }
    handleDrawingTap(p);
}

void GardenPlantsMapState::handlePlantTap(const QString &key)
{
    if (m_readOnly)
        return;
    bool ok = false;
    // The key is a position in the list of tap markers. toInt gives 0 for text that is not a
    // number, so without ok a bad key would open the first marker.
    const int index = key.toInt(&ok);
    const QList<PlantMarker> &taps = m_layerPieces.taps();
    if (!ok || index < 0 || index >= taps.size())
        return;
    const PlantMarker &tap = taps[index];
    if (m_pendingMovePlant) {
        // A waiting move takes the marker's position instead of opening its sheet.
        placePendingPlantMoveAt(tap.point);
        return;
    }
    // plantIndex was set when the markers were built, and the plant list can have become shorter
    // since; hence the range test.
    if (tap.plantIndex < 0 || tap.plantIndex >= m_gardenPlants.size())
        return;
    const GardenPlant &plant = m_gardenPlants[tap.plantIndex];
    if (m_backend.track) {
        nlohmann::ordered_json metadata = nlohmann::ordered_json::object();
        metadata["gardenId"] = gardenId();
        // A missing id is sent as null, so the key is present in the event either way.
        metadata["gardenPlantId"] = plant.id() ? nlohmann::ordered_json(*plant.id()) : nlohmann::ordered_json();
        metadata["plantId"] = plant.plant().plantId();
        metadata["layer"] = plant.fields().layer
                                ? nlohmann::ordered_json(domain::PlantLayerExtension::name(*plant.fields().layer).toStdString())
                                : nlohmann::ordered_json();
        m_backend.track(u"plant_marker_tapped"_qs, metadata);
    }
    emit plantTapped(tap.plantIndex, tap.point.latitude, tap.point.longitude);
}

// --- live position ------------------------------------------------------------------

void GardenPlantsMapState::toggleLocation()
{
    toggleLocationAsync();
}

// Switching off takes effect at once. Switching on has two waits, the start of the tracker and the
// first position, and the state is tested after both. If one of them fails, locationStartFailed is
// emitted and the switch stays off.
QCoro::Task<void> GardenPlantsMapState::toggleLocationAsync()
{
    QPointer<GardenPlantsMapState> self = this;
    if (m_trackingLocation) {
        // Cleared before the tracker is stopped, so an update that still arrives does not move the
        // map.
        m_trackingLocation = false;
        m_currentPosition.reset();
        m_currentHeading.reset();
        emitChanged();
        if (m_locationTracker)
            m_locationTracker->stopTracking();
        co_return;
    }
    if (!m_locationTracker)
        co_return;
    co_await m_locationTracker->startTracking();
    if (!self || self->m_disposed)
        co_return;
    if (!self->m_locationTracker || !self->m_locationTracker->isTracking()) {
        // Refused or off: no first position is asked for, the switch stays off.
        emit self->locationStartFailed();
        co_return;
    }
    services::GeolocationService *service = m_backend.geolocation ? m_backend.geolocation() : nullptr;
    // The service may be missing or destroyed. position then stays empty and the start ends as a
    // failure below.
    QPointer<services::GeolocationService> guard = service;
    std::optional<services::GeoPosition> position;
    if (guard)
        position = co_await guard->currentPosition(false);
    if (!self || self->m_disposed)
        co_return;
    if (!position) {
        // No first position: the switch stays off, and no stream runs on unseen.
        if (self->m_locationTracker)
            self->m_locationTracker->stopTracking();
        emit self->locationStartFailed();
        co_return;
    }
    // Set together with the first position, so the switch does not show as on while there is no
    // place to mark.
    self->m_trackingLocation = true;
    self->m_currentPosition = LatLng{position->latitude, position->longitude};
    self->emitChanged();
    emit self->locationStarted();
}

void GardenPlantsMapState::centerOnLocation()
{
    if (m_currentPosition && m_map)
        m_map->moveTo(m_currentPosition->latitude, m_currentPosition->longitude, m_currentZoom);
}

// Positions are kept even before the switch is on, but the map follows them only while
// m_trackingLocation is set. It then recentres on each update and keeps the current zoom.
void GardenPlantsMapState::onPositionUpdate(LatLng point, std::optional<double> heading)
{
    if (m_disposed)
        return;
    m_currentPosition = point;
    m_currentHeading = heading;
    emitChanged();
    if (m_trackingLocation && m_map)
        m_map->moveTo(point.latitude, point.longitude, m_currentZoom);
}

} // namespace hortana::presentation
