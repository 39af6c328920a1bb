// The shapes the map layers draw, as plain values. C++ callers hand lists of
// them to a layer directly; QML hands lists of plain objects, read by fromVariant().
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "domain/map/lat_lng.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVariant>

class QPainter;

namespace hortana::presentation {

using domain::LatLng;

[[nodiscard]] LatLng latLngFromVariant(const QVariant &value);
[[nodiscard]] QList<LatLng> latLngsFromVariant(const QVariant &value);
// Points in world pixels at zoom 0, as the map layers place them.
[[nodiscard]] std::vector<QPointF> projectedAtZoomZero(const QList<LatLng> &points);

struct MapPolygon
{
    QList<LatLng> points;
    QColor fillColor = QColor(0, 0, 0, 0);
    QColor borderColor = QColor(0, 0, 0, 0);
    double borderWidth = 0.0;
    // Dash and gap lengths in pixels; empty for a solid border.
    QList<double> dashPattern;
    // `points` as projectedAtZoomZero() gives them, when the maker has them already:
    // layers that draw one ring (a crown and its outline) then project it once.
    std::shared_ptr<const std::vector<QPointF>> unitPoints;

    [[nodiscard]] static MapPolygon fromVariant(const QVariant &value);
};

struct MapPolyline
{
    QList<LatLng> points;
    QColor color = Qt::black;
    double width = 1.0;
    bool roundCap = true;
    QList<double> dashPattern;

    [[nodiscard]] static MapPolyline fromVariant(const QVariant &value);
};

struct MapMarker
{
    enum class Shape { Circle, Image, None, Custom };
    // Draws a Custom marker's picture into a box of the marker's size.
    using Paint = std::function<void(QPainter &painter, QSizeF size)>;

    LatLng position;
    QSizeF size = QSizeF(24, 24);
    // Which point of the marker sits on `position`: (0.5, 0.5) its centre,
    // (0.5, 1) its bottom middle.
    QPointF anchor = QPointF(0.5, 0.5);
    Shape shape = Shape::Circle;
    QColor fillColor = Qt::white;
    QColor borderColor = QColor(0, 0, 0, 0);
    double borderWidth = 0.0;
    QString iconSource;
    QString label;
    QColor labelColor = Qt::black;
    double labelPixelSize = 12.0;
    // Reported with a tap on the marker.
    QString key;
    // A Custom marker's picture; markers of one `spriteKey` and size share it.
    std::shared_ptr<const Paint> paint;
    QString spriteKey;
    // Caps the side of a Custom picture's texture in pixels (0: none): soft,
    // large pictures (shadows) are drawn from a smaller texture, enlarged.
    double maxTexturePixels = 0.0;

    [[nodiscard]] static MapMarker fromVariant(const QVariant &value);
};

} // namespace hortana::presentation
