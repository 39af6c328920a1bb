// The canvas planner's scale and zoom rules: pixels per garden metre, the zoom limits of
// the view and of its buttons, the scale indicator's text and bar, and the zoom slider's
// logarithmic scale.
#pragma once

#include <QMatrix4x4>
#include <QString>

namespace hortana::presentation::planner {

// What pinch and wheel may reach.
inline constexpr double viewMinZoom = 0.05;
inline constexpr double viewMaxZoom = 20.0;
// What the zoom buttons and the slider set.
inline constexpr double buttonMinZoom = 0.1;
inline constexpr double buttonMaxZoom = 10.0;
inline constexpr double zoomStep = 1.2;
// The longer side of the canvas never exceeds this many pixels.
inline constexpr double maxCanvasSide = 3000.0;

// 50 px per metre up to 10 m, falling linearly to 30 at 100 m, and at most 3000 px on the
// longer side.
[[nodiscard]] double pixelsPerMeter(double gardenWidth, double gardenHeight);

// The largest axis scale of a view transform: its current zoom.
[[nodiscard]] double largestAxisScale(const QMatrix4x4 &transform);

// The distance the scale indicator names, in whole metres, at a zoom.
[[nodiscard]] int scaleMetres(double zoom);
[[nodiscard]] QString scaleText(double zoom);
// On-screen length of the distance the indicator names.
[[nodiscard]] double scaleBarWidth(double zoom, double pixelsPerMeter);

// The zoom slider runs from 0 (zoom 0.1) to 1 (zoom 10) on a logarithmic scale.
[[nodiscard]] double zoomSliderValue(double zoom);
[[nodiscard]] double zoomOfSliderValue(double value);

// A side typed into the garden size dialog, in metres: the whole text as a decimal number
// with a point. Anything else (a comma, an empty field), and sizes the canvas cannot
// show (zero and below, not a number, infinite), give the default 500.
[[nodiscard]] double parseGardenSide(const QString &text);
inline constexpr double defaultGardenSide = 500.0;

} // namespace hortana::presentation::planner
