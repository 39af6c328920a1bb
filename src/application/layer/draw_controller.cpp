// The drawing mode of the garden map.
#include "application/layer/draw_controller.h"

#include "domain/core/logger.h"
#include "domain/geometry/point_insertion_helper.h"
#include "infrastructure/cloud/cloud_query.h"
#include "infrastructure/cloud/cloud_service.h"

#include <stdexcept>

namespace hortana::application {

using domain::GeoPoint;
using domain::logger;

// Keeps the points, type and edited layer of a drawing on the map and emits changed() after an
// edit. The point methods copy the list, alter the copy and pass it to setPoints, which swaps it
// in without telling anyone, so each caller emits the signal itself once its other fields are set.
// A saved layer enters through startEditingLayer and leaves through resetDrawMode or a successful
// deleteEditingLayer, which runs the delete function given here.
DrawController::DrawController(DeleteLayer deleteLayer, QObject *parent)
    : QObject(parent)
    , m_deleteLayer(std::move(deleteLayer))
{
}

DrawController::DeleteLayer DrawController::cloudDelete(infrastructure::CloudService &cloud)
{
    // The function refers to the cloud service without owning it, so the service must outlive each
    // copy of the function.
    return [&cloud](qint64 layerId) -> QCoro::Task<void> {
        // Selecting the id makes the delete report the rows it removed, which the check below
        // relies on.
        auto query = infrastructure::CloudQuery::from(u"garden_layers"_qs).remove().eq(u"id"_qs, layerId).select(u"id"_qs);
        const infrastructure::CloudService::Json rows = co_await cloud.list(std::move(query));
        // The row policies answer a refused delete with no row, not with an error.
        if (!rows.is_array() || rows.empty())
            throw std::runtime_error("no layer was deleted (id " + std::to_string(layerId) + ")");
    };
}

void DrawController::setPoints(QList<GeoPoint> points)
{
    // A new list each time, so a listener can tell the old one from the new one.
    m_points = std::move(points);
}

void DrawController::setTapAddMode(bool on)
{
    // The flag's own signal fires only when the value differs, whereas changed() goes out on each
    // call.
    m_tapAddMode.setValue(on);
    emit changed();
}

void DrawController::toggleDrawMode(domain::DrawModeType type)
{
    // Choosing the active type again ends the drawing. Choosing another type goes on below and
    // starts that one with no points.
    if (m_mode == type && m_isDrawing) {
        logger.debug(u"Draw mode deactivated: "_qs + domain::drawModeTypeText(type));
        resetDrawMode();
        return;
    }
    logger.debug(u"Draw mode activated: "_qs + domain::drawModeTypeText(type));
    m_mode = type;
    m_isDrawing = true;
    setPoints({});
    m_isEditing = false;
    emit changed();
}

void DrawController::resetDrawMode()
{
    m_isDrawing = false;
    setPoints({});
    m_mode.reset();
    m_isEditing = false;
    // This call emits changed() itself, so listeners are told once here, with the edited layer and
    // the link still set, and again at the end when both are cleared.
    setTapAddMode(false);
    m_editingLayer.reset();
    m_coupling.reset();
    emit changed();
}

void DrawController::clearDrawPoints()
{
    setPoints({});
    emit changed();
}

void DrawController::addOrReplacePoint(const GeoPoint &point)
{
    // Taps are ignored unless a drawing is active, and the test also makes it valid to read the
    // mode below.
    if (!m_isDrawing || !m_mode)
        return;
    logger.debug(u"Adding or replacing point: "_qs + point.toString() + u" ("_qs + domain::drawModeTypeName(*m_mode) +
                 u")"_qs);
    if (*m_mode == domain::DrawModeType::pointOfInterest) {
        // A point layer has one point: a second tap moves it.
        setPoints({point});
        emit changed();
        return;
    }
    addPoint(point);
}

void DrawController::addPoint(const GeoPoint &point)
{
    QList<GeoPoint> points = m_points;
    points.append(point);
    setPoints(std::move(points));
    emit changed();
}

void DrawController::insertPointAtNearestSegment(const GeoPoint &point)
{
    const qsizetype index = domain::PointInsertionHelper::findBestInsertIndex(m_points, point, domain::isPolygonType(m_mode));
    QList<GeoPoint> points = m_points;
    // Later points move up one place: inserting at index 2 of 4 points shifts the old points 2 and
    // 3 to 3 and 4.
    points.insert(index, point);
    setPoints(std::move(points));
    logger.debug(u"✅ Inserted new point at index %1 (Total: %2)"_qs.arg(index).arg(m_points.size()));
    emit changed();
}

void DrawController::undoLastPoint()
{
    if (m_points.isEmpty())
        return;
    QList<GeoPoint> points = m_points;
    points.removeLast();
    setPoints(std::move(points));
    emit changed();
}

void DrawController::replacePoint(qsizetype index, const GeoPoint &point)
{
    // An index can be out of date once points were removed, and writing past the end of the list
    // is undefined, so such a call changes nothing and emits nothing.
    if (index < 0 || index >= m_points.size())
        return;
    QList<GeoPoint> points = m_points;
    points[index] = point;
    setPoints(std::move(points));
    emit changed();
}

void DrawController::removePoint(const GeoPoint &point)
{
    QList<GeoPoint> points = m_points;
    // Only the first equal point goes: removing A from A, B, A leaves B, A. Without a match the
    // points stay the same, but changed() is still emitted.
    if (const qsizetype at = points.indexOf(point); at >= 0)
        points.removeAt(at);
    setPoints(std::move(points));
    emit changed();
}

void DrawController::startEditingLayer(const domain::GardenLayer &layer, const QList<GeoPoint> &layerPoints,
                                       domain::DrawModeType type)
{
    m_editingLayer = layer;
    setPoints(QList<GeoPoint>(layerPoints));
    m_mode = type;
    m_isDrawing = true;
    m_isEditing = true;
    logger.debug(u"✏️ Started editing layer: "_qs + layer.fields().title.value_or(QString()) + u" (ID: "_qs +
                 (layer.id() ? QString::number(*layer.id()) : u"null"_qs) + u")"_qs);
    emit changed();
}

QCoro::Task<void> DrawController::deleteEditingLayer()
{
    if (!m_editingLayer) {
        logger.error(u"Error: deleteEditingLayer called but editingLayer is null"_qs);
        co_return;
    }
    if (!m_editingLayer->id()) {
        logger.error(u"Error: editingLayer has null ID"_qs);
        co_return;
    }
    const qint64 id = *m_editingLayer->id();
    // The controller may be destroyed while the delete is awaited, so its members may be touched
    // afterwards only once this pointer proves it is still there.
    QPointer<DrawController> self(this);
    // The copy lives in this coroutine and keeps the function object and its captures alive during
    // the wait, even if the controller and its own copy are gone.
    const DeleteLayer deleteLayer = m_deleteLayer;
    try {
        // An absent delete function is turned into an exception so that it takes the same logged
        // way out as a failed delete.
        if (!deleteLayer)
            throw std::runtime_error("no cloud");
        co_await deleteLayer(id);
    } catch (const std::exception &error) {
        // No member is used here, since the controller may already be gone. Returning leaves the
        // edit state as it was, so the user can try again.
        domain::trackLog(u"error"_qs, u"Exception while deleting layer"_qs, QString::fromUtf8(error.what()),
                         u"DrawController::deleteEditingLayer"_qs);
        co_return;
    }
    if (!self)
        co_return;
    // A drawing started while the delete was on its way stays: only the deleted id is told.
    if (m_isEditing && m_editingLayer && m_editingLayer->id() == id) {
        m_editingLayer.reset();
        m_mode.reset();
        setPoints({});
        m_isDrawing = false;
        m_isEditing = false;
    }
    // The id is recorded even when another drawing has taken over, and before changed() goes out,
    // so a listener can read which layer to drop.
    m_lastDeletedLayerId = id;
    emit changed();
}

} // namespace hortana::application
