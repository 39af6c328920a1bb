// Saved drawn layers as map shapes.
#include "presentation/drawing/saved_draw_layers.h"

#include "application/layer/draw_controller.h"
#include "domain/core/logger.h"
#include "presentation/drawing/layer_style.h"
#include "presentation/map/marker_layer.h"
#include "presentation/map/polygon_layer.h"
#include "presentation/map/polyline_layer.h"

#include <QFont>
#include <algorithm>
#include <QPainter>

namespace hortana::presentation {

using domain::DrawModeType;

namespace {

// The faded look of the layer being edited, under the live layer's handles.
constexpr double editedOpacity = 0.1;

// Turns saved layers into map polygons, polylines and pins in two steps: one builds a list of
// shapes, the other sorts that list into three families and hands them to the map's layers. A
// layer's type picks the shape, and its stored colour, width and opacity style it. The layer whose
// id matches the controller's editing layer takes its points from the controller instead, and its
// area or line is drawn nearly transparent. A null controller means that nothing is being edited.
QColor withOpacity(std::uint32_t argb, double opacity)
{
    QColor color = QColor::fromRgba(argb);
    color.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return color;
}

} // namespace

MapMarker layerPin(const LatLng &at, QColor color)
{
    MapMarker marker;
    marker.position = at;
    marker.size = QSizeF(30, 30);
    marker.shape = MapMarker::Shape::Custom;
    marker.fillColor = color;
    // The colour, alpha included, is all that varies between these paintings, so it is part of the
    // key to keep pins of different colours apart.
    marker.spriteKey = u"layerPin|"_qs + color.name(QColor::HexArgb);
    marker.paint = std::make_shared<const MapMarker::Paint>([color](QPainter &p, QSizeF size) {
        QFont font(u"Material Icons"_qs);
        font.setPixelSize(int(size.height()));
        p.setFont(font);
        p.setPen(color);
        p.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, u"location_on"_qs);
    });
    return marker;
}

QList<SavedDrawLayer> buildSavedDrawLayers(const QList<domain::GardenLayer> &layers,
                                           const application::DrawController *controller)
{
    const std::optional<domain::GardenLayer> *editing = controller ? &controller->editingLayer() : nullptr;
    QList<SavedDrawLayer> result;
    result.reserve(layers.size());
    for (const domain::GardenLayer &layer : layers) {
        if (layer.type() == u"drone_image")
            continue;
        const QList<QPointF> stored = layer.points();
        if (stored.isEmpty())
            continue;
        const std::optional<DrawModeType> type = domain::drawModeTypeFromName(layer.type());
        SavedDrawLayer built;
        // This can only be true with a controller, which is why the branch below uses it without a
        // null check.
        built.edited = editing && *editing && (*editing)->id() == layer.id();
        QList<LatLng> points;
        if (built.edited) {
            for (const domain::GeoPoint &p : controller->drawPoints())
                points.append({p.latitude, p.longitude});
        } else {
            points.reserve(stored.size());
            // Stored points hold longitude in x and latitude in y, so (13.4, 52.5) becomes
            // latitude 52.5, longitude 13.4.
            for (const QPointF &p : stored)
                points.append({p.y(), p.x()});
        }
        const domain::GardenLayer::Fields &f = layer.fields();
        const std::uint32_t color = LayerStyle::colorFromText(f.color, type);
        const double width = f.width.value_or(2.0);
        const double opacity = f.opacity.value_or(0.8);
        if (type == DrawModeType::pointOfInterest) {
            QList<MapMarker> pins;
            for (const LatLng &p : std::as_const(points))
                pins.append(layerPin(p, withOpacity(color, opacity)));
            built.shape = std::move(pins);
        } else if (domain::isPolygonType(type) && points.size() >= 3) {
            MapPolygon area;
            area.points = points;
            // The first point is repeated to close the outline, so three points become four.
            area.points.append(points.first());
            area.borderColor = withOpacity(color, built.edited ? editedOpacity : opacity);
            // At the default opacity of 0.8 the fill gets 0.24, lighter than its border; while
            // edited both get 0.1.
            area.fillColor = withOpacity(color, built.edited ? editedOpacity : opacity * 0.3);
            area.borderWidth = width;
            built.shape = std::move(area);
        } else if (domain::isLineType(type)) {
            MapPolyline line;
            line.points = points;
            line.color = withOpacity(color, built.edited ? editedOpacity : opacity);
            line.width = width;
            built.shape = std::move(line);
        } else {
            // An area with fewer than three points also ends up here; its shape stays Empty and it
            // is still appended.
            domain::logger.debug(u"⚠️ Unknown DrawModeType for layer: "_qs + layer.type());
        }
        result.append(std::move(built));
    }
    return result;
}

void paintSavedDrawLayers(const QList<SavedDrawLayer> &built, PolygonLayer *areas, PolylineLayer *lines,
                          MarkerLayer *pins)
{
    QList<MapPolygon> polygons;
    QList<MapPolyline> polylines;
    QList<MapMarker> markers;
    for (const SavedDrawLayer &layer : built) {
        if (const auto *area = std::get_if<MapPolygon>(&layer.shape))
            polygons.append(*area);
        else if (const auto *line = std::get_if<MapPolyline>(&layer.shape))
            polylines.append(*line);
        else if (const auto *layerPins = std::get_if<QList<MapMarker>>(&layer.shape))
            markers.append(*layerPins);
    }
    // A family is handed over even when its list is empty; a null layer is skipped.
    if (areas)
        areas->setPolygons(std::move(polygons));
    if (lines)
        lines->setPolylines(std::move(polylines));
    if (pins)
        pins->setMarkers(std::move(markers));
}

} // namespace hortana::presentation
