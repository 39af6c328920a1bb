// The garden's saved drawn layers as map shapes: areas, lines and point pins, the layer
// being edited drawn from the draw controller's live points, faded.
#pragma once

#include "domain/garden/garden_layer.h"
#include "presentation/map/map_shapes.h"

#include <QList>

#include <variant>

namespace hortana::application {
class DrawController;
}

namespace hortana::presentation {

class MarkerLayer;
class PolygonLayer;
class PolylineLayer;

// One saved layer as painted; an empty place for a layer of no known type or an area of
// fewer than three points keeps the list in step with its input.
struct SavedDrawLayer
{
    struct Empty
    {
    };
    std::variant<Empty, MapPolygon, MapPolyline, QList<MapMarker>> shape;
    bool edited = false;
};

// Layers without points and drone photos are left out; the rest keep their order.
[[nodiscard]] QList<SavedDrawLayer> buildSavedDrawLayers(const QList<domain::GardenLayer> &layers,
                                                         const application::DrawController *controller);

// Hands the built layers to the map's three layers for them: areas below lines below pins,
// each family in input order.
void paintSavedDrawLayers(const QList<SavedDrawLayer> &built, PolygonLayer *areas, PolylineLayer *lines,
                          MarkerLayer *pins);

// The location pin of a point layer, 30 × 30 and centred on its point.
[[nodiscard]] MapMarker layerPin(const LatLng &at, QColor color);

} // namespace hortana::presentation
