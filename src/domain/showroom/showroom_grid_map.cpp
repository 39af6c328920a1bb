// The showroom board's geometry.
#include "domain/showroom/showroom_grid_map.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hortana::domain {

namespace {

// The board's tilt away from the viewer, in radians.
constexpr double boardTilt = 0.85;
constexpr std::array<double, 6> treeHeights{2.0, 2.9, 4.0, 5.2, 6.6, 8.0};
constexpr std::array<double, 6> treeWidths{1.0, 1.4, 2.0, 2.6, 3.4, 4.2};

bool within(int value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

ShowroomCell ShowroomGridMap::layerForCell(int r, int c)
{
    if (within(r, 3, 4) && within(c, 3, 4))
        return {u"tree"_qs, 0};
    if (within(r, 2, 5) && within(c, 2, 5)) {
        const int slot = r == 2 ? c - 2 : c == 5 ? r + 1 : r == 5 ? 11 - c : 14 - r;
        return {u"shrub"_qs, slot};
    }
    if (within(r, 1, 6) && within(c, 1, 6)) {
        const int slot = r == 1 ? c - 1 : c == 6 ? r + 4 : r == 6 ? 16 - c : 21 - r;
        return {u"perennial"_qs, slot};
    }
    const int slot = r == 0 ? c : c == 7 ? r + 7 : r == 7 ? 21 - c : 28 - r;
    return {u"ground_cover"_qs, slot};
}

ShowroomBoardPosition ShowroomGridMap::rotate(int row, int column, int quarterTurns)
{
    ShowroomBoardPosition at{row, column};
    for (int turn = 0; turn < ((quarterTurns % 4) + 4) % 4; ++turn)
        at = {at.column, boardSize - 1 - at.row};
    return at;
}

bool ShowroomGridMap::isUnlocked(const ShowroomSnapshot &snapshot, const QString &layerKey)
{
    return std::any_of(snapshot.layers.cbegin(), snapshot.layers.cend(),
                       [&](const ShowroomLayer &layer) { return layer.layerKey == layerKey && layer.unlocked; });
}

int ShowroomGridMap::visibleExtent(const ShowroomSnapshot &snapshot)
{
    int extent = 2;
    for (const ShowroomLayer &layer : snapshot.layers) {
        if (!layer.unlocked)
            continue;
        if (layer.layerKey == u"shrub")
            extent = std::max(extent, 4);
        else if (layer.layerKey == u"perennial")
            extent = std::max(extent, 6);
        else if (layer.layerKey == u"ground_cover")
            extent = std::max(extent, 8);
    }
    return extent;
}

ShowroomBoardPosition ShowroomGridMap::boardCellAt(int i, int j, int extent, int quarterTurns)
{
    const int offset = (boardSize - extent) / 2;
    return rotate(i + offset, j + offset, quarterTurns);
}

int ShowroomGridMap::drawnStage(qint64 stage)
{
    return int(std::clamp<qint64>(stage, 0, highestDrawnStage));
}

double ShowroomGridMap::treeHeight(qint64 stage)
{
    return treeHeights[std::size_t(drawnStage(stage))];
}

double ShowroomGridMap::treeWidth(qint64 stage)
{
    return treeWidths[std::size_t(drawnStage(stage))];
}

double ShowroomGridMap::cellSize(double width, double height, int extent, qint64 stage)
{
    const double n = std::max(extent, 1);
    const double fitWidth = 0.9 * width / n;
    const double fitDepth = 0.62 * height / (std::cos(boardTilt) * n);
    const double fitTree = 0.5 * height / treeHeight(stage);
    const double cell = std::min({fitWidth, fitDepth, fitTree});
    // A window not yet laid out (0 or NaN) still gets the smallest board.
    if (!(cell >= 18.0))
        return 18.0;
    return std::min(cell, 320.0);
}

QStringList ShowroomGridMap::treePicturePaths(qint64 stage, const std::optional<QString> &treeType)
{
    const QString s = QString::number(drawnStage(stage));
    QStringList paths;
    if (treeType == u"apple")
        paths.append(u"assets/images/models/appletree_800.png"_qs);
    if (treeType) {
        paths.append(u"assets/showroom/tree/%1_stage_%2.png"_qs.arg(*treeType, s));
        paths.append(u"assets/showroom/tree/%1.png"_qs.arg(*treeType));
    }
    paths.append(u"assets/showroom/tree/tree_stage_%1.png"_qs.arg(s));
    return paths;
}

quint32 ShowroomGridMap::trunkColour(const std::optional<QString> &trunkSkin)
{
    if (trunkSkin == u"trunk_birch")
        return 0xFFE8E6DC;
    if (trunkSkin == u"trunk_olive")
        return 0xFF5C7A4A;
    if (trunkSkin == u"trunk_mystic")
        return 0xFF8B4FE0;
    return 0xFF6E4824;
}

} // namespace hortana::domain
