// One keystroke in the draw dialog's catalogue picker over 30,000 plants: the proxy model's
// filter against a plain loop over the lower-cased names in the same run. Goal: 16 ms a
// keystroke (one frame), whatever the plain loop takes.
#include "presentation/drawing/plant_picker_model.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using hortana::domain::Plant;
using hortana::domain::PlantArgs;
using hortana::presentation::PlantPickerModel;

namespace {

constexpr int catalogueSize = 30'000;

// Every second plant is a plant or bed; the names repeat a few genera, so a typed prefix
// keeps a few thousand rows, as in the real catalogue.
const QList<Plant> &syntheticCatalogue()
{
    static const QList<Plant> plants = [] {
        const QStringList genera{u"Mentha"_qs, u"Malus"_qs, u"Salvia"_qs, u"Thymus"_qs, u"Allium"_qs, u"Rosa"_qs};
        const QStringList common{u"Minze"_qs, u"Apfel"_qs, u"Salbei"_qs, u"Thymian"_qs, u"Lauch"_qs, u"Rose"_qs};
        QList<Plant> list;
        list.reserve(catalogueSize);
        for (int i = 0; i < catalogueSize; ++i) {
            PlantArgs args;
            args.growtype = i % 2 == 0 ? u"P"_qs : u"B"_qs;
            const int g = i % int(genera.size());
            list.append(Plant(i + 1, u"%1 %2"_qs.arg(common.at(g)).arg(i), u"%1 species%2"_qs.arg(genera.at(g)).arg(i),
                              args));
        }
        return list;
    }();
    return plants;
}

// Typing "mentha", then taking it back letter by letter.
const QStringList &keystrokes()
{
    static const QStringList texts{u"m"_qs,     u"me"_qs,  u"men"_qs, u"ment"_qs, u"menth"_qs,
                                   u"mentha"_qs, u"menth"_qs, u"ment"_qs, u"men"_qs,  u"me"_qs,
                                   u"m"_qs,     u""_qs};
    return texts;
}

void pickerKeystroke(benchmark::State &state)
{
    PlantPickerModel model;
    model.setPlants(syntheticCatalogue());
    qsizetype next = 0;
    for (auto _ : state) {
        model.setText(keystrokes().at(next));
        benchmark::DoNotOptimize(model.rowCount());
        next = (next + 1) % keystrokes().size();
    }
    state.SetLabel("goal 16 ms");
}

void plainLoopKeystroke(benchmark::State &state)
{
    QStringList common;
    QStringList latin;
    for (const Plant &plant : syntheticCatalogue()) {
        if (hortana::presentation::isPlantOrBed(plant)) {
            common.append(plant.name_common().toLower());
            latin.append(plant.name_latin().toLower());
        }
    }
    qsizetype next = 0;
    for (auto _ : state) {
        const QString query = keystrokes().at(next).trimmed().toLower();
        int kept = 0;
        for (qsizetype i = 0; i < common.size(); ++i)
            kept += query.isEmpty() || common.at(i).contains(query) || latin.at(i).contains(query) ? 1 : 0;
        benchmark::DoNotOptimize(kept);
        next = (next + 1) % keystrokes().size();
    }
}

} // namespace

BENCHMARK(pickerKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(plainLoopKeystroke)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
