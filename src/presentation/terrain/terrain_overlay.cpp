// The terrain overlays' timing, tile fetching and generations.
#include "presentation/terrain/terrain_overlay.h"

#include "app/config/env_file.h"
#include "app/navigation/scheduler.h"
#include "app/startup/app_startup.h"
#include "domain/core/logger.h"
#include "domain/map/map_service_hosts.h"
#include "services/map/terrain_tile_cache.h"

#include <QCoro/QCoroFuture>

#include <QtConcurrent/QtConcurrentRun>

#include <vector>

namespace hortana::presentation {

namespace {

// Turns map events into numbered computations. Each event restarts a single scheduler ticket; when
// it fires, recompute() launches a coroutine that gets the key and the camera, raises the
// generation, fetches the tiles, runs the subclass's job() on a worker and gives the result to
// apply() if no newer generation has begun. The backend is copied at construction, from the
// installed one or else the app's.
std::optional<TerrainOverlay::Backend> &installedBackend()
{
    static std::optional<TerrainOverlay::Backend> backend;
    return backend;
}

} // namespace

QCoro::Task<void> runTerrainComputation(QPointer<TerrainOverlay> self);

void TerrainOverlay::install(std::optional<Backend> backend)
{
    installedBackend() = std::move(backend);
}

TerrainOverlay::Backend TerrainOverlay::appBackend()
{
    // Each getter looks up its part when called, so building a backend needs no finished startup;
    // without it, asking for the key throws.
    Backend backend;
    backend.accessToken = [] {
        const app::AppStartup *startup = app::AppStartup::instance();
        if (!startup)
            throw app::EnvNotInitializedError();
        return startup->env().value(QLatin1String(domain::MapKeys::mapboxKeyName));
    };
    backend.scheduler = []() -> app::Scheduler & {
        // Static, so the returned reference stays valid and schedule() and cancel() reach the same
        // object.
        static app::QtScheduler scheduler;
        return scheduler;
    };
    backend.tiles = []() -> services::TerrainTileCache & { return services::TerrainTileCache::instance(); };
    return backend;
}

TerrainOverlay::TerrainOverlay(QObject *parent)
    : QObject(parent)
    , m_backend(installedBackend() ? *installedBackend() : appBackend())
{
}

TerrainOverlay::~TerrainOverlay()
{
    // A computation still running finds the overlay gone and drops its result.
    if (m_ticket)
        m_backend.scheduler().cancel(m_ticket);
}

// The owner is written as a dynamic property on the layer itself, so overlays need not know each
// other: the last claim overwrites the one before.
void TerrainOverlay::claim(QObject *layer)
{
    if (layer)
        layer->setProperty("terrainOverlay", QVariant::fromValue(static_cast<QObject *>(this)));
}

bool TerrainOverlay::owns(const QObject *layer) const
{
    return layer && layer->property("terrainOverlay").value<QObject *>() == this;
}

void TerrainOverlay::classBegin()
{
    // The flag is true from construction, so an overlay made in C++ starts within setMap(). QML
    // calls this before it sets properties, which holds start() back until componentComplete().
    m_complete = false;
}

void TerrainOverlay::componentComplete()
{
    m_complete = true;
    start();
}

void TerrainOverlay::setMap(MapView *map)
{
    if (map == m_map)
        return;
    if (m_events)
        disconnect(m_events);
    m_map = map;
    // Lets start() connect to the new map. A ticket still pending is not cancelled here; if the
    // map is now null, it fires and the coroutine returns at its first check.
    m_started = false;
    emit mapChanged();
    if (m_complete)
        start();
}

void TerrainOverlay::start()
{
    if (!m_map || m_started)
        return;
    m_started = true;
    m_events = connect(m_map, &MapView::mapEvent, this, [this] { scheduleRecompute(); });
    // The first computation follows the first frame, not the first event.
    if (m_ticket)
        m_backend.scheduler().cancel(m_ticket);
    m_ticket = m_backend.scheduler().schedule(0, [self = QPointer(this)] {
        if (!self)
            return;
        // The ticket has fired, so it is cleared before anything else can try to cancel it.
        self->m_ticket = 0;
        self->recompute();
    });
}

void TerrainOverlay::scheduleRecompute()
{
    app::Scheduler &scheduler = m_backend.scheduler();
    if (m_ticket)
        scheduler.cancel(m_ticket);
    // Events at 0, 100 and 300 ms cancel each other's tickets and lead to one computation, at 650
    // ms.
    m_ticket = scheduler.schedule(debounceMs, [self = QPointer(this)] {
        if (!self)
            return;
        self->m_ticket = 0;
        self->recompute();
    });
}

void TerrainOverlay::recompute()
{
    (void)runTerrainComputation(QPointer(this));
}

// Signals go out only on a real change: when a second computation overtakes a running one,
// listeners see one true and, at the end of the newest, one false.
void TerrainOverlay::setComputing(bool computing)
{
    if (computing == m_computing)
        return;
    m_computing = computing;
    emit computingChanged();
    computingSwitched(computing);
}

// The overlay may be deleted at any co_await. The pointer is therefore taken by value into the
// coroutine's frame and tested again through current() before the overlay is used after a wait.
QCoro::Task<void> runTerrainComputation(QPointer<TerrainOverlay> self)
{
    if (!self || !self->m_map)
        co_return;
    const QString name = self->logName();
    QString token;
    QString keyError;
    try {
        token = self->m_backend.accessToken();
    } catch (const std::exception &error) {
        // An environment file that failed to load has no key to give.
        keyError = QString::fromUtf8(error.what());
    }
    if (token.isEmpty()) {
        domain::logger.error(name + u": MAPBOX_API_KEY missing"_qs, keyError);
        emit self->noData();
        co_return;
    }
    const std::optional<domain::MapCamera> camera = self->m_map->camera();
    if (!camera)
        co_return;
    const services::TerrainTileCover cover = services::terrainTileCover(camera->zoom, camera->visibleBounds);
    // Returning before the generation goes up keeps the last drawing, and a computation already
    // under way may still draw.
    if (cover.count > services::maxTerrainCoverTiles) {
        qCInfo(domain::logTerrain).noquote() << u"%1: too many tiles (%2) — skipping"_qs.arg(name).arg(cover.count);
        co_return;
    }
    // From here on the results of all earlier computations are stale: once this is 4, number 3
    // fails its current() test.
    const int generation = ++self->m_generation;
    emit self->generationChanged();
    self->setComputing(true);
    const auto current = [&self, generation] { return self && self->m_generation == generation; };
    try {
        TerrainView view{camera->visibleBounds, camera->zoom, cover.zoom, {}};
        services::TerrainTileCache &cache = self->m_backend.tiles();
        // Every request starts before the first is awaited: the tiles load in parallel.
        const QList<services::TerrainTileAddress> wanted = cover.requestable();
        std::vector<QCoro::Task<std::optional<QByteArray>>> fetching;
        fetching.reserve(std::size_t(wanted.size()));
        for (const services::TerrainTileAddress &tile : wanted)
            fetching.push_back(cache.get(cover.zoom, tile.x, tile.y, token));
        // Tiles are awaited in the order requested, so index i matches its address. One that
        // yields no bytes is left out and the job works with the rest.
        for (std::size_t i = 0; i < fetching.size(); ++i) {
            if (std::optional<QByteArray> bytes = co_await std::move(fetching[i]))
                view.tiles.append({wanted[qsizetype(i)].x, wanted[qsizetype(i)].y, std::move(*bytes)});
        }
        if (current() && view.tiles.isEmpty())
            emit self->noData();
        if (current() && !view.tiles.isEmpty()) {
            std::function<std::any()> job = self->job(view);
            // Exceptions become a value inside the worker, so success and failure return the same
            // way and are told apart by type below.
            QFuture<std::any> running = QtConcurrent::run([job = std::move(job)]() -> std::any {
                try {
                    return job();
                } catch (const std::exception &error) {
                    return TerrainJobError{QString::fromUtf8(error.what())};
                } catch (...) {
                    return TerrainJobError{u"unknown error"_qs};
                }
            });
            co_await running;
            std::any result = running.result();
            // A failure is logged even when a newer computation has taken over; a result is
            // dropped in that case.
            if (const auto *failure = std::any_cast<TerrainJobError>(&result)) {
                domain::logger.error(name + u" failed"_qs, failure->message);
            } else if (current()) {
                self->apply(view, std::move(result));
            }
        }
    } catch (const std::exception &error) {
        domain::logger.error(name + u" failed"_qs, QString::fromUtf8(error.what()));
    }
    // An overtaken computation must not switch the state off while the newer one is still running.
    if (current())
        self->setComputing(false);
}

} // namespace hortana::presentation
