// The notes list's work on a keystroke's committed query: 5,000 notes of 50 gardens (each
// of 40 plants) filtered by tab and query, ordered and given their chips, beside the
// baseline of one QString::contains per note over the same list. Goal: under 16 ms (one
// frame) and at most four times the baseline.
#include "presentation/notes/note_list_rules.h"

#include <benchmark/benchmark.h>

namespace {

namespace notelist = hortana::presentation::notelist;
using hortana::domain::Garden;
using hortana::domain::GardenPlant;
using hortana::domain::Note;

constexpr int noteCount = 5'000;
constexpr int gardenCount = 50;
constexpr int plantsPerGarden = 40;

const QList<Garden> &gardens()
{
    static const QList<Garden> list = [] {
        QList<Garden> out;
        for (int g = 0; g < gardenCount; ++g) {
            Garden::Fields f;
            f.id = g + 1;
            f.name = QStringLiteral("Garten %1").arg(g + 1);
            for (int p = 0; p < plantsPerGarden; ++p) {
                GardenPlant::Fields plant;
                plant.id = (g + 1) * 1000 + p;
                plant.gardenId = g + 1;
                plant.plant = hortana::domain::Plant(p + 1, QStringLiteral("Pflanze %1").arg(p),
                                                     QStringLiteral("Planta %1").arg(p), {});
                f.gardenPlants.append(GardenPlant(plant));
            }
            out.append(Garden(f));
        }
        return out;
    }();
    return list;
}

// Notes of every kind of link, a tenth pinned, a tenth tasks, a few mentioning "Apfel".
const QList<Note> &notes()
{
    static const QList<Note> list = [] {
        QList<Note> out;
        const QDateTime start(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC);
        for (int i = 0; i < noteCount; ++i) {
            Note n;
            n.id = QString::number(i + 1);
            n.title = QStringLiteral("Notiz %1 über den Garten").arg(i);
            n.note = i % 37 == 0 ? QStringLiteral("## Ernte\n- **APFEL** pflücken\n- Beete mulchen")
                                 : QStringLiteral("## Arbeit\n- Beete mulchen\n- Kompost umsetzen %1").arg(i);
            n.createdAt = start.addSecs(qint64(i) * 977 % 3'000'000);
            n.pinned = i % 10 == 0;
            const int garden = i % gardenCount + 1;
            switch (i % 5) {
            case 0: n.gardenId = QString::number(garden); break;
            case 1:
                n.gardenId = QString::number(garden);
                n.gardenPlantId = QString::number(garden * 1000 + i % plantsPerGarden);
                break;
            case 2: n.plantId = QString::number(i); break;
            case 3: n.gardenanimalId = QString::number(i); break;
            default: break;
            }
            if (i % 10 == 5)
                n.task = hortana::domain::NoteTask{};
            out.append(n);
        }
        return out;
    }();
    return list;
}

QString texts(const QString &key, const QVariantMap &)
{
    return key;
}

void runList(benchmark::State &state, const QString &query)
{
    const hortana::services::LoadedGardens loaded = gardens();
    for (auto _ : state) {
        const QList<Note> shown = notelist::filteredNotes(notes(), notelist::ListKind::notes, 0, query);
        qsizetype chips = 0;
        for (const Note &note : shown)
            chips += notelist::noteLabels(note, loaded, texts).size();
        benchmark::DoNotOptimize(chips);
    }
}

// Every note shown: the whole list ordered and labelled.
void BM_FilterOrderLabelAll(benchmark::State &state)
{
    runList(state, QString());
}
BENCHMARK(BM_FilterOrderLabelAll)->Unit(benchmark::kMillisecond);

// A query that keeps a few: mostly the search itself.
void BM_FilterOrderLabelQuery(benchmark::State &state)
{
    runList(state, notelist::committedQuery(QStringLiteral("  apfel ")));
}
BENCHMARK(BM_FilterOrderLabelQuery)->Unit(benchmark::kMillisecond);

// The baseline: one case-insensitive contains per note over the same list.
void BM_BaselineContains(benchmark::State &state)
{
    const QString query = QStringLiteral("apfel");
    for (auto _ : state) {
        qsizetype found = 0;
        for (const Note &note : notes())
            found += note.note->contains(query, Qt::CaseInsensitive) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_BaselineContains)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
