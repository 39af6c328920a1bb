// The neighbour relations of a design duel field that its scoring rules care about, one
// arrow each: shade from the row above, competing flat roots and nitrogen from binders,
// with the sideways offset that keeps arrows between the same two cells apart.
#pragma once

#include "domain/design_duel/design_duell_scoring.h"

#include <QList>

namespace hortana::domain {

enum class DesignDuellRelationKind {
    shadow,
    root,
    nitrogen,
};

struct DesignDuellRelation
{
    // Cell indexes: the plant that causes it and the one that receives it.
    int from = 0;
    int to = 0;
    DesignDuellRelationKind kind = DesignDuellRelationKind::shadow;
    // Harmful (shade, roots) rather than helpful (nitrogen).
    bool negative = true;
    // Sideways from the line between the two cell centres, in pixels.
    double offset = 0.0;

    friend bool operator==(const DesignDuellRelation &, const DesignDuellRelation &) = default;
};

class DesignDuellRelations final
{
public:
    DesignDuellRelations() = delete;

    // Arrows drawn apart this far when several join the same two cells.
    static constexpr double groupSpacing = 10.0;

    // Cell by cell in row-major order: its shade from above (left, straight, right), then
    // its competing flat-rooted neighbours, then its binding neighbours (each up, down,
    // left, right). Drawn whatever their effect on the score. Offsets are left at 0.
    [[nodiscard]] static QList<DesignDuellRelation> collect(const DesignDuellCells &board, int columns = 3);
    // The relations grouped by (from, to), groups in the order of their first relation,
    // each relation with its offset (i − (n − 1) / 2) × 10 within its group of n.
    [[nodiscard]] static QList<DesignDuellRelation> arranged(const QList<DesignDuellRelation> &relations);
};

} // namespace hortana::domain
