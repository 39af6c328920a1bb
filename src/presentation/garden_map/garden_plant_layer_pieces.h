// The garden map's plant layers kept per plant. What one plant adds to each layer
// (crowns, outlines, hedge line, shadow, icon, tap targets, labels) is built once and
// kept while the plant stays the same record, so a new garden state with one plant
// added, moved or synced builds that plant alone and joins the others' pieces in
// drawing order. Markers also hang on the zoom, the season, the label mode and the
// year: a change of any of them builds every plant's markers again.
#pragma once

#include "domain/garden/garden_plant.h"
#include "domain/map/map_camera.h"
#include "presentation/garden_map/garden_plant_markers.h"
#include "presentation/map/map_shapes.h"

#include <QHash>
#include <QList>

#include <optional>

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

    // The tap targets whole (a tap finds its plant through them), the other sets by
    // their sizes, and everything in the map layers' form.
    struct Markers
    {
        QList<PlantMarker> taps;
        qsizetype shadowCount = 0;
        qsizetype iconCount = 0;
        qsizetype labelCount = 0;
        GardenPlantMapMarkers mapMarkers;
    };

    // The shapes of every plant, in layer-rank order; sorts `plants` so in place.
    [[nodiscard]] GardenPlantShapes shapes(QList<domain::GardenPlant> &plants);
    // The markers of `plants` (as sorted by shapes()); needs the camera of `controller`
    // (a laid-out map).
    [[nodiscard]] domain::MapResult<Markers> markers(const QList<domain::GardenPlant> &plants,
                                                     const MarkerContext &context,
                                                     const domain::MapController *controller);
    void clear();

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
    void dropUnused();

    // Keyed by the record's shared fields; the copy of the plant kept in each entry
    // keeps that address from being reused by another record.
    QHash<const void *, Pieces> m_pieces;
    std::optional<MarkerContext> m_markerContext;
    GardenPlantMarkers::LayoutCache m_layouts;
    quint64 m_generation = 0;
    int m_lastShapeBuilds = 0;
    int m_lastMarkerBuilds = 0;
};

} // namespace hortana::presentation
