// The design duel's game state: the phase of the round, the field, the hand,
// the cards offered and the deck, the score changes still to show and the
// scores of the occupied cells, and the final result once the game ended.
#pragma once

#include "domain/design_duel/design_duell_scoring.h"
#include "domain/plant/plant.h"

#include <QList>
#include <QMap>

#include <memory>
#include <optional>

namespace hortana::application {

enum class DesignDuellPhase {
    setup,
    roundIntro,
    choosing,
    placing,
    placedAnimation,
    finished,
};

// One cell's change of total after a placement, waiting to be shown.
struct FloatingScore
{
    int cellIndex = 0;
    int delta = 0;
    int id = 0;
    // Set only when the total fell: which penalty rose with it.
    bool byShadow = false;
    bool byRoot = false;

    friend bool operator==(const FloatingScore &, const FloatingScore &) = default;
};

using DesignDuellResultPtr = std::shared_ptr<const domain::GameScoreResult>;

struct DesignDuellStateChanges;

struct DesignDuellState
{
    static constexpr int boardRows = 3;
    static constexpr int boardCols = 3;

    int rows = boardRows;
    int cols = boardCols;
    int round = 0;
    DesignDuellPhase phase = DesignDuellPhase::setup;
    domain::DesignDuellCells board = domain::DesignDuellCells(boardRows * boardCols);
    QList<domain::Plant> hand;
    QList<domain::Plant> chooseOptions;
    // Cards are drawn from its end.
    QList<domain::Plant> deck;
    QList<FloatingScore> floatingScores;
    QMap<int, int> cellTotals;
    QMap<int, domain::CellScoreBreakdown> cellBreakdowns;
    // Compared by identity: one result per finished game.
    DesignDuellResultPtr finalResult;

    [[nodiscard]] static DesignDuellState initial() { return {}; }

    [[nodiscard]] DesignDuellState copyWith(DesignDuellStateChanges changes) const;

    [[nodiscard]] int placedCount() const;
    [[nodiscard]] bool isBoardFull() const { return placedCount() == rows * cols; }
    [[nodiscard]] int runningTotal() const;

    friend bool operator==(const DesignDuellState &, const DesignDuellState &) = default;
};

// The fields copyWith replaces; unset members keep theirs. clearFinalResult drops the result
// whatever finalResult says.
struct DesignDuellStateChanges
{
    std::optional<int> round;
    std::optional<DesignDuellPhase> phase;
    std::optional<domain::DesignDuellCells> board;
    std::optional<QList<domain::Plant>> hand;
    std::optional<QList<domain::Plant>> chooseOptions;
    std::optional<QList<domain::Plant>> deck;
    std::optional<QList<FloatingScore>> floatingScores;
    std::optional<QMap<int, int>> cellTotals;
    std::optional<QMap<int, domain::CellScoreBreakdown>> cellBreakdowns;
    std::optional<DesignDuellResultPtr> finalResult;
    bool clearFinalResult = false;
};

} // namespace hortana::application
