// The design duel's game steps.
#include "application/design_duel/design_duell_cubit.h"

#include <algorithm>

namespace hortana::application {

using domain::CellScoreBreakdown;
using domain::DesignDuellScoring;

// Runs the duel as a chain of phases: startGame deals and opens an intro, beginChoosing offers two
// cards, pickOption takes one into the hand, placeCard fills a cell and rescores the field, and
// nextRound returns to the intro. Each step builds the next state from the current one with
// copyWith and emits it. beginChoosing, pickOption and placeCard do nothing when called in the
// wrong phase. m_lastBreakdowns carries the scores from one placement to the next. The game ends
// in _finalizeGame, with a full field or with an empty hand and too few cards to draw.
DesignDuellCubit::DesignDuellCubit(QList<domain::Plant> pool, std::mt19937 random, QObject *parent)
    : Cubit(DesignDuellState::initial(), parent)
    , m_pool(std::move(pool))
    , m_random(std::move(random))
{
}

void DesignDuellCubit::startGame()
{
    // Shuffles a copy, so the pool stays whole for the next game. m_random keeps its advanced
    // state, so a later deal does not restart the same sequence.
    QList<domain::Plant> deck = m_pool;
    std::shuffle(deck.begin(), deck.end(), m_random);
    QList<domain::Plant> hand;
    for (int i = 0; i < 3 && !deck.isEmpty(); ++i)
        hand.append(deck.takeLast());
    // Otherwise the first placement of a new game would be compared with the last field of the
    // previous one.
    m_lastBreakdowns.clear();
    emitState(state().copyWith({
        .round = 0,
        .phase = DesignDuellPhase::roundIntro,
        .board = domain::DesignDuellCells(DesignDuellState::boardRows * DesignDuellState::boardCols),
        .hand = std::move(hand),
        .chooseOptions = QList<domain::Plant>(),
        .deck = std::move(deck),
        .floatingScores = QList<FloatingScore>(),
        .cellTotals = QMap<int, int>(),
        .cellBreakdowns = QMap<int, CellScoreBreakdown>(),
        .clearFinalResult = true,
    }));
}

void DesignDuellCubit::beginChoosing()
{
    // Only a round's intro leads on: a late call must not reopen a finished game or deal twice.
    if (state().phase != DesignDuellPhase::roundIntro)
        return;
    // A choice needs two cards, so a single leftover is not dealt. With 15 plants the nine cells
    // can just be filled: 3 in hand, six rounds drawing two, then three rounds from the hand
    // alone. With 14, five rounds draw 10 of the 11 deck cards and the hand is empty after eight
    // placements.
    if (state().deck.size() < 2) {
        _toPlacingFromIntro();
        return;
    }
    QList<domain::Plant> deck = state().deck;
    domain::Plant first = deck.takeLast();
    domain::Plant second = deck.takeLast();
    emitState(state().copyWith({
        .round = state().round + 1,
        .phase = DesignDuellPhase::choosing,
        .chooseOptions = QList<domain::Plant>{std::move(first), std::move(second)},
        .deck = std::move(deck),
    }));
}

void DesignDuellCubit::_toPlacingFromIntro()
{
    // A pool too small to fill the field runs out of cards first: nothing could be placed
    // any more, so the game ends with the cells placed so far.
    if (state().hand.isEmpty()) {
        _finalizeGame(state().board);
        return;
    }
    emitState(state().copyWith({
        .round = state().round + 1,
        .phase = DesignDuellPhase::placing,
        .chooseOptions = QList<domain::Plant>(),
    }));
}

void DesignDuellCubit::pickOption(int optionIndex)
{
    const DesignDuellState &current = state();
    if (current.phase != DesignDuellPhase::choosing || optionIndex < 0 || optionIndex >= current.chooseOptions.size())
        return;
    // The option not picked is out of this game, since beginChoosing already took both cards off
    // the deck.
    QList<domain::Plant> hand = current.hand;
    hand.append(current.chooseOptions.at(optionIndex));
    emitState(current.copyWith({
        .phase = DesignDuellPhase::placing,
        .hand = std::move(hand),
        .chooseOptions = QList<domain::Plant>(),
    }));
}

void DesignDuellCubit::placeCard(int cellIndex, int handIndex)
{
    const DesignDuellState &current = state();
    if (current.phase != DesignDuellPhase::placing || handIndex < 0 || handIndex >= current.hand.size()
        || cellIndex < 0 || cellIndex >= current.board.size() || current.board.at(cellIndex))
        return;
    domain::DesignDuellCells board = current.board;
    QList<domain::Plant> hand = current.hand;
    board[cellIndex] = hand.takeAt(handIndex);

    const QMap<int, CellScoreBreakdown> oldBreakdowns = m_lastBreakdowns;
    QMap<int, CellScoreBreakdown> newBreakdowns = _computeCellBreakdowns(board);

    // Joins the cells scored before and after, because a placement can also change the totals of
    // other cells. A cell missing on one side counts as 0 there, so a newly scored cell shows its
    // whole total as the change.
    QList<int> changedCells = oldBreakdowns.keys();
    for (int index : newBreakdowns.keys()) {
        if (!oldBreakdowns.contains(index))
            changedCells.append(index);
    }
    QList<FloatingScore> floating = current.floatingScores;
    for (int index : changedCells) {
        const auto oldScore = oldBreakdowns.constFind(index);
        const auto newScore = newBreakdowns.constFind(index);
        const bool hadOld = oldScore != oldBreakdowns.cend();
        const bool hasNew = newScore != newBreakdowns.cend();
        const int oldTotal = hadOld ? oldScore->total() : 0;
        const int newTotal = hasNew ? newScore->total() : 0;
        if (oldTotal == newTotal)
            continue;
        // A total that falls from 6 to 4 gives a delta of -2.
        FloatingScore score{index, newTotal - oldTotal, m_nextFloatId++};
        // Both flags can be set at once; neither is set when the loss comes from another part of
        // the breakdown.
        if (score.delta < 0) {
            score.byShadow = (hasNew ? newScore->shadow : 0) > (hadOld ? oldScore->shadow : 0);
            score.byRoot = (hasNew ? newScore->root : 0) > (hadOld ? oldScore->root : 0);
        }
        floating.append(score);
    }
    m_lastBreakdowns = newBreakdowns;

    QMap<int, int> totals;
    for (auto it = newBreakdowns.cbegin(); it != newBreakdowns.cend(); ++it)
        totals.insert(it.key(), it->total());

    const bool full = std::all_of(board.cbegin(), board.cend(), [](const auto &cell) { return cell.has_value(); });
    // The board is copied rather than moved, because _finalizeGame may still need it below.
    emitState(current.copyWith({
        .phase = DesignDuellPhase::placedAnimation,
        .board = board,
        .hand = std::move(hand),
        .floatingScores = std::move(floating),
        .cellTotals = std::move(totals),
        .cellBreakdowns = std::move(newBreakdowns),
    }));
    // The placement is emitted before the end of the game, so listeners get placedAnimation first
    // and finished second. The score changes stay in the state, as _finalizeGame does not touch
    // them.
    if (full)
        _finalizeGame(board);
}

void DesignDuellCubit::nextRound()
{
    if (state().phase == DesignDuellPhase::finished || state().isBoardFull())
        return;
    // Drops the score changes not cleared so far. The round number rises only when the intro is
    // left.
    emitState(state().copyWith({
        .phase = DesignDuellPhase::roundIntro,
        .floatingScores = QList<FloatingScore>(),
    }));
}

void DesignDuellCubit::clearFloatingScore(int id)
{
    QList<FloatingScore> floating = state().floatingScores;
    // An unknown id leaves the list equal, and emitState then emits nothing.
    floating.removeIf([id](const FloatingScore &score) { return score.id == id; });
    emitState(state().copyWith({.floatingScores = std::move(floating)}));
}

QMap<int, CellScoreBreakdown> DesignDuellCubit::_computeCellBreakdowns(const domain::DesignDuellCells &board)
{
    const domain::GameScoreResult scored =
        DesignDuellScoring::scoreBoard(DesignDuellScoring::rowsOf(board, DesignDuellState::boardCols));
    QMap<int, CellScoreBreakdown> breakdowns;
    // Cells without a score get no key, which is how placeCard tells a missing score from a total
    // of 0.
    for (int index = 0; index < scored.cells.size(); ++index) {
        if (scored.cells.at(index))
            breakdowns.insert(index, *scored.cells.at(index));
    }
    return breakdowns;
}

void DesignDuellCubit::_finalizeGame(const domain::DesignDuellCells &board)
{
    auto result = std::make_shared<const domain::GameScoreResult>(
        DesignDuellScoring::scoreBoard(DesignDuellScoring::rowsOf(board, DesignDuellState::boardCols)));
    emitState(state().copyWith({
        .phase = DesignDuellPhase::finished,
        .chooseOptions = QList<domain::Plant>(),
        .finalResult = DesignDuellResultPtr(std::move(result)),
    }));
}

} // namespace hortana::application
