// The garden map's drawn layers: the draw controller's taps, the saved layers it paints,
// the save of a drawn layer and the layers the controller deleted.
#include "presentation/garden_map/garden_plants_map_state.h"

#include "domain/core/logger.h"
#include "domain/geometry/layer_hit_test.h"
#include "presentation/drawing/saved_draw_layers.h"

#include <algorithm>

namespace hortana::presentation {

using domain::GardenLayer;
using domain::GeoPoint;
using domain::LatLng;
using K = LayerVisibilityKeys;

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
        layer->setOnline([self] { return !self || !self->m_backend.online || self->m_backend.online(); });
    }
    emit layersAttached();
}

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

void GardenPlantsMapState::toggleDrawMode(const QString &name)
{
    if (const std::optional<domain::DrawModeType> type = domain::drawModeTypeFromName(name);
        type && *type != domain::DrawModeType::drone_image)
        m_drawController->toggleDrawMode(*type);
}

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

bool GardenPlantsMapState::handleDrawingTap(const LatLng &point)
{
    application::DrawController &controller = *m_drawController;
    const GeoPoint tap{point.latitude, point.longitude};
    if (controller.isDrawing()) {
        if (controller.isTapAddMode())
            controller.insertPointAtNearestSegment(tap);
        else if (!controller.isEditing())
            controller.addOrReplacePoint(tap);
        return true;
    }
    if (m_measureMode || !m_map)
        return false;
    const std::optional<qsizetype> hit = domain::LayerHitTest::hitTest(
        tap, m_map->zoom(), m_gardenPlants, m_gardenLayers, [this](const GardenLayer &layer) {
            return !K::notHidden(m_layerVisibility, layer.id().value_or(K::layerWithoutId));
        });
    if (!hit)
        return false;
    const GardenLayer layer = m_gardenLayers.at(*hit);
    const std::optional<domain::DrawModeType> type = domain::drawModeTypeFromName(layer.type());
    if (!type)
        return false;
    QList<GeoPoint> points;
    for (const QPointF &p : layer.points())
        points.append({p.y(), p.x()});
    controller.startEditingLayer(layer, points, *type);
    return true;
}

QCoro::Task<std::optional<GardenLayer>> GardenPlantsMapState::saveDrawnLayer(QList<GeoPoint> points,
                                                                            domain::LayerSettings settings)
{
    // Taken before the first wait: the control panel resets the controller right after.
    const std::optional<domain::DrawModeType> type = m_drawController->mode();
    const std::optional<GardenLayer> editing = m_drawController->editingLayer();
    const qint64 id = gardenId();
    const auto save = m_backend.saveLayer;
    if (!type || !save)
        co_return std::nullopt;
    QPointer<GardenPlantsMapState> self(this);
    std::optional<GardenLayer> saved;
    try {
        saved = co_await save(*type, id, std::move(points), std::move(settings), editing);
    } catch (const std::exception &error) {
        domain::logger.error(u"Exception saving layer"_qs, QString::fromUtf8(error.what()));
    }
    if (saved && self && !self->m_disposed)
        self->onLayerSaved(*saved);
    co_return saved;
}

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
    m_layerVisibility[layer.id().value_or(K::layerWithoutId)] = true;
    refreshMap();
    rebuildSavedDrawLayers();
    emitChanged();
}

} // namespace hortana::presentation
