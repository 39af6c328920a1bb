// The live drawing layer of the garden map.
#include "presentation/drawing/map_draw_layer_state.h"

#include "application/layer/draw_controller.h"
#include "domain/core/logger.h"
#include "presentation/drawing/layer_measurements.h"
#include "presentation/drawing/layer_style.h"

#include <QLocale>

#include <cmath>
#include <utility>

namespace hortana::presentation {

using application::DrawController;
using domain::GeoPoint;
using domain::logger;

namespace {

QColor faded(std::uint32_t argb, double opacity)
{
    QColor color = QColor::fromRgba(argb);
    // This replaces the alpha byte of argb instead of multiplying it. The clamp keeps the value
    // within the 0 to 1 that setAlphaF accepts.
    color.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return color;
}

QList<LatLng> latLngs(const QList<GeoPoint> &points)
{
    QList<LatLng> result;
    result.reserve(points.size());
    for (const GeoPoint &p : points)
        result.append({p.latitude, p.longitude});
    return result;
}

} // namespace

MapDrawLayerState::MapDrawLayerState(QObject *parent)
    : QObject(parent)
    , m_settings(LayerStyle::createDefaultSettings(std::nullopt, std::nullopt, LayerStyle::appTranslate()))
{
}

MapDrawLayerState::~MapDrawLayerState()
{
    dispose();
}

QObject *MapDrawLayerState::controllerObject() const
{
    return m_controller.data();
}

void MapDrawLayerState::setControllerObject(QObject *controller)
{
    setController(qobject_cast<DrawController *>(controller));
}

void MapDrawLayerState::setController(DrawController *controller)
{
    if (controller == m_controller)
        return;
    if (m_subscription)
        disconnect(m_subscription);
    // The old connection goes before the new controller is stored, so changes of the former one no
    // longer reach this object. The remembered layer, type and settings are then set up anew,
    // since they described the former controller's drawing.
    m_subscription = {};
    m_controller = controller;
    m_syncedLayer.reset();
    m_settingsCoupling.reset();
    m_settingsType = controller ? controller->mode() : std::nullopt;
    m_settings = LayerStyle::createDefaultSettings(m_settingsType, controller ? controller->coupling() : std::nullopt,
                                                   LayerStyle::appTranslate());
    if (controller && !m_disposed)
        m_subscription = connect(controller, &DrawController::changed, this, &MapDrawLayerState::onControllerChanged);
    emit controllerChanged();
    rebuild();
}

// Besides ending the subscription, the flag keeps setController from connecting again and stops a
// save still under way from restoring its drawing or sending a message. The destructor calls this
// too; a second call finds the connection empty.
void MapDrawLayerState::dispose()
{
    m_disposed = true;
    if (m_subscription)
        disconnect(m_subscription);
    m_subscription = {};
}

void MapDrawLayerState::setAreaLayer(PolygonLayer *layer)
{
    m_areaLayer = layer;
    emit layersChanged();
    // Like the other three layer setters, this paints at once, so a layer set in the middle of a
    // drawing is filled without waiting for the next change. The layers may be set in any order,
    // as rebuild() skips those that are not there.
    rebuild();
}

void MapDrawLayerState::setLineLayer(PolylineLayer *layer)
{
    m_lineLayer = layer;
    emit layersChanged();
    rebuild();
}

void MapDrawLayerState::setDotLayer(MarkerLayer *layer)
{
    m_dotLayer = layer;
    emit layersChanged();
    rebuild();
}

void MapDrawLayerState::setHandleLayer(HandleLayer *layer)
{
    m_handleLayer = layer;
    emit layersChanged();
    rebuild();
}

QString MapDrawLayerState::view() const
{
    // Drawing is asked before editing, so a controller that is not drawing is idle whatever else
    // it reports. rebuild() compares these texts to decide what to paint, so they must be changed
    // together.
    if (!m_controller || !m_controller->isDrawing())
        return u"idle"_qs;
    return m_controller->isEditing() ? u"editing"_qs : u"drawing"_qs;
}

QVariantMap MapDrawLayerState::settingsVariant() const
{
    return LayerStyle::toVariant(m_settings);
}

QString MapDrawLayerState::typeName() const
{
    return m_controller && m_controller->mode() ? domain::drawModeTypeName(*m_controller->mode()) : QString();
}

int MapDrawLayerState::pointCount() const
{
    return m_controller ? int(m_controller->drawPoints().size()) : 0;
}

bool MapDrawLayerState::tapAddMode() const
{
    return m_controller && m_controller->isTapAddMode();
}

QString MapDrawLayerState::measureText() const
{
    if (!m_controller)
        return {};
    return LayerMeasurements::text(m_controller->mode(), m_controller->drawPoints(), LayerStyle::appTranslate());
}

// The order is kept, but dropping a point moves up those behind it. A position in the result is
// therefore not always the same position in the controller's list, and the handle methods pass on
// the point itself or look it up.
QList<GeoPoint> MapDrawLayerState::sanitizePoints(const QList<GeoPoint> &points)
{
    QList<GeoPoint> kept;
    kept.reserve(points.size());
    for (const GeoPoint &p : points) {
        // Written so that a NaN fails every comparison and is dropped.
        if (p.latitude >= -90.0 && p.latitude <= 90.0 && p.longitude >= -180.0 && p.longitude <= 180.0) {
            kept.append(p);
            continue;
        }
        logger.error(u"❌ Invalid coordinate detected: "_qs + QString::number(p.latitude, 'g', QLocale::FloatingPointShortest) + u", "_qs +
                     QString::number(p.longitude, 'g', QLocale::FloatingPointShortest));
    }
    return kept;
}

void MapDrawLayerState::syncSettingsFromEditingLayer()
{
    if (!m_controller || !m_controller->editingLayer())
        return;
    const domain::GardenLayer &layer = *m_controller->editingLayer();
    m_settings = LayerStyle::fromLayer(layer, m_controller->mode(), LayerStyle::appTranslate());
    m_settingsType = m_controller->mode();
    // This copy marks whose settings are loaded. onControllerChanged compares it with the edited
    // layer and calls this method again only when they differ.
    m_syncedLayer = layer;
    logger.debug(u"🔄 Syncing settings from editing layer: "_qs + m_settings.title);
}

void MapDrawLayerState::onControllerChanged()
{
    if (m_disposed || !m_controller)
        return;
    DrawController &controller = *m_controller;
    if (controller.isEditing() && controller.editingLayer()) {
        // Only a newly edited layer brings its stored settings: a moved, added or removed
        // point keeps what the settings dialog applied meanwhile.
        if (m_syncedLayer != controller.editingLayer()) {
            logger.debug(u"✏️ Editing existing layer detected (ID: "_qs +
                         (controller.editingLayer()->id() ? QString::number(*controller.editingLayer()->id()) : u"null"_qs) +
                         u")"_qs);
            syncSettingsFromEditingLayer();
        }
        rebuild();
        return;
    }
    // Forgotten as soon as no layer is being edited, so opening the same layer again loads its
    // stored settings afresh.
    m_syncedLayer.reset();
    // Editing without a layer offers no stored settings to read, and with the same type and
    // coupling only something else, such as a point, has changed. Both cases keep the current
    // settings and just repaint.
    if (controller.isEditing() || (controller.mode() == m_settingsType && controller.coupling() == m_settingsCoupling)) {
        rebuild();
        return;
    }
    logger.debug(u"Info log: DrawMode/coupling changed to "_qs +
                 (controller.mode() ? domain::drawModeTypeText(*controller.mode()) : u"null"_qs) +
                 u" — resetting defaults"_qs);
    m_settings = LayerStyle::createDefaultSettings(controller.mode(), controller.coupling(), LayerStyle::appTranslate());
    // Type and coupling have to be remembered before the points are cleared. The clearing calls
    // this method again from within, and with the old values it would see the same difference and
    // clear once more, without end.
    m_settingsType = controller.mode();
    m_settingsCoupling = controller.coupling();
    // Notifies again and then finds nothing changed.
    controller.clearDrawPoints();
    rebuild();
}

// Paints the whole drawing anew from the controller's points and the current settings. Each layer
// is handed its complete list, and an empty list removes what it showed before, so no caller has
// to say what changed.
void MapDrawLayerState::rebuild()
{
    const QString shownView = view();
    // The indexes that the handle methods receive refer to this list, so it is replaced together
    // with the handles below.
    m_shown = m_controller && shownView != u"idle" ? sanitizePoints(m_controller->drawPoints()) : QList<GeoPoint>{};
    const std::optional<domain::DrawModeType> type = m_controller ? m_controller->mode() : std::nullopt;
    const bool editing = shownView == u"editing";
    const QColor color = QColor::fromRgba(m_settings.color);
    const QList<LatLng> points = latLngs(m_shown);

    QList<MapPolygon> areas;
    if (domain::isPolygonType(type) && points.size() >= 3) {
        MapPolygon area;
        area.points = points;
        // The first point is repeated to close the ring: A, B, C becomes A, B, C, A.
        area.points.append(points.first());
        area.borderColor = color;
        area.borderWidth = m_settings.width;
        // The fill gets three tenths of the chosen opacity, so 0.8 gives 0.24. Border and line do
        // not use the opacity setting.
        area.fillColor = faded(m_settings.color, m_settings.opacity * 0.3);
        areas.append(std::move(area));
    }
    QList<MapPolyline> lines;
    // Areas get this open line as well. With two points it is all they show; from the third on,
    // the polygon's border adds the closing side.
    if (type && *type != domain::DrawModeType::pointOfInterest && points.size() >= 2) {
        MapPolyline line;
        line.points = points;
        line.color = color;
        // The line has a fixed width while editing, so a new width setting then shows only in the
        // border of an area.
        line.width = editing ? 3.0 : m_settings.width;
        lines.append(std::move(line));
    }
    QList<MapMarker> dots;
    // Dots mark the points of a new drawing and handles those of an edited layer, so no point is
    // marked twice.
    if (!editing) {
        for (const LatLng &p : points) {
            MapMarker dot;
            dot.position = p;
            dot.size = QSizeF(12, 12);
            dot.shape = MapMarker::Shape::Circle;
            dot.fillColor = Qt::white;
            dot.borderColor = color;
            dot.borderWidth = 3.0;
            dots.append(std::move(dot));
        }
    }
    if (m_areaLayer)
        m_areaLayer->setPolygons(std::move(areas));
    if (m_lineLayer)
        m_lineLayer->setPolylines(std::move(lines));
    if (m_dotLayer)
        m_dotLayer->setMarkers(std::move(dots));
    if (m_handleLayer) {
        // These properties are reached by name. If one were renamed in the handle layer, this
        // would still compile, and setProperty would merely create a dynamic property of the old
        // name.
        m_handleLayer->setProperty("color", color);
        m_handleLayer->setProperty("dragColor", faded(m_settings.color, 0.5));
        m_handleLayer->setHandles(editing ? points : QList<LatLng>{});
    }
    emit changed();
}

void MapDrawLayerState::undo()
{
    if (m_controller)
        m_controller->undoLastPoint();
}

// Runs one save and deals with its failure. The drawing belongs to the task, because the
// controller is reset while the save may still be waiting, and this copy is then what a failed
// save is restored from.
QCoro::Task<void> saveDrawingTask(QPointer<MapDrawLayerState> self, MapDrawLayerState::Save save,
                                  MapDrawLayerState::Drawing drawing)
{
    // Stays empty without a save function, when the save returns no layer and when it throws. All
    // three count as a failure below.
    std::optional<domain::GardenLayer> saved;
    try {
        if (save)
            saved = co_await save(drawing.points, drawing.settings);
    } catch (const std::exception &error) {
        logger.error(u"Exception saving layer"_qs, QString::fromUtf8(error.what()));
    } catch (...) {
        logger.error(u"Exception saving layer"_qs);
    }
    // The object may have gone during the wait, so it is checked before anything of it is used. A
    // saved layer needs nothing more here, as save() has already closed the drawing.
    if (!self || self->m_disposed || saved)
        co_return;
    // A save that failed before it ever waited comes back once the drawing was closed.
    if (self->m_inSave)
        self->m_pendingRestore = std::move(drawing);
    else
        self->restore(drawing);
    emit self->message(u"tLAYER_SAVE_FAILED"_qs, 4000);
}

void MapDrawLayerState::save()
{
    if (!m_controller || m_controller->drawPoints().isEmpty())
        return;
    // Offline nothing could be stored: the drawing stays open instead of being lost.
    if (m_online && !m_online()) {
        emit message(u"tOFFLINE_GENERIC"_qs, 4000);
        return;
    }
    // Everything restore() needs is copied now, including settings from the dialog that are not
    // stored anywhere yet.
    Drawing drawing{m_controller->mode(), m_controller->drawPoints(), m_controller->editingLayer(),
                    m_controller->coupling(), m_settings};
    // The page's save reads the controller's type, edited layer and coupling before it
    // first waits, so the reset below comes after it has started.
    m_inSave = true;
    // The task runs inside this call up to its first wait, or to its end if it never waits. The
    // flag is set for just that stretch: a failure within it is parked in m_pendingRestore, since
    // restore() refuses while the drawing is still open. A later failure calls restore() itself.
    saveDrawingTask(QPointer<MapDrawLayerState>(this), m_onSave, std::move(drawing));
    m_inSave = false;
    if (m_controller)
        m_controller->resetDrawMode();
    if (m_pendingRestore) {
        // The slot is emptied before restoring, so the same drawing cannot come back a second time
        // after a later save.
        const Drawing failed = *std::exchange(m_pendingRestore, std::nullopt);
        restore(failed);
    }
}

void MapDrawLayerState::restore(const Drawing &drawing)
{
    // A drawing the user started meanwhile is not replaced.
    if (!m_controller || m_controller->isDrawing() || !drawing.type)
        return;
    DrawController &controller = *m_controller;
    // Coupling and type come before the points. onControllerChanged answers a change of either
    // with default settings and cleared points, so points added earlier would be lost.
    controller.setCoupling(drawing.coupling);
    if (drawing.editingLayer) {
        // The layer is opened with the points as last drawn, not as stored, so the unsaved moves
        // come back.
        controller.startEditingLayer(*drawing.editingLayer, drawing.points, *drawing.type);
    } else {
        controller.toggleDrawMode(*drawing.type);
        for (const GeoPoint &p : drawing.points)
            controller.addPoint(p);
    }
    // The settings come last, because the steps above can make onControllerChanged load defaults
    // or the layer's stored values over them.
    m_settings = drawing.settings;
    rebuild();
}

void MapDrawLayerState::applySettings(const QVariantMap &settings)
{
    // The current settings serve as the base, so the links to plant, group and vision element
    // survive the dialog. The controller is not told; the new values reach it only through save().
    m_settings = LayerStyle::fromVariant(settings, m_settings);
    rebuild();
}

bool MapDrawLayerState::toggleTapAdd()
{
    if (!m_controller)
        return false;
    m_controller->setTapAddMode(!m_controller->isTapAddMode());
    // The mode is read back from the controller instead of being assumed, so the caller shows what
    // really applies.
    return m_controller->isTapAddMode();
}

void MapDrawLayerState::deleteLayer()
{
    // A new drawing has no stored layer to delete, so the call is ignored unless a layer is being
    // edited.
    if (m_controller && m_controller->isEditing())
        m_controller->deleteEditingLayer();
}

void MapDrawLayerState::close()
{
    if (m_controller)
        m_controller->resetDrawMode();
}

void MapDrawLayerState::tapHandle(int index)
{
    // A tap can still carry the index of a handle from before the last repaint, so it is checked
    // against the points shown now.
    if (index < 0 || index >= m_shown.size())
        return;
    const GeoPoint &point = m_shown[index];
    emit pointInfoRequested({{u"color"_qs, QColor::fromRgba(m_settings.color)},
                             {u"typeName"_qs, typeName()},
                             {u"latitude"_qs, point.latitude},
                             {u"longitude"_qs, point.longitude},
                             {u"title"_qs, m_settings.title}});
}

void MapDrawLayerState::longPressHandle(int index)
{
    if (!m_controller || index < 0 || index >= m_shown.size())
        return;
    // The point is passed on by value of its coordinates, not by its index, which can differ in
    // the controller's list.
    m_controller->removePoint(m_shown[index]);
}

void MapDrawLayerState::dropHandle(int index, double latitude, double longitude)
{
    if (!m_controller || index < 0 || index >= m_shown.size())
        return;
    // If the controller's first point was dropped as invalid, the handle with index 0 stands for
    // its point 1. The lookup finds that position, and using the index directly would move the
    // wrong point.
    const qsizetype at = m_controller->drawPoints().indexOf(m_shown[index]);
    if (at >= 0) {
        m_controller->replacePoint(at, GeoPoint{latitude, longitude});
        return;
    }
    // The point is gone: the handle goes back to where the points are.
    rebuild();
}

} // namespace hortana::presentation
