// Crowns, hedge lines and the boundary outline of the garden map.
#include "presentation/garden_map/garden_map_layers.h"

#include "domain/geometry/geometry_utils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace hortana::presentation {

using domain::GardenPlant;
using domain::GeoPoint;
using domain::LatLng;
using domain::PlantStatus;

namespace {

// Turns plants and a garden's stored boundary into the polygons and lines the map draws. The two
// crown builders sort the caller's plant list by layer rank, then let appendCrowns() make one ring
// per geo point, coloured by the plant's status. Hedge lines are made in the list's given order.
// The boundary takes two steps: readBorderRings() checks and reads the stored data, and
// buildBorderPolygonsFromRings() closes and styles the rings it gives.
struct CrownStyle
{
    QColor border;
    QColor fill;
    QColor outline;
};

QColor withAlpha(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

// Gives no style for a status whose plants are not to be drawn, which appendCrowns() takes as a
// reason to skip the plant.
std::optional<CrownStyle> crownStyle(PlantStatus status)
{
    const QColor black(0, 0, 0), yellowAccent(0xFF, 0xFF, 0x00), redAccent(0xFF, 0x52, 0x52),
        orange(0xFF, 0x98, 0x00);
    switch (status) {
    case PlantStatus::planted:
        // fromRgba() reads the alpha byte first: 0x51 is 81 of 255, a fill of about 32 percent.
        // The outline repeats the border's colour with a lower opacity.
        return CrownStyle{QColor::fromRgba(0xFF3DE400), QColor::fromRgba(0x5157A310), withAlpha(QColor(0x3D, 0xE4, 0x00), 0.3)};
    case PlantStatus::idea:
        return CrownStyle{yellowAccent, QColor::fromRgba(0x42EAFF01), withAlpha(yellowAccent, 0.2)};
    case PlantStatus::inpot:
        return CrownStyle{orange, QColor::fromRgba(0x77FF9900), withAlpha(orange, 0.5)};
    case PlantStatus::dead:
        return CrownStyle{black, QColor::fromRgba(0x20000000), withAlpha(black, 0.5)};
    case PlantStatus::idea_of_removal:
        return CrownStyle{redAccent, QColor::fromRgba(0x50AF4C4C), withAlpha(redAccent, 0.5)};
    // There is no default case, so a compiler can warn when a new status is left without a style.
    case PlantStatus::transplanted:
        break;
    }
    return std::nullopt;
}

double crownDiameter(const GardenPlant &plant)
{
    // A missing, zero or negative diameter counts as 1 metre, so the plant still gets a crown that
    // can be seen.
    const auto d = plant.fields().diameter;
    return d && *d > 0 ? *d : 1.0;
}

std::optional<LatLng> readPoint(const domain::Json &object)
{
    if (!object.is_object() || !object.contains("coordinates"))
        return std::nullopt;
    const domain::Json &c = object["coordinates"];
    if (!c.is_array() || c.size() < 2 || !c[0].is_number() || !c[1].is_number())
        return std::nullopt;
    // The stored order is longitude first, as in GeoJSON: [10.5, 50.2] is latitude 50.2, longitude
    // 10.5. Further numbers, such as a height, are ignored.
    return LatLng{c[1].get<double>(), c[0].get<double>()};
}

} // namespace

int GardenMapLayers::layerRank(const GardenPlant &plant)
{
    const auto layer = plant.fields().layer;
    // The rank is the enum's numeric value, so reordering the enum reorders the crowns. 999 puts
    // plants without a layer behind the known ones.
    return layer ? int(*layer) : 999;
}

void GardenMapLayers::sortByLayerRank(QList<GardenPlant> &plants)
{
    // Every rebuild sorts the list again, and a rank is read from each plant's record:
    // read once per plant, the ranks are sorted beside the places, not the records
    // (thousands of records read again at every comparison). Once sorted, the list stays.
    std::vector<std::pair<int, qsizetype>> order;
    order.reserve(size_t(plants.size()));
    bool sorted = true;
    for (qsizetype i = 0; i < plants.size(); ++i) {
        const int rank = layerRank(plants[i]);
        // Compares with the rank before it only; equal neighbours still count as sorted.
        sorted = sorted && (order.empty() || order.back().first <= rank);
        order.emplace_back(rank, i);
    }
    if (sorted)
        return;
    // Only ranks are compared, and the stable sort keeps plants of one rank in their earlier
    // order: ranks 3, 1, 3, 1 give the places 1, 3, 0, 2. An unstable sort could swap overlapping
    // crowns between rebuilds.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<GardenPlant> byRank;
    byRank.reserve(plants.size());
    for (const auto &[rank, at] : order)
        byRank.append(std::as_const(plants)[at]);
    plants = std::move(byRank);
}

QList<LatLng> GardenMapLayers::crownRing(const GeoPoint &center, double diameterMetres)
{
    // Crowns span metres, where the tangent plane matches the ellipsoid to micrometres;
    // a geodesic per vertex made rebuilding thousands of crowns take a visible moment.
    static const std::array<std::pair<double, double>, crownVertices> directions = [] {
        std::array<std::pair<double, double>, crownVertices> unit;
        for (int i = 0; i < crownVertices; ++i) {
            // Bearings run clockwise from north, hence the cosine for north and the sine for east:
            // the first vertex is (1, 0), and a quarter turn is (0, 1).
            const double bearing = i * 2.0 * std::numbers::pi / crownVertices;
            unit[i] = {std::cos(bearing), std::sin(bearing)};
        }
        return unit;
    }();
    // One scale serves the whole ring, taken at the centre. It depends on latitude because a metre
    // spans more degrees of longitude towards the poles.
    const domain::GeometryUtils::DegreesPerMetre scale = domain::GeometryUtils::degreesPerMetre(center.latitude);
    const double radius = diameterMetres / 2.0;
    QList<LatLng> ring;
    ring.reserve(crownVertices);
    // A diameter of 6 puts the first vertex 3 metres north of the centre on the same longitude.
    // The first point is not repeated at the end.
    for (const auto &[north, east] : directions)
        ring.append({center.latitude + north * radius * scale.latitude, center.longitude + east * radius * scale.longitude});
    return ring;
}

// Either list may be null, and that kind of polygon is then not made.
void GardenMapLayers::appendCrowns(const GardenPlant &plant, QList<MapPolygon> *crowns, QList<MapPolygon> *outlines)
{
    const std::optional<CrownStyle> style = crownStyle(plant.fields().plantStatus);
    if (!style)
        return;
    const double diameter = crownDiameter(plant);
    // The dash follows isPlanted, not the status that picks the colours: a planted crown has a
    // solid line, others alternate 20 on and 20 off.
    const QList<double> dash = plant.fields().isPlanted ? QList<double>{} : QList<double>{20.0, 20.0};
    // A plant with five points gets five crowns, each at the full diameter.
    for (const GeoPoint &point : plant.geoLatLngPoints()) {
        // The filled crown and its outline share one ring.
        const QList<LatLng> ring = GardenMapLayers::crownRing(point, diameter);
        // Projected once and shared as constant data, so copies of either polygon need no new
        // projection. It must belong to the same ring as `points`: whoever changes one has to
        // replace the other.
        const auto unit = std::make_shared<const std::vector<QPointF>>(projectedAtZoomZero(ring));
        if (crowns) {
            MapPolygon polygon;
            polygon.points = ring;
            polygon.unitPoints = unit;
            polygon.dashPattern = dash;
            polygon.borderColor = style->border;
            polygon.fillColor = style->fill;
            polygon.borderWidth = 3.0;
            crowns->append(std::move(polygon));
        }
        if (outlines) {
            MapPolygon polygon;
            polygon.points = ring;
            polygon.unitPoints = unit;
            polygon.dashPattern = dash;
            // No fill colour is set here, which is what sets the outline apart from the crown.
            polygon.borderColor = style->outline;
            polygon.borderWidth = 2.0;
            outlines->append(std::move(polygon));
        }
    }
}

void GardenMapLayers::appendHedgeLine(const GardenPlant &plant, QList<MapPolyline> &lines)
{
    const auto &geo = plant.fields().geoData;
    // Only a plant stored with "paths" is drawn as a line; one stored in another form is left to
    // its crowns.
    if (!geo || !geo->is_object() || !geo->contains("paths"))
        return;
    MapPolyline line;
    for (const GeoPoint &p : plant.geoLatLngPoints())
        line.points.append({p.latitude, p.longitude});
    // A single point makes no line.
    if (line.points.size() < 2)
        return;
    // An alpha of 178 of 255 is about 70 percent opacity.
    line.color = QColor(0x4C, 0xAF, 0x50, 178);
    line.width = 4.0;
    lines.append(std::move(line));
}

QList<MapPolygon> GardenMapLayers::buildGardenPlantCircles(QList<GardenPlant> &plants)
{
    // Reorders the caller's own list, so the crowns come out from the lowest layer rank to the
    // highest.
    sortByLayerRank(plants);
    QList<MapPolygon> polygons;
    for (const GardenPlant &plant : std::as_const(plants))
        appendCrowns(plant, &polygons, nullptr);
    return polygons;
}

QList<MapPolygon> GardenMapLayers::buildGardenPlantCirclesOutline(QList<GardenPlant> &plants)
{
    // When the crowns were built from the same list just before, it is already in order and this
    // costs one pass over the ranks.
    sortByLayerRank(plants);
    QList<MapPolygon> polygons;
    for (const GardenPlant &plant : std::as_const(plants))
        appendCrowns(plant, nullptr, &polygons);
    return polygons;
}

QList<MapPolyline> GardenMapLayers::buildGardenPlantPolylines(const QList<GardenPlant> &plants)
{
    QList<MapPolyline> lines;
    for (const GardenPlant &plant : plants)
        appendHedgeLine(plant, lines);
    return lines;
}

// Missing or empty data gives no rings and no error. On a bad value the rings read so far are
// returned and `error` is set; on success `error` is not touched, so the caller should pass it in
// empty.
QList<QList<LatLng>> GardenMapLayers::readBorderRings(const std::optional<domain::Json> &geoData, QString *error)
{
    QList<QList<LatLng>> rings;
    if (!geoData || !geoData->is_object() || geoData->empty())
        return rings;
    // One unreadable point rejects its whole ring, as leaving it out would quietly change the
    // boundary's shape.
    const auto readRing = [](const domain::Json &list) -> std::optional<QList<LatLng>> {
        if (!list.is_array())
            return std::nullopt;
        QList<LatLng> ring;
        for (const auto &element : list) {
            const std::optional<LatLng> p = readPoint(element);
            if (!p)
                return std::nullopt;
            ring.append(*p);
        }
        return ring;
    };
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
    };
    // "paths" takes precedence: when it is an array, even an empty one, "points" is not looked at.
    if (geoData->contains("paths") && (*geoData)["paths"].is_array()) {
        for (const auto &path : (*geoData)["paths"]) {
            const auto ring = readRing(path);
            if (!ring) {
                fail(u"a path holds a value of the wrong kind"_qs);
                return rings;
            }
            // Fewer than three points enclose no area. Such a ring is skipped without an error and
            // reading goes on with the next.
            if (ring->size() >= 3)
                rings.append(*ring);
        }
    } else if (geoData->contains("points") && (*geoData)["points"].is_array()) {
        const auto ring = readRing((*geoData)["points"]);
        if (!ring) {
            fail(u"a point holds a value of the wrong kind"_qs);
            return rings;
        }
        if (ring->size() >= 3)
            rings.append(*ring);
    }
    return rings;
}

QList<MapPolygon> GardenMapLayers::buildBorderPolygonsFromRings(const QList<QList<LatLng>> &rings)
{
    QList<MapPolygon> polygons;
    for (const QList<LatLng> &ring : rings) {
        MapPolygon polygon;
        polygon.points = ring;
        // Closes the outline: A, B, C becomes A, B, C, A. first() needs a ring that is not empty,
        // which holds for the rings from readBorderRings().
        polygon.points.append(ring.first());
        polygon.borderColor = QColor(0x00, 0xC8, 0x53);
        polygon.borderWidth = 3.0;
        polygons.append(std::move(polygon));
    }
    return polygons;
}

} // namespace hortana::presentation
