// Where the map's layers are drawn from: a camera over Web Mercator world
// pixels and the view's size. The map's own camera is one; a cached group of
// layers keeps the one it was last drawn at.
#pragma once

#include "domain/map/lat_lng.h"

#include <QMatrix4x4>
#include <QPointF>
#include <QSizeF>

namespace hortana::presentation {

// Where a layer's geometry was built: its vertices are world pixels at `zoom`
// minus `origin`, so a pan or a turn only changes the layer's transform.
struct MapFrame
{
    QPointF origin;
    double zoom = 0.0;
    double bearing = 0.0;
};

// Geometry built for one frame is the geometry of the other.
[[nodiscard]] inline bool sameFrame(const MapFrame &a, const MapFrame &b)
{
    return a.origin == b.origin && a.zoom == b.zoom && a.bearing == b.bearing;
}

struct MapViewport
{
    QPointF centerWorld; // world pixels at `zoom`
    double zoom = 0.0;
    double bearing = 0.0; // degrees, clockwise on screen
    QSizeF size;

    [[nodiscard]] MapFrame frame() const { return {centerWorld, zoom, bearing}; }
    // Where `point` shows on this view.
    [[nodiscard]] QPointF toScreen(const domain::LatLng &point) const;
    // The transform that places geometry built in `built` on this view.
    [[nodiscard]] QMatrix4x4 layerMatrix(const MapFrame &built, bool upright) const;
    // The similarity (translation, turn, scale) taking this view's screen
    // positions to `to`'s screen positions of the same world point.
    [[nodiscard]] QTransform screenTo(const MapViewport &to) const;

    friend bool operator==(const MapViewport &, const MapViewport &) = default;
};

// `p` turned by `degrees`, clockwise on screen (y points down).
[[nodiscard]] QPointF rotatedOnScreen(QPointF p, double degrees);

} // namespace hortana::presentation
