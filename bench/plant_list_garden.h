// The garden both plant list benches time: 2,000 plants of 40 kinds, every status, copies
// and variants, in nine layers and twelve groups.
#pragma once

#include "domain/garden/garden.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace hortana::bench {

// 2,000 plants of 40 kinds, all statuses, copies and variants, in nine layers.
inline const domain::Garden &largeGarden()
{
    static const domain::Garden garden = [] {
        static const domain::PlantStatus statuses[] = {domain::PlantStatus::planted, domain::PlantStatus::idea,
                                                       domain::PlantStatus::inpot, domain::PlantStatus::dead,
                                                       domain::PlantStatus::idea_of_removal};
        QList<domain::Plant> kinds;
        for (int k = 0; k < 40; ++k) {
            domain::PlantArgs a;
            a.category = QString(QChar(u'A' + k % 6));
            a.growtype = k % 3 ? u"B"_qs : u"PA"_qs;
            a.growrate = 1 + k % 5;
            a.shadowtolerance = 1 + k % 4;
            a.evergreen = k % 7 == 0;
            kinds.append(domain::Plant(k + 1, QStringLiteral("Pflanze %1").arg(k), QStringLiteral("Planta %1").arg(k), a));
        }
        domain::Garden::Fields g;
        g.id = 1;
        for (int i = 0; i < 2000; ++i) {
            domain::GardenPlant::Fields f;
            f.id = i + 1;
            f.gardenId = 1;
            f.plant = kinds[i % kinds.size()];
            f.diameter = 0.5 + (i % 9) * 0.5;
            f.copies = 1 + i % 3;
            f.germYear = 2000 + i % 25;
            f.plantStatus = statuses[i % 5];
            f.isPlanted = i % 4 != 0;
            if (i % 5 == 0)
                f.variant = QStringLiteral("Sorte %1").arg(i % 11);
            if (i % 10 != 0)
                f.layer = domain::PlantLayer(i % 9);
            f.groupIds = QList<qint64>{qint64(1 + i % 12)};
            g.gardenPlants.append(domain::GardenPlant(f));
        }
        return domain::Garden(g);
    }();
    return garden;
}

// The floor both benches compare with: a loop that only reads each plant's area and copies.
inline void readPlantsOnly(benchmark::State &state)
{
    const auto &plants = largeGarden().gardenPlants();
    for (auto _ : state) {
        double sum = 0;
        for (const auto &plant : plants)
            sum += plant.occupiedSpace().value_or(0.0) + double(plant.fields().copies);
        benchmark::DoNotOptimize(sum);
    }
}

// The benches' main: the page models need a Qt application object.
inline int runBenchmarks(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace hortana::bench
