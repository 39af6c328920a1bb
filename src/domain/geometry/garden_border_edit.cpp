// Boundary editing on the garden map: vertex moves, cancel and save.
#include "domain/geometry/garden_border_edit.h"

#include "domain/geometry/geometry_utils.h"
#include "domain/garden/garden.h"
#include "domain/geometry/geo_data_writer.h"

namespace hortana::domain {

void GardenBorderEdit::setStoredRings(const QList<Ring> &rings)
{
    m_stored = rings;
    m_rings = rings;
}

std::optional<TextKey> GardenBorderEdit::start()
{
    if (m_rings.isEmpty())
        return TextKey{QStringLiteral("tNO_GARDEN_BORDER_SET"), {}};
    m_editing = true;
    return std::nullopt;
}

void GardenBorderEdit::cancel()
{
    m_editing = false;
    m_rings = m_stored;
}

std::optional<TextKey> GardenBorderEdit::toggle()
{
    if (m_editing) {
        cancel();
        return std::nullopt;
    }
    return start();
}

bool GardenBorderEdit::replaceVertex(qsizetype ringIndex, qsizetype vertexIndex, const GeoPoint &point)
{
    if (ringIndex < 0 || ringIndex >= m_rings.size())
        return false;
    Ring &ring = m_rings[ringIndex];
    if (vertexIndex < 0 || vertexIndex >= ring.size())
        return false;
    ring[vertexIndex] = point;
    return true;
}

std::optional<GardenBorderSave> GardenBorderEdit::save(std::optional<long long> currentSize)
{
    if (m_rings.isEmpty())
        return std::nullopt;
    // One polygon through all vertices of all rings in order, not the sum of the rings.
    const Ring all = GeoDataWriter::flatten(m_rings);
    const std::optional<long long> size = all.size() < 3 ? currentSize : GeometryUtils::boundarySize(all);
    m_editing = false;
    return GardenBorderSave{GeoDataWriter::paths(m_rings), size};
}

std::optional<Garden> GardenBorderEdit::saveTo(const Garden &garden)
{
    auto saved = save(garden.fields().size);
    if (!saved)
        return std::nullopt;
    Garden::Changes changes;
    changes.geoData = std::move(saved->geoData);
    changes.size = saved->size;
    return garden.copyWith(changes);
}

} // namespace hortana::domain
