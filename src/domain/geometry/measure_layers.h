// What the measuring tool of the garden map draws: the line, the two pins and the distance label.
#pragma once

#include "domain/geo/geo_point.h"

#include <QList>
#include <QString>

#include <optional>

namespace hortana::domain {

struct MeasurePolyline
{
    GeoPoint start;
    GeoPoint end;
    QString color;       // "#RRGGBB"
    double widthPixels = 0;
};

struct MeasureMarker
{
    GeoPoint point;
    QString color;       // "#RRGGBB" of the location-pin icon
    double sizePixels = 0;
    double iconSize = 0;
};

struct MeasureLabel
{
    GeoPoint point;        // centre of the label
    QString text;        // the distance with one decimal and " m"
    double widthPixels = 0;
    double heightPixels = 0;
};

class MeasureLayers final
{
public:
    static constexpr auto startColor = "#F44336";
    static constexpr auto endColor = "#2196F3";

    // One red 3-pixel line when both points are set, else nothing.
    [[nodiscard]] static QList<MeasurePolyline> buildMeasurePolyline(const std::optional<GeoPoint> &start,
                                                                     const std::optional<GeoPoint> &end);
    // A red pin for the start and a blue one for the end, each when set; start first.
    [[nodiscard]] static QList<MeasureMarker> buildMeasureMarkers(const std::optional<GeoPoint> &start,
                                                                  const std::optional<GeoPoint> &end);
    // The distance label at the midpoint when start, end and distance are all set.
    [[nodiscard]] static QList<MeasureLabel> buildDistanceLabel(const std::optional<GeoPoint> &start,
                                                                const std::optional<GeoPoint> &end,
                                                                std::optional<double> metres);
    // "12.0 m".
    [[nodiscard]] static QString distanceText(double metres);
};

} // namespace hortana::domain
