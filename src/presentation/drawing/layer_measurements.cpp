// Measurements of a drawn layer.
#include "presentation/drawing/layer_measurements.h"

#include "domain/geometry/geometry_utils.h"

namespace hortana::presentation {

QString LayerMeasurements::text(std::optional<domain::DrawModeType> type, const QList<domain::GeoPoint> &points,
                                const std::function<QString(const QString &key)> &translate)
{
    using domain::GeometryUtils;
    // From here on the type is known to be set, and there are at least two points, the fewest that
    // span a length.
    if (points.size() < 2 || !type || domain::isPointType(type))
        return {};
    // QString::number never groups and always writes a point.
    const auto metres = [](double value) { return QString::number(value, 'f', 2); };
    // A length of 12.3456 gives the translated tLENGTH followed by ": 12.35 m".
    if (domain::isLineType(type))
        return translate(u"tLENGTH"_qs) + u": "_qs + metres(GeometryUtils::calculateLineLength(points)) + u" m"_qs;
    // The guard above asks for two points rather than three, so an area has this line from its
    // second point on, before it encloses anything.
    if (domain::isPolygonType(type))
        return translate(u"tPERIMETER"_qs) + u": "_qs + metres(GeometryUtils::calculatePolygonPerimeter(points)) +
               u" m  •  "_qs + translate(u"tAREA"_qs) + u": "_qs + metres(GeometryUtils::calculatePolygonArea(points)) +
               u" m²"_qs;
    return {};
}

} // namespace hortana::presentation
