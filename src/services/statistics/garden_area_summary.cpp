// Area layers and the split of a garden's ground.
#include "services/statistics/garden_area_summary.h"

#include "domain/geometry/geometry_utils.h"

#include <algorithm>

namespace hortana::services {

using domain::DrawModeType;

bool GardenAreaSummary::countsAsArea(DrawModeType type)
{
    switch (type) {
    case DrawModeType::waterareas:
    case DrawModeType::zones:
    case DrawModeType::spaces:
    case DrawModeType::structures:
    case DrawModeType::sealed:
    case DrawModeType::sector:
    case DrawModeType::view:
        return true;
    default:
        return false;
    }
}

QList<LayerAreaEntry> GardenAreaSummary::computeLayerEntries(const QList<domain::GardenLayer> &layers)
{
    QList<LayerAreaEntry> entries;
    for (const domain::GardenLayer &layer : layers) {
        const auto type = layer.typeEnum();
        if (!type || !countsAsArea(*type))
            continue;
        const QList<QPointF> points = layer.points();
        if (points.size() < 3)
            continue;
        QList<domain::GeoPoint> ring;
        ring.reserve(points.size());
        // GeoJSON positions: longitude first.
        for (const QPointF &point : points)
            ring.append(domain::GeoPoint{point.y(), point.x()});
        const double area = domain::GeometryUtils::calculatePolygonArea(ring);
        if (!(area > 0.0))
            continue;
        LayerAreaEntry entry;
        entry.type = *type;
        const auto &title = layer.fields().title;
        if (title && !title->isEmpty())
            entry.title = *title;
        entry.area = area;
        entry.blocksPlanting = *type == DrawModeType::structures || *type == DrawModeType::sealed;
        entries.append(entry);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LayerAreaEntry &a, const LayerAreaEntry &b) { return a.area > b.area; });
    return entries;
}

GardenAreaSummary GardenAreaSummary::from(const QList<domain::GardenPlant> &plants, std::optional<qint64> gardenSize,
                                          QList<LayerAreaEntry> layerEntries)
{
    GardenAreaSummary summary;
    summary.m_gardenSize = gardenSize.value_or(0);
    for (const LayerAreaEntry &entry : layerEntries) {
        if (entry.blocksPlanting)
            summary.m_blockedArea += entry.area;
    }
    summary.m_layerEntries = std::move(layerEntries);
    for (const domain::GardenPlant &plant : plants) {
        const double space = plant.occupiedSpace().value_or(0.0);
        if (space > 0.0) {
            summary.m_plantsTotalArea += space;
            if (!plant.fields().sublayerPossible)
                summary.m_plantsGroundArea += space;
        }
    }
    return summary;
}

double GardenAreaSummary::plantableArea() const
{
    return std::max(0.0, double(m_gardenSize) - m_blockedArea);
}

double GardenAreaSummary::remainingMeadow() const
{
    const double taken = m_plantsGroundArea + (m_plantsTotalArea - m_plantsGroundArea) * 0.5;
    return std::max(0.0, plantableArea() - taken);
}

bool GardenAreaSummary::isEmpty() const
{
    return m_layerEntries.isEmpty() && !(m_plantsTotalArea > 0.0);
}

} // namespace hortana::services
