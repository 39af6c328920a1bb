// The canvas planner's scale and zoom rules.
#include "presentation/planner/canvas_geometry.h"

#include <algorithm>
#include <cmath>

namespace hortana::presentation::planner {

// Converts garden sizes in metres and zoom factors into pixels, label text and slider positions,
// keeping no state of its own. The label and the bar both take their distance from scaleMetres, so
// they agree, and the two slider functions undo each other over the same logarithmic bounds.
double pixelsPerMeter(double gardenWidth, double gardenHeight)
{
    const double side = std::max(gardenWidth, gardenHeight);
    double perMetre = 50.0 - 20.0 * std::clamp((side - 10.0) / 90.0, 0.0, 1.0);
    // The limit takes hold just past 100 m: a 500 m side would need 30 * 500 = 15000 px, so it
    // gets 3000 / 500 = 6 px per metre.
    if (perMetre * side > maxCanvasSide)
        perMetre = maxCanvasSide / side;
    return perMetre;
}

// The z axis counts too: scaling only x and y by 0.5 would still read as 1.
double largestAxisScale(const QMatrix4x4 &transform)
{
    double largest = 0.0;
    for (int axis = 0; axis < 3; ++axis)
        largest = std::max(largest, double(transform.column(axis).toVector3D().length()));
    return largest;
}

int scaleMetres(double zoom)
{
    if (zoom >= 1.0 || !(zoom > 0.0))
        return 1;
    // The view transform holds floats: zoom 0.1 reads back as 0.100000001.
    const double metres = 1.0 / zoom;
    return metres >= 10.0 - 1e-5 ? int(std::lround(metres)) : 1;
}

QString scaleText(double zoom)
{
    return QStringLiteral("%1 m").arg(scaleMetres(zoom));
}

double scaleBarWidth(double zoom, double pixelsPerMeter)
{
    return scaleMetres(zoom) * pixelsPerMeter * zoom;
}

namespace {
const double lowLog = std::log(buttonMinZoom);
const double highLog = std::log(buttonMaxZoom);
} // namespace

double zoomSliderValue(double zoom)
{
    return (std::log(zoom) - lowLog) / (highLog - lowLog);
}

double zoomOfSliderValue(double value)
{
    return std::exp(lowLog + value * (highLog - lowLog));
}

double parseGardenSide(const QString &text)
{
    bool ok = false;
    // QString::toDouble reads the C locale, the point as decimal separator, whole text only.
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) && value > 0.0 ? value : defaultGardenSide;
}

} // namespace hortana::presentation::planner
