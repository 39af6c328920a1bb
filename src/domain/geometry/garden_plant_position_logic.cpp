// Points, hints and the final save of a garden plant's position.
#include "domain/geometry/garden_plant_position_logic.h"

#include "domain/garden/garden_plant.h"
#include "domain/geo/position_editor_readers.h"
#include "domain/geometry/geo_data_writer.h"

#include <algorithm>
#include <limits>

namespace hortana::domain {

namespace {

GardenPlantPositionLogic::Mode modeOf(bool isHedge, int copies)
{
    if (isHedge)
        return GardenPlantPositionLogic::Mode::hedge;
    return copies >= 2 ? GardenPlantPositionLogic::Mode::copies : GardenPlantPositionLogic::Mode::single;
}

int clampedCopies(qint64 copies)
{
    return static_cast<int>(std::clamp<qint64>(copies, 0, std::numeric_limits<int>::max()));
}

} // namespace

GardenPlantPositionLogic::GardenPlantPositionLogic(bool isHedge, int copies, const std::optional<Json> &geoData,
                                                   SaveCallback onSave, ChangeCallback onChanged)
    : m_mode(modeOf(isHedge, copies))
    , m_copies(copies)
    , m_onSave(std::move(onSave))
    , m_onChanged(std::move(onChanged))
{
    switch (m_mode) {
    case Mode::hedge:
        m_paths = PositionEditorReaders::hedgePaths(geoData);
        break;
    case Mode::copies:
        m_points = PositionEditorReaders::copyPoints(geoData);
        break;
    case Mode::single:
        m_currentPoint = PositionEditorReaders::singlePoint(geoData);
        break;
    }
}

GardenPlantPositionLogic::GardenPlantPositionLogic(const GardenPlant &gardenPlant, SaveCallback onSave,
                                                   ChangeCallback onChanged)
    : GardenPlantPositionLogic(gardenPlant.fields().isHedge, clampedCopies(gardenPlant.fields().copies),
                               gardenPlant.fields().geoData, std::move(onSave), std::move(onChanged))
{
}

void GardenPlantPositionLogic::onMapTap(const GeoPoint &point)
{
    if (m_mode == Mode::copies && copiesLeft() <= 0)
        return;
    handleNewPoint(point);
    m_pointSaved = false;
    changed();
}

QCoro::Task<std::optional<GeoPoint>> GardenPlantPositionLogic::setCurrentLocation(LocationProvider getCurrentLocation)
{
    const std::weak_ptr<bool> alive = m_alive;
    const std::optional<GeoPoint> point = co_await getCurrentLocation();
    // The owner may have dropped this logic while the position was on its way.
    if (point && !alive.expired()) {
        handleNewPoint(*point);
        changed();
    }
    co_return point;
}

void GardenPlantPositionLogic::savePoint()
{
    if (m_mode == Mode::hedge && m_currentPath.size() >= 2) {
        m_paths.append(m_currentPath);
        m_currentPath.clear();
        m_isDrawingHedge = false;
        m_hasHedgeStart = false;
        m_pointSaved = true;
    } else if (m_mode == Mode::copies && m_currentPoint && copiesLeft() > 0) {
        m_points.append(*m_currentPoint);
        m_currentPoint.reset();
        m_pointSaved = true;
    } else if (m_mode == Mode::single && m_currentPoint) {
        m_pointSaved = true;
    }
}

void GardenPlantPositionLogic::startNewHedge()
{
    m_isDrawingHedge = true;
    m_hasHedgeStart = false;
    m_currentPath.clear();
    m_pointSaved = false;
    changed();
}

void GardenPlantPositionLogic::endHedgePath()
{
    savePoint();
    m_pointSaved = true;
    changed();
}

void GardenPlantPositionLogic::undoLast()
{
    if (m_mode == Mode::hedge && !m_currentPath.isEmpty()) {
        m_currentPath.removeLast(); // finished lines are never taken back
    } else if (m_mode == Mode::copies && !m_points.isEmpty()) {
        m_currentPoint = m_points.takeLast();
    } else if (m_mode == Mode::single) {
        m_currentPoint.reset();
    }
    m_pointSaved = false;
    m_allCopiesPlaced = false;
    changed();
}

void GardenPlantPositionLogic::reset()
{
    m_currentPoint.reset();
    m_points.clear();
    m_paths.clear();
    m_currentPath.clear();
    m_isDrawingHedge = false;
    m_hasHedgeStart = false;
    m_pointSaved = false;
    if (m_onSave)
        m_onSave(std::nullopt);
    changed();
}

std::optional<TextKey> GardenPlantPositionLogic::finalSave()
{
    // The views offer the final save only while it holds; a stray call must not
    // overwrite a stored position with an empty one.
    if (!canFinalSave())
        return std::nullopt;
    Json geoData;
    switch (m_mode) {
    case Mode::hedge:
        geoData = GeoDataWriter::paths(m_paths);
        break;
    case Mode::copies:
        geoData = GeoDataWriter::placedCopies(m_points, m_copies);
        m_allCopiesPlaced = copiesLeft() <= 0;
        break;
    case Mode::single:
        geoData = m_currentPoint->toJson();
        break;
    }
    if (m_onSave)
        m_onSave(geoData);
    m_pointSaved = false;
    changed();
    if (m_mode == Mode::copies && copiesLeft() > 0)
        return TextKey{QStringLiteral("tPOSITION_PARTIALLY_SAVED"),
                       {QString::number(m_points.size()), QString::number(m_copies)}};
    return TextKey{QStringLiteral("tPOSITION_SAVED"), {}};
}

bool GardenPlantPositionLogic::canSetPoint() const
{
    return m_currentPoint && (m_mode == Mode::single || copiesLeft() > 0);
}

bool GardenPlantPositionLogic::canFinalSave() const
{
    switch (m_mode) {
    case Mode::hedge:
        return !m_isDrawingHedge && !m_paths.isEmpty();
    case Mode::copies:
        return m_pointSaved;
    case Mode::single:
        return m_currentPoint.has_value();
    }
    return false;
}

int GardenPlantPositionLogic::copiesLeft() const
{
    return m_copies - static_cast<int>(m_points.size());
}

std::optional<TextKey> GardenPlantPositionLogic::hintText()
{
    switch (m_mode) {
    case Mode::hedge:
        if (!m_isDrawingHedge)
            return TextKey{QStringLiteral("readyToSetHedge"), {}};
        return TextKey{m_hasHedgeStart ? QStringLiteral("setHedgePathPoint") : QStringLiteral("setHedgeStart"), {}};
    case Mode::copies:
        if (copiesLeft() <= 0) {
            m_allCopiesPlaced = true;
            return TextKey{QStringLiteral("nocopiesLeft"), {}};
        }
        if (m_currentPoint)
            return TextKey{QStringLiteral("fixPosition"), {}};
        return TextKey{QStringLiteral("copiesLeft"), {QString::number(copiesLeft())}};
    case Mode::single:
        if (!m_currentPoint)
            return TextKey{QStringLiteral("setPositionToEnableSave"), {}};
        return std::nullopt;
    }
    return std::nullopt;
}

QList<GeoPoint> GardenPlantPositionLogic::getAllMapPoints() const
{
    QList<GeoPoint> all;
    switch (m_mode) {
    case Mode::hedge:
        for (const Path &path : m_paths)
            all.append(path);
        all.append(m_currentPath);
        break;
    case Mode::copies:
        all = m_points;
        if (m_currentPoint)
            all.append(*m_currentPoint);
        break;
    case Mode::single:
        if (m_currentPoint)
            all.append(*m_currentPoint);
        break;
    }
    return all;
}

void GardenPlantPositionLogic::handleNewPoint(const GeoPoint &point)
{
    if (m_mode != Mode::hedge) {
        m_currentPoint = point;
    } else if (m_isDrawingHedge && !m_hasHedgeStart) {
        m_currentPath = {point};
        m_hasHedgeStart = true;
    } else if (m_hasHedgeStart) {
        m_currentPath.append(point);
    }
}

void GardenPlantPositionLogic::changed() const
{
    if (m_onChanged)
        m_onChanged();
}

} // namespace hortana::domain
