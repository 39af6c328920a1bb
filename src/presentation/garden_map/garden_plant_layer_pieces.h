// The garden map's plant layers kept per plant. What one plant adds to each layer
// (crowns, outlines, hedge line, shadow, icon, tap targets, labels) is built once and
// kept while the plant stays the same record, so a new garden state with one plant
// added, moved or synced builds that plant alone. The layers hear of it as one
// stretch of each of their lists replaced: the plants between the first and the last
// that differ from the last call's list, which for a new garden is all of them.
// Markers also hang on the zoom, the season, the label mode and the year: a change of
// any of them builds every plant's markers again.
#pragma once

#include "domain/garden/garden_plant.h"
#include "domain/map/map_camera.h"
#include "presentation/garden_map/garden_plant_markers.h"
#include "presentation/map/map_shapes.h"

#include <QHash>
#include <QList>

#include <optional>
#include <vector>

namespace hortana::presentation {

struct GardenPlantShapes
{
    QList<MapPolygon> crowns;
    QList<MapPolygon> outlines;
    QList<MapPolyline> hedges;
};

class GardenPlantLayerPieces final
{
public:
    struct MarkerContext
    {
        MarkerLabelMode mode = MarkerLabelMode::none;
        MapSeason season = MapSeason::none;
        double zoom = 0.0;
        int year = 0;
        friend bool operator==(const MarkerContext &, const MarkerContext &) = default;
    };

    // The `removed` items of a layer's list from `from` on give way to `inserted`.
    template<typename Item>
    struct Stretch
    {
        qsizetype from = 0;
        qsizetype removed = 0;
        QList<Item> inserted;
        [[nodiscard]] bool changes() const { return removed > 0 || !inserted.isEmpty(); }
    };
    struct ShapeChange
    {
        Stretch<MapPolygon> crowns;
        Stretch<MapPolygon> outlines;
        Stretch<MapPolyline> hedges;
    };
    // Tap targets are keyed by their place in the whole list: when their count changes,
    // every one after the change is handed over again with its new key.
    struct MarkerChange
    {
        Stretch<MapMarker> shadows;
        Stretch<MapMarker> icons;
        Stretch<MapMarker> taps;
        Stretch<MapMarker> labels;
    };
    // What the lists hold, of one plant or all of them.
    struct ShapeCounts
    {
        qsizetype crowns = 0;
        qsizetype outlines = 0;
        qsizetype hedges = 0;
    };
    struct MarkerCounts
    {
        // Of the marker sets (a shadow without a fan is counted, not drawn).
        qsizetype shadows = 0;
        qsizetype drawnShadows = 0;
        qsizetype icons = 0;
        qsizetype taps = 0;
        qsizetype labels = 0;
    };

    // The shapes of every plant, in layer-rank order, as the change since the last
    // call; sorts `plants` so in place.
    [[nodiscard]] ShapeChange shapes(QList<domain::GardenPlant> &plants);
    // The markers of `plants` (as sorted by shapes()) as the change since the last call
    // that built them; needs the camera of `controller` (a laid-out map).
    [[nodiscard]] domain::MapResult<MarkerChange> markers(const QList<domain::GardenPlant> &plants,
                                                          const MarkerContext &context,
                                                          const domain::MapController *controller);
    // The whole lists of the last calls, for a layer that joins later.
    [[nodiscard]] GardenPlantShapes shownShapes();
    [[nodiscard]] GardenPlantMapMarkers shownMarkers();
    // Every plant point's and hedge's tap targets, in the tap layer's order (a tap finds
    // its plant through them).
    [[nodiscard]] const QList<PlantMarker> &taps() const { return m_taps; }
    [[nodiscard]] const ShapeCounts &shapeCounts() const { return m_shapeCounts; }
    [[nodiscard]] const MarkerCounts &markerCounts() const { return m_markerCounts; }

    // How many plants the last call built anew; the others' pieces were kept.
    [[nodiscard]] int lastShapeBuilds() const { return m_lastShapeBuilds; }
    [[nodiscard]] int lastMarkerBuilds() const { return m_lastMarkerBuilds; }

private:
    struct Pieces
    {
        domain::GardenPlant plant;
        GardenPlantShapes shapes;
        bool hasMarkers = false;
        // The place in the list the tap targets are numbered with (the other sets are
        // only counted once they leave here).
        int plantIndex = -1;
        GardenPlantMarkerSets sets;
        GardenPlantMapMarkers mapMarkers;
        quint64 generation = 0;
    };
    // The kept pieces of `plant`, or fresh ones (shapes built) when there are none.
    Pieces &piecesOf(const domain::GardenPlant &plant);
    // The same with the markers of the last context, tap targets numbered `plantIndex`.
    Pieces &markedPiecesOf(const domain::GardenPlant &plant, int plantIndex);
    // Drops the pieces of the `count` plants from `from` on in `plants` that this call did
    // not place: they left the list.
    void dropUnplaced(const QList<domain::GardenPlant> &plants, qsizetype from, qsizetype count);

    // Keyed by the record's shared fields; the copy of the plant kept in each entry
    // keeps that address from being reused by another record.
    QHash<const void *, Pieces> m_pieces;
    // The lists of the last calls, plant by plant (their copies keep the records alive,
    // so an address compared is never another record's).
    QList<domain::GardenPlant> m_shapePlants;
    std::vector<ShapeCounts> m_plantShapeCounts;
    QList<domain::GardenPlant> m_markerPlants;
    std::vector<MarkerCounts> m_plantMarkerCounts;
    QList<PlantMarker> m_taps;
    ShapeCounts m_shapeCounts;
    MarkerCounts m_markerCounts;
    std::optional<MarkerContext> m_markerContext;
    GardenPlantMarkers::LayoutCache m_layouts;
    quint64 m_generation = 0;
    int m_lastShapeBuilds = 0;
    int m_lastMarkerBuilds = 0;
};

} // namespace hortana::presentation
