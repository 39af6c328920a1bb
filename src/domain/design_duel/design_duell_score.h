// The design duel's score values: one occupied cell's parts, the bonuses of
// the whole field, and a scored field with its total and highscore.
#pragma once

#include <QList>

#include <optional>

namespace hortana::domain {

struct CellScoreBreakdown
{
    int base = 3;
    int shadow = 0;
    int root = 0;
    int edge = 0;
    int bottomEvergreen = 0;
    int center = 0;
    int nitrogen = 0;

    // Shade and root competition have used up the base.
    [[nodiscard]] bool isDead() const { return base - shadow - root <= 0; }
    // A dead plant scores nothing, whatever its bonuses.
    [[nodiscard]] int total() const
    {
        return isDead() ? 0 : (base - shadow - root) + edge + bottomEvergreen + center + nitrogen;
    }

    friend bool operator==(const CellScoreBreakdown &, const CellScoreBreakdown &) = default;
};

struct FinalBonusBreakdown
{
    int blossomColors = 0;
    int blossomSeasons = 0;
    int scentedPlants = 0;
    double avgNectar = 0.0;
    double avgPollen = 0.0;
    double avgEdibility = 0.0;
    double avgMedicine = 0.0;
    double avgOtheruse = 0.0;

    [[nodiscard]] double sum() const
    {
        return blossomColors + blossomSeasons + scentedPlants + avgNectar + avgPollen + avgEdibility
               + avgMedicine + avgOtheruse;
    }

    friend bool operator==(const FinalBonusBreakdown &, const FinalBonusBreakdown &) = default;
};

struct GameScoreResult
{
    // Row-major, none for an empty cell.
    QList<std::optional<CellScoreBreakdown>> cells;
    FinalBonusBreakdown bonuses;

    [[nodiscard]] int fieldTotal() const;
    [[nodiscard]] double total() const { return bonuses.sum() + fieldTotal(); }
    // The total on the highscore scale (× 45), halves away from zero.
    [[nodiscard]] qint64 highscore() const;

    friend bool operator==(const GameScoreResult &, const GameScoreResult &) = default;
};

} // namespace hortana::domain
