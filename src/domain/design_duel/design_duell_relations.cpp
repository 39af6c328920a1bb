// The relation arrows of a design duel field.
#include "domain/design_duel/design_duell_relations.h"

#include <utility>

namespace hortana::domain {

QList<DesignDuellRelation> DesignDuellRelations::collect(const DesignDuellCells &board, int columns)
{
    using Kind = DesignDuellRelationKind;
    const DesignDuellField field = DesignDuellScoring::rowsOf(board, columns);
    QList<DesignDuellRelation> relations;
    const int neighbourOffsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int row = 0; row < field.size(); ++row) {
        for (int column = 0; column < field.at(row).size(); ++column) {
            const auto &cell = field.at(row).at(column);
            if (!cell)
                continue;
            const Plant &plant = *cell;
            const int to = row * columns + column;
            const int weight = DesignDuellScoring::categoryWeight(plant);
            for (int offset = -1; offset <= 1; ++offset) {
                const auto *upper = DesignDuellScoring::at(field, row - 1, column + offset);
                if (upper && *upper && DesignDuellScoring::shadeCast(DesignDuellScoring::categoryWeight(**upper), weight) > 0)
                    relations.append({(row - 1) * columns + column + offset, to, Kind::shadow, true});
            }
            const bool pureFlat = DesignDuellScoring::isPureFlatRooter(plant);
            const bool binder = DesignDuellScoring::isNitrogenBinder(plant);
            for (const auto &step : neighbourOffsets) {
                const auto *neighbour = DesignDuellScoring::at(field, row + step[0], column + step[1]);
                if (pureFlat && neighbour && *neighbour && DesignDuellScoring::hasFlatRoots(**neighbour))
                    relations.append({(row + step[0]) * columns + column + step[1], to, Kind::root, true});
            }
            for (const auto &step : neighbourOffsets) {
                const auto *neighbour = DesignDuellScoring::at(field, row + step[0], column + step[1]);
                if (!binder && neighbour && *neighbour && DesignDuellScoring::isNitrogenBinder(**neighbour))
                    relations.append({(row + step[0]) * columns + column + step[1], to, Kind::nitrogen, false});
            }
        }
    }
    return relations;
}

QList<DesignDuellRelation> DesignDuellRelations::arranged(const QList<DesignDuellRelation> &relations)
{
    QList<std::pair<int, int>> pairs;
    QList<QList<DesignDuellRelation>> groups;
    for (const DesignDuellRelation &relation : relations) {
        const std::pair<int, int> pair{relation.from, relation.to};
        const qsizetype index = pairs.indexOf(pair);
        if (index < 0) {
            pairs.append(pair);
            groups.append({relation});
        } else {
            groups[index].append(relation);
        }
    }
    QList<DesignDuellRelation> placed;
    for (const QList<DesignDuellRelation> &group : std::as_const(groups)) {
        const double middle = double(group.size() - 1) / 2.0;
        for (qsizetype i = 0; i < group.size(); ++i) {
            DesignDuellRelation relation = group.at(i);
            relation.offset = (double(i) - middle) * groupSpacing;
            placed.append(relation);
        }
    }
    return placed;
}

} // namespace hortana::domain
