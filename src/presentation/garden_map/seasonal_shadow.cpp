// Seasonal noon shadows.
#include "presentation/garden_map/seasonal_shadow.h"

#include "domain/plant/growth_model.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hortana::presentation {

using domain::GardenPlant;
using domain::Plant;

namespace {

// Computes a plant's noon shadow as a fan and paints it. buildShadow scales the plant's height to
// pixels by its crown, stretches it by the sun's elevation and adds the darkness; paint and reach
// then apply the same outline function to that length, so the reach fits what is drawn. No state
// is kept between calls. A fan is in pixels of one zoom and has to be built again when the zoom
// changes.
constexpr double pi = std::numbers::pi;
// Shared by reach and paint, so reach samples the very edges that paint draws.
constexpr int slices = 60;

// A missing, zero or negative diameter counts as one metre; buildShadow divides by the result, so
// it must stay above zero.
double crownMetres(const GardenPlant &plant)
{
    const auto d = plant.fields().diameter;
    return d && *d > 0 ? *d : 1.0;
}

} // namespace

const QList<MapSeason> &allMapSeasons()
{
    static const QList<MapSeason> all = {MapSeason::winterSolstice, MapSeason::equinox, MapSeason::summerSolstice,
                                         MapSeason::none};
    return all;
}

QString mapSeasonName(MapSeason season)
{
    switch (season) {
    case MapSeason::winterSolstice: return u"winterSolstice"_qs;
    case MapSeason::equinox: return u"equinox"_qs;
    case MapSeason::summerSolstice: return u"summerSolstice"_qs;
    case MapSeason::none: break;
    }
    return u"none"_qs;
}

QString shadowModeTextKey(MapSeason season)
{
    switch (season) {
    case MapSeason::winterSolstice: return u"tSHADOW_WINTER"_qs;
    case MapSeason::equinox: return u"tSHADOW_EQUINOX"_qs;
    case MapSeason::summerSolstice: return u"tSHADOW_SUMMER"_qs;
    case MapSeason::none: break;
    }
    return u"tSHADOW_NONE"_qs;
}

double SeasonalShadow::declination(MapSeason season)
{
    switch (season) {
    case MapSeason::winterSolstice: return -23.44;
    case MapSeason::summerSolstice: return 23.44;
    default: return 0.0;
    }
}

// The fan's whole angle in radians: 60 degrees in winter, 135 at the equinox and about 198 in
// summer. With none it is 0, which makes paint draw nothing.
double SeasonalShadow::opening(MapSeason season)
{
    switch (season) {
    case MapSeason::winterSolstice: return pi / 3.0;
    case MapSeason::equinox: return 3.0 * pi / 4.0;
    case MapSeason::summerSolstice: return 3.455751918948773;
    case MapSeason::none: break;
    }
    return 0.0;
}

double SeasonalShadow::noonElevation(double latitudeDegrees, MapSeason season)
{
    const double phi = latitudeDegrees * pi / 180.0;
    const double delta = declination(season) * pi / 180.0;
    // The sine of the elevation when the sun crosses the meridian, equal to cos(phi - delta).
    // Rounding could push it just past 1, where asin gives NaN, hence the clamp.
    const double s = std::clamp(std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta), -1.0, 1.0);
    // At latitude 50 in winter the elevation is 16.56 degrees, or 0.289, and stays. At latitude 60
    // it is 6.56 degrees, or 0.114, and is raised to 0.15.
    return std::clamp(std::asin(s), 0.15, 1.5);
}

double SeasonalShadow::strength(const Plant &plant, MapSeason season)
{
    // This comes before the tolerance, so a plant that is not evergreen casts a faint winter
    // shadow whatever its rating.
    if (season == MapSeason::winterSolstice && !plant.evergreen())
        return 0.05;
    switch (plant.shadowtolerance()) {
    case 1: return 0.3;
    case 2: return 0.5;
    case 3: return 0.7;
    case 4: return 0.9;
    // A rating outside 1 to 4 counts like 2.
    default: return 0.5;
    }
}

double SeasonalShadow::lengthShape(MapSeason season, double x)
{
    // The bell is 1 at the middle and falls evenly to both sides; a larger width makes it
    // narrower. In winter the factor is 1.8 at x = 0.5 and about 0.51 at the edges.
    const auto bell = [x](double width) {
        const double t = (x - 0.5) * width;
        return std::exp(-t * t);
    };
    switch (season) {
    case MapSeason::winterSolstice: return 1.5 * bell(2.8) + 0.3;
    case MapSeason::equinox: return bell(2.0) + 0.5;
    case MapSeason::summerSolstice: return 1.5 * bell(1.5) + 0.7;
    case MapSeason::none: break;
    }
    return 0.0;
}

ShadowFan SeasonalShadow::buildShadow(const GardenPlant &plant, const domain::GeoPoint &point, MapSeason season,
                                      double crownPixels, int currentYear)
{
    const double metres = crownMetres(plant);
    // The crown gives the map scale: 40 pixels for a crown of 4 metres are 10 pixels per metre.
    const double pixelsPerMetre = crownPixels / metres;
    const int age = int(plant.gpAge(currentYear).value_or(1));
    const auto &height = plant.fields().height;
    // A stored height wins; the age matters just for the estimate, where an unknown one counts as
    // 1.
    const double heightMetres = height ? height->toDouble()
                                       : domain::GrowthModel::estimatedHeightFromGP(age, plant.plant(), metres);
    const double h = heightMetres * pixelsPerMetre;
    const double e = noonElevation(point.latitude, season);
    // With 10 pixels per metre, a plant of 6 metres gives h = 60; at latitude 50 in winter that is
    // 60 / 0.297 * 1.5, about 303 pixels.
    return {h * (1.0 / std::tan(e)) * 1.5, crownPixels, strength(plant.plant(), season), season};
}

double SeasonalShadow::reach(const ShadowFan &fan)
{
    double most = 0.0;
    // Both ends are included, and i = 30 hits the peak at x = 0.5 exactly.
    for (int i = 0; i <= slices; ++i)
        most = std::max(most, lengthShape(fan.season, double(i) / slices));
    // Never less than the crown's radius, even for a fan of length 0.
    return std::max(most * fan.length, fan.crownDiameter / 2.0);
}

void SeasonalShadow::paint(QPainter &painter, QSizeF size, const ShadowFan &fan)
{
    const double a = opening(fan.season);
    if (a <= 0.0 || fan.length <= 0.0)
        return;
    const QPointF c(size.width() / 2.0, size.height() / 2.0);
    // The fan is centred on -pi / 2, which points up because y grows downwards: in winter it runs
    // from -120 to -60 degrees.
    const double start = -pi / 2.0 - a / 2.0;
    const double d = fan.crownDiameter;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < slices; ++i) {
        const double x0 = double(i) / slices, x1 = double(i + 1) / slices;
        // Darkness is the mean of the slice's two edges, near 1 in the middle and 0 at the fan's
        // sides. The first slice has about 0.025, which at strength 0.3 gives 0.007 and is skipped
        // below.
        const double o = std::clamp(((1.0 - std::pow(std::abs(2 * x0 - 1), 1.5)) + (1.0 - std::pow(std::abs(2 * x1 - 1), 1.5))) / 2.0,
                                    0.0, 1.0)
                         * fan.strength;
        if (o <= 0.01)
            continue;
        const double a0 = a * x0 + start, a1 = a * x1 + start;
        const QPointF rim0 = c + QPointF(std::cos(a0), std::sin(a0)) * lengthShape(fan.season, x0) * fan.length;
        const QPointF rim1 = c + QPointF(std::cos(a1), std::sin(a1)) * lengthShape(fan.season, x1) * fan.length;
        QPainterPath slice;
        // Every slice starts from the full crown width, not from a point, so slices overlap near
        // the crown and their darkness adds up there.
        slice.moveTo(c.x() - d / 2.0, c.y());
        slice.lineTo(rim0);
        slice.lineTo(rim1);
        slice.lineTo(c.x() + d / 2.0, c.y());
        slice.closeSubpath();
        // The gradient is clear from fan.length outwards, so the parts of the outline with a
        // factor above 1 do not show.
        QRadialGradient gradient(c, fan.length);
        gradient.setColorAt(0.0, QColor(0, 0, 0, int(std::lround(o * 0.9 * 255))));
        gradient.setColorAt(0.05, QColor(0, 0, 0, int(std::lround(o * 0.5 * 255))));
        gradient.setColorAt(0.1, QColor(0, 0, 0, int(std::lround(o * 0.1 * 255))));
        gradient.setColorAt(1.0, QColor(0, 0, 0, 0));
        painter.fillPath(slice, gradient);
    }
}

} // namespace hortana::presentation
