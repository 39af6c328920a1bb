// Per-plant pieces of the garden map's plant layers.
#include "presentation/garden_map/garden_plant_layer_pieces.h"

#include "presentation/garden_map/garden_map_layers.h"

namespace hortana::presentation {

using domain::GardenPlant;

GardenPlantLayerPieces::Pieces &GardenPlantLayerPieces::piecesOf(const GardenPlant &plant)
{
    auto it = m_pieces.find(plant.recordAddress());
    if (it != m_pieces.end() && it->plant.isSameRecord(plant)) {
        it->generation = m_generation;
        return *it;
    }
    Pieces pieces{plant, {}, false, -1, {}, {}, m_generation};
    GardenMapLayers::appendCrowns(plant, &pieces.shapes.crowns, &pieces.shapes.outlines);
    GardenMapLayers::appendHedgeLine(plant, pieces.shapes.hedges);
    ++m_lastShapeBuilds;
    return *m_pieces.insert(plant.recordAddress(), std::move(pieces));
}

void GardenPlantLayerPieces::dropUnused()
{
    for (auto it = m_pieces.begin(); it != m_pieces.end();) {
        if (it->generation != m_generation)
            it = m_pieces.erase(it);
        else
            ++it;
    }
}

GardenPlantShapes GardenPlantLayerPieces::shapes(QList<GardenPlant> &plants)
{
    GardenMapLayers::sortByLayerRank(plants);
    ++m_generation;
    m_lastShapeBuilds = 0;
    GardenPlantShapes result;
    result.crowns.reserve(plants.size());
    result.outlines.reserve(plants.size());
    for (const GardenPlant &plant : std::as_const(plants)) {
        const Pieces &pieces = piecesOf(plant);
        result.crowns.append(pieces.shapes.crowns);
        result.outlines.append(pieces.shapes.outlines);
        result.hedges.append(pieces.shapes.hedges);
    }
    // A plant that left the garden (or changed into a new record) leaves no pieces behind.
    if (m_pieces.size() > plants.size())
        dropUnused();
    return result;
}

domain::MapResult<GardenPlantLayerPieces::Markers>
GardenPlantLayerPieces::markers(const QList<GardenPlant> &plants, const MarkerContext &context,
                                const domain::MapController *controller)
{
    // Only that label mode reads the codes; working them out reads every plant.
    const bool codesChanged =
        context.mode == MarkerLabelMode::displayCode && GardenPlantMarkers::primeDisplayCodeCache(plants);
    if (!controller || !controller->camera())
        return std::unexpected(domain::MapError::NotRendered);
    // Display codes are numbered across the whole garden: one new plant can renumber others.
    if (m_markerContext != context || codesChanged) {
        for (Pieces &pieces : m_pieces)
            pieces.hasMarkers = false;
        // Fans are measured in pixels: another zoom or season makes other pictures.
        if (m_markerContext && (m_markerContext->zoom != context.zoom || m_markerContext->season != context.season))
            m_layouts.shadowPictures.clear();
        m_markerContext = context;
    }
    ++m_generation;
    m_lastMarkerBuilds = 0;
    Markers result;
    result.taps.reserve(plants.size());
    GardenPlantMapMarkers &map = result.mapMarkers;
    map.shadows.reserve(plants.size());
    map.icons.reserve(plants.size());
    map.labels.reserve(plants.size());
    for (qsizetype index = 0; index < plants.size(); ++index) {
        Pieces &pieces = piecesOf(plants[index]);
        if (!pieces.hasMarkers) {
            pieces.sets = {};
            GardenPlantMarkers::appendPlantMarkers(pieces.sets, pieces.plant, int(index), context.mode, context.season,
                                                   context.zoom, context.year, m_layouts);
            pieces.mapMarkers = GardenPlantMarkers::mapMarkers(pieces.sets, false, m_layouts);
            pieces.hasMarkers = true;
            ++m_lastMarkerBuilds;
        } else if (pieces.plantIndex != index) {
            // Only the tap targets leave with their plant's place (a tap finds its plant by it).
            for (PlantMarker &tap : pieces.sets.taps)
                tap.plantIndex = int(index);
        }
        pieces.plantIndex = int(index);
        result.taps.append(pieces.sets.taps);
        result.shadowCount += pieces.sets.shadows.size();
        result.iconCount += pieces.sets.icons.size();
        result.labelCount += pieces.sets.labels.size();
        map.shadows.append(pieces.mapMarkers.shadows);
        map.icons.append(pieces.mapMarkers.icons);
        map.labels.append(pieces.mapMarkers.labels);
    }
    if (m_pieces.size() > plants.size())
        dropUnused();
    // Tap targets report their place in the whole list.
    map.taps = GardenPlantMarkers::tapMapMarkers(result.taps);
    return result;
}

void GardenPlantLayerPieces::clear()
{
    m_pieces.clear();
    m_markerContext.reset();
    m_layouts = {};
    m_lastShapeBuilds = 0;
    m_lastMarkerBuilds = 0;
}

} // namespace hortana::presentation
