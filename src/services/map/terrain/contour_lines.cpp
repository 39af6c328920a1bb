// Contour levels, tracing and colours.
#include "services/map/terrain/contour_lines.h"

#include "services/map/terrain/terrain_heights.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace hortana::services {

namespace {

constexpr double noHeight = std::numeric_limits<double>::quiet_NaN();
constexpr int maxIntervalLevels = 60;
constexpr double flatRange = 0.05;

} // namespace

QString contourLevelModeText(ContourLevelMode mode)
{
    return mode == ContourLevelMode::fixedInterval ? u"ContourLevelMode.fixedInterval"_qs
                                                   : u"ContourLevelMode.fixedCount"_qs;
}

double contourIntervalForZoom(double zoom)
{
    if (zoom >= 18)
        return 1;
    if (zoom >= 16)
        return 3;
    if (zoom >= 14)
        return 5;
    return 10;
}

QColor contourColorForFraction(double fraction)
{
    const double t = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.5;
    return QColor::fromHsvF(float((1.0 - t) * 240.0 / 360.0), 0.85f, 0.95f, 1.0f);
}

QList<double> contourLevels(double lowest, double highest, ContourLevelMode mode, int count, double interval)
{
    QList<double> levels;
    if (mode == ContourLevelMode::fixedInterval && interval > 0) {
        const double first = std::ceil(lowest / interval) * interval;
        // Multiples counted, not summed: a long run of additions drifts off the whole metres.
        for (int k = 0; k < maxIntervalLevels; ++k) {
            const double level = first + k * interval;
            if (!(level < highest))
                break;
            levels.append(level);
        }
        return levels;
    }
    for (int k = 1; k <= count; ++k)
        levels.append(lowest + k * (highest - lowest) / (count + 1));
    return levels;
}

QList<ContourSegment> traceContourLevel(const HeightGrid &grid, double level, const GridPlacement &placement)
{
    QList<ContourSegment> segments;
    const double dy = placement.dy, dx = placement.dx;
    for (int r = 0; r + 1 < grid.rows; ++r) {
        for (int c = 0; c + 1 < grid.cols; ++c) {
            const double tl = grid.at(r, c), tr = grid.at(r, c + 1);
            const double br = grid.at(r + 1, c + 1), bl = grid.at(r + 1, c);
            if (std::isnan(tl) || std::isnan(tr) || std::isnan(br) || std::isnan(bl))
                continue;
            const int code = (tl >= level ? 8 : 0) | (tr >= level ? 4 : 0) | (br >= level ? 2 : 0) |
                             (bl >= level ? 1 : 0);
            if (code == 0 || code == 15)
                continue;
            // Each edge's point is computed from the edge alone, the same in both cells
            // that share it, so neighbouring pieces end in exactly the same point.
            const double latR = placement.north - r * dy, latBelow = placement.north - (r + 1) * dy;
            const double lonC = placement.west + c * dx, lonRight = placement.west + (c + 1) * dx;
            using Point = std::array<double, 2>;
            const auto top = [&] { return Point{latR, lonC + (level - tl) / (tr - tl) * dx}; };
            const auto bottom = [&] { return Point{latBelow, lonC + (level - bl) / (br - bl) * dx}; };
            const auto left = [&] { return Point{latR - (level - tl) / (bl - tl) * dy, lonC}; };
            const auto right = [&] { return Point{latR - (level - tr) / (br - tr) * dy, lonRight}; };
            const auto seg = [&segments](Point a, Point b) { segments.append({a[0], a[1], b[0], b[1]}); };
            switch (code) {
            case 1:
            case 14:
                seg(left(), bottom());
                break;
            case 2:
            case 13:
                seg(bottom(), right());
                break;
            case 3:
            case 12:
                seg(left(), right());
                break;
            case 4:
            case 11:
                seg(top(), right());
                break;
            case 5:
                seg(left(), top());
                seg(bottom(), right());
                break;
            case 6:
            case 9:
                seg(top(), bottom());
                break;
            case 7:
            case 8:
                seg(left(), top());
                break;
            case 10:
                seg(left(), bottom());
                seg(top(), right());
                break;
            default:
                break;
            }
        }
    }
    return segments;
}

QList<QList<domain::LatLng>> joinContourSegments(const QList<ContourSegment> &segments)
{
    using Point = std::pair<double, double>;
    struct End
    {
        qsizetype segment;
        int side;
    };
    const auto point = [&segments](qsizetype segment, int side) {
        const ContourSegment &s = segments[segment];
        return side == 0 ? Point{s[0], s[1]} : Point{s[2], s[3]};
    };
    // Every piece's two ends by their point; most points are the end of two pieces,
    // a corner of the grid lying on the level of up to four.
    QHash<Point, QVarLengthArray<End, 2>> ends;
    ends.reserve(segments.size() * 2);
    for (qsizetype i = 0; i < segments.size(); ++i) {
        ends[point(i, 0)].append({i, 0});
        ends[point(i, 1)].append({i, 1});
    }
    std::vector<bool> used(std::size_t(segments.size()), false);
    // The far end of an unused piece that ends at `at`, marking it used.
    const auto next = [&](const Point &at) -> std::optional<Point> {
        for (const End &end : ends.value(at)) {
            if (used[std::size_t(end.segment)])
                continue;
            used[std::size_t(end.segment)] = true;
            return point(end.segment, 1 - end.side);
        }
        return std::nullopt;
    };
    QList<QList<domain::LatLng>> lines;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (used[std::size_t(i)])
            continue;
        used[std::size_t(i)] = true;
        std::vector<Point> forward{point(i, 1)};
        while (const std::optional<Point> p = next(forward.back()))
            forward.push_back(*p);
        std::vector<Point> backward{point(i, 0)};
        while (const std::optional<Point> p = next(backward.back()))
            backward.push_back(*p);
        QList<domain::LatLng> line;
        line.reserve(qsizetype(forward.size() + backward.size()));
        for (auto p = backward.rbegin(); p != backward.rend(); ++p)
            line.append({p->first, p->second});
        for (const Point &p : forward)
            line.append({p.first, p.second});
        lines.append(std::move(line));
    }
    return lines;
}

HeightGrid sampleHeightGrid(const TerrainHeights &heights, const domain::LatLngBounds &bounds, int rows, int cols)
{
    HeightGrid grid;
    grid.rows = rows;
    grid.cols = cols;
    grid.values.assign(std::size_t(rows) * std::size_t(cols), noHeight);
    const double rowSpan = rows > 1 ? double(rows - 1) : 1.0;
    const double colSpan = cols > 1 ? double(cols - 1) : 1.0;
    for (int i = 0; i < rows; ++i) {
        const double latitude = bounds.north - i / rowSpan * (bounds.north - bounds.south);
        for (int j = 0; j < cols; ++j) {
            const double longitude = bounds.west + j / colSpan * (bounds.east - bounds.west);
            if (const std::optional<double> h = heights.elevAt(latitude, longitude))
                grid.values[std::size_t(i) * cols + j] = *h;
        }
    }
    return grid;
}

ContourResult computeContours(const ContourInput &input)
{
    ContourResult result;
    const TerrainHeights heights(input.tileZoom, input.tiles);
    if (heights.isEmpty() || input.rows < 2 || input.cols < 2)
        return result;
    const HeightGrid grid = sampleHeightGrid(heights, input.bounds, input.rows, input.cols);
    for (const double h : grid.values) {
        if (std::isnan(h))
            continue;
        result.lowest = result.lowest ? std::min(*result.lowest, h) : h;
        result.highest = result.highest ? std::max(*result.highest, h) : h;
    }
    if (!result.lowest || !result.highest || std::abs(*result.highest - *result.lowest) < flatRange)
        return result;
    result.levels = contourLevels(*result.lowest, *result.highest, input.mode, input.levelCount, input.interval);
    const GridPlacement placement{input.bounds.north, input.bounds.west,
                                  (input.bounds.north - input.bounds.south) / (input.rows - 1),
                                  (input.bounds.east - input.bounds.west) / (input.cols - 1)};
    for (qsizetype li = 0; li < result.levels.size(); ++li)
        result.lines.append({int(li), result.levels[li], traceContourLevel(grid, result.levels[li], placement)});
    return result;
}

} // namespace hortana::services
