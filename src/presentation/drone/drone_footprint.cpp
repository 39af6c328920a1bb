// The screen footprint of a drone photo.
#include "presentation/drone/drone_footprint.h"

#include "presentation/map/map_view.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace hortana::presentation {

// Projects a photo's ground size through the map's camera into a turned screen rectangle, and
// reads the optional numbers and the Point text that feed it. compute() keeps nothing between
// calls, so a result holds only until the camera moves and has to be computed again then. The two
// DroneDefaults readers answer bad input with an empty value or an error text, which leaves the
// choice of a default to the caller.
DroneFootprint DroneFootprint::compute(const MapView &map, domain::LatLng c, double sx, double sy, double w, double h,
                                       double rotation)
{
    sx = std::abs(sx);
    sy = std::abs(sy);
    DroneFootprint f;
    f.center = map.project(c.latitude, c.longitude);
    // Half the ground width lies on each side: 4000 pixels at 3e-7 degrees each span 0.0012
    // degrees, so the ends sit 0.0006 degrees west and east of the centre.
    const QPointF west = map.project(c.latitude, c.longitude - w * sx / 2);
    const QPointF east = map.project(c.latitude, c.longitude + w * sx / 2);
    const QPointF north = map.project(c.latitude + h * sy / 2, c.longitude);
    const QPointF south = map.project(c.latitude - h * sy / 2, c.longitude);
    f.width = std::hypot(east.x() - west.x(), east.y() - west.y());
    f.height = std::hypot(south.x() - north.x(), south.y() - north.y());
    // The map's own turn is the screen direction of east, read from the same projections.
    const double mapTurn = f.width > 0 ? std::atan2(east.y() - west.y(), east.x() - west.x())
                                       : map.bearing() * 0.017453292519943295;
    f.angle = rotation + mapTurn;
    const double cs = std::cos(f.angle), sn = std::sin(f.angle);
    const double hw = f.width / 2, hh = f.height / 2;
    const QPointF offsets[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (int i = 0; i < 4; ++i) {
        const QPointF &o = offsets[i];
        // Screen y points down, so a positive angle turns clockwise: at 90 degrees the top-left
        // offset (-hw, -hh) becomes (hh, -hw), which is the upper right.
        f.corners[i] = f.center + QPointF(o.x() * cs - o.y() * sn, o.x() * sn + o.y() * cs);
    }
    return f;
}

std::optional<double> DroneDefaults::number(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = value.toDouble(&ok);
    // The flag alone is not enough: a variant holding NaN or infinity converts successfully and
    // would spread through the projections.
    return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

std::expected<domain::LatLng, QString> DroneDefaults::center(const QString &geodata)
{
    try {
        const nlohmann::json json = nlohmann::json::parse(geodata.toStdString());
        const nlohmann::json &coordinates = json.at("coordinates");
        if (!coordinates.is_array() || coordinates.size() < 2 || !coordinates.at(0).is_number()
            || !coordinates.at(1).is_number())
            return std::unexpected(u"\"coordinates\" is not a list of two numbers"_qs);
        return domain::LatLng{coordinates.at(1).get<double>(), coordinates.at(0).get<double>()};
    } catch (const std::exception &error) {
        return std::unexpected(QString::fromUtf8(error.what()));
    }
}

} // namespace hortana::presentation
