// The design duel's game: deals from a shuffled copy of the plant pool, offers
// two cards a round, places a hand card on the field, rescores the field after
// every placement with the score changes to show, and ends with the final
// result. One per game page; every operation runs to its end at once.
#pragma once

#include "application/core/state_holder.h"
#include "application/design_duel/design_duell_state.h"

#include <random>

namespace hortana::application {

class DesignDuellCubit final : public Cubit<DesignDuellState>
{
    Q_OBJECT

public:
    // `random` shuffles every deck of this cubit; the app passes an unseeded one.
    explicit DesignDuellCubit(QList<domain::Plant> pool, std::mt19937 random = std::mt19937(std::random_device{}()),
                              QObject *parent = nullptr);

    [[nodiscard]] const QList<domain::Plant> &pool() const { return m_pool; }

    void startGame();
    void beginChoosing();
    void pickOption(int optionIndex);
    void placeCard(int cellIndex, int handIndex);
    void nextRound();
    void clearFloatingScore(int id);

private:
    void _toPlacingFromIntro();
    [[nodiscard]] static QMap<int, domain::CellScoreBreakdown> _computeCellBreakdowns(const domain::DesignDuellCells &board);
    void _finalizeGame(const domain::DesignDuellCells &board);

    QList<domain::Plant> m_pool;
    std::mt19937 m_random;
    // Never reset, so ids stay unique over all games of this cubit.
    int m_nextFloatId = 0;
    QMap<int, domain::CellScoreBreakdown> m_lastBreakdowns;
};

} // namespace hortana::application
