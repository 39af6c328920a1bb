// Per-plant pieces of the garden map's plant layers.
#include "presentation/garden_map/garden_plant_layer_pieces.h"

#include "presentation/garden_map/garden_map_layers.h"
#include "presentation/map/list_matching.h"

namespace hortana::presentation {

using domain::GardenPlant;

namespace {

// The plants of `now` from `first` on that are not the records `before` holds there:
// `removed` plants of `before` give way to `inserted` of `now`, the rest is the same
// records in the same order.
struct Window
{
    // Index into both lists: the plants before it are the same records in each.
    qsizetype first = 0;
    qsizetype removed = 0;
    qsizetype inserted = 0;
};

// Trims the common start, then the common end, and reports what is left between them. Before A B C
// D and now A X C D give first 1, removed 1, inserted 1. Two equal lists give first at the end and
// nothing removed or inserted.
Window changedWindow(const QList<GardenPlant> &before, const QList<GardenPlant> &now)
{
    const qsizetype common = std::min(before.size(), now.size());
    qsizetype first = 0;
    while (first < common && now[first].isSameRecord(before[first]))
        ++first;
    qsizetype last = 0;
    // The bound keeps the common end from running into the common start. With two equal plants
    // before and three now, first is 2 and the bound 0, so one plant is inserted at 2; unbounded,
    // removed would turn negative.
    while (last < common - first && now[now.size() - 1 - last].isSameRecord(before[before.size() - 1 - last]))
        ++last;
    return {first, before.size() - first - last, now.size() - first - last};
}

// Where the window's plants lie in one of the lists the sizes count.
template<typename Counts, typename Item>
GardenPlantLayerPieces::Stretch<Item> stretchOf(const std::vector<Counts> &sizes, const Window &window,
                                                qsizetype Counts::*count)
{
    // A layer's list holds its items plant after plant, so the counts before the window add up to
    // the offset of its first item. With counts 2, 0, 3 and a window of first 1 and removed 2,
    // from is 2 and removed is 3. The caller fills in inserted.
    GardenPlantLayerPieces::Stretch<Item> stretch;
    for (qsizetype i = 0; i < window.first; ++i)
        stretch.from += sizes[size_t(i)].*count;
    for (qsizetype i = window.first; i < window.first + window.removed; ++i)
        stretch.removed += sizes[size_t(i)].*count;
    return stretch;
}

} // namespace

// The address finds the entry and isSameRecord confirms it. A hit is stamped with the current
// generation, which keeps dropUnplaced from erasing it in this call. A miss builds the shapes,
// leaves the markers for markedPiecesOf and replaces what stood under that address. The reference
// holds until the next insert into or erase from the hash, so use it before asking for another
// plant.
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

// Needs m_markerContext to be set, as it is dereferenced without a check: markers() sets it before
// coming here, and shownMarkers() returns early without it.
GardenPlantLayerPieces::Pieces &GardenPlantLayerPieces::markedPiecesOf(const GardenPlant &plant, int plantIndex)
{
    Pieces &pieces = piecesOf(plant);
    if (!pieces.hasMarkers) {
        const MarkerContext &context = *m_markerContext;
        // An entry made stale by a new context still holds its old sets, and appendPlantMarkers
        // adds to what is there, so they are emptied first.
        pieces.sets = {};
        GardenPlantMarkers::appendPlantMarkers(pieces.sets, pieces.plant, plantIndex, context.mode, context.season,
                                               context.zoom, context.year, m_layouts);
        // Tap targets are left out because their keys are places in the whole garden's list, which
        // one plant does not know; markers() makes them from m_taps.
        pieces.mapMarkers = GardenPlantMarkers::mapMarkers(pieces.sets, false, m_layouts);
        pieces.hasMarkers = true;
        ++m_lastMarkerBuilds;
    } else if (pieces.plantIndex != plantIndex) {
        // Only the tap targets leave with their plant's place (a tap finds its plant by it).
        for (PlantMarker &tap : pieces.sets.taps)
            tap.plantIndex = plantIndex;
    }
    pieces.plantIndex = plantIndex;
    return pieces;
}

void GardenPlantLayerPieces::dropUnplaced(const QList<GardenPlant> &plants, qsizetype from, qsizetype count)
{
    for (qsizetype i = from; i < from + count; ++i) {
        const auto it = m_pieces.find(plants[i].recordAddress());
        // The generation test spares a plant that just moved inside the window, since placing it
        // stamped its entry. That is why this runs after the new plants are placed. An entry may
        // also be gone already, because shapes() and markers() share the hash and each drops what
        // left its own list.
        if (it != m_pieces.end() && it->plant.isSameRecord(plants[i]) && it->generation != m_generation)
            m_pieces.erase(it);
    }
}

// Compares the sorted plants with the list of the last call, gathers the pieces of those in the
// window and brings counts and lists up to date for the next comparison. The order matters: the
// old counts and the old list are read before they are replaced at the end.
GardenPlantLayerPieces::ShapeChange GardenPlantLayerPieces::shapes(QList<GardenPlant> &plants)
{
    // The comparison goes by place, so the plants must be in layer order before changedWindow sees
    // them.
    GardenMapLayers::sortByLayerRank(plants);
    ++m_generation;
    m_lastShapeBuilds = 0;
    const Window window = changedWindow(m_shapePlants, plants);
    // The offsets come from m_plantShapeCounts while it still describes the old list, which is
    // also the list the layers hold at this point.
    ShapeChange change{stretchOf<ShapeCounts, MapPolygon>(m_plantShapeCounts, window, &ShapeCounts::crowns),
                       stretchOf<ShapeCounts, MapPolygon>(m_plantShapeCounts, window, &ShapeCounts::outlines),
                       stretchOf<ShapeCounts, MapPolyline>(m_plantShapeCounts, window, &ShapeCounts::hedges)};
    std::vector<ShapeCounts> sizes;
    sizes.reserve(size_t(window.inserted));
    change.crowns.inserted.reserve(window.inserted);
    change.outlines.inserted.reserve(window.inserted);
    for (qsizetype i = window.first; i < window.first + window.inserted; ++i) {
        const GardenPlantShapes &shapes = piecesOf(plants[i]).shapes;
        change.crowns.inserted.append(shapes.crowns);
        change.outlines.inserted.append(shapes.outlines);
        change.hedges.inserted.append(shapes.hedges);
        sizes.push_back({shapes.crowns.size(), shapes.outlines.size(), shapes.hedges.size()});
    }
    // The totals move by the difference alone: 10 crowns with 1 removed and 3 inserted make 12.
    m_shapeCounts.crowns += change.crowns.inserted.size() - change.crowns.removed;
    m_shapeCounts.outlines += change.outlines.inserted.size() - change.outlines.removed;
    m_shapeCounts.hedges += change.hedges.inserted.size() - change.hedges.removed;
    // A plant that left the garden (or changed into a new record) leaves no pieces behind.
    dropUnplaced(m_shapePlants, window.first, window.removed);
    replaceRange(m_plantShapeCounts, window.first, window.removed, std::move(sizes));
    m_shapePlants = plants;
    return change;
}

// Follows the steps of shapes() for the marker layers, with two additions: a changed context or
// changed display codes put the whole list into the window, and the tap targets are numbered
// across the garden after the plants are done.
domain::MapResult<GardenPlantLayerPieces::MarkerChange>
GardenPlantLayerPieces::markers(const QList<GardenPlant> &plants, const MarkerContext &context,
                                const domain::MapController *controller)
{
    // Only that label mode reads the codes; working them out reads every plant.
    const bool codesChanged =
        context.mode == MarkerLabelMode::displayCode && GardenPlantMarkers::primeDisplayCodeCache(plants);
    if (!controller || !controller->camera())
        return std::unexpected(domain::MapError::NotRendered);
    // Display codes are numbered across the whole garden: one new plant can renumber others.
    const bool anew = m_markerContext != context || codesChanged;
    if (anew) {
        // Just the markers go stale here; the shapes in the same entries do not depend on the
        // context and stay.
        for (Pieces &pieces : m_pieces)
            pieces.hasMarkers = false;
        // Fans are measured in pixels: another zoom or season makes other pictures.
        if (m_markerContext && (m_markerContext->zoom != context.zoom || m_markerContext->season != context.season))
            m_layouts.shadowPictures.clear();
        // Set after the test above, which needs the previous zoom and season, and before
        // markedPiecesOf, which builds with the new ones.
        m_markerContext = context;
    }
    ++m_generation;
    m_lastMarkerBuilds = 0;
    // Building anew replaces the old list as a whole: from 10 plants to 12 the window is {0, 10,
    // 12}.
    const Window window = anew ? Window{0, m_markerPlants.size(), plants.size()} : changedWindow(m_markerPlants, plants);
    // The shadow layer holds drawn fans alone, so its stretch is measured in drawnShadows; with
    // shadows the offset would be too large wherever a plant has no fan.
    MarkerChange change{stretchOf<MarkerCounts, MapMarker>(m_plantMarkerCounts, window, &MarkerCounts::drawnShadows),
                        stretchOf<MarkerCounts, MapMarker>(m_plantMarkerCounts, window, &MarkerCounts::icons),
                        stretchOf<MarkerCounts, MapMarker>(m_plantMarkerCounts, window, &MarkerCounts::taps),
                        stretchOf<MarkerCounts, MapMarker>(m_plantMarkerCounts, window, &MarkerCounts::labels)};
    const auto count = [this](const MarkerCounts &plant, int sign) {
        m_markerCounts.shadows += sign * plant.shadows;
        m_markerCounts.drawnShadows += sign * plant.drawnShadows;
        m_markerCounts.icons += sign * plant.icons;
        m_markerCounts.taps += sign * plant.taps;
        m_markerCounts.labels += sign * plant.labels;
    };
    // The removed plants are taken off the totals while their counts are still in the list; the
    // inserted ones are added as they are built.
    for (qsizetype i = window.first; i < window.first + window.removed; ++i)
        count(m_plantMarkerCounts[size_t(i)], -1);
    std::vector<MarkerCounts> sizes;
    sizes.reserve(size_t(window.inserted));
    QList<PlantMarker> taps;
    taps.reserve(window.inserted);
    change.shadows.inserted.reserve(window.inserted);
    change.icons.inserted.reserve(window.inserted);
    change.labels.inserted.reserve(window.inserted);
    for (qsizetype i = window.first; i < window.first + window.inserted; ++i) {
        const Pieces &pieces = markedPiecesOf(plants[i], int(i));
        taps.append(pieces.sets.taps);
        change.shadows.inserted.append(pieces.mapMarkers.shadows);
        change.icons.inserted.append(pieces.mapMarkers.icons);
        change.labels.inserted.append(pieces.mapMarkers.labels);
        sizes.push_back({pieces.sets.shadows.size(), pieces.mapMarkers.shadows.size(), pieces.sets.icons.size(),
                         pieces.sets.taps.size(), pieces.sets.labels.size()});
        count(sizes.back(), 1);
    }
    dropUnplaced(m_markerPlants, window.first, window.removed);
    replaceRange(m_plantMarkerCounts, window.first, window.removed, std::move(sizes));
    m_markerPlants = plants;

    // The sizes are noted first, because the list of new taps is moved away in the next step and
    // the old length is gone after it.
    const qsizetype tapsBefore = m_taps.size(), tapsRemoved = change.taps.removed, tapsInserted = taps.size();
    replaceRange(m_taps, change.taps.from, tapsRemoved, std::move(taps));
    // The tap targets after the window belong to plants whose place moved with it.
    if (const int shift = int(window.inserted - window.removed)) {
        // Taking out one plant gives a shift of -1, so a tap of plant 4 now names plant 3. The
        // kept pieces of these plants hold the old index until markedPiecesOf meets them again.
        for (qsizetype t = change.taps.from + tapsInserted; t < m_taps.size(); ++t)
            m_taps[t].plantIndex += shift;
    }
    // Their keys are their places: another count gives every later one another key.
    const bool renumbered = tapsInserted != tapsRemoved;
    // The stretch grows to the end of the old list. With 10 taps, from 4, 2 removed and 3
    // inserted, removed becomes 6 and the places 4 to 10 are handed over, seven markers in all.
    if (renumbered)
        change.taps.removed = tapsBefore - change.taps.from;
    change.taps.inserted = GardenPlantMarkers::tapMapMarkers(
        m_taps, change.taps.from, renumbered ? m_taps.size() : change.taps.from + tapsInserted);
    return change;
}

// Joins the kept pieces in the order of the last shapes() call. A plant whose entry is gone is
// built again by piecesOf and then counts in lastShapeBuilds().
GardenPlantShapes GardenPlantLayerPieces::shownShapes()
{
    GardenPlantShapes shown;
    for (const GardenPlant &plant : std::as_const(m_shapePlants)) {
        const GardenPlantShapes &shapes = piecesOf(plant).shapes;
        shown.crowns.append(shapes.crowns);
        shown.outlines.append(shapes.outlines);
        shown.hedges.append(shapes.hedges);
    }
    return shown;
}

GardenPlantMapMarkers GardenPlantLayerPieces::shownMarkers()
{
    GardenPlantMapMarkers shown;
    // Until markers() has got past its camera check once there is no context to build with, so the
    // lists stay empty.
    if (!m_markerContext)
        return shown;
    for (qsizetype i = 0; i < m_markerPlants.size(); ++i) {
        const Pieces &pieces = markedPiecesOf(m_markerPlants[i], int(i));
        shown.shadows.append(pieces.mapMarkers.shadows);
        shown.icons.append(pieces.mapMarkers.icons);
        shown.labels.append(pieces.mapMarkers.labels);
    }
    // Taken from m_taps and not from the pieces, so the keys match those markers() handed out.
    shown.taps = GardenPlantMarkers::tapMapMarkers(m_taps);
    return shown;
}

} // namespace hortana::presentation
