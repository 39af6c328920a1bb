// The wetness picture of the ground in view: where water collects (blue) and
// where the ground runs dry (yellow to orange), from the topographic position
// (curvature), the topographic wetness index (twi) or the mean of both. Pure
// functions, run on a worker thread by the wetness overlay.
#pragma once

#include "services/map/terrain/contour_lines.h"

#include <QByteArray>
#include <QImage>

#include <optional>

namespace hortana::services {

enum class WetnessMethod { curvature, twi, combined };

// "WetnessMethod.curvature", "WetnessMethod.twi", "WetnessMethod.combined".
[[nodiscard]] QString wetnessMethodText(WetnessMethod method);

struct WetnessRgb
{
    int red = 0;
    int green = 0;
    int blue = 0;

    friend bool operator==(const WetnessRgb &, const WetnessRgb &) = default;
};

// The colour of a wetness value from −1 (dry) to 1 (wet).
[[nodiscard]] WetnessRgb wetnessRamp(double value);
// The pixel of a value: transparent when empty (NaN), else the ramp's colour
// with alpha round(|v|·145 + 90). Not premultiplied.
[[nodiscard]] QRgb wetnessPixel(double value);

// Four passes of the 5 × 5 mean of the non-empty cells.
[[nodiscard]] HeightGrid smoothHeights(const HeightGrid &heights);

// Cell sizes in metres of a grid over `bounds`.
struct WetnessCells
{
    double dx = 0.0;
    double dy = 0.0;
    // (dx + dy) / 2, the step of the flow directions.
    double cell = 0.0;
};
[[nodiscard]] WetnessCells wetnessCells(const domain::LatLngBounds &bounds, int grid);

// Rise over run of the inner cells whose four straight neighbours have heights; NaN elsewhere.
[[nodiscard]] HeightGrid slopeGrid(const HeightGrid &smoothed, const WetnessCells &cells);
// Topographic position: positive in hollows, negative on crests, within −1 … 1;
// empty everywhere when the ground is flat.
[[nodiscard]] HeightGrid computeTpiW(const HeightGrid &smoothed, const HeightGrid &slopes);
// How many cells drain through each cell along the steepest descent (D8; on
// equal drops the earlier of N, S, W, E, NW, NE, SW, SE).
[[nodiscard]] std::vector<double> flowAccumulation(const HeightGrid &smoothed, double cell);
// The wetness index scaled around its median to −1 … 1; the border ring stays empty.
[[nodiscard]] HeightGrid computeTwiW(const HeightGrid &smoothed, const HeightGrid &slopes,
                                     const WetnessCells &cells);

struct WetnessInput
{
    domain::LatLngBounds bounds;
    int tileZoom = 0;
    int grid = 96;
    WetnessMethod method = WetnessMethod::curvature;
    QList<TerrainTile> tiles;
};

struct WetnessPicture
{
    QImage image;
    QByteArray png;
};

// The grid × grid picture of the input, or none when no tile decodes or the
// view has no extent.
[[nodiscard]] std::optional<WetnessPicture> computeWetnessPng(const WetnessInput &input);

} // namespace hortana::services
