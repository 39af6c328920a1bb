// Where a vision's radar chart draws what: one axis per weight, the first
// straight up and the others clockwise, weights clamped to 0..5 with 5 at the
// full radius. Pure, so the chart's shape is checked without drawing it.
#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QSizeF>

namespace hortana::presentation {

struct RadarGeometry
{
    QPointF centre;
    double radius = 0; // 0.38 of the width
    QList<double> axisAngles; // radians, screen coordinates (y down)
    QList<QPointF> points; // each weight's point on its axis
    QList<QPointF> borderEnds; // the sector borders' outer ends, between the axes
    QPolygonF polygon; // through the points in the weights' order
    QList<QPainterPath> sectors; // each axis's triangle of the circle cut to the polygon
    QList<QPointF> iconCentres; // 22 beyond the ring on each axis
};

inline constexpr double radarIconGap = 22;

// Nothing (no axes) for fewer than three weights.
[[nodiscard]] RadarGeometry radarGeometry(QSizeF size, const QList<double> &weights);

} // namespace hortana::presentation
