#include "presentation/map/map_viewport.h"

#include "domain/map/web_mercator.h"

#include <QTransform>

#include <cmath>
#include <numbers>

namespace hortana::presentation {

QPointF rotatedOnScreen(QPointF p, double degrees)
{
    const double r = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    return {p.x() * c - p.y() * s, p.x() * s + p.y() * c};
}

QPointF MapViewport::toScreen(const domain::LatLng &point) const
{
    const QPointF viewCentre(size.width() / 2.0, size.height() / 2.0);
    return viewCentre + rotatedOnScreen(domain::WebMercator::project(point, zoom) - centerWorld, bearing);
}

QMatrix4x4 MapViewport::layerMatrix(const MapFrame &built, bool upright) const
{
    const QPointF viewCentre(size.width() / 2.0, size.height() / 2.0);
    QMatrix4x4 m;
    if (upright) {
        // Upright geometry is rebuilt on every zoom and turn: only the pan remains.
        const QPointF shift =
            viewCentre + rotatedOnScreen(built.origin * std::exp2(zoom - built.zoom) - centerWorld, bearing);
        m.translate(float(shift.x()), float(shift.y()));
        return m;
    }
    const double s = std::exp2(zoom - built.zoom);
    const QPointF offset = built.origin * s - centerWorld;
    m.translate(float(viewCentre.x()), float(viewCentre.y()));
    m.rotate(float(bearing), 0, 0, 1);
    m.translate(float(offset.x()), float(offset.y()));
    m.scale(float(s));
    return m;
}

QTransform MapViewport::screenTo(const MapViewport &to) const
{
    // A screen point p of this view is the world point c + R(-b)(p - v) at
    // this zoom; on `to` it shows at v' + R(b')(k·world - c').
    const double k = std::exp2(to.zoom - zoom);
    const QPointF v(size.width() / 2.0, size.height() / 2.0);
    const QPointF vTo(to.size.width() / 2.0, to.size.height() / 2.0);
    const QPointF shift = vTo + rotatedOnScreen(centerWorld * k - to.centerWorld, to.bearing);
    QTransform t;
    t.translate(shift.x(), shift.y());
    t.rotate(to.bearing - bearing);
    t.scale(k, k);
    t.translate(-v.x(), -v.y());
    return t;
}

} // namespace hortana::presentation
