// The design duel's rules and the scores they give.
#include "domain/design_duel/design_duell_scoring.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace hortana::domain {

namespace {

constexpr int OrthogonalOffsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

int columnsOf(const DesignDuellField &field)
{
    return field.isEmpty() ? 0 : int(field.first().size());
}

// A mean shown and stored with two decimals: the value read back from that text, so what
// the end page shows and what the total adds up are the same number.
double twoDecimalMean(const QList<double> &values)
{
    if (values.isEmpty())
        return 0.0;
    double sum = 0.0;
    for (double value : values)
        sum += value;
    return QString::number(sum / double(values.size()), 'f', 2).toDouble();
}

int above(int count, int threshold)
{
    return count > threshold ? count - threshold : 0;
}

} // namespace

int GameScoreResult::fieldTotal() const
{
    int sum = 0;
    for (const auto &cell : cells) {
        if (cell)
            sum += cell->total();
    }
    return sum;
}

qint64 GameScoreResult::highscore() const
{
    return qint64(std::round(total() * 45.0));
}

int DesignDuellScoring::categoryWeight(const Plant &plant)
{
    const QString category = plant.category();
    if (category.isEmpty())
        return 0;
    switch (category.at(0).toUpper().unicode()) {
    case u'A':
        return 4;
    case u'B':
        return 3;
    case u'C':
        return 2;
    case u'D':
        return 1;
    default:
        return 0;
    }
}

bool DesignDuellScoring::isNitrogenBinder(const Plant &plant)
{
    const QString code = plant.nitrogenbinder().toUpper();
    return code == u"A"_qs || code == u"L"_qs;
}

bool DesignDuellScoring::isPureFlatRooter(const Plant &plant)
{
    const QString codes = plant.roottype().toUpper().trimmed();
    return !codes.isEmpty() && std::all_of(codes.begin(), codes.end(), [](QChar c) { return c == u'F'; });
}

bool DesignDuellScoring::hasFlatRoots(const Plant &plant)
{
    return plant.roottype().toUpper().contains(u'F');
}

int DesignDuellScoring::shadeCast(int aboveWeight, int belowWeight)
{
    return aboveWeight > 0 && belowWeight > 0 && aboveWeight >= belowWeight ? aboveWeight - belowWeight + 1 : 0;
}

const std::optional<Plant> *DesignDuellScoring::at(const DesignDuellField &field, int row, int column)
{
    if (row < 0 || row >= field.size() || column < 0 || column >= field.at(row).size())
        return nullptr;
    return &field.at(row).at(column);
}

int DesignDuellScoring::shadowOnCell(const DesignDuellField &field, int row, int column)
{
    const auto *cell = at(field, row, column);
    if (!cell || !*cell || row == 0)
        return 0;
    const int weight = categoryWeight(**cell);
    int shade = 0;
    for (int offset = -1; offset <= 1; ++offset) {
        if (const auto *upper = at(field, row - 1, column + offset); upper && *upper)
            shade += shadeCast(categoryWeight(**upper), weight);
    }
    return shade;
}

std::optional<CellScoreBreakdown> DesignDuellScoring::scoreCell(const DesignDuellField &field, int row,
                                                                 int column)
{
    const auto *cell = at(field, row, column);
    if (!cell || !*cell)
        return std::nullopt;
    const Plant &plant = **cell;
    const int rows = int(field.size());
    const int columns = columnsOf(field);

    CellScoreBreakdown score;
    score.shadow = std::clamp(shadowOnCell(field, row, column) - int(plant.shadowtolerance()) + 1, 0, 3);

    const bool binder = isNitrogenBinder(plant);
    const bool pureFlat = isPureFlatRooter(plant);
    int flatNeighbours = 0;
    int binderNeighbours = 0;
    for (const auto &offset : OrthogonalOffsets) {
        const auto *neighbour = at(field, row + offset[0], column + offset[1]);
        if (!neighbour || !*neighbour)
            continue;
        if (hasFlatRoots(**neighbour))
            ++flatNeighbours;
        if (isNitrogenBinder(**neighbour))
            ++binderNeighbours;
    }
    // One or two competing flat roots cost 1, three or four cost 2.
    score.root = pureFlat && flatNeighbours > 0 ? int(std::floor((flatNeighbours - 1) * 0.5 + 1)) : 0;

    const bool edgeCell = row == 0 || row == rows - 1 || column == 0 || column == columns - 1;
    if (edgeCell) {
        score.edge = (plant.hedge() ? 1 : 0) + (plant.spikes() ? 1 : 0);
        score.bottomEvergreen = row == rows - 1 && plant.evergreen() ? 1 : 0;
    } else {
        score.center = (plant.frostrisk() ? 1 : 0) - (plant.spikes() ? 1 : 0);
    }
    score.nitrogen = binder ? 0 : binderNeighbours;
    return score;
}

GameScoreResult DesignDuellScoring::scoreBoard(const DesignDuellField &field)
{
    GameScoreResult result;
    for (int row = 0; row < field.size(); ++row) {
        for (int column = 0; column < field.at(row).size(); ++column)
            result.cells.append(scoreCell(field, row, column));
    }
    result.bonuses = computeFinalBonuses(field);
    return result;
}

int DesignDuellScoring::blossomColourCount(const DesignDuellField &field)
{
    QSet<QString> colours;
    for (const auto &row : field) {
        for (const auto &cell : row) {
            if (!cell || !cell->blossom_color())
                continue;
            if (const QString value = cell->blossom_color()->trimmed().toLower(); !value.isEmpty())
                colours.insert(value);
        }
    }
    return int(colours.size());
}

int DesignDuellScoring::blossomMonthCount(const DesignDuellField &field)
{
    QSet<int> months;
    for (const auto &row : field) {
        for (const auto &cell : row) {
            if (!cell || !cell->blossom_months())
                continue;
            for (const QString &piece : cell->blossom_months()->split(u',')) {
                bool ok = false;
                const int month = piece.trimmed().toInt(&ok);
                if (ok && month >= 1 && month <= 12)
                    months.insert(month);
            }
        }
    }
    return int(months.size());
}

FinalBonusBreakdown DesignDuellScoring::computeFinalBonuses(const DesignDuellField &field)
{
    int scented = 0;
    int plants = 0;
    QList<double> nectar, pollen, edibility, medicine, otheruse;
    for (const auto &row : field) {
        for (const auto &cell : row) {
            if (!cell)
                continue;
            const Plant &plant = *cell;
            ++plants;
            if (plant.scented())
                ++scented;
            if (plant.nectar())
                nectar.append(double(*plant.nectar()));
            if (plant.pollen())
                pollen.append(double(*plant.pollen()));
            if (plant.edibility_rating_zd())
                edibility.append(plant.edibility_rating_zd()->toDouble());
            if (plant.medicine_rating_zd())
                medicine.append(plant.medicine_rating_zd()->toDouble());
            if (plant.otheruse_rating_zd())
                otheruse.append(plant.otheruse_rating_zd()->toDouble());
        }
    }
    if (plants == 0)
        return {};
    FinalBonusBreakdown bonuses;
    bonuses.blossomColors = above(blossomColourCount(field), 3);
    bonuses.blossomSeasons = above(blossomMonthCount(field), 4);
    bonuses.scentedPlants = above(scented, 3);
    bonuses.avgNectar = twoDecimalMean(nectar);
    bonuses.avgPollen = twoDecimalMean(pollen);
    bonuses.avgEdibility = twoDecimalMean(edibility);
    bonuses.avgMedicine = twoDecimalMean(medicine);
    bonuses.avgOtheruse = twoDecimalMean(otheruse);
    return bonuses;
}

DesignDuellField DesignDuellScoring::rowsOf(const DesignDuellCells &cells, int columns)
{
    DesignDuellField field;
    for (qsizetype start = 0; columns > 0 && start < cells.size(); start += columns)
        field.append(cells.mid(start, columns));
    return field;
}

} // namespace hortana::domain
