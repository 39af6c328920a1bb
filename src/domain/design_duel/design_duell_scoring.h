// The design duel's rules: what a plant on the 3 × 3 field scores from its own
// qualities and its neighbours (shade from the row above, flat-root
// competition, nitrogen binders, edge and inner-cell bonuses), and the end
// bonuses of a whole field. Row 0 is the sunny top; shade falls downwards.
#pragma once

#include "domain/design_duel/design_duell_score.h"
#include "domain/plant/plant.h"

#include <QList>

#include <optional>

namespace hortana::domain {

// The field as scored: a list of rows, each a list of optional plants.
using DesignDuellField = QList<QList<std::optional<Plant>>>;
// The field as the game keeps it: row-major cells, index = row × columns + column.
using DesignDuellCells = QList<std::optional<Plant>>;

class DesignDuellScoring final
{
public:
    DesignDuellScoring() = delete;

    // "A" 4, "B" 3, "C" 2, "D" 1 by the first letter of the category; else 0.
    [[nodiscard]] static int categoryWeight(const Plant &plant);
    [[nodiscard]] static bool isNitrogenBinder(const Plant &plant);
    // Only flat roots ("F" and nothing else).
    [[nodiscard]] static bool isPureFlatRooter(const Plant &plant);
    // Any flat roots among its root codes.
    [[nodiscard]] static bool hasFlatRoots(const Plant &plant);
    // What a plant above of weight `above` casts onto one of weight `below`.
    [[nodiscard]] static int shadeCast(int above, int below);

    [[nodiscard]] static int shadowOnCell(const DesignDuellField &field, int row, int column);
    // None for an empty cell or one outside the field.
    [[nodiscard]] static std::optional<CellScoreBreakdown> scoreCell(const DesignDuellField &field, int row,
                                                                     int column);
    [[nodiscard]] static GameScoreResult scoreBoard(const DesignDuellField &field);
    [[nodiscard]] static FinalBonusBreakdown computeFinalBonuses(const DesignDuellField &field);
    // The distinct blossom colours of the plants (trimmed, case-blind, empty ones left out).
    [[nodiscard]] static int blossomColourCount(const DesignDuellField &field);
    // The distinct months 1 to 12 named in the plants' blossom months.
    [[nodiscard]] static int blossomMonthCount(const DesignDuellField &field);

    // The flat cells cut into rows of `columns`.
    [[nodiscard]] static DesignDuellField rowsOf(const DesignDuellCells &cells, int columns = 3);
    // The plant at (row, column), or none outside the field.
    [[nodiscard]] static const std::optional<Plant> *at(const DesignDuellField &field, int row, int column);
};

} // namespace hortana::domain
