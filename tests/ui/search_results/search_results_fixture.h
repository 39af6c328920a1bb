// Catalogue plants and gardens for the result views' tests.
#pragma once

#include "domain/garden/garden.h"
#include "domain/plant/plant.h"

#include <optional>

namespace hortana::test::resultsui {

// Makes plants and gardens with just the properties that the result views' tests sort, group and
// count by. A plant's family follows from its category, so grouping by layer or by family can be
// tested with the same plants. A garden is filled with numbered entries that each carry a plant
// made by the same helper.
inline domain::Plant resultPlant(qint64 id, const QString &name, const QString &category = u"B"_qs,
                                 qint64 ageMax = 10, double width = 3.0)
{
    domain::PlantArgs args;
    args.category = category;
    args.family = category == u"A"_qs ? u"Rosaceae"_qs : u"Lamiaceae"_qs;
    args.age_max = ageMax;
    args.width = width;
    return domain::Plant(id, name, name + u" latina"_qs, args);
}

// `entries` garden plants of ten copies each.
inline domain::Garden resultGarden(qint64 id, const QString &name,
                                   std::optional<domain::GardenType> type = std::nullopt, int entries = 0)
{
    domain::Garden::Fields f;
    f.id = id;
    f.name = name;
    f.gardenType = type;
    for (int i = 0; i < entries; ++i) {
        domain::GardenPlant::Fields p;
        // Ids stay distinct across gardens while a garden has fewer than 100 entries: garden 5
        // gets 500, 501, 502.
        p.id = id * 100 + i;
        p.gardenId = id;
        p.copies = 10;
        p.plant = resultPlant(50 + i, u"Minze"_qs);
        f.gardenPlants.append(domain::GardenPlant(p));
    }
    return domain::Garden(f);
}

} // namespace hortana::test::resultsui
