// The tile maths of the tycoon map's screen: which tile a point of the map square
// falls on, where a tap anchors the house or a plant, the mini map's tiles and its
// view frame, and the view matrix of the zoomable map (a point p of the map shows at
// matrix · p in the map square).
#pragma once

#include "application/tycoon/tycoon_game_state.h"
#include "domain/tycoon/tycoon_world.h"

#include <QMatrix4x4>
#include <QPointF>
#include <QRectF>

#include <optional>

namespace hortana::services {

class TycoonMapGeometry final
{
public:
    static constexpr double kMinScale = 0.6;
    static constexpr double kMaxScale = 8.0;
    // How far, in map pixels, the map may be pushed past the edges of its square.
    static constexpr double kBoundaryMargin = 40.0;
    static constexpr double kMiniMapSide = 110.0;

    // The tile under a point of a map of side `side`; outside the map it lies outside 0..99.
    [[nodiscard]] static domain::tycoon::TileCoord tileAt(QPointF mapPoint, double side);
    // The tapped tile is the house's second column and row, and the house always fits.
    [[nodiscard]] static domain::tycoon::TileCoord houseAnchorFor(domain::tycoon::TileCoord tapped);
    // The footprint of side `footprint` centred on the tapped tile, pushed inside the map.
    [[nodiscard]] static domain::tycoon::TileCoord plantAnchorFor(domain::tycoon::TileCoord tapped, int footprint);
    // The hover anchor a point of the map gives in `phase`; none in the phases without one.
    // `footprint` is the side of the plant to place (none: 1).
    [[nodiscard]] static std::optional<domain::tycoon::TileCoord>
    hoverFor(domain::tycoon::TycoonPhase phase, QPointF mapPoint, double side, std::optional<int> footprint);

    // The tile a tap on the mini map of side `miniSide` asks for: 0..100 on each axis.
    [[nodiscard]] static domain::tycoon::TileCoord miniMapTile(QPointF local, double miniSide = kMiniMapSide);
    // The part of the map the main view shows, in the mini map's pixels; none while the
    // main map has no side yet or the matrix cannot be inverted.
    [[nodiscard]] static std::optional<QRectF> viewFrame(const QMatrix4x4 &view, double side, double miniSide);

    // The map point shown at `viewPoint` of the map square; none for a matrix without inverse.
    [[nodiscard]] static std::optional<QPointF> viewToMap(const QMatrix4x4 &view, QPointF viewPoint);
    // The largest scale on an axis of the matrix.
    [[nodiscard]] static double scaleOf(const QMatrix4x4 &view);
    // The view that shows the centre of tile (x, y) in the middle of the square at `scale`
    // (clamped to the scale range).
    [[nodiscard]] static QMatrix4x4 centredOn(double x, double y, double scale, double side);
    // The view zoomed by `factor` (the result clamped to the scale range) about the point
    // `viewPoint` of the square, which keeps showing the same map point.
    [[nodiscard]] static QMatrix4x4 zoomedAbout(const QMatrix4x4 &view, double factor, QPointF viewPoint);
    // The view moved by (dx, dy) square pixels.
    [[nodiscard]] static QMatrix4x4 pannedBy(const QMatrix4x4 &view, double dx, double dy);
    // The view's shift kept so that the map with its margin covers the square; a map
    // smaller than the square is centred in it.
    [[nodiscard]] static QMatrix4x4 keptInBounds(const QMatrix4x4 &view, double side);

    // Side of the square the plant to place covers now (its width at age 3); none without one.
    [[nodiscard]] static std::optional<int> currentFootprint(const application::TycoonGameState &state);
    // Side of the square it may cover when grown (its width at its maximum age, 1..21).
    [[nodiscard]] static std::optional<int> largestFootprint(const application::TycoonGameState &state);
    [[nodiscard]] static int largestFootprintForWidth(double width);
    // Whether the hover may be confirmed: only the house is checked, plants are judged on drop.
    [[nodiscard]] static bool hoverValid(const application::TycoonGameState &state);
};

} // namespace hortana::services
