// The boundary editor's rings, hints and final save.
#include "domain/geometry/garden_position_logic.h"

#include "domain/geometry/geometry_utils.h"
#include "domain/garden/garden.h"
#include "domain/geo/position_editor_readers.h"
#include "domain/geometry/geo_data_writer.h"

namespace hortana::domain {

GardenPositionLogic::GardenPositionLogic(const std::optional<Json> &gardenGeoData, SaveCallback onSave,
                                         ChangeCallback onChanged)
    : m_onSave(std::move(onSave))
    , m_onChanged(std::move(onChanged))
    , m_paths(PositionEditorReaders::boundaryRings(gardenGeoData))
{
}

GardenPositionLogic::GardenPositionLogic(const Garden &garden, SaveCallback onSave, ChangeCallback onChanged)
    : GardenPositionLogic(garden.fields().geoData, std::move(onSave), std::move(onChanged))
{
}

void GardenPositionLogic::onMapTap(const GeoPoint &point)
{
    if (m_isDrawingPolygon) {
        if (!m_hasPolygonStart) {
            m_currentPath = {point};
            m_hasPolygonStart = true;
        } else {
            m_currentPath.append(point);
        }
    }
    m_awaitingFinalSave = false;
    changed();
}

void GardenPositionLogic::startNewPolygonPath()
{
    m_isDrawingPolygon = true;
    m_hasPolygonStart = false;
    m_awaitingFinalSave = false;
    m_currentPath.clear();
    changed();
}

void GardenPositionLogic::savePoint()
{
    if (!m_isDrawingPolygon || m_currentPath.size() < 3)
        return;
    Ring ring = m_currentPath;
    ring.append(m_currentPath.first());
    m_paths.append(std::move(ring));
    m_currentPath.clear();
    m_isDrawingPolygon = false;
    m_hasPolygonStart = false;
    m_awaitingFinalSave = true;
}

void GardenPositionLogic::endPolygonPath()
{
    savePoint();
    // Also with fewer than 3 corners: the ring then stays open and drawing goes on.
    m_awaitingFinalSave = true;
    changed();
}

void GardenPositionLogic::undoLast()
{
    if (!m_currentPath.isEmpty())
        m_currentPath.removeLast();
    else if (!m_paths.isEmpty())
        m_paths.removeLast();
    m_awaitingFinalSave = false;
    changed();
}

void GardenPositionLogic::reset()
{
    m_currentPath.clear();
    m_paths.clear();
    m_isDrawingPolygon = false;
    m_hasPolygonStart = false;
    m_awaitingFinalSave = false;
    if (m_onSave)
        m_onSave(std::nullopt);
    changed();
}

std::optional<TextKey> GardenPositionLogic::finalSave()
{
    if (m_paths.isEmpty())
        return std::nullopt;
    // One polygon through the vertices of all rings in order, as the stored sizes have it.
    const Ring all = GeoDataWriter::flatten(m_paths);
    const long long size = GeometryUtils::boundarySize(all);
    // A garden's size is stored in whole square metres in a 32-bit column: a larger ring (drawn
    // at a country's zoom, say) would fail in the cloud after the editor had shown it saved.
    if (size > maxGardenSizeSquareMetres)
        return TextKey{QStringLiteral("tBOUNDARY_TOO_LARGE"), {}};
    m_awaitingFinalSave = false;
    Json boundary = GeoDataWriter::paths(m_paths);
    boundary["size"] = size;
    if (m_onSave)
        m_onSave(boundary);
    changed();
    return TextKey{QStringLiteral("tPOSITION_SAVED"), {}};
}

bool GardenPositionLogic::canFinalSave() const
{
    return !m_paths.isEmpty() && !m_isDrawingPolygon;
}

bool GardenPositionLogic::isFinalSave() const
{
    return canFinalSave() && !m_awaitingFinalSave;
}

std::optional<TextKey> GardenPositionLogic::hintText() const
{
    if (m_isDrawingPolygon)
        return TextKey{m_hasPolygonStart ? QStringLiteral("setPolygonPathPoint") : QStringLiteral("setPolygonStart"),
                       {}};
    if (m_paths.isEmpty())
        return TextKey{QStringLiteral("setPolygonToEnableSave"), {}};
    return std::nullopt;
}

QList<GeoPoint> GardenPositionLogic::getAllMapPoints() const
{
    QList<GeoPoint> all = GeoDataWriter::flatten(m_paths);
    all.append(m_currentPath);
    return all;
}

void GardenPositionLogic::changed() const
{
    if (m_onChanged)
        m_onChanged();
}

} // namespace hortana::domain
