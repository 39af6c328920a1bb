// The measuring tool's line, pins and label.
#include "domain/geometry/measure_layers.h"

#include "domain/geometry/point_insertion_helper.h"

namespace hortana::domain {

QList<MeasurePolyline> MeasureLayers::buildMeasurePolyline(const std::optional<GeoPoint> &start,
                                                           const std::optional<GeoPoint> &end)
{
    if (!start || !end)
        return {};
    return {MeasurePolyline{*start, *end, QString::fromLatin1(startColor), 3.0}};
}

QList<MeasureMarker> MeasureLayers::buildMeasureMarkers(const std::optional<GeoPoint> &start,
                                                        const std::optional<GeoPoint> &end)
{
    QList<MeasureMarker> markers;
    if (start)
        markers.append(MeasureMarker{*start, QString::fromLatin1(startColor), 40.0, 32.0});
    if (end)
        markers.append(MeasureMarker{*end, QString::fromLatin1(endColor), 40.0, 32.0});
    return markers;
}

QList<MeasureLabel> MeasureLayers::buildDistanceLabel(const std::optional<GeoPoint> &start,
                                                      const std::optional<GeoPoint> &end,
                                                      std::optional<double> metres)
{
    if (!start || !end || !metres)
        return {};
    return {MeasureLabel{PointInsertionHelper::midpointBetween(*start, *end), distanceText(*metres), 120.0, 50.0}};
}

QString MeasureLayers::distanceText(double metres)
{
    return QStringLiteral("%1 m").arg(metres, 0, 'f', 1);
}

} // namespace hortana::domain
