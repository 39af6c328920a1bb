// Where the showroom's layers and slots sit on its 8 × 8 board, how the board
// turns, how much of it a snapshot shows, how large a cell is drawn and which
// pictures and trunk colour the tree tries.
#pragma once

#include "domain/showroom/showroom_snapshot.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace hortana::domain {

struct ShowroomCell
{
    QString layerKey;
    int slotIndex = 0;
    bool operator==(const ShowroomCell &) const = default;
};

struct ShowroomBoardPosition
{
    int row = 0;
    int column = 0;
    bool operator==(const ShowroomBoardPosition &) const = default;
};

class ShowroomGridMap final
{
public:
    static constexpr int boardSize = 8;
    static constexpr int highestDrawnStage = 5;
    // The slots of the ring layers, one per ring cell.
    static constexpr int shrubSlots = 12;
    static constexpr int perennialSlots = 20;
    static constexpr int groundCoverSlots = 28;

    // The tree block, then the rings from the inside out; each ring's slots run clockwise
    // from its top-left corner.
    [[nodiscard]] static ShowroomCell layerForCell(int row, int column);
    // The board cell whose content shows at (row, column) after quarterTurns turns; each
    // turn moves the content a quarter counter-clockwise about the board's centre.
    [[nodiscard]] static ShowroomBoardPosition rotate(int row, int column, int quarterTurns);
    // Cells per side shown: 2 (the tree block), or as far as the outermost unlocked ring reaches.
    [[nodiscard]] static int visibleExtent(const ShowroomSnapshot &snapshot);
    // The board cell behind screen cell (i, j) of the centred extent × extent window.
    [[nodiscard]] static ShowroomBoardPosition boardCellAt(int i, int j, int extent, int quarterTurns);

    [[nodiscard]] static int drawnStage(qint64 stage);
    // In cells.
    [[nodiscard]] static double treeHeight(qint64 stage);
    [[nodiscard]] static double treeWidth(qint64 stage);
    // A cell's side for a component of width × height: the board fits the width, its tilted
    // depth fits the height and the tree fits half of it; never below 18 nor above 320.
    [[nodiscard]] static double cellSize(double width, double height, int extent, qint64 stage);

    // The tree's pictures in the order they are tried; after the last one the trunk bar is drawn.
    [[nodiscard]] static QStringList treePicturePaths(qint64 stage, const std::optional<QString> &treeType);
    // 0xAARRGGBB of the trunk of the active trunk skin.
    [[nodiscard]] static quint32 trunkColour(const std::optional<QString> &trunkSkin);

    [[nodiscard]] static bool isUnlocked(const ShowroomSnapshot &snapshot, const QString &layerKey);
};

} // namespace hortana::domain
