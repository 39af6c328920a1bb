// The wetness grids and their colours.
#include "services/map/terrain/wetness_map.h"

#include "services/map/terrain/terrain_heights.h"

#include <QBuffer>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>

namespace hortana::services {

namespace {

// NaN is unequal even to itself, so every test for an empty cell has to go through std::isnan.
constexpr double emptyCell = std::numeric_limits<double>::quiet_NaN();
constexpr double metresPerDegree = 111320.0;

// Same shape with every cell empty: the computations below start from it and write only the cells
// they can work out, so a skipped cell stays empty.
HeightGrid emptyLike(const HeightGrid &grid)
{
    return {grid.rows, grid.cols, std::vector<double>(grid.values.size(), emptyCell)};
}

// The stops must descend in value without repeats: wetnessRamp looks for the pair around a value
// and divides by their difference.
struct RampStop
{
    double value;
    WetnessRgb rgb;
};

// From wet to dry.
constexpr std::array<RampStop, 6> rampStops{{{1.0, {15, 45, 175}},
                                             {0.45, {0, 195, 200}},
                                             {0.0, {150, 215, 120}},
                                             {-0.2, {240, 225, 75}},
                                             {-0.55, {245, 150, 30}},
                                             {-1.0, {215, 80, 0}}}};

// Element `index` of the ascending values, the index limited to the last.
double ranked(const std::vector<double> &sorted, std::size_t index)
{
    // Needs at least one value, since size() − 1 wraps round on an empty vector; both callers
    // return before this when they have none.
    return sorted[std::min(index, sorted.size() - 1)];
}

} // namespace

QString wetnessMethodText(WetnessMethod method)
{
    switch (method) {
    case WetnessMethod::twi:
        return u"WetnessMethod.twi"_qs;
    case WetnessMethod::combined:
        return u"WetnessMethod.combined"_qs;
    case WetnessMethod::curvature:
        break;
    }
    return u"WetnessMethod.curvature"_qs;
}

WetnessRgb wetnessRamp(double value)
{
    const double v = std::isfinite(value) ? std::clamp(value, -1.0, 1.0) : 0.0;
    for (std::size_t k = 0; k + 1 < rampStops.size(); ++k) {
        const RampStop &upper = rampStops[k], &lower = rampStops[k + 1];
        if (lower.value <= v && v <= upper.value) {
            // The fraction of the way from the wetter stop down to the drier one. For −0.1,
            // between 0.0 and −0.2, it is 0.5 and the colour is (195, 220, 98).
            const double f = (upper.value - v) / (upper.value - lower.value);
            const auto channel = [f](int up, int low) { return int(std::lround(up + (low - up) * f)); };
            return {channel(upper.rgb.red, lower.rgb.red), channel(upper.rgb.green, lower.rgb.green),
                    channel(upper.rgb.blue, lower.rgb.blue)};
        }
    }
    return rampStops.back().rgb;
}

QRgb wetnessPixel(double value)
{
    if (std::isnan(value))
        return qRgba(0, 0, 0, 0);
    const WetnessRgb rgb = wetnessRamp(value);
    // Neutral ground keeps an alpha of 90 and both extremes reach 235, so the picture never hides
    // the map completely.
    const int alpha = int(std::lround(std::abs(std::clamp(value, -1.0, 1.0)) * 145.0 + 90.0));
    return qRgba(rgb.red, rgb.green, rgb.blue, alpha);
}

HeightGrid smoothHeights(const HeightGrid &heights)
{
    HeightGrid current = heights;
    for (int pass = 0; pass < 4; ++pass) {
        // Each pass writes into a fresh grid, so a mean never mixes in values already smoothed in
        // the same pass.
        HeightGrid next = emptyLike(current);
        for (int i = 0; i < current.rows; ++i) {
            for (int j = 0; j < current.cols; ++j) {
                double sum = 0.0;
                int count = 0;
                for (int r = std::max(0, i - 2); r <= std::min(current.rows - 1, i + 2); ++r) {
                    for (int c = std::max(0, j - 2); c <= std::min(current.cols - 1, j + 2); ++c) {
                        const double h = current.at(r, c);
                        if (!std::isnan(h)) {
                            sum += h;
                            ++count;
                        }
                    }
                }
                // An empty cell with any height in its window is filled too, so gaps shrink by up
                // to two cells a pass. At the border the window is cut: a corner averages at most
                // 9 cells.
                if (count > 0)
                    next.values[std::size_t(i) * current.cols + j] = sum / count;
            }
        }
        current = std::move(next);
    }
    return current;
}

WetnessCells wetnessCells(const domain::LatLngBounds &bounds, int grid)
{
    WetnessCells cells;
    // A grid has one step fewer than it has points: 96 rows over 0.095 degrees are 95 steps of
    // 111.32 m. A single point counts as one step to avoid dividing by zero.
    const double span = grid > 1 ? double(grid - 1) : 1.0;
    cells.dy = std::abs(bounds.north - bounds.south) * metresPerDegree / span;
    const double meanLatitude = (bounds.north + bounds.south) / 2.0 * std::numbers::pi / 180.0;
    // Degrees of longitude shrink with the cosine of the latitude: at 60 degrees a column step is
    // half as wide as a row step of the same angle.
    cells.dx = std::cos(meanLatitude) * metresPerDegree * std::abs(bounds.east - bounds.west) / span;
    cells.cell = (cells.dx + cells.dy) / 2.0;
    return cells;
}

HeightGrid slopeGrid(const HeightGrid &s, const WetnessCells &cells)
{
    HeightGrid slopes = emptyLike(s);
    for (int i = 1; i + 1 < s.rows; ++i) {
        for (int j = 1; j + 1 < s.cols; ++j) {
            const double e = s.at(i, j + 1), w = s.at(i, j - 1), n = s.at(i - 1, j), so = s.at(i + 1, j);
            if (std::isnan(e) || std::isnan(w) || std::isnan(n) || std::isnan(so))
                continue;
            // The neighbours lie two cells apart, hence twice the cell size: 6 m of difference
            // with 10 m cells is a slope of 0.3.
            const double gx = (e - w) / (2.0 * cells.dx);
            const double gy = (n - so) / (2.0 * cells.dy);
            const double slope = std::sqrt(gx * gx + gy * gy);
            // A view without width or height has no slope, rather than an infinite one.
            if (std::isfinite(slope))
                slopes.values[std::size_t(i) * s.cols + j] = slope;
        }
    }
    return slopes;
}

HeightGrid computeTpiW(const HeightGrid &s, const HeightGrid &slopes)
{
    HeightGrid tpi = emptyLike(s);
    // A fifth of the longer side, at least 3 cells: 19 for a 96 × 96 grid.
    const int radius = std::max(3, int(std::lround(std::max(s.rows, s.cols) / 5.0)));
    std::vector<double> raw(s.values.size(), emptyCell);
    std::vector<double> magnitudes;
    magnitudes.reserve(s.values.size());
    for (int i = 0; i < s.rows; ++i) {
        for (int j = 0; j < s.cols; ++j) {
            const double own = s.at(i, j);
            if (std::isnan(own))
                continue;
            double sum = 0.0;
            int count = 0;
            // Every second row and column is enough for the mean: radius 19 reads at most 400
            // cells instead of 1521. With an odd radius the offsets skip 0, so the cell itself is
            // not among them and the count can be zero.
            for (int dr = -radius; dr <= radius; dr += 2) {
                const int r = i + dr;
                if (r < 0 || r >= s.rows)
                    continue;
                for (int dc = -radius; dc <= radius; dc += 2) {
                    const int c = j + dc;
                    if (c < 0 || c >= s.cols)
                        continue;
                    const double h = s.at(r, c);
                    if (!std::isnan(h)) {
                        sum += h;
                        ++count;
                    }
                }
            }
            if (count == 0)
                continue;
            const double value = own - sum / count;
            raw[std::size_t(i) * s.cols + j] = value;
            magnitudes.push_back(std::abs(value));
        }
    }
    if (magnitudes.empty())
        return tpi;
    std::sort(magnitudes.begin(), magnitudes.end());
    // Scaling by the 90th percentile instead of the maximum keeps a few extreme cells from washing
    // out the rest; what lies beyond it is clamped below.
    const double p90 = ranked(magnitudes, std::size_t(std::floor(0.9 * double(magnitudes.size()))));
    if (!(p90 > 0.0))
        return tpi;
    for (std::size_t k = 0; k < raw.size(); ++k) {
        if (std::isnan(raw[k]))
            continue;
        const double slope = slopes.values[k];
        const double f = std::isnan(slope) ? 0.0 : std::clamp(slope / 0.3, 0.0, 1.0);
        // The sign turns, so ground below its surroundings becomes positive. Slope strengthens the
        // value by up to 60 percent, reached at 0.3; a cell without slope gets no boost. With a
        // raw value of −1 m, a p90 of 2 m and a slope of 0.15 the result is 0.5 × 1.3 = 0.65.
        tpi.values[k] = std::clamp(-raw[k] / p90 * (1.0 + 0.6 * f), -1.0, 1.0);
    }
    return tpi;
}

std::vector<double> flowAccumulation(const HeightGrid &s, double cell)
{
    // Every cell starts with 1 for itself; empty cells keep that 1, as they neither give nor
    // receive flow.
    std::vector<double> accumulation(s.values.size(), 1.0);
    std::vector<int> order;
    order.reserve(s.values.size());
    for (int k = 0; k < int(s.values.size()); ++k) {
        if (!std::isnan(s.values[std::size_t(k)]))
            order.push_back(k);
    }
    // Highest first; equal heights keep the grid order, so a run is repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&s](int a, int b) { return s.values[std::size_t(a)] > s.values[std::size_t(b)]; });
    struct Step
    {
        int dr;
        int dc;
        double distance;
    };
    const double diagonal = cell * 1.41421356;
    const std::array<Step, 8> steps{{{-1, 0, cell},
                                     {1, 0, cell},
                                     {0, -1, cell},
                                     {0, 1, cell},
                                     {-1, -1, diagonal},
                                     {-1, 1, diagonal},
                                     {1, -1, diagonal},
                                     {1, 1, diagonal}}};
    // A receiver is strictly lower than its giver and so comes later in the order. Each total is
    // therefore complete when it is passed on: heights 3, 2, 1 in a row end with 1, 2, 3. Any
    // other order would lose upstream cells.
    for (const int k : order) {
        const int i = k / s.cols, j = k % s.cols;
        const double own = s.values[std::size_t(k)];
        // Stays −1 in a pit or on level ground, where no neighbour is lower: the flow ends there.
        int receiver = -1;
        double steepest = 0.0;
        for (const Step &step : steps) {
            const int r = i + step.dr, c = j + step.dc;
            if (r < 0 || r >= s.rows || c < 0 || c >= s.cols)
                continue;
            const double h = s.at(r, c);
            if (std::isnan(h))
                continue;
            // Drop per metre, not plain drop: with 10 m cells, 1.2 m straight down (0.12) beats
            // 1.5 m on the diagonal (about 0.106).
            const double drop = (own - h) / step.distance;
            // Strictly steeper only: on a tie the earlier direction keeps the flow.
            if (drop > steepest) {
                steepest = drop;
                receiver = r * s.cols + c;
            }
        }
        if (receiver >= 0)
            accumulation[std::size_t(receiver)] += accumulation[std::size_t(k)];
    }
    return accumulation;
}

HeightGrid computeTwiW(const HeightGrid &s, const HeightGrid &slopes, const WetnessCells &cells)
{
    HeightGrid twi = emptyLike(s);
    const std::vector<double> accumulation = flowAccumulation(s, cells.cell);
    std::vector<double> raw(s.values.size(), emptyCell);
    std::vector<double> values;
    for (int i = 1; i + 1 < s.rows; ++i) {
        for (int j = 1; j + 1 < s.cols; ++j) {
            const std::size_t k = std::size_t(i) * s.cols + j;
            const double slope = slopes.values[k];
            if (std::isnan(slope))
                continue;
            // Upslope area per metre of contour width.
            const double area = accumulation[k] * (cells.dy * cells.dx) / cells.dx;
            // The floor of 0.001 keeps level ground from dividing by zero. An area of 500 over a
            // slope of 0.05 gives ln 10000, about 9.21.
            const double value = std::log(area / std::max(slope, 0.001));
            if (!std::isfinite(value))
                continue;
            raw[k] = value;
            values.push_back(value);
        }
    }
    if (values.empty())
        return twi;
    std::sort(values.begin(), values.end());
    const std::size_t m = values.size();
    // The upper of the two middle values when the count is even.
    const double median = values[m / 2];
    const double p05 = ranked(values, std::size_t(std::floor(0.05 * double(m))));
    const double p95 = ranked(values, std::size_t(std::floor(0.95 * double(m))));
    for (std::size_t k = 0; k < raw.size(); ++k) {
        const double t = raw[k];
        if (std::isnan(t))
            continue;
        // Each side of the median has its own scale, so a skewed spread still uses the full range.
        // With p05 4, median 6 and p95 10, a value of 8 becomes 0.5 and 5 becomes −0.5. A side
        // without spread gives 0 instead of a division by zero.
        double scaled = 0.0;
        if (t >= median)
            scaled = p95 > median ? (t - median) / (p95 - median) : 0.0;
        else
            scaled = median > p05 ? -(median - t) / (median - p05) : 0.0;
        twi.values[k] = std::clamp(scaled, -1.0, 1.0);
    }
    return twi;
}

std::optional<WetnessPicture> computeWetnessPng(const WetnessInput &input)
{
    const int g = input.grid;
    const TerrainHeights heights(input.tileZoom, input.tiles);
    // Slopes need a neighbour on every side, so a grid under 3 × 3 has no inner cell.
    if (heights.isEmpty() || g < 3)
        return std::nullopt;
    // Slope, position and flow all read these same smoothed heights, so their cells correspond
    // index by index.
    const HeightGrid smoothed = smoothHeights(sampleHeightGrid(heights, input.bounds, g, g));
    const WetnessCells cells = wetnessCells(input.bounds, g);
    // Written as a negation so that a NaN cell size is refused along with zero; the flow divides
    // by this size.
    if (!(cells.cell > 0.0))
        return std::nullopt;
    const HeightGrid slopes = slopeGrid(smoothed, cells);
    const bool wantsTpi = input.method != WetnessMethod::twi;
    const bool wantsTwi = input.method != WetnessMethod::curvature;
    // The index the method does not ask for is an empty grid, so the merge below needs no case for
    // each method.
    const HeightGrid tpi = wantsTpi ? computeTpiW(smoothed, slopes) : emptyLike(smoothed);
    const HeightGrid twi = wantsTwi ? computeTwiW(smoothed, slopes, cells) : emptyLike(smoothed);

    QImage image(g, g, QImage::Format_ARGB32);
    for (int i = 0; i < g; ++i) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(i));
        for (int j = 0; j < g; ++j) {
            const double a = tpi.at(i, j), b = twi.at(i, j);
            // The combined method takes the mean only where both have a value. The border ring has
            // no wetness index and shows the position alone; level ground without a position shows
            // the index alone. With neither, the pixel is transparent.
            double v = emptyCell;
            if (!std::isnan(a) && !std::isnan(b))
                v = (a + b) / 2.0;
            else if (!std::isnan(a))
                v = a;
            else
                v = b;
            line[j] = wetnessPixel(v);
        }
    }
    WetnessPicture picture;
    // The buffer writes straight into the picture's own byte array, and the image is moved into
    // the picture only after it has been encoded.
    QBuffer buffer(&picture.png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    picture.image = std::move(image);
    return picture;
}

} // namespace hortana::services
