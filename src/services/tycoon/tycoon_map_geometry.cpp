/*
 * Turns points into tiles and anchors, and builds the view matrix of the zoomable map, without any
 * state of its own. A point of the square goes back through the inverse view to a map point before
 * it can be split into tiles. The matrix helpers return a new view, and since zooming and panning
 * do not look at the map's edges, the bounds step has to come after them.
 */
#include "services/tycoon/tycoon_map_geometry.h"

#include "application/tycoon/tycoon_game_cubit.h"
#include "domain/plant/growth_model.h"
#include "domain/tycoon/tycoon_rules.h"

#include <algorithm>
#include <cmath>

namespace hortana::services {

using domain::tycoon::kHouseSize;
using domain::tycoon::kMapSize;
using domain::tycoon::TileCoord;
using domain::tycoon::TycoonPhase;

TileCoord TycoonMapGeometry::tileAt(QPointF mapPoint, double side)
{
    const double tile = side / kMapSize;
    // Floor, not a bare cast: a cast cuts towards zero, so a point half a tile left of the map
    // would land on tile 0 instead of -1.
    return {static_cast<int>(std::floor(mapPoint.x() / tile)), static_cast<int>(std::floor(mapPoint.y() / tile))};
}

TileCoord TycoonMapGeometry::houseAnchorFor(TileCoord tapped)
{
    const int last = kMapSize - kHouseSize;
    return {std::clamp(tapped.x - 1, 0, last), std::clamp(tapped.y - 1, 0, last)};
}

TileCoord TycoonMapGeometry::plantAnchorFor(TileCoord tapped, int footprint)
{
    const int last = kMapSize - footprint;
    // A footprint of 3 tapped at tile 50 starts at 49, one of 4 at 48; tapped at tile 0, both are
    // pushed back to 0. The footprint must not exceed the map size, because std::clamp needs an
    // upper bound of at least 0.
    return {std::clamp(tapped.x - footprint / 2, 0, last), std::clamp(tapped.y - footprint / 2, 0, last)};
}

std::optional<TileCoord> TycoonMapGeometry::hoverFor(TycoonPhase phase, QPointF mapPoint, double side,
                                                     std::optional<int> footprint)
{
    if (side <= 0)
        return std::nullopt;
    const TileCoord tile = tileAt(mapPoint, side);
    switch (phase) {
    case TycoonPhase::placingHouse:
        return houseAnchorFor(tile);
    case TycoonPhase::placingPlants:
        return plantAnchorFor(tile, footprint.value_or(1));
    default:
        return std::nullopt;
    }
}

TileCoord TycoonMapGeometry::miniMapTile(QPointF local, double miniSide)
{
    return {static_cast<int>(std::lround(local.x() / miniSide * kMapSize)),
            static_cast<int>(std::lround(local.y() / miniSide * kMapSize))};
}

std::optional<QPointF> TycoonMapGeometry::viewToMap(const QMatrix4x4 &view, QPointF viewPoint)
{
    bool invertible = false;
    const QMatrix4x4 inverse = view.inverted(&invertible);
    if (!invertible)
        return std::nullopt;
    return inverse.map(viewPoint);
}

std::optional<QRectF> TycoonMapGeometry::viewFrame(const QMatrix4x4 &view, double side, double miniSide)
{
    if (side <= 0)
        return std::nullopt;
    const std::optional<QPointF> topLeft = viewToMap(view, {0, 0});
    const std::optional<QPointF> bottomRight = viewToMap(view, {side, side});
    if (!topLeft || !bottomRight)
        return std::nullopt;
    // With side 800, scale 2 and no shift the corners map back to 0 and 400, so on a mini map of
    // 110 the frame spans 0..55.
    const double toMini = miniSide / side;
    return QRectF(*topLeft * toMini, *bottomRight * toMini).normalized();
}

double TycoonMapGeometry::scaleOf(const QMatrix4x4 &view)
{
    const double sx = std::hypot(view(0, 0), view(1, 0), view(2, 0));
    const double sy = std::hypot(view(0, 1), view(1, 1), view(2, 1));
    return std::max(sx, sy);
}

QMatrix4x4 TycoonMapGeometry::centredOn(double x, double y, double scale, double side)
{
    const double s = std::clamp(scale, kMinScale, kMaxScale);
    const double tile = side / kMapSize;
    QMatrix4x4 view;
    // Translating before scaling puts a point p at s · p + shift. For side 800, tile 50 and scale
    // 2 the shift is 400 - 50.5 · 8 · 2 = -408.
    view.translate(float(side / 2 - (x + 0.5) * tile * s), float(side / 2 - (y + 0.5) * tile * s));
    view.scale(float(s), float(s));
    return view;
}

QMatrix4x4 TycoonMapGeometry::zoomedAbout(const QMatrix4x4 &view, double factor, QPointF viewPoint)
{
    const double current = scaleOf(view);
    if (current <= 0)
        return view;
    // The target is clamped before the step is derived: at scale 6 a factor of 2 stops at 8, so
    // the step is 8 / 6 and the point under `viewPoint` still stays put.
    const double target = std::clamp(factor * current, kMinScale, kMaxScale);
    const double step = target / current;
    QMatrix4x4 zoom;
    zoom.translate(float(viewPoint.x()), float(viewPoint.y()));
    zoom.scale(float(step), float(step));
    zoom.translate(float(-viewPoint.x()), float(-viewPoint.y()));
    return zoom * view;
}

QMatrix4x4 TycoonMapGeometry::pannedBy(const QMatrix4x4 &view, double dx, double dy)
{
    QMatrix4x4 shift;
    shift.translate(float(dx), float(dy));
    // Multiplied on the left, the shift acts after the view's scaling, so dx and dy are not
    // magnified by the zoom.
    return shift * view;
}

QMatrix4x4 TycoonMapGeometry::keptInBounds(const QMatrix4x4 &view, double side)
{
    if (side <= 0)
        return view;
    const double s = scaleOf(view);
    const double margin = kBoundaryMargin * s;
    const auto kept = [&](double shift) {
        // The square must stay inside the map grown by its margin.
        const double lowest = side - (side * s + margin);
        // For side 800 at scale 2 the shift may run from -880 to 80. At scale 0.6 the bounds cross
        // (296 and 24), which std::clamp does not allow; their middle, 160, centres the map of
        // 480.
        const double highest = margin;
        if (lowest > highest)
            return (lowest + highest) / 2;
        return std::clamp(shift, lowest, highest);
    };
    QMatrix4x4 result = view;
    result(0, 3) = float(kept(view(0, 3)));
    result(1, 3) = float(kept(view(1, 3)));
    return result;
}

std::optional<int> TycoonMapGeometry::currentFootprint(const application::TycoonGameState &state)
{
    const std::optional<domain::Plant> plant = state.currentPlantToPlace();
    if (!plant)
        return std::nullopt;
    return domain::tycoon::footprintSizeAt(domain::tycoon::tycoonGrowthOf(*plant),
                                              application::TycoonGameCubit::kPlayerPlantAge);
}

int TycoonMapGeometry::largestFootprintForWidth(double width)
{
    return domain::tycoon::footprintSizeForWidth(width, 20);
}

std::optional<int> TycoonMapGeometry::largestFootprint(const application::TycoonGameState &state)
{
    const std::optional<domain::Plant> plant = state.currentPlantToPlace();
    if (!plant)
        return std::nullopt;
    const domain::GrowthParams params = domain::tycoon::tycoonGrowthOf(*plant);
    return largestFootprintForWidth(domain::GrowthModel::widthAtAge(static_cast<int>(plant->age_max()), params));
}

bool TycoonMapGeometry::hoverValid(const application::TycoonGameState &state)
{
    if (!state.hoverTile || !state.game || !state.terrain)
        return false;
    if (state.phase != TycoonPhase::placingHouse)
        return true;
    const domain::tycoon::PlaceHouse placeHouse;
    // A trial placement: only the kind of result counts, and the game it yields is dropped.
    const auto placed = placeHouse.call(
        {.game = *state.game, .terrain = *state.terrain, .anchorX = state.hoverTile->x, .anchorY = state.hoverTile->y});
    return std::holds_alternative<domain::tycoon::TycoonOk<domain::tycoon::TycoonGame>>(placed);
}

} // namespace hortana::services
