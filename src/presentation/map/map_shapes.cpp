// Reading map shapes from QML values.
#include "presentation/map/map_shapes.h"

#include "domain/map/web_mercator.h"

#include <QVariantMap>

namespace hortana::presentation {

namespace {

// Entries that are not numbers become 0, so the count and the order of dashes and gaps stay as
// given.
QList<double> doublesFromVariant(const QVariant &value)
{
    QList<double> result;
    for (const QVariant &item : value.toList())
        result.append(item.toDouble());
    return result;
}

// The fallback stands in only for a missing key; a value that is present but cannot be read as a
// colour gives an invalid QColor.
QColor colorOr(const QVariantMap &map, const char *key, const QColor &fallback)
{
    const auto it = map.constFind(QLatin1String(key));
    return it == map.cend() ? fallback : it->value<QColor>();
}

} // namespace

// Reads either an object with `latitude` and `longitude` or a list with latitude first, so [52.5,
// 13.4] is latitude 52.5. A non-empty object wins even without these keys, and each missing one
// reads as 0. An empty value or a list of fewer than two entries gives a default LatLng.
LatLng latLngFromVariant(const QVariant &value)
{
    const QVariantMap map = value.toMap();
    if (!map.isEmpty())
        return {map.value(u"latitude"_qs).toDouble(), map.value(u"longitude"_qs).toDouble()};
    const QVariantList pair = value.toList();
    if (pair.size() >= 2)
        return {pair.at(0).toDouble(), pair.at(1).toDouble()};
    return {};
}

// Keeps order and count: entry i is the projection of point i.
std::vector<QPointF> projectedAtZoomZero(const QList<LatLng> &points)
{
    std::vector<QPointF> result;
    result.reserve(size_t(points.size()));
    for (const LatLng &p : points)
        result.push_back(domain::WebMercator::project(p, 0));
    return result;
}

// An unreadable entry is not dropped but becomes a default point, so indices match the list from
// QML.
QList<LatLng> latLngsFromVariant(const QVariant &value)
{
    QList<LatLng> points;
    for (const QVariant &item : value.toList())
        points.append(latLngFromVariant(item));
    return points;
}

// Keys left out keep the defaults of the struct, read from the fresh polygon itself. `unitPoints`
// stays null here, so whoever draws the polygon must be ready to project `points`.
MapPolygon MapPolygon::fromVariant(const QVariant &value)
{
    const QVariantMap map = value.toMap();
    MapPolygon polygon;
    polygon.points = latLngsFromVariant(map.value(u"points"_qs));
    polygon.fillColor = colorOr(map, "fillColor", polygon.fillColor);
    polygon.borderColor = colorOr(map, "borderColor", polygon.borderColor);
    polygon.borderWidth = map.value(u"borderWidth"_qs, polygon.borderWidth).toDouble();
    polygon.dashPattern = doublesFromVariant(map.value(u"dashPattern"_qs));
    return polygon;
}

MapPolyline MapPolyline::fromVariant(const QVariant &value)
{
    const QVariantMap map = value.toMap();
    MapPolyline line;
    line.points = latLngsFromVariant(map.value(u"points"_qs));
    line.color = colorOr(map, "color", line.color);
    // The current member is the default, so a line without `width` stays 1 wide; a width that is
    // not a number becomes 0.
    line.width = map.value(u"width"_qs, line.width).toDouble();
    line.roundCap = map.value(u"roundCap"_qs, line.roundCap).toBool();
    line.dashPattern = doublesFromVariant(map.value(u"dashPattern"_qs));
    return line;
}

MapMarker MapMarker::fromVariant(const QVariant &value)
{
    const QVariantMap map = value.toMap();
    MapMarker marker;
    // Without a `position` key the value itself is read as the place, so {latitude, longitude,
    // label} works as well as a bare [latitude, longitude] pair, which leaves the rest at its
    // defaults.
    marker.position = latLngFromVariant(map.contains(u"position"_qs) ? map.value(u"position"_qs) : value);
    // One side alone is enough: a width of 40 without a height gives 40 x 24.
    if (map.contains(u"width"_qs) || map.contains(u"height"_qs))
        marker.size = QSizeF(map.value(u"width"_qs, 24).toDouble(), map.value(u"height"_qs, 24).toDouble());
    marker.anchor = QPointF(map.value(u"anchorX"_qs, 0.5).toDouble(), map.value(u"anchorY"_qs, 0.5).toDouble());
    marker.iconSource = map.value(u"iconSource"_qs).toString();
    const QString shape = map.value(u"shape"_qs).toString();
    // An icon without a named shape implies an image, while a named shape wins over the icon.
    // Names other than "image" and "none" leave the default circle; Custom cannot be chosen this
    // way, as its `paint` is not read here.
    if (shape == u"image" || (shape.isEmpty() && !marker.iconSource.isEmpty()))
        marker.shape = Shape::Image;
    else if (shape == u"none")
        marker.shape = Shape::None;
    marker.fillColor = colorOr(map, "fillColor", marker.fillColor);
    marker.borderColor = colorOr(map, "borderColor", marker.borderColor);
    marker.borderWidth = map.value(u"borderWidth"_qs, marker.borderWidth).toDouble();
    marker.label = map.value(u"label"_qs).toString();
    marker.labelColor = colorOr(map, "labelColor", marker.labelColor);
    marker.labelPixelSize = map.value(u"labelPixelSize"_qs, marker.labelPixelSize).toDouble();
    marker.key = map.value(u"key"_qs).toString();
    return marker;
}

} // namespace hortana::presentation
