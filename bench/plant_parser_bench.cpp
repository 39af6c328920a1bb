// Reading a typed plant list of 100 entries and a pasted table of 30 rows
// against a catalogue of 30,000 plants, beside the floor of one hash lookup
// per name over keys prepared in advance. Goal: each parse under 50 ms.
#include "services/add_plants/plant_input_parser.h"
#include "services/add_plants/plant_table_parser.h"

#include <benchmark/benchmark.h>

#include <QHash>
#include <QStringList>

namespace {

using hortana::domain::Plant;

constexpr int cataloguePlants = 30'000;

QString commonName(int i)
{
    return QStringLiteral("Pflanze %1").arg(i, 5, 10, QLatin1Char('0'));
}

// Ordered by common name, as the plant store gives the catalogue.
const QList<Plant> &catalogue()
{
    static const QList<Plant> plants = [] {
        QList<Plant> list;
        list.reserve(cataloguePlants);
        for (int i = 0; i < cataloguePlants; ++i) {
            hortana::domain::PlantArgs args;
            args.category = QStringLiteral("B");
            args.synonyme = QStringLiteral("Synonym %1a, Synonym %1b").arg(i);
            list.append(Plant(i + 1, commonName(i), QStringLiteral("Genus species-%1").arg(i), args));
        }
        return list;
    }();
    return plants;
}

// Names spread over the whole catalogue, some by synonym, some unknown.
QStringList names(int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i) {
        const int plant = (i * 7919) % cataloguePlants;
        out << (i % 10 == 9 ? QStringLiteral("Unbekannt %1").arg(i)
                : i % 3 == 0 ? QStringLiteral("synonym %1b").arg(plant)
                             : commonName(plant));
    }
    return out;
}

QString typedList()
{
    QStringList entries;
    const QStringList list = names(100);
    for (int i = 0; i < list.size(); ++i) {
        switch (i % 4) {
        case 0: entries << QStringLiteral("3x %1+").arg(list.at(i)); break;
        case 1: entries << QStringLiteral("2*%1 (Alter: 5, Breite: 2,5)").arg(list.at(i)); break;
        case 2: entries << QStringLiteral("%1? (Sorte: Boskoop, Hecke: 12)").arg(list.at(i)); break;
        default: entries << list.at(i);
        }
    }
    return entries.join(QStringLiteral(", "));
}

QString pastedTable()
{
    QStringList rows{QStringLiteral("Pflanze\tAnzahl\tAlter\tBreite\tFarbe")};
    for (const QString &name : names(30))
        rows << QStringLiteral("%1\t3\t5\t2,5\trot").arg(name);
    return rows.join(QLatin1Char('\n'));
}

QString germanLabel(const QString &key, const QVariantMap &)
{
    static const QHash<QString, QString> labels{{QStringLiteral("Age"), QStringLiteral("Alter")},
                                                {QStringLiteral("tWIDTH"), QStringLiteral("Breite")},
                                                {QStringLiteral("Variety"), QStringLiteral("Sorte")},
                                                {QStringLiteral("Hedge"), QStringLiteral("Hecke")},
                                                {QStringLiteral("tNOT_FOUND"), QStringLiteral("Nicht gefunden")}};
    return labels.value(key, key);
}

void BM_TypedListOf100(benchmark::State &state)
{
    const hortana::services::PlantInputParser parser(catalogue(), germanLabel);
    const QString text = typedList();
    int messages = 0;
    qsizetype entries = 0;
    for (auto _ : state) {
        const auto parsed = parser.parse(text, 1, [&messages](const QString &) { ++messages; });
        entries = parsed.size();
        benchmark::DoNotOptimize(parsed);
    }
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_TypedListOf100)->Unit(benchmark::kMillisecond);

void BM_PastedTableOf30(benchmark::State &state)
{
    const hortana::services::PlantTableParser parser(catalogue());
    const QString text = pastedTable();
    qsizetype entries = 0;
    for (auto _ : state) {
        const auto result = parser.parse(text, 1);
        entries = result.entries.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_PastedTableOf30)->Unit(benchmark::kMillisecond);

// A page builds its parser once per catalogue it loads.
void BM_ParserForTheCatalogue(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(hortana::services::PlantTableParser(catalogue()));
}
BENCHMARK(BM_ParserForTheCatalogue)->Unit(benchmark::kMillisecond);

// The floor: one lookup per name of the typed list in a hash of lower-cased
// keys prepared before timing.
void BM_BaselineHashLookupOf100(benchmark::State &state)
{
    QHash<QString, qsizetype> keys;
    for (qsizetype i = 0; i < catalogue().size(); ++i)
        keys.insert(catalogue().at(i).name_common().toLower(), i);
    const QStringList list = names(100);
    for (auto _ : state) {
        qsizetype found = 0;
        for (const QString &name : list)
            found += keys.contains(name.toLower());
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_BaselineHashLookupOf100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
