// Contour lines of the ground in view: the level spacing, the sampled height
// grid, marching squares and the level colours. Pure functions, run on a
// worker thread by the contour overlay.
#pragma once

#include "services/map/terrain/terrain_tile_cover.h"

#include <QColor>
#include <QList>

#include <array>
#include <optional>
#include <vector>

namespace hortana::services {

class TerrainHeights;

enum class ContourLevelMode { fixedCount, fixedInterval };

// "ContourLevelMode.fixedCount", "ContourLevelMode.fixedInterval".
[[nodiscard]] QString contourLevelModeText(ContourLevelMode mode);

// The height step in metres for a (fractional) map zoom: 1 from 18, 3 from 16,
// 5 from 14, else 10.
[[nodiscard]] double contourIntervalForZoom(double zoom);

// The level's colour for a fraction 0 … 1 of the height range: blue at the
// lowest, through green and yellow, red at the highest.
[[nodiscard]] QColor contourColorForFraction(double fraction);

// Heights of rows × cols points, row 0 at the north, column 0 at the west; NaN
// where a sample has no height.
struct HeightGrid
{
    int rows = 0;
    int cols = 0;
    std::vector<double> values;

    [[nodiscard]] double at(int row, int col) const { return values[std::size_t(row) * cols + col]; }
};

// One piece of a contour line: latitude 1, longitude 1, latitude 2, longitude 2.
using ContourSegment = std::array<double, 4>;

struct ContourLine
{
    int index = 0;
    double level = 0.0;
    QList<ContourSegment> segments;
};

// The placement of a grid on the ground: its northern and western edge and the
// degrees between two rows (dy) and two columns (dx).
struct GridPlacement
{
    double north = 0.0;
    double west = 0.0;
    double dy = 0.0;
    double dx = 0.0;
};

// The levels between `lowest` and `highest`: `count` evenly spread strictly
// inside, or (interval above 0) the multiples of `interval` from the first at
// or above `lowest` while below `highest`, at most 60.
[[nodiscard]] QList<double> contourLevels(double lowest, double highest, ContourLevelMode mode, int count,
                                          double interval);

// Marching squares over `grid` for `level`; a corner equal to the level counts
// as above it, cells with an empty corner are skipped, and the saddles give
// their fixed pairs (5: left–top and bottom–right; 10: left–bottom and top–right).
[[nodiscard]] QList<ContourSegment> traceContourLevel(const HeightGrid &grid, double level,
                                                     const GridPlacement &placement);

// A level's pieces chained end to end into lines, each from one end to the other, a ring
// closed by its first point again. A line drawn whole joins at its corners where pieces
// drawn one by one would each need two caps: a hilly view has thousands of pieces.
// Pieces meet only where their ends are the same point.
[[nodiscard]] QList<QList<domain::LatLng>> joinContourSegments(const QList<ContourSegment> &segments);

struct ContourInput
{
    domain::LatLngBounds bounds;
    int tileZoom = 0;
    int rows = 64;
    int cols = 64;
    ContourLevelMode mode = ContourLevelMode::fixedCount;
    int levelCount = 7;
    double interval = 10.0;
    QList<TerrainTile> tiles;
};

struct ContourResult
{
    std::optional<double> lowest;
    std::optional<double> highest;
    // One entry per level, in level order, also for levels without segments.
    QList<ContourLine> lines;
    QList<double> levels;
};

// Samples the grid over the tiles and traces every level. No decodable tile:
// no heights; under 0.05 m of range: the heights without levels.
[[nodiscard]] ContourResult computeContours(const ContourInput &input);
// The sampled grid alone (for the tests and the bench).
[[nodiscard]] HeightGrid sampleHeightGrid(const TerrainHeights &heights, const domain::LatLngBounds &bounds,
                                          int rows, int cols);

} // namespace hortana::services
