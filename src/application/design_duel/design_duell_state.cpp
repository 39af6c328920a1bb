// The design duel's game state.
#include "application/design_duel/design_duell_state.h"

#include <algorithm>
#include <numeric>

namespace hortana::application {

// Derives one game state from another: copyWith copies the whole state and replaces just the
// fields set in the changes, while the two counters compute their figures from the stored fields
// on each call.
DesignDuellState DesignDuellState::copyWith(DesignDuellStateChanges changes) const
{
    DesignDuellState next = *this;
    next.rows = boardRows;
    next.cols = boardCols;
    // Tests whether a value is present, not what it is, so startGame's round 0 and its empty lists
    // are applied.
    if (changes.round)
        next.round = *changes.round;
    if (changes.phase)
        next.phase = *changes.phase;
    if (changes.board)
        next.board = std::move(*changes.board);
    if (changes.hand)
        next.hand = std::move(*changes.hand);
    if (changes.chooseOptions)
        next.chooseOptions = std::move(*changes.chooseOptions);
    if (changes.deck)
        next.deck = std::move(*changes.deck);
    if (changes.floatingScores)
        next.floatingScores = std::move(*changes.floatingScores);
    if (changes.cellTotals)
        next.cellTotals = std::move(*changes.cellTotals);
    if (changes.cellBreakdowns)
        next.cellBreakdowns = std::move(*changes.cellBreakdowns);
    if (changes.clearFinalResult)
        next.finalResult.reset();
    else if (changes.finalResult)
        next.finalResult = std::move(*changes.finalResult);
    return next;
}

int DesignDuellState::placedCount() const
{
    return int(std::count_if(board.begin(), board.end(), [](const auto &cell) { return cell.has_value(); }));
}

int DesignDuellState::runningTotal() const
{
    // Totals of 4, -1 and 3 give 6; before the first placement the sum is 0.
    return std::accumulate(cellTotals.begin(), cellTotals.end(), 0);
}

} // namespace hortana::application
