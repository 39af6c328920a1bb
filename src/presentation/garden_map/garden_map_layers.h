// The plant shapes of the garden map that keep their ground size at every zoom:
// crowns coloured by status (filled and as outlines), hedge lines, and the
// outline of the garden's boundary.
#pragma once

#include "domain/garden/garden_plant.h"
#include "presentation/map/map_shapes.h"

#include <QList>

namespace hortana::presentation {

class GardenMapLayers final
{
public:
    static constexpr int crownVertices = 36;

    // Drawing order of plants: A 0, B 1, C 2, D 3, E 4, F 5, H 6, G 7, K 8, W 9; none 999.
    [[nodiscard]] static int layerRank(const domain::GardenPlant &plant);
    // Sorts by layer rank, lowest first (in place, as the map's builders do).
    static void sortByLayerRank(QList<domain::GardenPlant> &plants);

    // One polygon per point of every plant but the transplanted ones (dead ones in black);
    // both sort `plants` in place.
    [[nodiscard]] static QList<MapPolygon> buildGardenPlantCircles(QList<domain::GardenPlant> &plants);
    [[nodiscard]] static QList<MapPolygon> buildGardenPlantCirclesOutline(QList<domain::GardenPlant> &plants);
    // One line per hedge (geo data with "paths") of at least 2 points, whatever its status.
    [[nodiscard]] static QList<MapPolyline> buildGardenPlantPolylines(const QList<domain::GardenPlant> &plants);
    // What one plant adds to the lists above; a null list is left out.
    static void appendCrowns(const domain::GardenPlant &plant, QList<MapPolygon> *crowns, QList<MapPolygon> *outlines);
    static void appendHedgeLine(const domain::GardenPlant &plant, QList<MapPolyline> &lines);

    // The 36 vertices `diameterMetres` / 2 from `center`, every 10° from north.
    [[nodiscard]] static QList<domain::LatLng> crownRing(const domain::GeoPoint &center, double diameterMetres);

    // The boundary rings of a garden's geo data ("paths", else "points"); rings under 3
    // points are skipped. `error` gets the reason when reading stopped part-way.
    [[nodiscard]] static QList<QList<domain::LatLng>> readBorderRings(const std::optional<domain::Json> &geoData,
                                                                      QString *error = nullptr);
    // One closed polygon per ring: #00C853, 3 px, no fill.
    [[nodiscard]] static QList<MapPolygon> buildBorderPolygonsFromRings(const QList<QList<domain::LatLng>> &rings);
};

} // namespace hortana::presentation
