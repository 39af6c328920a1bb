// The garden map's drawn layers: the draw controller's taps, the saved layers it paints,
// the save of a drawn layer and the layers the controller deleted.
#include "presentation/garden_map/garden_plants_map_state.h"

#include "domain/core/logger.h"
#include "domain/geometry/layer_hit_test.h"
#include "presentation/drawing/preset_shape_editor_state.h"
#include "presentation/drawing/preset_shape_values.h"
#include "presentation/drawing/saved_draw_layers.h"

#include <algorithm>

namespace hortana::presentation {

using domain::GardenLayer;
using domain::GeoPoint;
using domain::LatLng;
using K = LayerVisibilityKeys;

// The layer gets this state's controller and two callbacks. Both callbacks hold a QPointer instead
// of the bare pointer, because the layer may call them after this state is gone; the save then
// answers nullopt. Passing null just drops the pointer.
void GardenPlantsMapState::setDrawLayer(MapDrawLayerState *layer)
{
    if (layer == m_drawLayer)
        return;
    m_drawLayer = layer;
    if (layer) {
        layer->setController(m_drawController);
        QPointer<GardenPlantsMapState> self(this);
        layer->setOnSave([self](QList<GeoPoint> points, domain::LayerSettings settings)
                             -> QCoro::Task<std::optional<GardenLayer>> {
            if (!self)
                co_return std::nullopt;
            co_return co_await self->saveDrawnLayer(std::move(points), std::move(settings));
        });
        // With no online check installed the layer is told it is online; saveBorderEdit reads the
        // same gap as offline.
        layer->setOnline([self] { return !self || !self->m_backend.online || self->m_backend.online(); });
    }
    emit layersAttached();
}

// There is no test for an unchanged pointer: setting the layer repaints, so one attached after the
// garden's layers were loaded is filled at once. The line and pin layers may still be null at that
// moment.
void GardenPlantsMapState::setSavedAreaLayer(PolygonLayer *layer)
{
    m_savedAreaLayer = layer;
    rebuildSavedDrawLayers();
    emit layersAttached();
}

void GardenPlantsMapState::setSavedLineLayer(PolylineLayer *layer)
{
    m_savedLineLayer = layer;
    rebuildSavedDrawLayers();
    emit layersAttached();
}

void GardenPlantsMapState::setSavedPinLayer(MarkerLayer *layer)
{
    m_savedPinLayer = layer;
    rebuildSavedDrawLayers();
    emit layersAttached();
}

// An unknown name gives no type and is ignored. drone_image is a known type, yet it is turned away
// here and does not reach the controller.
void GardenPlantsMapState::toggleDrawMode(const QString &name)
{
    if (const std::optional<domain::DrawModeType> type = domain::drawModeTypeFromName(name);
        type && *type != domain::DrawModeType::drone_image)
        m_drawController->toggleDrawMode(*type);
}

// Keeps the order of m_gardenLayers. Layers without an id share the one switch K::layerWithoutId,
// so they are shown or hidden together.
QList<GardenLayer> GardenPlantsMapState::visibleDrawnLayers() const
{
    QList<GardenLayer> visible;
    for (const GardenLayer &layer : m_gardenLayers) {
        if (K::notHidden(m_layerVisibility, layer.id().value_or(K::layerWithoutId)))
            visible.append(layer);
    }
    return visible;
}

void GardenPlantsMapState::rebuildSavedDrawLayers()
{
    if (m_disposed)
        return;
    paintSavedDrawLayers(buildSavedDrawLayers(visibleDrawnLayers(), m_drawController), m_savedAreaLayer,
                         m_savedLineLayer, m_savedPinLayer);
}

// Runs on each changed signal of the controller. The deleted id works as a one-time message: it is
// read, the layer leaves m_gardenLayers, and the id is cleared so that the next signal does not
// repeat the removal and the report to the host.
void GardenPlantsMapState::onDrawControllerChanged()
{
    if (m_disposed)
        return;
    if (const std::optional<qint64> deleted = m_drawController->lastDeletedLayerId()) {
        m_gardenLayers.removeIf([id = *deleted](const GardenLayer &layer) { return layer.id() == id; });
        m_drawController->setLastDeletedLayerId(std::nullopt);
        refreshMap();
        emitChanged();
    }
    rebuildSavedDrawLayers();
}

// In tap-add mode the tap becomes a new point on the nearest segment. Otherwise a layer being
// edited ignores it, and a new drawing takes it through addOrReplacePoint. The answer is read
// after that change.
bool GardenPlantsMapState::handleDrawingTap(const LatLng &point)
{
    application::DrawController &controller = *m_drawController;
    const GeoPoint tap{point.latitude, point.longitude};
    if (controller.isTapAddMode())
        controller.insertPointAtNearestSegment(tap);
    else if (!controller.isEditing())
        controller.addOrReplacePoint(tap);
    return controller.isDrawing();
}

// True means that a layer was opened for editing and the tap is used up. A hit on a layer whose
// type name is unknown answers false, so handleMapTap goes on to measuring or drawing.
bool GardenPlantsMapState::hitTestSavedLayer(const LatLng &point)
{
    if (!m_map)
        return false;
    const GeoPoint tap{point.latitude, point.longitude};
    // The host hands the map only the plants its filter lets through; the others still stand
    // in the garden and keep a tap near them from opening a layer.
    QList<domain::GardenPlant> shielding = m_gardenPlants;
    if (m_storedGarden) {
        if (const std::optional<domain::Garden> stored = m_storedGarden()) {
            for (const domain::GardenPlant &plant : stored->gardenPlants()) {
                // Adds the stored plants that are not shown already: with 1 and 2 shown and 1, 2
                // and 3 stored, 3 is appended. A stored plant without an id cannot be matched and
                // is appended as well.
                if (!plant.id()
                    || std::none_of(m_gardenPlants.begin(), m_gardenPlants.end(),
                                    [&plant](const domain::GardenPlant &shown) { return shown.id() == plant.id(); }))
                    shielding.append(plant);
            }
        }
    }
    // The result is an index into the list passed in, so the full m_gardenLayers goes in and the
    // callback marks the hidden layers. Passing visibleDrawnLayers() instead would make the index
    // below point at the wrong layer.
    const std::optional<qsizetype> hit = domain::LayerHitTest::hitTest(
        tap, m_map->zoom(), shielding, m_gardenLayers, [this](const GardenLayer &layer) {
            return !K::notHidden(m_layerVisibility, layer.id().value_or(K::layerWithoutId));
        });
    if (!hit)
        return false;
    // A copy, so the layer stays valid even if starting the edit changes m_gardenLayers.
    const GardenLayer layer = m_gardenLayers.at(*hit);
    if (!domain::drawModeTypeFromName(layer.type()))
        return false;
    startEditingLayerFromPanel(layer);
    return true;
}

QCoro::Task<std::optional<GardenLayer>> GardenPlantsMapState::saveDrawnLayer(QList<GeoPoint> points,
                                                                            domain::LayerSettings settings)
{
    // Taken before the first wait: the control panel resets the controller right after.
    const std::optional<domain::DrawModeType> type = m_drawController->mode();
    const std::optional<GardenLayer> editing = m_drawController->editingLayer();
    const std::optional<domain::LayerCoupling> coupling = m_drawController->coupling();
    if (!type)
        co_return std::nullopt;
    // Only a new drawing brings a plant of its own; an edited layer keeps its link.
    if (!editing && coupling && coupling->fields().newPlant) {
        QPointer<GardenPlantsMapState> self(this);
        const std::optional<qint64> plantId = co_await createCoupledGardenPlant(*coupling->fields().newPlant, points, *type);
        // The state can be closed or destroyed during the wait, so its members may be used again
        // only after this check.
        if (!self || self->m_disposed)
            co_return std::nullopt;
        // A negative id is a plant stored only on this device so far: nothing to link yet.
        if (plantId && *plantId > 0)
            settings = settings.copyWith(*plantId);
    }
    co_return co_await storeLayer(*type, std::move(points), std::move(settings), editing);
}

// Shared by drawn layers and preset shapes. A missing save callback or a std::exception gives
// nullopt; a stored layer goes through onLayerSaved first. If the state has closed meanwhile, the
// layer is still returned but the state's lists stay untouched.
QCoro::Task<std::optional<GardenLayer>> GardenPlantsMapState::storeLayer(domain::DrawModeType type,
                                                                        QList<GeoPoint> points,
                                                                        domain::LayerSettings settings,
                                                                        std::optional<GardenLayer> editing)
{
    const qint64 id = gardenId();
    // The callback is copied into this coroutine, so it lives on should the state be destroyed
    // during the save.
    const auto save = m_backend.saveLayer;
    if (!save)
        co_return std::nullopt;
    QPointer<GardenPlantsMapState> self(this);
    std::optional<GardenLayer> saved;
    try {
        saved = co_await save(type, id, std::move(points), std::move(settings), editing);
    } catch (const std::exception &error) {
        domain::logger.error(u"Exception saving layer"_qs, QString::fromUtf8(error.what()));
    }
    if (saved && self && !self->m_disposed)
        self->onLayerSaved(*saved);
    co_return saved;
}

// Only polygon types can wait for a place. A second call replaces a waiting shape together with
// its centre. The centre comes later, from the first tap in handleMapTap.
void GardenPlantsMapState::startPendingShape(const QString &typeName, const QVariantMap &choice)
{
    const std::optional<domain::DrawModeType> type = domain::drawModeTypeFromName(typeName);
    if (!type || !domain::isPolygonType(type))
        return;
    m_pendingShape = PendingShape{*type, presetChoiceFromMap(choice), std::nullopt};
    emit message(u"tTAP_MAP_TO_PLACE_SHAPE"_qs, 3000);
    emitChanged();
}

void GardenPlantsMapState::cancelPendingShape()
{
    if (!m_pendingShape)
        return;
    m_pendingShape.reset();
    emitChanged();
}

QVariantMap GardenPlantsMapState::placedShape() const
{
    if (!m_pendingShape || !m_pendingShape->center)
        return {};
    return {{u"type"_qs, domain::drawModeTypeName(m_pendingShape->type)},
            {u"edges"_qs, m_pendingShape->choice.edges},
            {u"params"_qs, presetParamsToMap(m_pendingShape->choice.params)},
            {u"latitude"_qs, m_pendingShape->center->latitude},
            {u"longitude"_qs, m_pendingShape->center->longitude}};
}

QVariant GardenPlantsMapState::gardenPlantList() const
{
    return QVariant::fromValue(m_gardenPlants);
}

void GardenPlantsMapState::attachShapeEditor(QObject *editor)
{
    auto *state = qobject_cast<PresetShapeEditorState *>(editor);
    if (!state)
        return;
    QPointer<GardenPlantsMapState> self(this);
    state->setOnSave([self](QList<LatLng> ring, QString title, QColor color, double opacity,
                            double width) -> QCoro::Task<void> {
        if (self)
            co_await self->savePresetShape(std::move(ring), std::move(title), color, opacity, width);
    });
}

QCoro::Task<void> GardenPlantsMapState::savePresetShape(QList<LatLng> ring, QString title, QColor color,
                                                        double opacity, double width)
{
    if (!m_pendingShape || !m_pendingShape->center)
        co_return;
    // Read before the wait, since cancelPendingShape may clear m_pendingShape while the save runs.
    const domain::DrawModeType type = m_pendingShape->type;
    QPointer<GardenPlantsMapState> self(this);
    // Whatever the outcome, the shape and the drawing end here; a shape that was not
    // stored says so instead of closing as if it had been.
    std::optional<QString> failure;
    if (m_backend.online && !m_backend.online()) {
        failure = u"tOFFLINE_GENERIC"_qs;
    } else {
        domain::LayerSettings settings;
        settings.title = std::move(title);
        settings.subtitle = QString();
        // QColor::rgba() packs alpha, red, green and blue into one number, so opaque red becomes
        // 0xFFFF0000. The layer's opacity travels separately.
        settings.color = color.rgba();
        settings.opacity = opacity;
        settings.width = width;
        QList<GeoPoint> points;
        for (const LatLng &vertex : ring)
            points.append({vertex.latitude, vertex.longitude});
        const std::optional<GardenLayer> saved = co_await storeLayer(type, std::move(points), std::move(settings),
                                                                     std::nullopt);
        if (!self || self->m_disposed)
            co_return;
        if (!saved) {
            domain::logger.error(u"❌ Preset shape save failed: "_qs, u"nothing was stored"_qs);
            failure = u"tPRESET_SHAPE_SAVE_FAILED"_qs;
        }
    }
    if (failure)
        emit message(*failure, 4000);
    m_drawController->resetDrawMode();
    cancelPendingShape();
}

// A layer without an id matches nothing and is appended. With ids 4, 7, 7 in the list, a saved 7
// overwrites the first 7 and the second is erased, which leaves 4, 7.
void GardenPlantsMapState::onLayerSaved(const GardenLayer &layer)
{
    // One layer per id: a saved edit takes the old layer's place.
    const auto same = [&layer](const GardenLayer &other) { return layer.id() && other.id() == layer.id(); };
    const auto it = std::find_if(m_gardenLayers.begin(), m_gardenLayers.end(), same);
    if (it != m_gardenLayers.end()) {
        *it = layer;
        m_gardenLayers.erase(std::remove_if(std::next(it), m_gardenLayers.end(), same), m_gardenLayers.end());
    } else {
        m_gardenLayers.append(layer);
    }
    // A saved layer is switched on even if it was hidden before. This has to precede
    // rebuildSavedDrawLayers, which paints the visible layers only.
    m_layerVisibility[layer.id().value_or(K::layerWithoutId)] = true;
    refreshMap();
    rebuildSavedDrawLayers();
    emitChanged();
}

} // namespace hortana::presentation
