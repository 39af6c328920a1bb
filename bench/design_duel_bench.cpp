// Cost of the design duel's game steps: complete games of a 21-plant pool (the deal, nine
// offers, picks and placements, each placement rescoring the field and working out its
// floating scores), beside nine bare field scorings of the same fields. One placement
// should stay well under 0.2 ms, so a drop never costs a frame.
#include "application/design_duel/design_duell_cubit.h"
#include "card_plants.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace hortana;
using application::DesignDuellCubit;
using application::DesignDuellPhase;

namespace {

// Card plants with what the rules read: binders, flat roots, spikes, evergreens, blossom
// months and the use ratings, varied by index.
QList<domain::Plant> benchPool()
{
    QList<domain::Plant> pool;
    for (int i = 0; i < 21; ++i) {
        domain::PlantArgs args = bench::cardPlantArgs(i);
        args.category = QString(QChar(u'A' + i % 4));
        args.nitrogenbinder = i % 3 == 0 ? u"L"_qs : u""_qs;
        args.roottype = i % 2 ? u"F"_qs : u"FH"_qs;
        args.spikes = i % 5 == 0;
        args.hedge = i % 4 == 1;
        args.evergreen = i % 3 == 1;
        args.scented = i % 2 == 0;
        args.blossom_months = u"%1, %2"_qs.arg(1 + i % 12).arg(1 + (i + 3) % 12);
        args.nectar = i % 4;
        args.edibility_rating_zd = i % 5;
        pool.append(bench::cardPlant(i, args));
    }
    return pool;
}

int firstEmptyCell(const application::DesignDuellState &state)
{
    for (int i = 0; i < state.board.size(); ++i) {
        if (!state.board.at(i))
            return i;
    }
    return -1;
}

void completeGame(benchmark::State &state)
{
    DesignDuellCubit cubit(benchPool(), std::mt19937(7));
    qint64 placements = 0;
    for (auto _ : state) {
        cubit.startGame();
        while (cubit.state().phase != DesignDuellPhase::finished) {
            cubit.beginChoosing();
            cubit.pickOption(placements % 2);
            cubit.placeCard(firstEmptyCell(cubit.state()), 0);
            ++placements;
            cubit.nextRound();
        }
        benchmark::DoNotOptimize(cubit.state().finalResult->highscore());
    }
    state.counters["placement_us"] =
        benchmark::Counter(double(placements), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The floor: the nine fields of one game as they fill, each scored once, without the
// cubit's copies, comparisons and floating scores.
void bareScoring(benchmark::State &state)
{
    const QList<domain::Plant> pool = benchPool();
    QList<domain::DesignDuellField> fields;
    domain::DesignDuellCells cells(9);
    for (int i = 0; i < 9; ++i) {
        cells[i] = pool.at(i);
        fields.append(domain::DesignDuellScoring::rowsOf(cells));
    }
    for (auto _ : state) {
        for (const domain::DesignDuellField &field : fields)
            benchmark::DoNotOptimize(domain::DesignDuellScoring::scoreBoard(field));
    }
}

} // namespace

BENCHMARK(completeGame)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(bareScoring)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
