// The state of one garden's map: the working copy of its plants and the layers
// built from them (crowns, outlines, hedges and the four marker sets), the drawn
// layers read from the cloud, layer visibility, the boundary, the saved view and
// every mode of the map (measuring, grid, contours, wetness, shadows, labels,
// planting, live position). Each change is one update: fields first, then one
// `changed` signal and the layers it touched.
#pragma once

#include "application/layer/draw_controller.h"
#include "domain/garden/garden.h"
#include "domain/garden/garden_layer.h"
#include "domain/garden/garden_plant_group.h"
#include "domain/geometry/garden_border_edit.h"
#include "domain/map/map_service_hosts.h"
#include "domain/map/tile_layer_config.h"
#include "domain/map/map_style.h"
#include "domain/map_layers/layer_settings.h"
#include "domain/map_layers/preset_shape.h"
#include "presentation/core/app_state_access.h"
#include "presentation/drawing/map_draw_layer_state.h"
#include "presentation/garden_map/garden_map_state_storage.h"
#include "presentation/garden_map/garden_plant_layer_pieces.h"
#include "presentation/garden_map/garden_plant_markers.h"
#include "presentation/garden_map/layer_visibility_storage.h"
#include "presentation/map/map_view.h"
#include "presentation/map/marker_layer.h"
#include "presentation/map/polygon_layer.h"
#include "presentation/map/polyline_layer.h"

#include <QColor>
#include <QDateTime>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::app {
class Scheduler;
}
namespace hortana::infrastructure {
class KeyValueStore;
}
namespace hortana::services {
class GeolocationService;
}

namespace hortana::presentation {

class FutureModeProvider;
class LocationTracker;

class GardenPlantsMapState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The map item; its layers are handed over below, so long lists never pass through QML.
    Q_PROPERTY(hortana::presentation::MapView *map READ map WRITE setMap NOTIFY layersAttached)
    Q_PROPERTY(hortana::presentation::MarkerLayer *shadowLayer READ shadowLayer WRITE setShadowLayer NOTIFY layersAttached)
    Q_PROPERTY(hortana::presentation::MarkerLayer *iconLayer READ iconLayer WRITE setIconLayer NOTIFY layersAttached)
    Q_PROPERTY(hortana::presentation::MarkerLayer *tapLayer READ tapLayer WRITE setTapLayer NOTIFY layersAttached)
    Q_PROPERTY(hortana::presentation::MarkerLayer *labelLayer READ labelLayer WRITE setLabelLayer NOTIFY layersAttached)
    Q_PROPERTY(hortana::presentation::PolygonLayer *crownLayer READ crownLayer WRITE setCrownLayer NOTIFY layersAttached)
    Q_PROPERTY(hortana::presentation::PolygonLayer *outlineLayer READ outlineLayer WRITE setOutlineLayer NOTIFY layersAttached)
    Q_PROPERTY(hortana::presentation::PolylineLayer *hedgeLayer READ hedgeLayer WRITE setHedgeLayer NOTIFY layersAttached)
    // The drawing mode: its controller, the live drawing layer and the saved layers' three map layers.
    Q_PROPERTY(QObject *drawController READ drawControllerObject CONSTANT)
    Q_PROPERTY(hortana::presentation::MapDrawLayerState *drawLayer READ drawLayer WRITE setDrawLayer NOTIFY layersAttached)
    Q_PROPERTY(hortana::presentation::PolygonLayer *savedAreaLayer READ savedAreaLayer WRITE setSavedAreaLayer NOTIFY layersAttached)
    Q_PROPERTY(hortana::presentation::PolylineLayer *savedLineLayer READ savedLineLayer WRITE setSavedLineLayer NOTIFY layersAttached)
    Q_PROPERTY(hortana::presentation::MarkerLayer *savedPinLayer READ savedPinLayer WRITE setSavedPinLayer NOTIFY layersAttached)
    // Hosts that cannot hand over a garden object (scenes) name the garden by id.
    Q_PROPERTY(qint64 gardenId READ gardenId WRITE setGardenId NOTIFY changed)

    // Start view: {latitude, longitude, zoom, fit: {north, south, east, west} | undefined, fitPadding}.
    Q_PROPERTY(QVariantMap startView READ startView NOTIFY changed)
    Q_PROPERTY(double currentZoom READ currentZoom NOTIFY changed)
    // Base tiles of the map style: [{urlTemplate, attribution, maxZoom}].
    Q_PROPERTY(QVariantList tileLayers READ tileLayers NOTIFY changed)
    Q_PROPERTY(int mapStyle READ mapStyleIndex NOTIFY changed)
    Q_PROPERTY(int labelMode READ labelModeIndex NOTIFY changed)
    Q_PROPERTY(int season READ seasonIndex NOTIFY changed)
    Q_PROPERTY(bool crownsShown READ crownsShown NOTIFY changed)
    Q_PROPERTY(bool markersShown READ markersShown NOTIFY changed)
    Q_PROPERTY(bool outlinesShown READ outlinesShown NOTIFY changed)
    Q_PROPERTY(bool tapTargetsShown READ tapTargetsShown NOTIFY changed)
    Q_PROPERTY(bool labelsShown READ labelsShown NOTIFY changed)
    Q_PROPERTY(bool borderShown READ borderShown NOTIFY changed)
    Q_PROPERTY(QVariantList borderPolygons READ borderPolygons NOTIFY changed)
    Q_PROPERTY(int plantCount READ plantCount NOTIFY changed)
    Q_PROPERTY(int layerCount READ layerCount NOTIFY changed)
    // Counts of the last marker build.
    Q_PROPERTY(QVariantMap markerCounts READ markerCounts NOTIFY changed)
    Q_PROPERTY(int markerBuilds READ markerBuilds NOTIFY changed)

    // Modes of the map controls.
    Q_PROPERTY(bool showGrid READ showGrid NOTIFY changed)
    Q_PROPERTY(double gridSpacing READ gridSpacing NOTIFY changed)
    Q_PROPERTY(int contourMode READ contourMode NOTIFY changed)
    Q_PROPERTY(int wetnessMode READ wetnessMode NOTIFY changed)
    Q_PROPERTY(bool contoursLoading READ contoursLoading NOTIFY changed)
    Q_PROPERTY(QString contourStatusText READ contourStatusText NOTIFY changed)
    Q_PROPERTY(bool measureMode READ measureMode NOTIFY changed)
    Q_PROPERTY(QVariantList measureMarkers READ measureMarkers NOTIFY changed)
    Q_PROPERTY(QVariantList measureLine READ measureLine NOTIFY changed)
    Q_PROPERTY(QVariantList distanceLabel READ distanceLabel NOTIFY changed)
    Q_PROPERTY(bool plantMode READ plantMode NOTIFY changed)
    Q_PROPERTY(bool trackingLocation READ trackingLocation NOTIFY changed)
    Q_PROPERTY(QVariantList locationMarkers READ locationMarkers NOTIFY changed)
    Q_PROPERTY(bool editingBorder READ editingBorder NOTIFY changed)
    // While editing: one handle per vertex, ring after ring, and the editable rings' polygons.
    Q_PROPERTY(QVariantList borderHandles READ borderHandles NOTIFY changed)
    Q_PROPERTY(QVariantList editBorderPolygons READ editBorderPolygons NOTIFY changed)
    Q_PROPERTY(bool hasPendingMove READ hasPendingMove NOTIFY changed)
    Q_PROPERTY(QString pendingMovePlantName READ pendingMovePlantName NOTIFY changed)
    Q_PROPERTY(bool showLayerPanel READ showLayerPanel NOTIFY changed)
    // Where the planting mode just set points: [{latitude, longitude}].
    Q_PROPERTY(QVariantList previewPoints READ previewPointList NOTIFY changed)
    // The garden's plants for the draw dialog's plant link (a QList<GardenPlant>).
    Q_PROPERTY(QVariant gardenPlantList READ gardenPlantList NOTIFY changed)
    // A preset shape waits for its tap, or is placed: {type, edges, params, latitude,
    // longitude} while its editor is open, empty otherwise.
    Q_PROPERTY(bool hasPendingShape READ hasPendingShape NOTIFY changed)
    // The chosen shape still waits for the tap that places it (the shape banner shows).
    Q_PROPERTY(bool shapeAwaitingTap READ shapeAwaitingTap NOTIFY changed)
    Q_PROPERTY(QVariantMap placedShape READ placedShape NOTIFY changed)

    // Drone photos (drawn, listed and stored by the page's GardenDroneLayers): the group's
    // switch, the ids switched off one by one, and the garden's name their storage paths carry.
    Q_PROPERTY(bool dronePhotosShown READ dronePhotosShown NOTIFY changed)
    Q_PROPERTY(QVariantList hiddenLayerIds READ hiddenLayerIds NOTIFY changed)
    Q_PROPERTY(QString gardenName READ gardenName NOTIFY changed)
    // A map that only shows its garden: taps open nothing and its view is not stored.
    Q_PROPERTY(bool readOnly READ readOnly WRITE setReadOnly NOTIFY changed)

public:
    // What the map talks to; the app's cloud, preferences and services by default.
    struct Backend
    {
        // The garden's rows of "garden_layers"; throws when they cannot be read.
        std::function<QCoro::Task<QList<domain::GardenLayer>>(qint64 gardenId)> loadLayers;
        // The garden's groups; throws on failure.
        std::function<QCoro::Task<QList<domain::GardenPlantGroup>>(qint64 gardenId)> loadGroups;
        std::function<infrastructure::KeyValueStore *()> store;
        std::function<app::Scheduler &()> scheduler;
        // The signed-in user's location country, none without one.
        std::function<std::optional<QString>()> userCountry;
        // The map keys of the loaded environment file; none when it was not loaded.
        std::function<std::optional<domain::MapKeys>()> mapKeys;
        domain::MapServiceHosts hosts;
        std::function<int()> currentYear;
        // Garden lookup for hosts that name the garden by id.
        std::function<std::optional<domain::Garden>(qint64 gardenId)> garden;
        std::function<FutureModeProvider *()> futureMode;
        std::function<services::GeolocationService *()> geolocation;
        // Where the map stores what it changes (plants, the boundary).
        GardenBlocAccess gardens;
        // Whether the cloud answers now; a boundary is stored only online.
        std::function<bool()> online;
        // The notes, for a plant's newest note photo.
        NoteBlocAccess notes;
        // Stores a drawn layer (type, garden id, points, settings, edited layer): the saved
        // layer, or none when nothing was stored.
        std::function<QCoro::Task<std::optional<domain::GardenLayer>>(
            domain::DrawModeType type, qint64 gardenId, QList<domain::GeoPoint> points, domain::LayerSettings settings,
            std::optional<domain::GardenLayer> editingLayer)>
            saveLayer;
        // Deletes the row of a drawn layer; throws when nothing was deleted.
        application::DrawController::DeleteLayer deleteLayer;
        // Records an analytics event.
        std::function<void(const QString &event, const nlohmann::ordered_json &metadata)> track;
        // The time a new plant is added at.
        std::function<QDateTime()> now;
    };

    explicit GardenPlantsMapState(QObject *parent = nullptr);
    ~GardenPlantsMapState() override;

    // A test scene's backend; none: the app's again. States made later use it.
    static void install(std::optional<Backend> backend);
    [[nodiscard]] static Backend appBackend();

    // The host's garden (the map page's displayed garden). A new plant list object
    // rebuilds the plant layers; new geo data rebuilds the boundary.
    void setGarden(const domain::Garden &garden);
    [[nodiscard]] const domain::Garden &garden() const { return m_garden; }
    // Called with the garden and the map's working copy when the map changed them.
    void setOnGardenUpdated(std::function<void(const domain::Garden &)> callback) { m_onGardenUpdated = std::move(callback); }
    // The garden as stored, when the host shows it changed (filtered, or simulated in
    // future mode): edits start from its plants so no simulated size or age is stored.
    void setStoredGarden(std::function<std::optional<domain::Garden>()> lookup) { m_storedGarden = std::move(lookup); }
    // The stored form of a shown plant: the host's plant with its id, else the plant itself.
    [[nodiscard]] domain::GardenPlant storedPlant(const domain::GardenPlant &shown) const;
    // The stored form of the shown garden (its own plants and fields).
    [[nodiscard]] domain::Garden storedGarden() const;

    [[nodiscard]] bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    // The future-mode state of the map's host, in place of the backend's (the app-wide one).
    void setFutureMode(FutureModeProvider *provider);

    [[nodiscard]] MapView *map() const { return m_map; }
    [[nodiscard]] const NoteBlocAccess &noteBloc() const { return m_backend.notes; }
    [[nodiscard]] int currentYear() const;
    void setMap(MapView *map);
    [[nodiscard]] MarkerLayer *shadowLayer() const { return m_shadowLayer; }
    void setShadowLayer(MarkerLayer *layer);
    [[nodiscard]] MarkerLayer *iconLayer() const { return m_iconLayer; }
    void setIconLayer(MarkerLayer *layer);
    [[nodiscard]] MarkerLayer *tapLayer() const { return m_tapLayer; }
    void setTapLayer(MarkerLayer *layer);
    [[nodiscard]] MarkerLayer *labelLayer() const { return m_labelLayer; }
    void setLabelLayer(MarkerLayer *layer);
    [[nodiscard]] PolygonLayer *crownLayer() const { return m_crownLayer; }
    void setCrownLayer(PolygonLayer *layer);
    [[nodiscard]] PolygonLayer *outlineLayer() const { return m_outlineLayer; }
    void setOutlineLayer(PolygonLayer *layer);
    [[nodiscard]] PolylineLayer *hedgeLayer() const { return m_hedgeLayer; }
    void setHedgeLayer(PolylineLayer *layer);
    [[nodiscard]] application::DrawController &drawController() const { return *m_drawController; }
    [[nodiscard]] QObject *drawControllerObject() const { return m_drawController; }
    [[nodiscard]] MapDrawLayerState *drawLayer() const { return m_drawLayer; }
    void setDrawLayer(MapDrawLayerState *layer);
    [[nodiscard]] PolygonLayer *savedAreaLayer() const { return m_savedAreaLayer; }
    void setSavedAreaLayer(PolygonLayer *layer);
    [[nodiscard]] PolylineLayer *savedLineLayer() const { return m_savedLineLayer; }
    void setSavedLineLayer(PolylineLayer *layer);
    [[nodiscard]] MarkerLayer *savedPinLayer() const { return m_savedPinLayer; }
    void setSavedPinLayer(MarkerLayer *layer);
    [[nodiscard]] qint64 gardenId() const { return m_garden.id().value_or(0); }
    void setGardenId(qint64 id);

    // ---- read side (fields of the state) ----
    [[nodiscard]] QVariantMap startView() const;
    [[nodiscard]] double currentZoom() const { return m_currentZoom; }
    [[nodiscard]] QVariantList tileLayers() const;
    // The keys of the app's loaded environment file; none when it was not loaded.
    [[nodiscard]] static std::optional<domain::MapKeys> appMapKeys();
    // Tile layers as the map's QML reads them: [{urlTemplate, attribution, maxZoom}].
    [[nodiscard]] static QVariantList tileLayerList(const QList<domain::TileLayerConfig> &configs);
    [[nodiscard]] domain::MapStyle mapStyle() const { return m_mapStyle; }
    [[nodiscard]] int mapStyleIndex() const { return int(m_mapStyle); }
    [[nodiscard]] MarkerLabelMode labelMode() const { return m_labelMode; }
    [[nodiscard]] int labelModeIndex() const { return int(m_labelMode); }
    [[nodiscard]] MapSeason season() const { return m_season; }
    [[nodiscard]] int seasonIndex() const { return int(m_season); }
    [[nodiscard]] const LayerVisibilityMap &layerVisibility() const { return m_layerVisibility; }
    [[nodiscard]] bool plantLayersVisible() const;
    [[nodiscard]] bool crownsShown() const;
    [[nodiscard]] bool markersShown() const;
    [[nodiscard]] bool outlinesShown() const;
    [[nodiscard]] bool tapTargetsShown() const;
    [[nodiscard]] bool labelsShown() const;
    [[nodiscard]] bool borderShown() const;
    [[nodiscard]] QVariantList borderPolygons() const;
    [[nodiscard]] const QList<QList<domain::LatLng>> &borderRings() const { return m_borderRings; }
    [[nodiscard]] const QList<MapPolygon> &borderPolygonList() const { return m_borderPolygons; }
    [[nodiscard]] const QList<domain::GardenPlant> &gardenPlants() const { return m_gardenPlants; }
    [[nodiscard]] const QList<domain::GardenLayer> &gardenLayers() const { return m_gardenLayers; }
    [[nodiscard]] const QList<domain::GardenPlantGroup> &groups() const { return m_groups; }
    // The plants' tap targets, in the tap layer's order.
    [[nodiscard]] const QList<PlantMarker> &tapMarkers() const { return m_layerPieces.taps(); }
    [[nodiscard]] const std::optional<GardenMapState> &restoredMapState() const { return m_restoredMapState; }
    [[nodiscard]] int plantCount() const { return int(m_gardenPlants.size()); }
    [[nodiscard]] int layerCount() const { return int(m_gardenLayers.size()); }
    [[nodiscard]] QVariantMap markerCounts() const;
    [[nodiscard]] int markerBuilds() const { return m_markerBuilds; }
    [[nodiscard]] bool showGrid() const { return m_showGrid; }
    [[nodiscard]] double gridSpacing() const;
    [[nodiscard]] int contourMode() const { return m_contourMode; }
    [[nodiscard]] int wetnessMode() const { return m_wetnessMode; }
    [[nodiscard]] bool contoursLoading() const { return m_contoursLoading; }
    [[nodiscard]] QString contourStatusText() const;
    [[nodiscard]] bool measureMode() const { return m_measureMode; }
    [[nodiscard]] std::optional<domain::LatLng> measureStart() const { return m_measureStart; }
    [[nodiscard]] std::optional<domain::LatLng> measureEnd() const { return m_measureEnd; }
    [[nodiscard]] QVariantList measureMarkers() const;
    [[nodiscard]] QVariantList measureLine() const;
    [[nodiscard]] QVariantList distanceLabel() const;
    [[nodiscard]] bool plantMode() const { return m_plantMode; }
    [[nodiscard]] bool trackingLocation() const { return m_trackingLocation; }
    [[nodiscard]] const std::optional<domain::LatLng> &currentPosition() const { return m_currentPosition; }
    [[nodiscard]] std::optional<double> currentHeading() const { return m_currentHeading; }
    [[nodiscard]] QVariantList locationMarkers() const;
    [[nodiscard]] bool editingBorder() const { return m_borderEdit.isEditing(); }
    [[nodiscard]] QVariantList borderHandles() const;
    [[nodiscard]] QVariantList editBorderPolygons() const;
    [[nodiscard]] const std::optional<domain::GardenPlant> &pendingMovePlant() const { return m_pendingMovePlant; }
    [[nodiscard]] std::optional<int> pendingMovePointIndex() const { return m_pendingMovePointIndex; }
    [[nodiscard]] bool hasPendingMove() const { return m_pendingMovePlant.has_value(); }
    [[nodiscard]] QString pendingMovePlantName() const;
    [[nodiscard]] bool showLayerPanel() const { return m_showLayerPanel; }
    [[nodiscard]] bool disposed() const { return m_disposed; }
    // Why the last start of the live position failed ("Location service disabled", ...).
    [[nodiscard]] QString lastLocationError() const { return m_lastLocationError; }

    // The pickers' rows: the display-name keys of the label modes and seasons in declared order.
    Q_INVOKABLE QStringList labelModeKeys() const;
    Q_INVOKABLE QStringList seasonKeys() const;

    // ---- operations ----
    // Reports the working copy to the host (its plants and layers in the host's garden).
    Q_INVOKABLE void refreshMap();
    void setLabelModeExternal(MarkerLabelMode mode);
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    Q_INVOKABLE void resetNorth();
    Q_INVOKABLE void resetToInitialView();
    Q_INVOKABLE void toggleLabelMode();
    Q_INVOKABLE void selectLabelMode(int mode);
    Q_INVOKABLE void selectSeason(int season);
    Q_INVOKABLE void toggleMapStyle();
    Q_INVOKABLE void toggleContours();
    Q_INVOKABLE void toggleGridMode();
    Q_INVOKABLE void toggleContourMode();
    Q_INVOKABLE void toggleWetnessMode();
    Q_INVOKABLE void toggleMeasureMode();
    Q_INVOKABLE void togglePlantMode();
    Q_INVOKABLE void toggleLayerPanel();
    // The contour overlay's callbacks (loading flag, then lowest/highest/levels).
    void onContoursLoading(bool loading);
    void onContourStatistics(std::optional<double> lowest, std::optional<double> highest, QList<double> levels);
    // The same, as the page's overlay calls them.
    Q_INVOKABLE void reportContoursLoading(bool loading) { onContoursLoading(loading); }
    Q_INVOKABLE void reportContourLevels(double lowest, double highest, const QList<double> &levels)
    {
        onContourStatistics(lowest, highest, levels);
    }
    // Live position: the switch (asynchronous) and centring.
    Q_INVOKABLE void toggleLocation();
    QCoro::Task<void> toggleLocationAsync();
    Q_INVOKABLE void centerOnLocation();
    Q_INVOKABLE void answerLocationExplanation(bool proceed) { emit locationExplanationAnswered(proceed); }
    // A live position from the tracker (heading none when the device reports 0).
    void onPositionUpdate(domain::LatLng point, std::optional<double> heading);
    // A plant point waits for its new position (the garden plant sheet starts this).
    void startPendingPlantMove(const domain::GardenPlant &plant, int pointIndex);
    Q_INVOKABLE void cancelPendingPlantMove();
    // Completes a pending move at `point`; nothing without one. Geo data that cannot be
    // read in full is never rewritten: the move is dropped with an error log.
    void placePendingPlantMoveAt(const domain::LatLng &point);
    // The plant sheet's report of a changed plant: the working copy's entry with its id
    // is replaced (nothing without one) and the plant layers rebuild.
    void applyPlantUpdate(const domain::GardenPlant &plant);
    // Deletes the plant's point at `tapped` (the first within 0.00001 degrees) through
    // the garden bloc; the remaining points, or none when nothing was stored.
    std::optional<QList<domain::GeoPoint>> deletePlantPoint(const domain::GardenPlant &plant, const domain::LatLng &tapped);

    // The planting mode's reports: a saved plant (stored through the garden bloc and
    // replaced in the working copy, previews cleared), a point just set or saved (a
    // preview pin unless an equal one stands), plants its search added, the last pin
    // taken back, and its end (with a fresh working copy) or its cancelled start.
    void plantingPlantUpdated(const domain::GardenPlant &plant);
    void addPlantingPreview(const domain::Json &geoData);
    void plantingPlantsAdded(const QList<domain::GardenPlant> &plants) { addPlants(plants); }
    // Plants that join the garden while its map is open (the host's garden gained them):
    // merged into the working copy, each once, and drawn.
    void addPlants(const QList<domain::GardenPlant> &plants);
    void undoPlantingPreview();
    // A plant deleted in planting mode: removed through the garden bloc and from the working copy.
    void plantingPlantRemoved(qint64 gardenPlantId);
    void exitPlantingMode();
    void cancelPlantingMode();
    [[nodiscard]] const QList<domain::LatLng> &previewPoints() const { return m_previewPoints; }
    [[nodiscard]] QVariantList previewPointList() const;

    // Boundary editing (the layer panel's pencil starts it, the banner ends it).
    Q_INVOKABLE void toggleBorderEditing();
    Q_INVOKABLE void startBorderEdit();
    Q_INVOKABLE void cancelBorderEdit();
    // Ignored outside the rings.
    bool replaceBorderVertex(qsizetype ringIndex, qsizetype vertexIndex, const domain::LatLng &point);
    // A handle's drag end: its index among `borderHandles`.
    Q_INVOKABLE void replaceBorderHandle(int handleIndex, double latitude, double longitude);
    // Online only: offline the editing stays on with the edited rings.
    Q_INVOKABLE void saveBorderEdit();

    // Preset shapes: the draw dialog's choice waits for the next map tap, which opens the
    // editor there; the editor's save stores the layer, its cancel drops the shape.
    Q_INVOKABLE void startPendingShape(const QString &typeName, const QVariantMap &choice);
    Q_INVOKABLE void cancelPendingShape();
    // Hands the placed shape's editor the page's save.
    Q_INVOKABLE void attachShapeEditor(QObject *editor);
    // Stores the placed shape as a layer of its type with that look and no link, then resets
    // the drawing and drops the shape. A failure is shown ("tOFFLINE_GENERIC" without a
    // connection) and keeps the editor with the shape.
    QCoro::Task<void> savePresetShape(QList<domain::LatLng> ring, QString title, QColor color, double opacity,
                                      double width);
    [[nodiscard]] bool hasPendingShape() const { return m_pendingShape.has_value(); }
    [[nodiscard]] bool shapeAwaitingTap() const { return m_pendingShape && !m_pendingShape->center; }
    [[nodiscard]] QVariantMap placedShape() const;
    [[nodiscard]] QVariant gardenPlantList() const;

    // Drawing: starts (or, for the type being drawn, ends) drawing a layer of the type named `name`.
    Q_INVOKABLE void toggleDrawMode(const QString &name);
    // The drawn layers whose visibility entry is not off, in list order.
    [[nodiscard]] QList<domain::GardenLayer> visibleDrawnLayers() const;
    // The page's save of a drawn layer; the saved layer joins the list (an edit in its place).
    QCoro::Task<std::optional<domain::GardenLayer>> saveDrawnLayer(QList<domain::GeoPoint> points,
                                                                  domain::LayerSettings settings);
    // Stores a layer of `type` through the backend's save; none when nothing was stored.
    QCoro::Task<std::optional<domain::GardenLayer>> storeLayer(domain::DrawModeType type, QList<domain::GeoPoint> points,
                                                              domain::LayerSettings settings,
                                                              std::optional<domain::GardenLayer> editing);
    void onLayerSaved(const domain::GardenLayer &layer);

    // ---- drawn layers: coupled plants, the panel's edit, one layer per id ----
    static constexpr int coupledPlantWaitMs = 12000;
    // Adds an idea plant of `plant` sized to fill the drawn shape through the garden bloc
    // and waits, `coupledPlantWaitMs` at most, for the bloc to confirm that very plant
    // (same catalogue plant, same added-on time): its id (negative while stored only
    // locally), none on a failure state or when the time is up.
    QCoro::Task<std::optional<qint64>> createCoupledGardenPlant(domain::Plant plant, QList<domain::GeoPoint> points,
                                                                domain::DrawModeType mode);
    // Opens a saved layer in the drawing editor; nothing for a layer of no draw mode or without points.
    void startEditingLayerFromPanel(const domain::GardenLayer &layer);
    // The layer panel's edit: the panel closes, then the layer with that id opens.
    Q_INVOKABLE void editLayerFromPanel(qint64 layerId);
    // Keeps one layer per id, where the first stood, holding the last version.
    void updateGardenLayers();
    // What a map snapshot lists as shown: each drawn layer not switched off, by its
    // subtitle ("Layer" without one).
    Q_INVOKABLE QStringList visibleLayerNames() const;

    // A tap on the map (not on a plant): the tap dispatch.
    Q_INVOKABLE void handleMapTap(double latitude, double longitude);
    // A tap on a plant's tap target (the marker key is its index in the tap set).
    Q_INVOKABLE void handlePlantTap(const QString &key);
    // Sets one entry of the visibility map and rebuilds (the layer panel's callback).
    void setLayerVisible(qint64 key, bool visible);
    // Several entries at once with one rebuild (a group's eye, the status filter).
    void setLayersVisible(const QList<std::pair<qint64, bool>> &entries);
    // The preferences the layer panel stores its state in.
    [[nodiscard]] infrastructure::KeyValueStore *preferences() const;
    // Ends the map: saves the view, stops timers and the live position.
    Q_INVOKABLE void dispose();

    // Drone photos.
    [[nodiscard]] bool dronePhotosShown() const;
    [[nodiscard]] QVariantList hiddenLayerIds() const;
    [[nodiscard]] QString gardenName() const { return m_garden.name(); }
    // Rebuilds the plant layers (every trigger but a plain camera move).
    void updateLayers();
    // Saves the view now (label mode, style, camera).
    void persistMapStateNow();

signals:
    void changed();
    void layersAttached();
    // A plant was tapped: its sheet opens for the working copy's plant and the marker point.
    void plantTapped(int plantIndex, double latitude, double longitude);
    // A short message to show: a translation key and how long it stays.
    void message(const QString &key, int durationMs);
    // The tracker asks why location is needed; QML answers with `answerLocationExplanation`.
    void locationExplanationRequested();
    void locationExplanationAnswered(bool proceed);
    // The switch went on with a first position, or could not.
    void locationStarted();
    void locationStartFailed();

private:
    friend QCoro::Task<void> initializeMapTask(QPointer<GardenPlantsMapState> self);
    friend QCoro::Task<void> loadGroupsTask(QPointer<GardenPlantsMapState> self);

    void start();
    // The camera's first view: the garden's centre, or the user's country fitted.
    void applyStartView();
    void restoreMapState();
    void attachMapStateSaver();
    void onMapEvent(int kind);
    void initializeLayerVisibility();
    void initializeLayers();
    void rebuildBorderPolygons();
    // The drawn rings follow the editor's working copy.
    void syncBorderFromEdit();
    void onGardenState();
    void replaceWorkingPlant(const domain::GardenPlant &plant, bool appendMissing);
    void fitBounds();
    // Builds the marker sets for the current zoom and hands the layers what changed;
    // false without a camera.
    bool buildMarkerSets(double zoom);
    // The same for the shapes.
    void rebuildShapes();
    // Hands the layers their whole lists (a layer was attached).
    void pushLayers();
    void pushMarkers();
    void rebuildSavedDrawLayers();
    void onDrawControllerChanged();
    // A tap while drawing goes to the drawing; while not, it may open a saved layer.
    bool handleDrawingTap(const domain::LatLng &point);
    // Opens the visible drawn layer under the tap for editing; false when none is hit
    // or a plant stands near the tap (also one the host's filter keeps off the map).
    bool hitTestSavedLayer(const domain::LatLng &point);
    void emitChanged();
    [[nodiscard]] FutureModeProvider *future() const;

    Backend m_backend;
    domain::Garden m_garden;
    std::function<void(const domain::Garden &)> m_onGardenUpdated;
    bool m_started = false;
    bool m_disposed = false;
    bool m_readOnly = false;
    bool m_layersInitialized = false;
    bool m_waitingForLayout = false;

    QPointer<MapView> m_map;
    QPointer<MarkerLayer> m_shadowLayer;
    QPointer<MarkerLayer> m_iconLayer;
    QPointer<MarkerLayer> m_tapLayer;
    QPointer<MarkerLayer> m_labelLayer;
    QPointer<PolygonLayer> m_crownLayer;
    QPointer<PolygonLayer> m_outlineLayer;
    QPointer<PolylineLayer> m_hedgeLayer;

    application::DrawController *m_drawController = nullptr;
    QPointer<MapDrawLayerState> m_drawLayer;
    QPointer<PolygonLayer> m_savedAreaLayer;
    QPointer<PolylineLayer> m_savedLineLayer;
    QPointer<MarkerLayer> m_savedPinLayer;

    double m_currentZoom = 20.0;
    double m_fitZoom = 20.0;
    domain::LatLng m_initialCenter{50.0, 10.0};
    QList<domain::GardenLayer> m_gardenLayers;
    LayerVisibilityMap m_layerVisibility;
    bool m_showLayerPanel = false;
    domain::MapStyle m_mapStyle = domain::MapStyle::satellite;
    bool m_trackingLocation = false;
    std::optional<domain::LatLng> m_currentPosition;
    std::optional<double> m_currentHeading;
    std::unique_ptr<LocationTracker> m_locationTracker;
    QString m_lastLocationError;
    bool m_measureMode = false;
    bool m_showGrid = false;
    int m_contourMode = 0;
    bool m_contoursLoading = false;
    std::optional<double> m_contourMin;
    std::optional<double> m_contourMax;
    QList<double> m_contourLevels;
    int m_wetnessMode = 0;
    std::optional<domain::LatLng> m_measureStart;
    std::optional<domain::LatLng> m_measureEnd;
    bool m_plantMode = false;
    MarkerLabelMode m_labelMode = MarkerLabelMode::common;
    MapSeason m_season = MapSeason::none;
    QList<domain::GardenPlant> m_gardenPlants;
    QList<domain::GardenPlantGroup> m_groups;
    // The plant layers' lists are the layers' own; these pieces keep what makes them.
    GardenPlantLayerPieces m_layerPieces;
    int m_markerBuilds = 0;
    QList<MapPolygon> m_borderPolygons;
    QList<QList<domain::LatLng>> m_borderRings;
    domain::GardenBorderEdit m_borderEdit;
    // A sent boundary waiting for the garden bloc's answer: the garden as it was and the
    // edited rings, so a refused save resumes editing instead of losing the edit.
    struct PendingBorderSave
    {
        domain::Garden before;
        QList<QList<domain::GeoPoint>> rings;
        bool loading = false;
    };
    std::optional<PendingBorderSave> m_pendingBorderSave;
    QMetaObject::Connection m_gardenStateSubscription;
    std::function<std::optional<domain::Garden>()> m_storedGarden;
    QList<domain::LatLng> m_previewPoints;
    std::optional<domain::GardenPlant> m_pendingMovePlant;
    std::optional<int> m_pendingMovePointIndex;
    std::optional<GardenMapState> m_restoredMapState;
    struct PendingShape
    {
        domain::DrawModeType type;
        domain::PresetShapeChoice choice;
        // Set by the placing tap.
        std::optional<domain::LatLng> center;
    };
    std::optional<PendingShape> m_pendingShape;
    QMetaObject::Connection m_mapEventSubscription;
    int m_saveDebounce = 0;
    int m_zoomSyncDebounce = 0;
    mutable bool m_loggedMissingKeys = false;
};

} // namespace hortana::presentation
