// The noon shadow a plant casts on one of three days of the year: a fan of dark
// wedges opening upwards from the crown, its length from the plant's height and
// the sun's elevation, its darkness from the plant.
#pragma once

#include "domain/garden/garden_plant.h"
#include "domain/geo/geo_point.h"

#include <QSizeF>
#include <QString>

class QPainter;

namespace hortana::presentation {

enum class MapSeason { winterSolstice, equinox, summerSolstice, none };

[[nodiscard]] const QList<MapSeason> &allMapSeasons();
[[nodiscard]] QString mapSeasonName(MapSeason season);
// "tSHADOW_WINTER", "tSHADOW_EQUINOX", "tSHADOW_SUMMER", "tSHADOW_NONE".
[[nodiscard]] QString shadowModeTextKey(MapSeason season);

struct ShadowFan
{
    // Shadow length L and crown diameter d in pixels.
    double length = 0.0;
    double crownDiameter = 0.0;
    double strength = 0.0;
    MapSeason season = MapSeason::none;
    friend bool operator==(const ShadowFan &, const ShadowFan &) = default;
    friend size_t qHash(const ShadowFan &fan, size_t seed = 0)
    {
        return qHashMulti(seed, fan.length, fan.crownDiameter, fan.strength, int(fan.season));
    }
};

class SeasonalShadow final
{
public:
    // The shadow of `plant` at `point` whose crown is `crownPixels` wide at the current zoom.
    [[nodiscard]] static ShadowFan buildShadow(const domain::GardenPlant &plant, const domain::GeoPoint &point,
                                               MapSeason season, double crownPixels, int currentYear);
    // The noon sun's elevation in radians, clamped to [0.15, 1.5] so shadows stay finite.
    [[nodiscard]] static double noonElevation(double latitudeDegrees, MapSeason season);
    [[nodiscard]] static double strength(const domain::Plant &plant, MapSeason season);
    // Length factor of the fan's outline at x in [0, 1] across the fan.
    [[nodiscard]] static double lengthShape(MapSeason season, double x);
    [[nodiscard]] static double declination(MapSeason season);
    [[nodiscard]] static double opening(MapSeason season);
    // How far from the centre the fan reaches at most, in pixels.
    [[nodiscard]] static double reach(const ShadowFan &fan);
    // Paints the fan around the centre of a box of `size`, without clipping.
    static void paint(QPainter &painter, QSizeF size, const ShadowFan &fan);
};

} // namespace hortana::presentation
