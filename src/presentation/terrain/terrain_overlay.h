// What the contour and the wetness overlay share: they follow the map's events
// with a 350 ms restart timer, fetch the elevation tiles of the view in
// parallel, run their computation on a worker thread on copies, and number
// their computations so that only the newest may draw.
#pragma once

#include "presentation/map/map_view.h"
#include "services/map/terrain/terrain_tile_cover.h"

#include <QCoroTask>

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>

#include <any>
#include <functional>
#include <optional>

namespace hortana::app {
class Scheduler;
}
namespace hortana::services {
class TerrainTileCache;
}

namespace hortana::presentation {

// The view one computation works on: the visible bounds and zoom when it
// started, and the tiles that arrived.
struct TerrainView
{
    domain::LatLngBounds bounds;
    double zoom = 0.0;
    int tileZoom = 0;
    QList<services::TerrainTile> tiles;
};

// A worker computation that failed: its message, logged on the UI thread.
struct TerrainJobError
{
    QString message;
};

class TerrainOverlay : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    QML_UNCREATABLE("TerrainOverlay is the base of the terrain overlays")
    Q_PROPERTY(hortana::presentation::MapView *map READ map WRITE setMap NOTIFY mapChanged)
    // How many computations passed the tile check; the newest may draw.
    Q_PROPERTY(int generation READ generation NOTIFY generationChanged)
    Q_PROPERTY(bool computing READ computing NOTIFY computingChanged)

public:
    static constexpr int debounceMs = 350;

    // What the overlays talk to; the app's environment file, timers and tile cache by default.
    struct Backend
    {
        // The elevation tiles' access key; throws when the environment file was not loaded.
        std::function<QString()> accessToken;
        std::function<app::Scheduler &()> scheduler;
        std::function<services::TerrainTileCache &()> tiles;
    };
    // A test scene's backend; none: the app's again. Overlays made later use it.
    static void install(std::optional<Backend> backend);
    [[nodiscard]] static Backend appBackend();

    explicit TerrainOverlay(QObject *parent = nullptr);
    ~TerrainOverlay() override;

    [[nodiscard]] MapView *map() const { return m_map; }
    void setMap(MapView *map);
    [[nodiscard]] int generation() const { return m_generation; }
    [[nodiscard]] bool computing() const { return m_computing; }

    // Restarts the 350 ms timer (every map event does).
    void scheduleRecompute();
    // Starts a computation of the current view now.
    void recompute();

    void classBegin() override;
    void componentComplete() override;

signals:
    void mapChanged();
    void generationChanged();
    void computingChanged();
    // A computation that had nothing to show: no key for the elevation tiles, or no tile came.
    void noData();

protected:
    // "Contour overlay", "Wetness overlay": the start of the overlay's log lines.
    [[nodiscard]] virtual QString logName() const = 0;
    // The worker job for `view`: it owns its copies and returns the result
    // `apply` expects, or a TerrainJobError. It must not touch the overlay.
    [[nodiscard]] virtual std::function<std::any()> job(const TerrainView &view) const = 0;
    // Draws the newest computation's result (UI thread).
    virtual void apply(const TerrainView &view, std::any result) = 0;
    // A computation starts (true) or the current one ended (false).
    virtual void computingSwitched(bool) {}

    // The overlay of a mode draws on layers the host keeps across modes: the
    // newest overlay that drew on a layer owns it, so a replaced overlay that
    // goes away late leaves its successor's drawing alone.
    void claim(QObject *layer);
    [[nodiscard]] bool owns(const QObject *layer) const;

private:
    friend QCoro::Task<void> runTerrainComputation(QPointer<TerrainOverlay> self);

    void start();
    void setComputing(bool computing);

    Backend m_backend;
    QPointer<MapView> m_map;
    QMetaObject::Connection m_events;
    int m_ticket = 0;
    int m_generation = 0;
    bool m_computing = false;
    bool m_complete = true;
    bool m_started = false;
};

} // namespace hortana::presentation
